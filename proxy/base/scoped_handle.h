#ifndef PROXY_BASE_SCOPED_HANDLE_H_
#define PROXY_BASE_SCOPED_HANDLE_H_

namespace base
{

// Owns one file descriptor and closes it when replaced or destroyed.
class ScopedHandle
{
public:
    ScopedHandle() : handle_(-1) {}
    explicit ScopedHandle(int handle) : handle_(handle) {}
    ~ScopedHandle() { Close(); }

    bool IsValid() const { return handle_ >= 0; }
    int Get() const { return handle_; }
    void Set(int handle);
    // Gives up ownership without closing.
    int Take();
    // A descriptor that was not open is a programming error and fatal; an
    // interrupted close still releases the descriptor and is not retried.
    void Close();

private:
    int handle_;

    ScopedHandle(const ScopedHandle &) = delete;
    ScopedHandle &operator=(const ScopedHandle &) = delete;
};

} // namespace base

#endif // PROXY_BASE_SCOPED_HANDLE_H_
