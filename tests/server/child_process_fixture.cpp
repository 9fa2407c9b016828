/*
 * Runs a program with its stdin and stdout on pipes, so a test can talk to it, signal it and
 * collect its exit code; on top of that it starts the server and learns its port from the line it
 * prints. Both readers share one buffer, so output read past a line is not lost. The exit status
 * is collected once and remembered, which also tells the destructor whether there is still a
 * process to kill.
 */
#include "tests/server/ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace bobblimo::server::test {

ChildProcess::ChildProcess(const std::vector<std::string>& args, bool quietStderr) {
  int outPipe[2];
  int inPipe[2];
  // Close-on-exec keeps the pipe ends out of the child except for the copies made as 0 and 1.
  // Otherwise the child would hold the write end of its own stdin and never see it end.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(inPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  if (quietStderr) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // The child must not inherit the test's blocked signals: SIGTERM has to reach its own handler.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  const int rc = posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent drops the child's ends; while it held this one, reading the output would never
  // reach its end.
  close(outPipe[1]);
  close(inPipe[0]);
  out_ = outPipe[0];
  in_ = inPipe[1];
  if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
}

ChildProcess::~ChildProcess() {
  if (!waited_) {
    kill(pid_, SIGKILL);
    Wait();
  }
  if (out_ >= 0) close(out_);
  if (in_ >= 0) close(in_);
}

// Returns the next line without its newline. On timeout the result is empty and a partial line
// stays buffered; at the end of output the unfinished rest is returned.
std::string ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    const auto newline = pending_.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd fd{out_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[4096];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) {
      std::string rest;
      rest.swap(pending_);
      return rest;
    }
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

// Blocks until the output is closed, with no timeout, and begins with what ReadLine had buffered.
std::string ChildProcess::ReadAll() {
  std::string all;
  all.swap(pending_);
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(out_, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<std::size_t>(n));
  return all;
}

void ChildProcess::Write(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(in_, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void ChildProcess::CloseStdin() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

void ChildProcess::Signal(int signal) { kill(pid_, signal); }

int ChildProcess::Wait() {
  if (!waited_) {
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // Follows the shell's convention: a child killed by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
  return -1;
}

std::string ServerBinary() { return BOBBLIMO_SERVER_BIN; }

ServerProcess StartServerProcess(const std::string& db, const std::vector<std::string>& extra, bool quiet) {
  std::vector<std::string> args = {ServerBinary(), "--listen", "127.0.0.1:0", "--db", db, "--threads", "4"};
  if (quiet) args.push_back("--quiet");
  args.insert(args.end(), extra.begin(), extra.end());
  ServerProcess server;
  server.process = std::make_unique<ChildProcess>(args, quiet);
  server.port = PortOfListenLine(server.process->ReadLine());
  return server;
}

std::uint16_t PortOfListenLine(const std::string& line) {
  const std::string marker = "listening on http://";
  const auto at = line.find(marker);
  if (at == std::string::npos) return 0;
  const auto colon = line.find(':', at + marker.size());
  if (colon == std::string::npos) return 0;
  return static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
}

}  // namespace bobblimo::server::test
