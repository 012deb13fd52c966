#include "proxy/base/weak_ptr.h"

namespace base
{
namespace internal
{

WeakReference::WeakReference() {}

WeakReference::WeakReference(const Flag *flag) : flag_(flag) {}

WeakReference::~WeakReference() {}

bool WeakReference::is_valid() const
{
    return flag_.get() && flag_->IsValid();
}

WeakReferenceOwner::WeakReferenceOwner() {}

WeakReferenceOwner::~WeakReferenceOwner()
{
    Invalidate();
}

WeakReference WeakReferenceOwner::GetRef() const
{
    // A flag nobody else holds any more is replaced by a fresh valid one.
    if (!flag_.get() || flag_->HasOneRef())
        flag_ = new WeakReference::Flag();
    return WeakReference(flag_.get());
}

bool WeakReferenceOwner::HasRefs() const
{
    return flag_.get() && !flag_->HasOneRef();
}

void WeakReferenceOwner::Invalidate()
{
    if (flag_.get()) {
        flag_->Invalidate();
        flag_ = nullptr;
    }
}

} // namespace internal
} // namespace base
