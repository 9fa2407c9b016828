/*
 * Makes loopback sockets on ports that the system picks, so cases running side by side do not
 * fight over a fixed number. BoundSocket does the shared work; one caller closes the socket at
 * once and the other listens on it.
 */
#include "tests/platform/net/LoopbackPorts.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace bobblimo::testing {

namespace {

// Returns a bound socket that the caller must close, and writes its port to the argument. On
// failure it throws.
int BoundSocket(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for any free port; getsockname below reads back which one it gave.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

std::uint16_t RefusingPort() {
    std::uint16_t port = 0;
    ::close(BoundSocket(port));
    return port;
}

// Listening without accepting is enough: the system completes connections into the backlog, here
// up to about 64.
SilentServer::SilentServer() {
    fd_ = BoundSocket(port_);
    ::listen(fd_, 64);
}

SilentServer::~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace bobblimo::testing
