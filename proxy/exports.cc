// The library's five exports: thin entries into the proxy singleton.
#define PROXY_IMPLEMENTATION
#include "proxy/include/proxy.h"

#include "proxy/proxy.h"

extern "C" {

// Works on the one shared proxy: calling it again replaces the callback and hands out that proxy's
// pointer. The callback is stored even when out is null.
bool CreateProxy(ProxyCallback *callback, IZephSdkProxy **out)
{
    Proxy *proxy = Proxy::GetProxy();
    proxy->SetCallback(callback);
    if (out)
        *out = proxy;
    return true;
}

void ProxyInit(ProxyStatusCallback status, ProxyDisconnectedCallback disconnected,
               ProxyMessageCallback message)
{
    Proxy::GetProxy()->SetFunctions(status, disconnected, message);
}

void ProxyRegister(int32_t app_id, const char *key)
{
    static_cast<IZephSdkProxy *>(Proxy::GetProxy())->Register(app_id, key);
}

void ProxyRelease()
{
    // Release deletes the proxy, so no export keeps the pointer between calls; each asks GetProxy
    // again.
    static_cast<IZephSdkProxy *>(Proxy::GetProxy())->Release();
}

int32_t ProxyRequest(int32_t type, const char *data, int32_t length)
{
    return static_cast<IZephSdkProxy *>(Proxy::GetProxy())->Request(type, data, length);
}

} // extern "C"
