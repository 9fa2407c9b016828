/*
 * Fills one leaderboard icon from a row once the friend's picture is known. SetPlayerData copies
 * the row and starts FillWhenReady, which waits for the friend record and its picture before it
 * calls Fill, so Fill can read both without checks of its own.
 */
#include "game/online/display/LeadboardObject.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"

namespace bobblimo {

void LeadboardObject::SetPlayerData(const LeadboardPlayerData& row) {
    playerData_ = row;
    // An inactive icon keeps the row but starts no filling.
    if (gameObject().activeInHierarchy()) StartCoroutine(FillWhenReady());
}

engine::Routine LeadboardObject::FillWhenReady() {
    co_await engine::WaitUntil{[this] { return playerData_.has_value(); }};
    co_await engine::WaitUntil{[this] { return playerData_->friendData != nullptr; }};
    if (playerData_->friendData->picture.empty()) {
        // The picture went missing on the way: sign-in completion and the friends' pictures again.
        if (FacebookManager* social = FacebookManager::THIS.get()) {
            // Asked for once per fill; the wait below then lasts until the picture appears in the
            // friend record.
            social->LoggedSuccefull();
            social->GetFriendsPicture();
        }
        co_await engine::WaitUntil{[this] { return !playerData_->friendData->picture.empty(); }};
    }
    Fill();
}

void LeadboardObject::Fill() {
    const LeadboardPlayerData& row = *playerData_;
    if (engine::UIImage* picture = icon.get()) {
        picture->sprite = row.friendData->picture;
        picture->color = engine::Color::White();
    }
    if (engine::Text* text = place.get()) text->text = std::to_string(row.position);
    if (engine::Text* text = score.get()) text->text = std::to_string(row.score);
    if (engine::Text* text = playerName.get()) {
        text->text = row.Name;
        const NetworkManager* hub = NetworkManager::THIS.get();
        // Without a NetworkManager the row's own name stays, even for the player.
        if (hub != nullptr && hub->IsYou(row.userID)) {
            text->text = "YOU";
            text->color = kYouColor;
        }
    }
    // Logs the name as shown, so "YOU" for the player; without a name text the row's name stands
    // in.
    engine().log().Info("leadboard icon " + std::to_string(row.position) + ": " +
                        (playerName ? playerName->text : row.Name) + " " + std::to_string(row.score));
}

}  // namespace bobblimo
