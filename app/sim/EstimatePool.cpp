#include "app/sim/EstimatePool.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

namespace bobblimo::sim {

namespace {

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// The worker's part: every `workers`-th seed from its own index on, one line per run.
[[noreturn]] void WorkerMain(int fd, const SimOptions& options, std::uint64_t first, int count, float skill, int index,
                             int workers) {
    for (int i = index; i < count; i += workers) {
        const RunOutcome r = PlayOnce(options, first + static_cast<std::uint64_t>(i), skill);
        if (!WriteAll(fd, r.Line() + "\n")) ::_exit(1);
    }
    ::close(fd);
    ::_exit(0);  // no exit handlers: they belong to the parent
}

void TakeLines(Worker& w, std::map<std::uint64_t, RunOutcome>& done) {
    std::size_t at = 0;
    while (true) {
        const std::size_t end = w.pending.find('\n', at);
        if (end == std::string::npos) break;
        if (auto r = RunOutcome::Parse(w.pending.substr(at, end - at))) done[r->seed] = std::move(*r);
        at = end + 1;
    }
    w.pending.erase(0, at);
}

}  // namespace

int EstimatePool::DefaultWorkers() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

std::vector<RunOutcome> EstimatePool::Play(const SimOptions& options, std::uint64_t first, int count, float skill,
                                           int workers) {
    workers = std::clamp(workers, 1, std::max(count, 1));
    std::map<std::uint64_t, RunOutcome> done;
    if (workers == 1) {
        for (int i = 0; i < count; ++i) {
            RunOutcome r = PlayOnce(options, first + static_cast<std::uint64_t>(i), skill);
            done[r.seed] = std::move(r);
        }
    } else {
        std::fflush(stdout);
        std::fflush(stderr);
        std::vector<Worker> pool;
        for (int k = 0; k < workers; ++k) {
            int fds[2];
            if (::pipe(fds) != 0) break;
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                for (const Worker& other : pool) ::close(other.fd);
                WorkerMain(fds[1], options, first, count, skill, k, workers);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                break;
            }
            pool.push_back({pid, fds[0], {}});
        }
        // Seeds of workers that could not be started are played here.
        for (int k = static_cast<int>(pool.size()); k < workers; ++k)
            for (int i = k; i < count; i += workers) {
                RunOutcome r = PlayOnce(options, first + static_cast<std::uint64_t>(i), skill);
                done[r.seed] = std::move(r);
            }
        std::vector<pollfd> watch;
        for (const Worker& w : pool) watch.push_back({w.fd, POLLIN, 0});
        std::size_t open = pool.size();
        char buffer[4096];
        while (open > 0) {
            if (::poll(watch.data(), watch.size(), -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            for (std::size_t k = 0; k < pool.size(); ++k) {
                if (watch[k].fd < 0 || watch[k].revents == 0) continue;
                const ssize_t n = ::read(watch[k].fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n > 0) {
                    pool[k].pending.append(buffer, static_cast<std::size_t>(n));
                    TakeLines(pool[k], done);
                    continue;
                }
                ::close(watch[k].fd);
                watch[k].fd = -1;
                --open;
            }
        }
        for (const Worker& w : pool) {
            int status = 0;
            while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    std::vector<RunOutcome> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::uint64_t seed = first + static_cast<std::uint64_t>(i);
        if (const auto it = done.find(seed); it != done.end()) {
            out.push_back(it->second);
        } else {
            RunOutcome lost;
            lost.seed = seed;
            lost.end = "crashed";
            lost.detail = "the worker playing this seed ended before reporting it";
            out.push_back(lost);
        }
    }
    return out;
}

}  // namespace bobblimo::sim
