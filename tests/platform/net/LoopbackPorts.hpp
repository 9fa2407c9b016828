// Loopback ports for the offline cases: one that refuses every connection, and one that takes
// connections and never answers.
#pragma once

#include <cstdint>

namespace bobblimo::testing {

/// A loopback port with nothing listening on it (it was free a moment ago).
std::uint16_t RefusingPort();

/// Listens on a loopback port and never accepts or answers: connections complete in the
/// backlog and their requests wait for ever. Closed when it goes.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    [[nodiscard]] std::uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace bobblimo::testing
