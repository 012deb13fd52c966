#ifndef PROXY_BASE_CALLBACK_H_
#define PROXY_BASE_CALLBACK_H_

#include "proxy/base/ref_counted.h"

namespace base
{

namespace internal
{

// Holds the runnable and the bound values of one closure kind.
class BindStateBase : public RefCountedThreadSafe<BindStateBase>
{
protected:
    friend struct DefaultRefCountedThreadSafeTraits<BindStateBase>;
    friend class RefCountedThreadSafe<BindStateBase>;
    virtual ~BindStateBase() {}
};

} // namespace internal

// A bound callable: a counted bind state and the function that unpacks it.
class Closure
{
public:
    typedef void (*InvokeFunction)(internal::BindStateBase *);

    Closure() : invoke_(nullptr) {}
    // The bind state must be new (no other holder).
    Closure(internal::BindStateBase *bind_state, InvokeFunction invoke);

    bool is_null() const { return bind_state_.get() == nullptr; }
    void Reset();
    // Identity, not contents: the same bind state and the same invoke function.
    bool Equals(const Closure &other) const;
    void Run() const;

private:
    scoped_refptr<internal::BindStateBase> bind_state_;
    InvokeFunction invoke_;
};

} // namespace base

#endif // PROXY_BASE_CALLBACK_H_
