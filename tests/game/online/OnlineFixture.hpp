// The real game ("map" and "game" scenes, headless) signed in to a real bobblimo-server on a
// loopback port of its own, on SQLite in a temporary folder. A "device" is one engine with its
// own store; devices run one after another, as the game's statics are process-wide.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "tests/server/ServerFixture.hpp"

namespace bobblimo::testing {

class OnlineFixture : public ::testing::Test {
public:
    static constexpr const char* kPassword = "a long password";
    /// How long a device waits for a reply: from the test's own server, and from an address given
    /// to OpenDevice (one that refuses or never answers). Pump's bound is longer than both.
    static constexpr double kOwnServerTimeout = 15.0;
    static constexpr double kUnreachableTimeout = 1.0;

protected:

    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] std::string ServerUrl() const;
    /// An account on the social service; returns its social id.
    std::string MakeAccount(const std::string& name, const std::string& firstName);
    /// Both accounts ask each other, so they are friends.
    void MakeFriends(const std::string& a, const std::string& b);

    /// A new engine on `store` (a fresh in-memory one when null) that talks to `serverUrl`
    /// (the test's server when empty; "-" for none: the offline game); see the timeouts above.
    void OpenDevice(std::unique_ptr<engine::KeyValueStore> store = nullptr, const std::string& serverUrl = {});
    /// The device goes (its statics with it).
    void CloseDevice();
    /// A store file of this test that outlives a device, as a phone's does between runs.
    [[nodiscard]] std::unique_ptr<engine::KeyValueStore> FileStore(const std::string& name) const;

    void Load(const std::string& scene);
    void FinishLoad();
    /// Steps frames until `condition` holds, for at most `seconds` of real time.
    bool Pump(const std::function<bool()>& condition, double seconds = 20.0);
    /// Steps until no request is outstanding over a few frames in a row.
    void Settle(double seconds = 20.0);
    /// On the map: the panel's sign-in with the account's name and the test password, settled.
    void SignIn(const std::string& name);
    /// The back-end player of an account, signed in and connected from outside the game.
    server::test::Player BackendPlayer(const std::string& name);
    /// From the map: level `level` picked and its "game" scene entered, settled.
    void EnterLevel(int level);
    /// From the map: level `level` played in the real "game" scene and won with `score`, back to the map.
    void WinLevel(int level, int score);

    [[nodiscard]] engine::KeyValueStore& store() const { return engine_->store(); }
    [[nodiscard]] bool Logged(const std::string& text) const { return log_.Contains(text); }
    /// The log is the fixture's, kept across devices: the lines containing `text` so far, in order.
    [[nodiscard]] std::vector<std::string> LinesLogged(const std::string& text) const {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : log_.Captured())
            if (line.text.find(text) != std::string::npos) lines.push_back(line.text);
        return lines;
    }

    engine::Log log_;
    std::filesystem::path folder_;
    std::string databaseUrl_;
    std::unique_ptr<server::test::TestServer> server_;
    std::unique_ptr<server::test::ApiClient> api_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bobblimo::testing
