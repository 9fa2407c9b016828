// A server that is down or never answers: the game plays on, requests time out with a log line
// and never call back, and the sign-in panel is told plainly.
#include <gtest/gtest.h>

#include <optional>

#include "engine/storage/MemoryStore.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/online/SocialClient.hpp"
#include "game/common/StoreKeys.hpp"
#include "tests/game/online/OnlineFixture.hpp"
#include "tests/platform/net/LoopbackPorts.hpp"

namespace bobblimo {
namespace {

// One kind of dead server: with silent false the port refuses the connection, with silent true it
// never answers. The name becomes the end of the test's name.
struct Unreachable {
    const char* name;
    bool silent;
};

// Runs each test once for each kind of dead server. The silent server is a member, so its port
// stays held for the whole test; the fixture's own server runs too, but the devices here are given
// Address() instead.
class Offline : public testing::OnlineFixture, public ::testing::WithParamInterface<Unreachable> {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        const std::uint16_t port = GetParam().silent ? silent_.port() : testing::RefusingPort();
        address_ = "http://127.0.0.1:" + std::to_string(port);
    }
    [[nodiscard]] const std::string& Address() const { return address_; }
    testing::SilentServer silent_;
    std::string address_;
};

TEST_P(Offline, SigningInTellsThePanelAndTheGamePlaysOn) {
    OpenDevice(nullptr, Address());
    Load("map");
    ASSERT_TRUE(FacebookManager::THIS);
    // Stays empty until the event fires, which tells "no result yet" from a result that reports
    // failure. The subscription is made before the sign-in so that the result cannot be missed.
    std::optional<SignInResult> told;
    const engine::Subscription<const SignInResult&> listen(FacebookManager::OnSignInResult,
                                                           [&told](const SignInResult& r) { told = r; });
    FacebookManager::THIS->SignInWithPassword("ann", kPassword);
    // Ten seconds leaves ample room over the one-second timeout that OpenDevice sets for a given
    // address.
    ASSERT_TRUE(Pump([&told] { return told.has_value(); }, 10.0));
    EXPECT_FALSE(told->success);
    EXPECT_EQ(told->message, "No answer from the server. Try again later.");
    EXPECT_EQ(FacebookManager::THIS->status, "Error - Check log for details");
    EXPECT_FALSE(FacebookManager::THIS->loginOnce) << "the player can try again";
    EXPECT_TRUE(Logged("request failed: POST " + Address() + "/v1/social/signin"));
    EXPECT_FALSE(NetworkManager::SignedIn());
    // A whole level is won; what it sends finds no server and nothing comes back.
    WinLevel(1, 1200);
    EXPECT_FALSE(HasFatalFailure());
    EXPECT_GE(store().GetInt(StoreKeys::LevelStarsCount(1)), 1);
    // The requests must have failed by now, or the absence of the two log lines below would mean
    // only that it was too early.
    Settle();
    EXPECT_FALSE(Logged("Stars Saved To GameSparks...")) << "a failed request never calls back";
    EXPECT_FALSE(Logged("Error Saving Stars Data...")) << "a failed request never calls back";
}

TEST_P(Offline, ARememberedSignInWaitsWithoutHoldingTheGame) {
    // The token is stored before the engine exists, so the device starts as one whose player
    // signed in during an earlier run.
    auto profile = std::make_unique<engine::MemoryStore>();
    profile->SetString(SocialClient::kTokenKey, "remembered-token");
    profile->SetString(SocialClient::kUserKey, "1");
    OpenDevice(std::move(profile), Address());
    Load("map");
    WinLevel(1, 1200);
    EXPECT_FALSE(HasFatalFailure());
    // Waits out the timeout, so that the failed request has been logged before the log is read.
    Settle();
    EXPECT_TRUE(Logged("request failed: GET " + Address() + "/v1/graph/me"));
    EXPECT_FALSE(Logged("FB.Init completed")) << "no answer, no completion";
    // The failure is logged with its address, but the token itself must not reach the log.
    EXPECT_FALSE(Logged("remembered-token"));
    EXPECT_EQ(store().GetString(SocialClient::kTokenKey), "remembered-token") << "kept for a later start";
}

// Gives names such as Server/Offline.SigningInTellsThePanelAndTheGamePlaysOn/Stopped. GoogleTest
// needs these endings to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Server, Offline, ::testing::Values(Unreachable{"Stopped", false}, Unreachable{"NeverAnswering", true}),
                         [](const ::testing::TestParamInfo<Unreachable>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bobblimo
