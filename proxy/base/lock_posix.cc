#include "proxy/base/lock.h"

#include <cerrno>

#include "proxy/base/logging.h"

namespace base
{

Lock::Lock()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    int result = pthread_mutex_init(&mutex_, &attributes);
    pthread_mutexattr_destroy(&attributes);
    CHECK(result == 0);
}

Lock::~Lock()
{
    pthread_mutex_destroy(&mutex_);
}

void Lock::Acquire()
{
    int result = pthread_mutex_lock(&mutex_);
    DCHECK_EQ(result, 0);
    (void)result;
}

void Lock::Release()
{
    int result = pthread_mutex_unlock(&mutex_);
    DCHECK_EQ(result, 0);
    (void)result;
}

bool Lock::Try()
{
    return pthread_mutex_trylock(&mutex_) == 0;
}

} // namespace base
