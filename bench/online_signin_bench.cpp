// The worst frame while a sign-in waits on a server that takes the connection and never answers,
// against the worst frame of the same map with nothing online going on. The request waits on the
// HTTP client's worker thread, so no frame should wait for it.
//   online_signin_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/MemoryStore.hpp"
#include "engine/ui/InputField.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/ui/SignInPanel.hpp"
#include "game/scenes/GameInstall.hpp"
#include "game/scenes/GameStatics.hpp"
#include "platform/net/NetServices.hpp"
#include "platform/net/NetSettings.hpp"

namespace {

using Clock = std::chrono::steady_clock;

/// A loopback port that completes connections in its backlog and never reads or answers.
class SilentListener {
public:
    SilentListener() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the sockets API
        auto* raw = reinterpret_cast<sockaddr*>(&addr);
        if (fd_ < 0 || ::bind(fd_, raw, len) != 0 || ::listen(fd_, 16) != 0 || ::getsockname(fd_, raw, &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
    }
    ~SilentListener() {
        if (fd_ >= 0) ::close(fd_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    [[nodiscard]] std::uint16_t port() const { return port_; }

private:
    int fd_;
    std::uint16_t port_ = 0;
};

struct Device {
    explicit Device(std::uint16_t port) {
        engine::EngineConfig config;
        config.store = std::make_unique<engine::MemoryStore>();
        config.assetsRoot = BOBBLIMO_ASSETS_DIR;
        engine = std::make_unique<engine::Engine>(std::move(config));
        bobblimo::NetSettings settings = bobblimo::NetSettings::For("http://127.0.0.1:" + std::to_string(port));
        settings.timeoutSeconds = 1.0;
        engine->Service<bobblimo::NetServices>().Configure(settings);
        bobblimo::GameInstall::Install(*engine, {.content = false});
        engine->scenes().LoadScene("map");
        for (int i = 0; i < 10; ++i) engine->Step();
    }
    ~Device() {
        engine.reset();
        bobblimo::GameStatics::Reset();
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// One frame's wall time in milliseconds.
    double TimedStep() const {
        const auto start = Clock::now();
        engine->Step();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    std::unique_ptr<engine::Engine> engine;
};

struct FrameStats {
    std::vector<double> ms;
    void Add(double frame) { ms.push_back(frame); }
    void Report(benchmark::State& state) {
        if (ms.empty()) return;
        std::sort(ms.begin(), ms.end());
        double total = 0.0;
        for (const double m : ms) total += m;
        state.counters["worst_frame_ms"] = ms.back();
        state.counters["p99_frame_ms"] = ms[(ms.size() - 1) * 99 / 100];
        state.counters["mean_frame_ms"] = total / static_cast<double>(ms.size());
        state.counters["frames"] = static_cast<double>(ms.size());
    }
};

/// Runs `play(device, stats)` once per iteration on a fresh map against the silent server and
/// reports the frames it recorded.
template <typename Play>
void MeasureFrames(benchmark::State& state, Play play) {
    engine::Log log;
    log.SetEchoToStderr(false);
    SilentListener silent;
    FrameStats stats;
    for (auto _ : state) {
        Device device(silent.port());
        play(state, device, stats);
    }
    stats.Report(state);
}

/// The panel's sign-in sent to the silent server, frames stepped until the request times out.
void BM_SignInAgainstASilentServer(benchmark::State& state) {
    MeasureFrames(state, [](benchmark::State& run, Device& device, FrameStats& stats) {
        bobblimo::FacebookManager::THIS->CallFBLogin();
        device.engine->Step();
        bobblimo::SignInPanel& panel = *bobblimo::SignInPanel::Instance;
        panel.accountName->SetText("ann");
        panel.password->SetText("a long password");
        const auto start = Clock::now();
        panel.SignIn();
        stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        while (panel.waiting() && Clock::now() - start < std::chrono::seconds(10)) stats.Add(device.TimedStep());
        if (panel.waiting()) run.SkipWithError("the sign-in never ended");
    });
}
BENCHMARK(BM_SignInAgainstASilentServer)->Iterations(3)->Unit(benchmark::kMillisecond);

/// The same map for as many frames with no request out: the frames a player sees anyway.
void BM_MapWithNothingOnline(benchmark::State& state) {
    MeasureFrames(state, [](benchmark::State&, Device& device, FrameStats& stats) {
        // As many frames as a sign-in's wait takes on this machine, about one second's worth.
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(1)) stats.Add(device.TimedStep());
    });
}
BENCHMARK(BM_MapWithNothingOnline)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
