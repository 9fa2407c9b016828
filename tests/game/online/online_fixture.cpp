/*
 * Runs the game frame by frame against a live server, so that a test reads as a list of player
 * actions. SetUp starts the server and its client, OpenDevice builds an engine that talks to it,
 * and Load brings up a scene before SignIn, EnterLevel or WinLevel can act. Replies arrive in real
 * time while frames are stepped by hand, so waiting goes through Pump, and Settle uses it to let
 * follow-up requests finish. The engine and the game's statics are replaced together, which allows
 * one device at a time.
 */
#include "tests/game/online/OnlineFixture.hpp"

#include <chrono>
#include <thread>

#include "engine/storage/MemoryStore.hpp"
#include "engine/storage/SqliteStore.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/progress/InitScript.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/scenes/GameInstall.hpp"
#include "game/scenes/GameStatics.hpp"
#include "platform/net/NetServices.hpp"

namespace bobblimo::testing {

void OnlineFixture::SetUp() {
    GameStatics::Reset();
    log_.SetEchoToStderr(false);
    log_.StartCapture();
    databaseUrl_ = server::test::FreshDatabase("sqlite");
    // Skips the seven characters of "sqlite:" to get the file path. The database's folder also
    // takes the files made by FileStore, and TearDown deletes it whole.
    folder_ = std::filesystem::path(databaseUrl_.substr(7)).parent_path();
    server_ = std::make_unique<server::test::TestServer>(databaseUrl_);
    api_ = std::make_unique<server::test::ApiClient>(server_->port());
}

// The order matters: the device and the server go first, as both can have files open in the folder
// that is removed last.
void OnlineFixture::TearDown() {
    CloseDevice();
    api_.reset();
    server_.reset();
    std::filesystem::remove_all(folder_);
}

std::string OnlineFixture::ServerUrl() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }

std::string OnlineFixture::MakeAccount(const std::string& name, const std::string& firstName) {
    return api_->CreateAccount(name, firstName, kPassword);
}

// Friendship takes a request from each side, so only the answer to the second one is checked for
// "friends" being true. Both accounts must exist already.
void OnlineFixture::MakeFriends(const std::string& a, const std::string& b) {
    const std::string tokenA = api_->SignIn(a, kPassword);
    const std::string tokenB = api_->SignIn(b, kPassword);
    const std::string idA = api_->GetOk("/v1/graph/me", tokenA).value("id", "");
    const std::string idB = api_->GetOk("/v1/graph/me", tokenB).value("id", "");
    api_->PostOk("/v1/graph/me/friends", {{"id", idB}}, tokenA);
    ASSERT_EQ(api_->PostOk("/v1/graph/me/friends", {{"id", idA}}, tokenB)["friends"], true);
}

void OnlineFixture::OpenDevice(std::unique_ptr<engine::KeyValueStore> store, const std::string& serverUrl) {
    // The old device must go before the new engine is built, since closing it resets statics that
    // the new one will use.
    CloseDevice();
    engine::EngineConfig config;
    config.store = store ? std::move(store) : std::make_unique<engine::MemoryStore>();
    config.assetsRoot = BOBBLIMO_ASSETS_DIR;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    NetSettings settings = serverUrl == "-" ? NetSettings{} : NetSettings::For(serverUrl.empty() ? ServerUrl() : serverUrl);
    // The test's own server always answers, but on a crowded machine (a sanitizer run beside a
    // full test run) an answer can take seconds: it must not count as no answer. An address of
    // the test's choosing is one that never answers, and the short wait keeps those tests quick.
    settings.timeoutSeconds = serverUrl.empty() ? kOwnServerTimeout : kUnreachableTimeout;
    // The address and timeout are set before the game is installed, so they are in place for
    // whatever it sends. No scene is loaded here; the caller does that with Load.
    engine_->Service<NetServices>().Configure(settings);
    GameInstall::Install(*engine_, {.content = false});
}

// The engine is destroyed before the statics are reset, so its objects go while the statics still
// stand. With no device open nothing happens, which lets TearDown follow a test that closed its
// own.
void OnlineFixture::CloseDevice() {
    if (!engine_) return;
    engine_.reset();
    GameStatics::Reset();
}

std::unique_ptr<engine::KeyValueStore> OnlineFixture::FileStore(const std::string& name) const {
    return std::make_unique<engine::SqliteStore>(folder_ / (name + ".db"));
}

