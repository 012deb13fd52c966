/*
 * A Closure keeps its bind state and invoke function as a pair, set together by the constructor
 * and cleared together by Reset().
 */
#include "proxy/base/callback.h"

#include "proxy/base/logging.h"

namespace base
{

Closure::Closure(internal::BindStateBase *bind_state, InvokeFunction invoke)
    : bind_state_(bind_state), invoke_(invoke)
{
    DCHECK(bind_state_->HasOneRef());
}

void Closure::Reset()
{
    invoke_ = nullptr;
    bind_state_ = nullptr;
}

bool Closure::Equals(const Closure &other) const
{
    return bind_state_.get() == other.bind_state_.get() && invoke_ == other.invoke_;
}

void Closure::Run() const
{
    // A default-constructed or reset closure stops here.
    CHECK(invoke_ != nullptr);
    invoke_(bind_state_.get());
}

} // namespace base
