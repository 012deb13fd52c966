/*
 * Provides intrusive, thread-safe reference counting: the count lives inside the object, and
 * scoped_refptr adjusts it as pointers are copied, moved and dropped. When Release takes the count
 * to 0, control passes to the Traits class, which by default deletes the object through
 * DeleteInternal. A new object has no references, so it should go into a scoped_refptr before
 * anything else takes and drops one.
 */
#ifndef PROXY_BASE_REF_COUNTED_H_
#define PROXY_BASE_REF_COUNTED_H_

#include <atomic>
#include <cstdint>
#include <utility>

namespace base
{

namespace subtle
{

// Starts at 0; the holder that drops the last reference destroys the object.
class RefCountedThreadSafeBase
{
public:
    // Meaningful only when no other thread can add a reference at the same time.
    bool HasOneRef() const { return ref_count_.load(std::memory_order_acquire) == 1; }

protected:
    RefCountedThreadSafeBase() : ref_count_(0) {}
    ~RefCountedThreadSafeBase() {}

    // Relaxed order is enough because a new reference is taken through one already held. The
    // decrement uses acquire-release, so writes made by other holders are visible before
    // destruction.
    void AddRef() const { ref_count_.fetch_add(1, std::memory_order_relaxed); }
    // True exactly on the step from 1 to 0.
    bool Release() const { return ref_count_.fetch_sub(1, std::memory_order_acq_rel) == 1; }

private:
    // Mutable so that const objects can be shared and counted too.
    mutable std::atomic<int32_t> ref_count_;

    RefCountedThreadSafeBase(const RefCountedThreadSafeBase &) = delete;
    RefCountedThreadSafeBase &operator=(const RefCountedThreadSafeBase &) = delete;
};

} // namespace subtle

template <class T, typename Traits> class RefCountedThreadSafe;

// Custom traits can replace this to destroy the object in another way, for example on a particular
// thread.
template <typename T> struct DefaultRefCountedThreadSafeTraits {
    static void Destruct(const T *x)
    {
        RefCountedThreadSafe<T, DefaultRefCountedThreadSafeTraits>::DeleteInternal(x);
    }
};

// T must derive from RefCountedThreadSafe<T, Traits>, as Release casts this down to T before
// destroying it.
template <class T, typename Traits = DefaultRefCountedThreadSafeTraits<T>>
class RefCountedThreadSafe : public subtle::RefCountedThreadSafeBase
{
public:
    RefCountedThreadSafe() {}

    void AddRef() const { subtle::RefCountedThreadSafeBase::AddRef(); }

    void Release() const
    {
        if (subtle::RefCountedThreadSafeBase::Release())
            Traits::Destruct(static_cast<const T *>(this));
    }

protected:
    ~RefCountedThreadSafe() {}

private:
    friend struct DefaultRefCountedThreadSafeTraits<T>;
    // The delete happens in this class's scope, so a T with a non-public destructor has to
    // befriend RefCountedThreadSafe.
    static void DeleteInternal(const T *x) { delete x; }
};

// A counted reference: takes a reference on the pointer it holds, and
// references a new pointer before releasing the old one.
template <class T> class scoped_refptr
{
public:
    scoped_refptr() : ptr_(nullptr) {}
    scoped_refptr(T *p) : ptr_(p)
    {
        if (ptr_)
            ptr_->AddRef();
    }
    scoped_refptr(const scoped_refptr<T> &r) : ptr_(r.ptr_)
    {
        if (ptr_)
            ptr_->AddRef();
    }
    // Converts between related types, such as derived to base. The plain copy constructor is still
    // needed, since a template is never used as one.
    template <typename U> scoped_refptr(const scoped_refptr<U> &r) : ptr_(r.get())
    {
        if (ptr_)
            ptr_->AddRef();
    }
    // Takes over r's reference, so the count does not change.
    scoped_refptr(scoped_refptr<T> &&r) noexcept : ptr_(r.ptr_) { r.ptr_ = nullptr; }
    ~scoped_refptr()
    {
        if (ptr_)
            ptr_->Release();
    }

    T *get() const { return ptr_; }
    operator T *() const { return ptr_; }
    T *operator->() const { return ptr_; }
    T &operator*() const { return *ptr_; }

    // Assigning the pointer already held takes a count of 1 to 2 and back to 1, so the object
    // survives. ptr_ is updated before Release because the old object's destructor may run there.
    scoped_refptr<T> &operator=(T *p)
    {
        if (p)
            p->AddRef();
        T *old = ptr_;
        ptr_ = p;
        if (old)
            old->Release();
        return *this;
    }
    scoped_refptr<T> &operator=(const scoped_refptr<T> &r) { return *this = r.ptr_; }
    // The old reference ends up in moved and is released on return. Moving onto itself swaps the
    // same pointer back.
    scoped_refptr<T> &operator=(scoped_refptr<T> &&r) noexcept
    {
        scoped_refptr<T> moved(std::move(r));
        std::swap(ptr_, moved.ptr_);
        return *this;
    }

private:
    T *ptr_;
};

template <typename T> scoped_refptr<T> make_scoped_refptr(T *t)
{
    return scoped_refptr<T>(t);
}

} // namespace base

#endif // PROXY_BASE_REF_COUNTED_H_
