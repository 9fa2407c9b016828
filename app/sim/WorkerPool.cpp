/*
 * Deals numbered jobs out to forked processes and gathers their texts over one pipe per worker.
 * `Run` starts the pool, does the shares of workers that could not start, then polls the pipes;
 * `TakeJobs` cuts the bytes back into records and files each under its job number. A fork works on
 * its own copy of memory, so whatever a job changes in a worker is lost to the caller and only its
 * text returns. With one worker the jobs run in the calling process, where such changes stay.
 */
#include "app/sim/WorkerPool.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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
    // A pipe may accept only part of a long text, so the rest is sent from `done` on.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// A worker's part: its jobs, each handed over as "index length\n" and the text.
[[noreturn]] void WorkerMain(int fd, int count, int index, int workers, const std::function<std::string(int)>& job) {
    // Worker 1 of 3 with 8 jobs runs 1, 4 and 7; the shares never overlap.
    for (int i = index; i < count; i += workers) {
        const std::string text = job(i);
        if (!WriteAll(fd, std::to_string(i) + " " + std::to_string(text.size()) + "\n" + text)) ::_exit(1);
    }
    ::close(fd);
    ::_exit(0);  // no exit handlers: they belong to the parent
}

void TakeJobs(Worker& w, std::vector<std::optional<std::string>>& done) {
    while (true) {
        const std::size_t eol = w.pending.find('\n');
        if (eol == std::string::npos) return;
        int index = -1;
        std::size_t length = 0;
        if (std::sscanf(w.pending.substr(0, eol).c_str(), "%d %zu", &index, &length) != 2) {
            w.pending.clear();
            return;
        }
        // A record may arrive in pieces: "2 5\nhel" has 7 bytes but needs 3 + 1 + 5 = 9, so it
        // stays pending until the next read.
        if (w.pending.size() < eol + 1 + length) return;
        if (index >= 0 && static_cast<std::size_t>(index) < done.size())
            done[static_cast<std::size_t>(index)] = w.pending.substr(eol + 1, length);
        w.pending.erase(0, eol + 1 + length);
    }
}

}  // namespace

int WorkerPool::DefaultWorkers() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

std::vector<std::optional<std::string>> WorkerPool::Run(int count, int workers, const std::function<std::string(int)>& job) {
    std::vector<std::optional<std::string>> done(static_cast<std::size_t>(std::max(count, 0)));
    // Never more workers than jobs: 8 workers for 3 jobs become 3, and a count of 0 gives 1 worker
    // with nothing to do.
    workers = std::clamp(workers, 1, std::max(count, 1));
    if (workers == 1) {
        for (int i = 0; i < count; ++i) done[static_cast<std::size_t>(i)] = job(i);
        return done;
    }
    // Text still buffered at the fork would be copied into each child and could be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<Worker> pool;
    for (int k = 0; k < workers; ++k) {
        int fds[2];
        // Stopping at the first failure keeps pool.size() equal to the number of the first worker
        // missing, which the fallback loop starts from.
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& other : pool) ::close(other.fd);
            WorkerMain(fds[1], count, k, workers, job);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        pool.push_back({pid, fds[0], {}});
    }
    // The jobs of workers that could not be started are run here.
    for (int k = static_cast<int>(pool.size()); k < workers; ++k)
        for (int i = k; i < count; i += workers) done[static_cast<std::size_t>(i)] = job(i);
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
                TakeJobs(pool[k], done);
                continue;
            }
            ::close(watch[k].fd);
            // poll skips negative descriptors, so a finished worker no longer wakes the loop.
            watch[k].fd = -1;
            --open;
        }
    }
    // Collects the children so none stays behind as a zombie; a failed one shows only through its
    // empty results.
    for (const Worker& w : pool) {
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return done;
}

}  // namespace bobblimo::sim
