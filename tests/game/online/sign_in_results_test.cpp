// The sign-in panel's results, the remembered sign-in at the next start, and the score post.
#include <gtest/gtest.h>

#include <optional>

#include "engine/storage/MemoryStore.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/online/SocialClient.hpp"
#include "game/playfield/mainscript.hpp"
#include "tests/game/online/OnlineFixture.hpp"

namespace bobblimo {
namespace {

// Sends sign-ins, account creations and score posts through FacebookManager on a headless device,
// and checks the status, the log and what reaches the back-end. The Attempt rows all run through
// one parameterized body that listens on OnSignInResult, sends one request and pumps frames until
// a result comes. The SocialFlow tests cover what depends on order: repeated presses, cancelling,
// restarts and logging out. Each test opens a device and loads the map before it touches
// FacebookManager::THIS. The openSignInPanel hook is shared static state that loading the map sets
// again, so a test replaces it only after the load.
struct Attempt {
    const char* name;
    bool create;  // account creation instead of a sign-in
    const char* account;
    const char* password;
    bool success;
    const char* status;
    const char* message;
};

class SignInResults : public testing::OnlineFixture, public ::testing::WithParamInterface<Attempt> {};

TEST_P(SignInResults, EachResultSetsStatusAndTellsThePanel) {
    MakeAccount("ann", "Ann");
    OpenDevice();
    Load("map");
    // Stays empty until the callback runs, which lets the wait below tell "no result yet" from a
    // result that reports failure.
    std::optional<SignInResult> told;
    // Subscribed before the request, so a result delivered during the call itself is caught too.
    // Declared after told, it is also destroyed first, so the callback cannot write to a dead
    // variable.
    const engine::Subscription<const SignInResult&> listen(FacebookManager::OnSignInResult,
                                                           [&told](const SignInResult& r) { told = r; });
    const Attempt& a = GetParam();
    if (a.create) FacebookManager::THIS->CreateAccount(a.account, a.password, "Newcomer");
    else FacebookManager::THIS->SignInWithPassword(a.account, a.password);
    // A fatal assertion, because the lines below dereference told.
    ASSERT_TRUE(Pump([&told] { return told.has_value(); }));
    EXPECT_EQ(told->success, a.success);
    EXPECT_EQ(told->status, a.status);
    EXPECT_EQ(told->message, a.message);
    // The manager's own field must match the result that was sent out, so a panel reading either
    // one shows the same text.
    EXPECT_EQ(FacebookManager::THIS->status, a.status);
    // Checked for successes and failures alike: no outcome may leave this flag set.
    EXPECT_FALSE(FacebookManager::THIS->loginOnce);
    if (a.success) {
        // The result alone is not taken as proof that the back-end sign-in has finished, so that
        // is waited for separately.
        ASSERT_TRUE(Pump([] { return NetworkManager::SignedIn(); }));
        EXPECT_TRUE(FacebookManager::THIS->lastResponse.starts_with("Success Response:\n"));
    }
    // A row without a password skips the search, since an empty string is contained in any text.
    if (*a.password != '\0') {
        EXPECT_FALSE(Logged(a.password));
    }
}

// The account "ann" exists in every row, which is what makes NameTaken fail. WrongPassword and
// NoSuchAccount expect the same message, so the panel does not tell which of the two was wrong.
// Empty is the one row that leaves the status at "Ready".
INSTANTIATE_TEST_SUITE_P(
    Panel, SignInResults,
    ::testing::Values(Attempt{"Right", false, "ann", testing::OnlineFixture::kPassword, true, "Success - Check log for details", "Signed in."},
                      Attempt{"WrongPassword", false, "ann", "not the password", false, "Error - Check log for details",
                              "Wrong name or password."},
                      Attempt{"NoSuchAccount", false, "nobody", testing::OnlineFixture::kPassword, false, "Error - Check log for details",
                              "Wrong name or password."},
                      Attempt{"Empty", false, "ann", "", false, "Ready", "Enter your account name and password."},
                      Attempt{"NewAccount", true, "newcomer", testing::OnlineFixture::kPassword, true, "Success - Check log for details",
                              "Signed in."},
                      Attempt{"NameTaken", true, "ann", testing::OnlineFixture::kPassword, false, "Error - Check log for details",
                              "That name is taken. Choose another one."}),
    [](const ::testing::TestParamInfo<Attempt>& p) { return std::string(p.param.name); });

class SocialFlow : public testing::OnlineFixture {};

TEST_F(SocialFlow, TheButtonOpensThePanelOnceAndClosingItCancels) {
    OpenDevice();
    Load("map");
    int opened = 0;
    // The hook only counts and starts no sign-in, so the first press stays outstanding when the
    // second one comes.
    FacebookManager::openSignInPanel = [&opened] { ++opened; };
    FacebookManager::THIS->CallFBLogin();
    FacebookManager::THIS->CallFBLogin();
    EXPECT_EQ(opened, 1) << "a second press while the first is outstanding is ignored";
    FacebookManager::THIS->SignInCancelled();
    EXPECT_EQ(FacebookManager::THIS->status, "Cancelled - Check log for details");
    // Cancelling ended the outstanding press, so this one opens the panel again and the count goes
    // from 1 to 2.
    FacebookManager::THIS->CallFBLogin();
    EXPECT_EQ(opened, 2);
}

TEST_F(SocialFlow, APanelSignInSentTwiceGoesOutOnce) {
    MakeAccount("ann", "Ann");
    OpenDevice();
    Load("map");
    int results = 0;
    const engine::Subscription<const SignInResult&> listen(FacebookManager::OnSignInResult,
                                                           [&results](const SignInResult&) { ++results; });
    FacebookManager::THIS->SignInWithPassword("ann", kPassword);
    // Sent with no frame pumped in between, while the first request is still under way.
    FacebookManager::THIS->SignInWithPassword("ann", kPassword);
    ASSERT_TRUE(Pump([] { return NetworkManager::SignedIn(); }));
    // Gives a second result time to arrive; without it the count of 1 could be read too early.
    Settle();
    EXPECT_EQ(results, 1);
}

TEST_F(SocialFlow, TheNextStartSignsInFromTheRememberedTokenAndARefusedOneIsForgotten) {
    MakeAccount("ann", "Ann");
    OpenDevice(FileStore("phone"));
    Load("map");
    SignIn("ann");
    const std::string player = NetworkManager::UserID();
    CloseDevice();
    // The same store name as before, so this start finds the token that the first device kept.
    OpenDevice(FileStore("phone"));
    Load("map");
    ASSERT_TRUE(Pump([] { return NetworkManager::SignedIn(); })) << "signed in without a tap";
    EXPECT_TRUE(Logged("FB.Init completed: Is user logged in? True"));
    EXPECT_EQ(NetworkManager::UserID(), player);
    Settle();
    CloseDevice();

    // The earlier devices' starts logged their own "FB.Init completed": wait for this one's.
    const std::size_t initsBefore = LinesLogged("FB.Init completed").size();
    auto profile = std::make_unique<engine::MemoryStore>();
    // The only value in this fresh profile, so the start has a remembered sign-in to try but one
    // that the server refuses.
    profile->SetString(SocialClient::kTokenKey, "not-a-token");
    OpenDevice(std::move(profile));
    Load("map");
    ASSERT_TRUE(Pump([&] { return LinesLogged("FB.Init completed").size() > initsBefore; }));
    EXPECT_EQ(LinesLogged("FB.Init completed").back(), "FB.Init completed: Is user logged in? False");
    EXPECT_TRUE(Logged("the remembered sign-in was refused"));
    // The refused token is removed, so a later start has nothing to retry.
    EXPECT_FALSE(store().HasKey(SocialClient::kTokenKey));
}

TEST_F(SocialFlow, SharingSignedOutSignsInFirstAndEverySignInPostsAgain) {
    MakeAccount("ann", "Ann");
    OpenDevice();
    Load("map");
    // The panel, typed into: the panel's own tests type; here it signs in at once.
    const auto typed = [] { FacebookManager::THIS->SignInWithPassword("ann", kPassword); };
    FacebookManager::openSignInPanel = typed;
    mainscript::SetScore(4321);
    // With nobody signed in, Share goes through the panel hook first; the post goes out once that
    // sign-in succeeds.
    FacebookManager::THIS->Share();
    EXPECT_TRUE(Logged("not logged, logging"));
    ASSERT_TRUE(Pump([] { return NetworkManager::SignedIn(); }));
    Settle();
    // A separate sign-in made by the test itself, so the feed can still be read with this token
    // after the device logs out.
    const std::string token = api_->SignIn("ann", kPassword);
    server::Json feed = api_->GetOk("/v1/graph/me/feed", token);
    ASSERT_EQ(feed["data"].size(), 1u);
    EXPECT_EQ(feed["data"][0]["caption"], "I just scored 4321 points! Try to beat me!");
    EXPECT_EQ(feed["data"][0]["name"], "Bobblimo");
    EXPECT_EQ(feed["data"][0]["link"], "") << "no sharing link is set: none is made up";

    FacebookManager::THIS->CallFBLogout();
    // Logging out reloads the map, which must finish before the hook is replaced again.
    FinishLoad();
    FacebookManager::openSignInPanel = typed;  // the reloaded map set the real panel's hook
    FacebookManager::THIS->CallFBLogin();
    ASSERT_TRUE(Pump([] { return NetworkManager::SignedIn(); }));
    Settle();
    feed = api_->GetOk("/v1/graph/me/feed", token);
    // One post came from Share and the second from the new sign-in alone, as Share is not called
    // again.
    EXPECT_EQ(feed["data"].size(), 2u) << "the post follows every later sign-in of the run";
}

}  // namespace
}  // namespace bobblimo
