/*
 * Turns a function or method pointer plus values into a Closure that takes no arguments. Bind
 * allocates a BindState holding the functor and a tuple of stored values, and pairs it with the
 * Run of the Invoker specialization that matches the functor's type. Closure sees just the base
 * class, so Run casts back to the exact state type, and PassBound turns the stored values into
 * call arguments. State and Run must therefore come from the same Bind instantiation.
 */
#ifndef PROXY_BASE_BIND_H_
#define PROXY_BASE_BIND_H_

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "proxy/base/callback.h"
#include "proxy/base/weak_ptr.h"

// Bind(function, values...) and Bind(&Class::Method, receiver, values...)
// make a Closure. The receiver of a method is Unretained(object) (no reference
// is taken; the object must outlive every run) or a WeakPtr (the run does
// nothing once the pointer is invalid or null). Values are stored by value;
// a text pointer is copied into the bind state, since its owner may free it
// before the closure runs.

namespace base
{

namespace internal
{

// A distinct type lets UnwrapReceiver pick an overload; a bare pointer matches none of them, so
// binding one as a receiver fails to compile.
template <typename T> class UnretainedWrapper
{
public:
    explicit UnretainedWrapper(T *o) : ptr_(o) {}
    T *get() const { return ptr_; }

private:
    T *ptr_;
};

// A text bound by pointer, held as a copy.
class BoundText
{
public:
    // Null is remembered apart from the text because std::string cannot hold it: a bound null
    // comes back as null from c_str() but as an empty text from str().
    explicit BoundText(const char *text) : is_null_(text == nullptr), text_(text ? text : "") {}
    const char *c_str() const { return is_null_ ? nullptr : text_.c_str(); }
    const std::string &str() const { return text_; }

private:
    bool is_null_;
    std::string text_;
};

// Maps a decayed argument type to the type kept in the tuple. The literal "abc" decays to const
// char * and so is kept as BoundText.
template <typename T> struct BoundStorage {
    typedef T Type;
};
template <> struct BoundStorage<const char *> {
    typedef BoundText Type;
};
template <> struct BoundStorage<char *> {
    typedef BoundText Type;
};

// Hands out a reference into the bind state, so a callee that takes a non-const reference changes
// what the next run receives.
template <typename Param, typename Stored> struct PassBound {
    static Stored &Get(Stored &value) { return value; }
};
template <typename Param> struct PassBound<Param, BoundText> {
    typedef typename std::decay<Param>::type Decayed;
    // The parameter type picks the form. A pointer parameter gets a pointer that lasts as long as
    // the bind state; otherwise auto drops the reference and the callee gets a temporary string
    // that lasts until the call ends.
    static auto Get(BoundText &value)
    {
        if constexpr (std::is_pointer<Decayed>::value)
            return value.c_str();
        else
            return value.str();
    }
};

template <typename T> T *UnwrapReceiver(const UnretainedWrapper<T> &w)
{
    return w.get();
}
template <typename T> T *UnwrapReceiver(const WeakPtr<T> &w)
{
    return w.get();
}
// The counted pointer in the bind state keeps this receiver alive as long as the state itself.
template <typename T> T *UnwrapReceiver(const scoped_refptr<T> &r)
{
    return r.get();
}

template <typename T> struct IsWeakReceiver : std::false_type {
};
template <typename T> struct IsWeakReceiver<WeakPtr<T>> : std::true_type {
};

template <typename Functor, typename... Bound> class BindState : public BindStateBase
{
public:
    // Values are moved into the tuple, so a move-only type such as PassedWrapper can be bound.
    BindState(Functor functor, Bound... bound)
        : functor_(functor), bound_(typename BoundStorage<Bound>::Type(std::move(bound))...)
    {
    }

    typedef Functor FunctorType;

    Functor functor_;
    std::tuple<typename BoundStorage<Bound>::Type...> bound_;

private:
    ~BindState() override {}
};

// Left undefined, so a functor without a specialization, such as a lambda, is rejected at compile
// time.
template <typename Functor> struct Invoker;

// Plain functions: every parameter is bound.
template <typename R, typename... Params> struct Invoker<R (*)(Params...)> {
    template <typename State, size_t... I> static void Call(State *state, std::index_sequence<I...>)
    {
        state->functor_(PassBound<Params, typename std::tuple_element<I, decltype(state->bound_)>::type>::Get(
            std::get<I>(state->bound_))...);
    }

    template <typename State> static void Run(BindStateBase *base)
    {
        static_assert(std::tuple_size<decltype(State::bound_)>::value == sizeof...(Params),
                      "every parameter must be bound");
        State *state = static_cast<State *>(base);
        Call(state, std::index_sequence_for<Params...>());
    }
};

// Tuple element 0 is the receiver, so parameters are shifted by one: parameter 0 is read from
// element 1. For const methods C arrives as a const type.
template <typename R, typename C, typename... Params> struct MethodInvoker {
    template <typename State, size_t... I>
    static void Call(State *state, C *receiver, std::index_sequence<I...>)
    {
        typename State::FunctorType method = state->functor_;
        (receiver->*method)(
            PassBound<Params, typename std::tuple_element<I + 1, decltype(state->bound_)>::type>::Get(
                std::get<I + 1>(state->bound_))...);
    }

    template <typename State> static void Run(BindStateBase *base)
    {
        static_assert(std::tuple_size<decltype(State::bound_)>::value == sizeof...(Params) + 1,
                      "the receiver and every parameter must be bound");
        State *state = static_cast<State *>(base);
        typedef typename std::tuple_element<0, decltype(state->bound_)>::type Receiver;
        // A skipped run has no result to give, hence the void requirement.
        static_assert(!IsWeakReceiver<Receiver>::value || std::is_void<R>::value,
                      "a method bound to a weak receiver must return nothing");
        C *receiver = UnwrapReceiver(std::get<0>(state->bound_));
        // A weak receiver that is gone means the call is skipped.
        if (IsWeakReceiver<Receiver>::value && !receiver)
            return;
        // Receivers that are not weak get here without a null test, so whoever binds them must
        // supply a real object.
        Call(state, receiver, std::index_sequence_for<Params...>());
    }
};

template <typename R, typename C, typename... Params>
struct Invoker<R (C::*)(Params...)> : MethodInvoker<R, C, Params...> {
};
template <typename R, typename C, typename... Params>
struct Invoker<R (C::*)(Params...) const> : MethodInvoker<R, const C, Params...> {
};

} // namespace internal

template <typename T> internal::UnretainedWrapper<T> Unretained(T *o)
{
    return internal::UnretainedWrapper<T>(o);
}

template <typename Functor, typename... Args> Closure Bind(Functor functor, Args &&...args)
{
    typedef typename std::decay<Functor>::type FunctorType;
    typedef internal::BindState<FunctorType, typename std::decay<Args>::type...> State;
    // The Closure built below takes the reference that owns this new state.
    State *state = new State(functor, std::forward<Args>(args)...);
    return Closure(state, &internal::Invoker<FunctorType>::template Run<State>);
}

} // namespace base

#endif // PROXY_BASE_BIND_H_