void OnlineFixture::Load(const std::string& scene) {
    ASSERT_TRUE(engine_->scenes().LoadScene(scene));
    engine_->Step();
    engine_->Step();
    ASSERT_EQ(engine_->scenes().activeSceneName(), scene);
}

void OnlineFixture::FinishLoad() {
    // Steps once even when no load is pending yet, then up to twice more while one is. With the
    // frame after the loop that makes two to four frames.
    for (int i = 0; i < 3 && (engine_->scenes().loadPending() || i == 0); ++i) engine_->Step();
    engine_->Step();
}

// The condition is tested before the clock, so one that already holds succeeds without a frame
// being stepped. The short sleep gives the server real time to reply between frames.
bool OnlineFixture::Pump(const std::function<bool()>& condition, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine_->Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

// One idle frame is not enough, as a reply may lead to another request. Outstanding counts of 0,
// 0, 1, 0, 0, 0, 0, 0 take quiet through 1, 2, 0, 1, 2, 3, 4, 5, and only then does the wait end.
// An offline device has no client and returns at once.
void OnlineFixture::Settle(double seconds) {
    IHttpClient* client = engine_->Service<NetServices>().client();
    if (client == nullptr) return;
    int quiet = 0;
    EXPECT_TRUE(Pump([&] {
        quiet = client->Outstanding() == 0 ? quiet + 1 : 0;
        return quiet >= 5;
    }, seconds)) << "requests still outstanding: " << client->Outstanding();
}

void OnlineFixture::SignIn(const std::string& name) {
    ASSERT_TRUE(FacebookManager::THIS) << "no social client: is the game offline?";
    FacebookManager::THIS->SignInWithPassword(name, kPassword);
    ASSERT_TRUE(Pump([] { return NetworkManager::SignedIn(); })) << "never signed in as " << name;
    // Being signed in is not the end of it: requests that follow the sign-in must finish before a
    // test reads friends or progress.
    Settle();
}

server::test::Player OnlineFixture::BackendPlayer(const std::string& name) {
    server::test::Player player;
    player.accessToken = api_->SignIn(name, kPassword);
    player.socialId = api_->GetOk("/v1/graph/me", player.accessToken).value("id", "");
    // The social access token is exchanged here for the back-end's own user id and auth token.
    const server::Json reply =
        api_->PostOk("/v1/connect", {{"accessToken", player.accessToken}, {"switchIfPossible", true}});
    player.userId = reply.value("userId", "");
    player.authToken = reply.value("authToken", "");
    return player;
}

void OnlineFixture::EnterLevel(int level) {
    ASSERT_EQ(engine_->scenes().activeSceneName(), "map");
    ASSERT_TRUE(InitScriptName::InitScript::Instance->OnLevelClicked(level)) << "level " << level << " is not open";
    // The panel is looked up even if inactive; playing it is what leads from the map to the "game"
    // scene.
    engine::GameObject* panel = engine_->FindIncludingInactive("MenuPlay");
    ASSERT_NE(panel, nullptr);
    panel->GetComponent<AnimationManager>()->Play();
    FinishLoad();
    ASSERT_EQ(engine_->scenes().activeSceneName(), "game");
    Settle();
}

void OnlineFixture::WinLevel(int level, int score) {
    EnterLevel(level);
    // A failed ASSERT in EnterLevel returns only from EnterLevel, so the failure has to be checked
    // here before going on.
    if (::testing::Test::HasFatalFailure()) return;
    // The goal met with this score: what the level-end check acts on.
    mainscript::SetScore(score);
    engine_->Step();
    GameEvent::SetGameStatus(GameState::WinProccess);
    ASSERT_TRUE(engine_->RunUntil([] { return GameEvent::GameStatus() == GameState::WinMenu; }, 60 * 60));
    engine::GameObject* win = engine_->FindIncludingInactive("MenuComplete");
    ASSERT_NE(win, nullptr);
    win->GetComponent<AnimationManager>()->CloseMenu();
    FinishLoad();
    ASSERT_EQ(engine_->scenes().activeSceneName(), "map");
    // The win's requests are finished on return, so a test can close this device and look for the
    // result on the next.
    Settle();
}

}  // namespace bobblimo::testing
