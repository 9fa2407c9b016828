// What a signed-in player sees of friends, against the real server: A wins levels 1-3; B, A's
// friend, sees A's picture beside level 4 on the map and both of them ranked on level 1's strip.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/online/display/AvatarManager.hpp"
#include "game/online/display/FriendAvatar.hpp"
#include "game/online/display/LeadboardManager.hpp"
#include "game/online/display/LeadboardObject.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/map/LevelsMap.hpp"
#include "game/progress/map/MapLevel.hpp"
#include "tests/game/online/OnlineFixture.hpp"

namespace bobblimo {
namespace {

// Each test starts on Bea's map, after SetUp has run two devices in turn against the one server.
// OpenDevice without a store gives each device an empty in-memory one, so whatever Bea sees of Ann
// has come through the server and not from a shared profile.
class FriendsOnScreen : public testing::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        MakeAccount("ann", "Ann");
        MakeAccount("bea", "Bea");
        MakeFriends("ann", "bea");
        // Ann's device: levels 1-3 won, level 1 with the higher score.
        OpenDevice();
        Load("map");
        SignIn("ann");
        WinLevel(1, 5200);
        WinLevel(2, 3000);
        WinLevel(3, 3100);
        // Copied before CloseDevice, which resets the game's statics and the signed-in player with
        // them. AvatarOf and the strip checks need this id later, on Bea's device.
        annId_ = NetworkManager::UserID();
        CloseDevice();
        // Bea's device: level 1 won, with less.
        OpenDevice();
        Load("map");
        SignIn("bea");
        WinLevel(1, 2400);
    }

    // Searches by the back-end user id, not the social id that MakeAccount returns. The result is
    // null both when no such friend is listed and while the friend's record has no avatar yet, so
    // a Pump condition can call it on every frame.
    [[nodiscard]] FriendAvatar* AvatarOf(const std::string& id) const {
        for (const auto& record : FacebookManager::Friends)
            if (record && record->userID == id && record->avatar) return record->avatar->GetComponent<FriendAvatar>();
        return nullptr;
    }
    // Walks from the open level menu to its strip, giving null at the first step that is missing.
    // A closed menu is not found either, which the reopening check below relies on, so callers
    // that poll must test for null.
    [[nodiscard]] LeadboardManager* Strip() const {
        engine::GameObject* menu = engine_->Find("MenuPlay");
        engine::Transform* strip = menu != nullptr ? menu->transform().Find("Leadboard") : nullptr;
        return strip != nullptr ? strip->gameObject().GetComponent<LeadboardManager>() : nullptr;
    }
    /// Level 1's menu opened from the map, its strip filled.
    void OpenLevelOneMenu() {
        engine_->input().QueuePointerMove({5, 5});
        engine_->Step();
        ASSERT_TRUE(InitScriptName::InitScript::Instance->OnLevelClicked(1));
        // An icon can be in the list before its texts are filled, so the wait is for a score on
        // each of them. The count is tested first because all_of is true for an empty list and
        // would end the wait at once.
        ASSERT_TRUE(Pump([this] {
            const LeadboardManager* strip = Strip();
            if (strip == nullptr || strip->playerIconsList.size() < 2) return false;
            return std::all_of(strip->playerIconsList.begin(), strip->playerIconsList.end(), [](const auto& icon) {
                return icon && !icon->template GetComponent<LeadboardObject>()->score->text.empty();
            });
        })) << "the strip never showed two filled icons";
    }

    std::string annId_;
};

