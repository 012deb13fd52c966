#ifndef PROXY_BASE_BIND_HELPERS_H_
#define PROXY_BASE_BIND_HELPERS_H_

#include <memory>
#include <utility>

#include "proxy/base/bind.h"

namespace base
{

// An owned object bound into a closure and handed to the callee when the
// closure runs (the callee takes ownership; a second run passes null). When
// the closure is destroyed without running, the object is deleted with it.
template <typename T> class PassedWrapper
{
public:
    explicit PassedWrapper(T *object) : object_(object) {}
    PassedWrapper(PassedWrapper &&other) noexcept : object_(std::move(other.object_)) {}

    T *Take() { return object_.release(); }

private:
    std::unique_ptr<T> object_;
};

template <typename T> PassedWrapper<T> Passed(T *object)
{
    return PassedWrapper<T>(object);
}

namespace internal
{

template <typename Param, typename T> struct PassBound<Param, PassedWrapper<T>> {
    static T *Get(PassedWrapper<T> &value) { return value.Take(); }
};

} // namespace internal

} // namespace base

#endif // PROXY_BASE_BIND_HELPERS_H_
