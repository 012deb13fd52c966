#include "proxy/base/scoped_handle.h"

#include <unistd.h>

#include <cerrno>

#include "proxy/base/logging.h"

namespace base
{

void ScopedHandle::Set(int handle)
{
    if (handle == handle_)
        return;
    Close();
    handle_ = handle;
}

int ScopedHandle::Take()
{
    int handle = handle_;
    handle_ = -1;
    return handle;
}

void ScopedHandle::Close()
{
    if (!IsValid())
        return;
    int handle = handle_;
    handle_ = -1;
    // On Linux the descriptor is gone even when close fails with EINTR;
    // retrying could close a descriptor another thread just opened.
    if (close(handle) != 0 && errno == EBADF)
        CHECK(false);
}

} // namespace base