TEST_F(FriendsOnScreen, BSeesAsPictureAtLevelFourAndBothOnTheLevelOneStrip) {
    // The map, after Bea's win: Ann's picture beside level 4, shown.
    ASSERT_TRUE(Pump([this] {
        const FriendAvatar* a = AvatarOf(annId_);
        return a != nullptr && a->image->enabled();
    })) << "Ann's picture never came on the map";
    const FriendAvatar* ann = AvatarOf(annId_);
    const MapLevel* four = LevelsMap::Instance->GetLevel(4);
    ASSERT_NE(four, nullptr);
    // The picture stands one unit left of the level and one below it: a level at (3, 7) puts it at
    // (2, 6). Only x and y are compared, with a small tolerance for float arithmetic.
    const engine::Vec3 expected = four->transform().position() - engine::Vec3{1.0F, 1.0F, 0.0F};
    EXPECT_NEAR(ann->transform().position().x, expected.x, 1e-4);
    EXPECT_NEAR(ann->transform().position().y, expected.y, 1e-4);
    EXPECT_FALSE(ann->image->sprite.empty());
    EXPECT_EQ(ann->image->sprite, ann->friendData()->picture);
    EXPECT_TRUE(ann->gameObject().GetComponent<engine::SpriteRenderer>()->enabled()) << "the frame shows too";

    OpenLevelOneMenu();
    const LeadboardManager& strip = *Strip();
    EXPECT_TRUE(strip.gameObject().GetComponent<engine::UIImage>()->enabled()) << "background with the icons";
    EXPECT_FALSE(engine_->Find("MenuPlay/Offlineleadboard")) << "signed in: the strip, not the offline score";
    ASSERT_EQ(strip.playerIconsList.size(), 2U);
    struct Row {
        const char* place;
        const char* name;
        bool you;
    };
    // The stored bests, bonus shots included, as the server ranked them.
    const Row rows[] = {{"1", "ann", false}, {"2", "YOU", true}};
    // The index picks the icon, the expected row and the slot together, so list order, place
    // number and screen position must agree: icon 0 has to show place "1" and sit at
    // IconPosition(0).
    for (int i = 0; i < 2; ++i) {
        const engine::GameObject& icon = *strip.playerIconsList[static_cast<std::size_t>(i)];
        const auto& entry = *icon.GetComponent<LeadboardObject>();
        const Row& row = rows[i];
        EXPECT_EQ(entry.place->text, row.place) << i;
        EXPECT_EQ(entry.score->text, std::to_string(entry.PlayerData()->score)) << i;
        // The player's own row is told apart by both its text and its colour; a friend's row must
        // have neither.
        if (row.you) {
            EXPECT_EQ(entry.playerName->text, "YOU");
            EXPECT_EQ(entry.playerName->color, LeadboardObject::kYouColor);
        } else {
            EXPECT_NE(entry.playerName->text, "YOU");
            EXPECT_NE(entry.playerName->color, LeadboardObject::kYouColor);
        }
        EXPECT_FALSE(entry.icon->sprite.empty()) << "a picture on every icon";
        EXPECT_EQ(icon.GetComponent<engine::UIRect>()->anchoredPosition, LeadboardManager::IconPosition(i));
    }
    EXPECT_EQ(strip.playerIconsList[0]->GetComponent<LeadboardObject>()->PlayerData()->userID, annId_);
    // The two scores are compared with each other and not with 5200 and 2400, because the bonus
    // shots of a win are added to the score that WinLevel sets.
    EXPECT_GT(strip.playerIconsList[0]->GetComponent<LeadboardObject>()->PlayerData()->score,
              strip.playerIconsList[1]->GetComponent<LeadboardObject>()->PlayerData()->score);
    // The open device is Bea's, so this store holds her own best for level 1; the server's row
    // must match it exactly.
    EXPECT_EQ(strip.playerIconsList[1]->GetComponent<LeadboardObject>()->PlayerData()->score,
              store().GetInt(StoreKeys::LevelScore(1)))
        << "Bea's row is her own best";

    // Closed and opened again with rows of its own: a zero score gets no icon and the others are
    // numbered among those shown, best first.
    engine::GameObject& menu = *engine_->Find("MenuPlay");
    // Held by value, so the record can be given to the new rows whatever becomes of the old icons
    // once the menu closes.
    auto friendRecord = strip.playerIconsList[0]->GetComponent<LeadboardObject>()->PlayerData()->friendData;
    menu.SetActive(false);
    engine_->Step();
    EXPECT_TRUE(Strip() == nullptr);
    menu.SetActive(true);
    // The given positions disagree with the scores on purpose of the check: zed has position 1
    // with score 0, low has 2 with 10, top has 3 with 900. Zed must be left out, top must show
    // place "1" and low "2", so the places shown cannot be the positions passed in.
    NetworkManager::leadboardList = {LeadboardPlayerData{"zed", "z", 1, 0, "", friendRecord},
                                     LeadboardPlayerData{"low", "l", 2, 10, "", friendRecord},
                                     LeadboardPlayerData{"top", "t", 3, 900, "", friendRecord}};
    // Waiting for the second icon's place text, and not only for two icons, keeps the checks below
    // from reading a strip that is still being filled.
    ASSERT_TRUE(Pump([this] {
        return Strip() != nullptr && Strip()->playerIconsList.size() == 2 &&
               !Strip()->playerIconsList[1]->GetComponent<LeadboardObject>()->place->text.empty();
    }, 5.0));
    const auto& shown = Strip()->playerIconsList;
    EXPECT_EQ(shown[0]->GetComponent<LeadboardObject>()->PlayerData()->Name, "top");
    EXPECT_EQ(shown[0]->GetComponent<LeadboardObject>()->place->text, "1");
    EXPECT_EQ(shown[1]->GetComponent<LeadboardObject>()->PlayerData()->Name, "low");
    EXPECT_EQ(shown[1]->GetComponent<LeadboardObject>()->place->text, "2");
}

// Bea's win from SetUp stays in this device's store after the sign-out, and that stored best is
// what the offline panel has to show.
TEST_F(FriendsOnScreen, SignedOutTheLevelMenuShowsTheOfflineBest) {
    FacebookManager::THIS->CallFBLogout();
    // Lets any scene load and requests that the sign-out started come to an end before the
    // signed-out state is checked.
    FinishLoad();
    Settle();
    ASSERT_FALSE(NetworkManager::SignedIn());
    engine_->input().QueuePointerMove({5, 5});
    engine_->Step();
    ASSERT_TRUE(InitScriptName::InitScript::Instance->OnLevelClicked(1));
    engine_->Step();
    engine::GameObject* offline = engine_->Find("MenuPlay/Offlineleadboard");
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->transform().Find("Slot/Score")->gameObject().GetComponent<engine::Text>()->text,
              std::to_string(store().GetInt(StoreKeys::LevelScore(1))));
    // Without this, a panel showing "0" for a score that was not stored would pass the comparison
    // above.
    EXPECT_NE(store().GetInt(StoreKeys::LevelScore(1)), 0);
    // An empty strip right after opening would prove little, as icons take some frames to come.
    // Sixty frames give a wrongly filled strip time to show itself.
    for (int i = 0; i < 60; ++i) engine_->Step();
    EXPECT_TRUE(Strip()->playerIconsList.empty());
    EXPECT_FALSE(Strip()->gameObject().GetComponent<engine::UIImage>()->enabled());
}

}  // namespace
}  // namespace bobblimo
