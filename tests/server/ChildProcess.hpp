// A bobblimo-server (or any program) run as a separate process, for the tests that signal it,
// kill it or run two at once.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bobblimo::server::test {

class ChildProcess {
 public:
  /// Runs args[0] with the rest as arguments; stdout is read by ReadLine, stdin written by Write.
  explicit ChildProcess(const std::vector<std::string>& args, bool quietStderr = false);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// One line of standard output without its newline; empty on end of output or time-out.
  std::string ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  /// Everything left on standard output until it closes.
  std::string ReadAll();
  void Write(const std::string& text);
  void CloseStdin();
  void Signal(int signal);
  /// The exit code, or 128 + the signal that ended it.
  int Wait();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int in_ = -1;
  bool waited_ = false;
  int status_ = 0;
  std::string pending_;
};

/// The server binary built beside the tests.
std::string ServerBinary();
struct ServerProcess {
  std::unique_ptr<ChildProcess> process;
  std::uint16_t port = 0;  // 0 when it did not start
};

/// bobblimo-server on a free loopback port (it picks one) with the given database.
ServerProcess StartServerProcess(const std::string& db, const std::vector<std::string>& extra = {},
                                 bool quiet = true);
/// The port in a "bobblimo-server listening on http://HOST:PORT ..." line, 0 when there is none.
std::uint16_t PortOfListenLine(const std::string& line);

}  // namespace bobblimo::server::test
