/*
 * Provides pointers that turn null once their target's factory is destroyed or invalidates them.
 * The factory's owner and each WeakPtr share a reference-counted flag; the owner clears it, and a
 * WeakPtr tests it before giving out its raw pointer.
 */
#ifndef PROXY_BASE_WEAK_PTR_H_
#define PROXY_BASE_WEAK_PTR_H_

#include "proxy/base/ref_counted.h"

// Weak pointers are checked and invalidated on one thread; only the validity
// flag's reference count is safe to change from any thread.

namespace base
{

namespace internal
{

class WeakReference
{
public:
    // Reference counting lets the flag outlive the target, so a leftover WeakPtr can still read
    // it.
    class Flag : public RefCountedThreadSafe<Flag>
    {
    public:
        Flag() : is_valid_(true) {}
        void Invalidate() { is_valid_ = false; }
        bool IsValid() const { return is_valid_; }

    private:
        friend struct DefaultRefCountedThreadSafeTraits<Flag>;
        friend class RefCountedThreadSafe<Flag>;
        // Private, so that deletion is left to the reference-counting friends.
        ~Flag() {}
        bool is_valid_;
    };

    WeakReference();
    explicit WeakReference(const Flag *flag);
    ~WeakReference();

    bool is_valid() const;

private:
    scoped_refptr<const Flag> flag_;
};

class WeakReferenceOwner
{
public:
    WeakReferenceOwner();
    ~WeakReferenceOwner();

    WeakReference GetRef() const;
    bool HasRefs() const;
    void Invalidate();

private:
    // Mutable because GetRef is const yet may install a new flag.
    mutable scoped_refptr<WeakReference::Flag> flag_;
};

} // namespace internal

template <typename T> class WeakPtrFactory;

template <typename T> class WeakPtr
{
public:
    WeakPtr() : ptr_(nullptr) {}

    // ptr_ keeps its old address after invalidation, so the flag must be tested before it is used.
    T *get() const { return ref_.is_valid() ? ptr_ : nullptr; }
    T *operator->() const { return get(); }
    // Requires a valid pointer, since get() returns null after invalidation; test with operator
    // bool first.
    T &operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset()
    {
        ref_ = internal::WeakReference();
        ptr_ = nullptr;
    }

private:
    friend class WeakPtrFactory<T>;
    WeakPtr(const internal::WeakReference &ref, T *ptr) : ref_(ref), ptr_(ptr) {}

    internal::WeakReference ref_;
    T *ptr_;
};

// Embedded by the object it hands out; its destruction invalidates every weak pointer.
template <class T> class WeakPtrFactory
{
public:
    explicit WeakPtrFactory(T *ptr) : ptr_(ptr) {}
    // After this body, the destructor of weak_reference_owner_ runs and clears the flag.
    ~WeakPtrFactory() { ptr_ = nullptr; }

    WeakPtr<T> GetWeakPtr() { return WeakPtr<T>(weak_reference_owner_.GetRef(), ptr_); }
    // Earlier pointers stay null for good, but GetWeakPtr can be called again and then uses a
    // fresh flag.
    void InvalidateWeakPtrs() { weak_reference_owner_.Invalidate(); }
    bool HasWeakPtrs() const { return weak_reference_owner_.HasRefs(); }

private:
    internal::WeakReferenceOwner weak_reference_owner_;
    T *ptr_;

    WeakPtrFactory(const WeakPtrFactory &) = delete;
    WeakPtrFactory &operator=(const WeakPtrFactory &) = delete;
};

} // namespace base

#endif // PROXY_BASE_WEAK_PTR_H_
