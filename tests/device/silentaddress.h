#pragma once
// A loopback address where nothing answers: a listener that never accepts,
// whose backlog is full, so the kernel drops every further connection
// request and a connection to it never completes (nor is refused).
#include <QtGlobal>

#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class SilentAddress
{
public:
    SilentAddress() = default;
    SilentAddress(const SilentAddress &) = delete;
    SilentAddress &operator=(const SilentAddress &) = delete;
    ~SilentAddress()
    {
        for (int fd : m_fillers)
            ::close(fd);
        if (m_listener >= 0)
            ::close(m_listener);
    }

    // False when the backlog could not be filled on this machine.
    bool open(const char *address = "127.0.0.1")
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        if (m_listener < 0 || ::inet_pton(AF_INET, address, &at.sin_addr) != 1 ||
            ::bind(m_listener, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 ||
            ::listen(m_listener, 0) != 0)
            return false;
        socklen_t size = sizeof at;
        if (::getsockname(m_listener, reinterpret_cast<sockaddr *>(&at), &size) != 0)
            return false;
        m_port = ntohs(at.sin_port);
        // Connections complete until the backlog is full; the first one that
        // stays pending shows that it is.
        for (int i = 0; i < 64; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (fd < 0)
                return false;
            m_fillers.push_back(fd);
            ::connect(fd, reinterpret_cast<sockaddr *>(&at), sizeof at);
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 300) == 0)
                return true;
        }
        return false;
    }

    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    std::vector<int> m_fillers;
    quint16 m_port = 0;
};
