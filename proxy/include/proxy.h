#ifndef PROXY_INCLUDE_PROXY_H_
#define PROXY_INCLUDE_PROXY_H_

// What a host program compiles against to use libproxy.so: five C functions
// and two interfaces. Every call returns at once; outcomes arrive later
// through the host's callbacks, on the library's threads.

#include <stdint.h>

#if defined(PROXY_IMPLEMENTATION)
#define PROXY_EXPORT __attribute__((visibility("default")))
#else
#define PROXY_EXPORT
#endif

// The library's side, handed out by CreateProxy. The order of the virtual
// functions is part of the calling interface.
class IZephSdkProxy
{
public:
    // Closes the connection, stops the library's threads and deletes the
    // proxy; the pointer is invalid afterwards.
    virtual void Release() = 0;
    // Registers the host application; the outcome comes through OnStatus.
    virtual void Register(int32_t app_id, const char *key) = 0;
    // Sends length bytes with the request type; the id of the request, or -1
    // when the service is not connected (or length is negative).
    virtual int32_t Request(int32_t type, const char *data, int32_t length) = 0;

protected:
    ~IZephSdkProxy() {}
};

// The host's side. Never created or deleted by the library. The order of the
// virtual functions is part of the calling interface.
class ProxyCallback
{
public:
    // The outcome of a registration; on the library's work thread.
    virtual void OnStatus(int32_t status) = 0;
    // The connection to the service broke; on the library's IPC thread.
    virtual void OnDisconnected() = 0;
    // A message from the service; on the work thread. data is valid only
    // during the call and is followed by a zero byte.
    virtual void OnMessage(int32_t type, int32_t id, const char *data, int32_t length) = 0;

protected:
    ~ProxyCallback() {}
};

// The same three events as plain functions, used when no callback object is set.
typedef void (*ProxyStatusCallback)(int32_t status);
typedef void (*ProxyDisconnectedCallback)();
typedef void (*ProxyMessageCallback)(int32_t type, int32_t id, const char *data, int32_t length);

extern "C" {

// Stores the callback object (null removes one stored earlier) and writes the
// proxy's interface to *out when out is not null. Always true.
PROXY_EXPORT bool CreateProxy(ProxyCallback *callback, IZephSdkProxy **out);
// Stores the three functions, replacing earlier ones; each may be null.
PROXY_EXPORT void ProxyInit(ProxyStatusCallback status, ProxyDisconnectedCallback disconnected,
                            ProxyMessageCallback message);
PROXY_EXPORT void ProxyRegister(int32_t app_id, const char *key);
// Call it before the library is unloaded. Called from inside a callback, it
// finishes once the callback has returned.
PROXY_EXPORT void ProxyRelease();
PROXY_EXPORT int32_t ProxyRequest(int32_t type, const char *data, int32_t length);

} // extern "C"

#endif // PROXY_INCLUDE_PROXY_H_
