// Signing in from the game against the real server: the offline game without an address, the
// password sign-in and its completion, the remembered sign-in at the next start.
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/online/SocialClient.hpp"
#include "game/common/StoreKeys.hpp"
#include "tests/game/online/OnlineFixture.hpp"

namespace bobblimo {
namespace {

// Compares a device that has no server address, where no online objects exist, with one that signs
// in by password and must then hold the player id, name, picture and remembered token.
class SignIn : public testing::OnlineFixture {};

TEST_F(SignIn, WithoutAServerAddressTheGameIsTheOfflineGame) {
    OpenDevice(nullptr, "-");
    Load("map");
    EXPECT_FALSE(FacebookManager::OnlineEnabled(*engine_));
    EXPECT_FALSE(NetworkManager::THIS);
    EXPECT_FALSE(FacebookManager::THIS);
    // Inactive objects are searched too, so a hub that was merely switched off would also fail the
    // test.
    EXPECT_EQ(engine_->FindIncludingInactive("NetworkManager"), nullptr);
}

TEST_F(SignIn, ThePasswordSignInSignsTheBackEndInAndFetchesNameAndPicture) {
    MakeAccount("ann", "Ann");
    OpenDevice();
    Load("map");
    ASSERT_TRUE(FacebookManager::OnlineEnabled(*engine_));
    // Qualified because the test class is itself called SignIn, and inside it the plain name means
    // the class instead of the fixture's method.
    testing::OnlineFixture::SignIn("ann");
    EXPECT_FALSE(NetworkManager::UserID().empty());
    EXPECT_EQ(store().GetString(StoreKeys::UserID), NetworkManager::UserID());
    EXPECT_EQ(store().GetInt(StoreKeys::Facebook_Logged), 1);
    EXPECT_EQ(FacebookManager::THIS->status, "Success - Check log for details");
    EXPECT_EQ(FacebookManager::userName, "Ann");
    EXPECT_TRUE(Logged("Player id : " + NetworkManager::UserID()));
    // Fatal, as the name is the key for the sprite lookup that follows.
    ASSERT_FALSE(FacebookManager::profilePic.empty());
    const engine::Sprite* picture = engine_->Service<engine::SpriteLibrary>().Find(FacebookManager::profilePic);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image.width(), 128);
    const std::string token = store().GetString(SocialClient::kTokenKey);
    EXPECT_FALSE(token.empty()) << "the sign-in is remembered";
    // The token is read from the store first, so the search uses the very value that must stay out
    // of the log.
    EXPECT_FALSE(Logged(token)) << "the token is never logged";
    EXPECT_EQ(FacebookManager::THIS->lastResponse.find(token), std::string::npos);
    EXPECT_FALSE(Logged(kPassword));
}

}  // namespace
}  // namespace bobblimo
