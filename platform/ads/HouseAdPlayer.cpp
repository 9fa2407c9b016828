/*
 * Builds a full-screen promotion from canvas objects and runs it until its owner removes it.
 * Create makes the root and Build hangs the pictures, texts and close button under it, keeping
 * references to the parts that change later. Two clocks drive it: Update adds frame time for the
 * decoration in Animate, while the owner passes the video's own progress to SetProgress and calls
 * ShowEarned at the end. Input flows the other way as flags: a press on the close button or a loss
 * of focus is only noted here, and the owner polls for it and acts.
 */
#include "platform/ads/HouseAdPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"

namespace bobblimo {

namespace {

using engine::GameObject;
using engine::Vec2;

// `at` is an offset from the anchor: the countdown at anchor (1, 1) with (-110, -110) sits inward
// from the top right corner. Each object made here gets a UIRect, which Animate relies on when it
// fetches one without a null check.
GameObject& Child(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject& obj = parent.engine().CreateObject(name, &parent.transform());
    obj.AddComponent<engine::UIRect>().Place(anchor, at, size);
    return obj;
}

// Pictures made here let presses through to whatever lies behind. The backdrop and the close
// button must catch presses, so they add their UIImage directly instead.
engine::UIImage& Image(GameObject& obj, const std::string& picture) {
    auto& image = obj.AddComponent<engine::UIImage>(picture);
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(GameObject& obj, const std::string& text, float size) {
    auto& label = obj.AddComponent<engine::Text>(text);
    label.fontSize = size;
    label.bold = true;
    return label;
}

constexpr float kTwoPi = 6.2831853F;

}  // namespace

// The root must outlive scene loads, so the caller has to end it with Remove. Build runs after
// AddComponent because it parents its children to the component's own object.
HouseAdPlayer& HouseAdPlayer::Create(engine::Engine& engine, const HouseAdCreative& creative) {
    GameObject& root = engine.CreateObject("HouseAdPlayer");
    engine.DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortOrder = kSortOrder;
    canvas.ApplySortOrder();
    auto& player = root.AddComponent<HouseAdPlayer>();
    player.Build(creative);
    return player;
}

void HouseAdPlayer::Build(const HouseAdCreative& creative) {
    // Kept as a copy because Animate and SetProgress go on reading the frames and captions after
    // this call.
    creative_ = creative;
    GameObject& root = gameObject();
    GameObject& backdrop = engine().CreateObject("Backdrop", &root.transform());
    backdrop.AddComponent<engine::UIRect>().Stretch();
    // The backdrop takes every press that misses the player's own button.
    backdrop.AddComponent<engine::UIImage>(creative.backdrop).raycastTarget = true;
    GameObject& shade = engine().CreateObject("Shade", &root.transform());
    shade.AddComponent<engine::UIRect>().Stretch();
    Image(shade, "").color = {0.05F, 0.02F, 0.15F, 0.25F};

    // Three bubbles per picture, and none for an empty list, so the modulo below never divides by
    // zero. With k = 3, x is -420 + (933 mod 840) = -327, the speed is 160 + (159 mod 140) = 179
    // and the phase is 5.1.
    for (std::size_t i = 0; i < creative.bubbles.size() * 3; ++i) {
        const std::string& picture = creative.bubbles[i % creative.bubbles.size()];
        const float k = static_cast<float>(i);
        GameObject& b = Child(root, "Bubble" + std::to_string(i), {0.5F, 0.0F}, {0, -200}, {150, 150});
        Image(b, picture);
        // Spread over the width, each at its own pace.
        bubbles_.push_back({&b, -420.0F + std::fmod(k * 311.0F, 840.0F), 160.0F + std::fmod(k * 53.0F, 140.0F),
                            k * 1.7F});
    }

    GameObject& hero = Child(root, "Hero", {0.5F, 0.5F}, {-230, -260}, {460, 460});
    // An empty frame list is allowed: the image gets an empty name, and Animate then leaves the
    // sprite alone.
    heroImage_ = &Image(hero, creative.heroFrames.empty() ? std::string() : creative.heroFrames.front());
    hero_ = &hero;
    GameObject& prize = Child(root, "Prize", {0.5F, 0.5F}, {250, -200}, {260, 260});
    Image(prize, creative.prize);
    prize_ = &prize;

    GameObject& title = Child(root, "Title", {0.5F, 0.5F}, {0, 560}, {1000, 200});
    Label(title, creative.title, 130.0F);
    title_ = &title;
    GameObject& caption = Child(root, "Caption", {0.5F, 0.5F}, {0, 330}, {960, 200});
    caption_ = &Label(caption, creative.captions.empty() ? std::string() : creative.captions.front(), 72.0F);
    caption_->wrap = true;

    GameObject& badge = Child(root, "Countdown", {1.0F, 1.0F}, {-110, -110}, {150, 150});
    Image(badge, creative.timerBadge);
    countdown_ = &Label(Child(badge, "Seconds", {0.5F, 0.5F}, {0, 6}, {150, 150}), "", 70.0F);

    GameObject& barBack = Child(root, "BarBack", {0.5F, 0.0F}, {0, 170}, {900, 60});
    Image(barBack, creative.barBack);
    GameObject& barFill = Child(barBack, "BarFill", {0.5F, 0.5F}, {0, 0}, {880, 44});
    bar_ = &Image(barFill, creative.barFill);
    // The fill settings let SetFillAmount reveal the bar by share, from 0 to 1. The bar is 20 by
    // 16 units smaller than its back, which leaves a rim of 10 and 8 units.
    bar_->type = engine::ImageType::Filled;
    bar_->fillMethod = engine::FillMethod::Horizontal;
    bar_->SetFillAmount(0.0F);
    status_ = &Label(Child(root, "Status", {0.5F, 0.0F}, {0, 270}, {960, 100}), "", 52.0F);

    GameObject& close = Child(root, "Close", {0.0F, 1.0F}, {110, -110}, {130, 130});
    close.AddComponent<engine::UIImage>(creative.closeButton).raycastTarget = true;
    Image(Child(close, "Icon", {0.5F, 0.5F}, {0, 4}, {80, 80}), creative.closeIcon);
    // The press only raises a flag, so the owner decides when the player goes and can report the
    // close. The lambda holds a Ref and checks it, since the click may arrive when the player no
    // longer exists.
    close.AddComponent<engine::Button>().onClick.Add([self = engine::Ref<HouseAdPlayer>(this)] {
        if (self) self->closeRequested_ = true;
    });
    // Puts everything in its place for time 0, so the bubbles do not start in one pile at their
    // creation point.
    Animate();
}

void HouseAdPlayer::SetProgress(float elapsed, float total) {
    // A total of zero or less counts as finished, which also avoids the division.
    const float t = total > 0.0F ? std::clamp(elapsed / total, 0.0F, 1.0F) : 1.0F;
    if (bar_) bar_->SetFillAmount(t);
    // Rounded up, so the count reaches 0 only at the end: 3.2 of 10 seconds leaves 6.8 and shows
    // 7.
    const int left = static_cast<int>(std::ceil(std::max(0.0F, total - elapsed)));
    if (countdown_) countdown_->text = earned_ ? "" : std::to_string(left);
    if (status_ && !earned_) status_->text = "Reward in " + std::to_string(left) + " s";
    if (caption_ && !creative_.captions.empty()) {
        const auto n = creative_.captions.size();
        // Splits the video into equal stretches: with 3 captions, t = 0.5 gives 1.5 and so index
        // 1. At t = 1 the product equals n, and the minimum holds it on the last caption.
        const auto i = std::min(static_cast<std::size_t>(t * static_cast<float>(n)), n - 1);
        caption_->text = creative_.captions[i];
    }
}

void HouseAdPlayer::ShowEarned() {
    // The flag must stay set, because SetProgress keeps being called until the close and would
    // otherwise write the countdown and status texts again.
    earned_ = true;
    if (countdown_) countdown_->text = "";
    if (status_) status_->text = "Reward earned! Close to go on";
    if (bar_) bar_->SetFillAmount(1.0F);
}

// Reading clears the flag, so several focus losses between two calls count as one.
bool HouseAdPlayer::TakeLeftApplication() { return std::exchange(leftApplication_, false); }

void HouseAdPlayer::Remove() { engine().Destroy(gameObject()); }

void HouseAdPlayer::OnApplicationFocus(bool focused) {
    if (!focused) leftApplication_ = true;
}

void HouseAdPlayer::Update() {
    // Unscaled time keeps the promotion moving when the game's time scale is slowed or zero.
    time_ += engine().time().unscaledDeltaTime();
    Animate();
}

void HouseAdPlayer::Animate() {
    const float t = time_;
    for (const Floater& f : bubbles_) {
        if (!f.object) continue;
        auto* rect = f.object->GetComponent<engine::UIRect>();
        // The height runs from -150 to just under 2150 and then wraps to the bottom. The phase
        // staggers the start: bubble 1 has phase 1.7, so it begins at 680 - 150 = 530.
        const float y = std::fmod(t * f.speed + f.phase * 400.0F, 2300.0F) - 150.0F;
        rect->anchoredPosition = {f.x + 40.0F * std::sin(t * 2.0F + f.phase), y};
    }
    if (hero_) {
        hero_->GetComponent<engine::UIRect>()->anchoredPosition = {-230.0F, -260.0F + 24.0F * std::sin(t * 3.0F)};
        if (heroImage_ && !creative_.heroFrames.empty()) {
            // A frame lasts 0.4 seconds: at t = 1 the product 2.5 is cut to 2, which is frame 2 of
            // 3, or frame 0 of 2.
            const auto frame = static_cast<std::size_t>(t * 2.5F) % creative_.heroFrames.size();
            heroImage_->sprite = creative_.heroFrames[frame];
        }
    }
    if (prize_) {
        // The scale swings between 0.88 and 1.12, while the absolute sine below makes the prize
        // hop up to 40 units and never dip under its base.
        const float s = 1.0F + 0.12F * std::sin(t * kTwoPi * 0.8F);
        prize_->transform().SetLocalScale({s, s, 1.0F});
        prize_->GetComponent<engine::UIRect>()->anchoredPosition = {250.0F, -200.0F + 40.0F * std::abs(std::sin(t * 3.2F))};
    }
    if (title_) {
        const float s = 1.0F + 0.05F * std::sin(t * kTwoPi * 0.5F);
        title_->transform().SetLocalScale({s, s, 1.0F});
    }
}

}  // namespace bobblimo
