// The sweep's wait for marked bubbles asks the list of markers instead of searching the scene:
// after every change the list must answer as the search over all objects does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/playfield/WaitForDestroyComponent.hpp"

namespace bobblimo::testing {
namespace {

class DestroyMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>();
        engine_->log().SetEchoToStderr(false);
    }
    /// The list's answer and the search's, which must agree.
    void ExpectAgree(bool expected, const std::string& when) {
        const bool searched = engine_->FindObjectOfType<WaitForDestroyComponent>() != nullptr;
        EXPECT_EQ(searched, expected) << when << " (the search)";
        EXPECT_EQ(engine_->Service<DestroyMarks>().AnyInPlay(), searched) << when;
    }
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(DestroyMarksTest, TheListAnswersAsTheSearchThroughMarkingHidingAndDestroying) {
    engine::GameObject& parent = engine_->CreateObject("parent");
    engine::GameObject& bubble = engine_->CreateObject("bubble", &parent.transform());
    engine::GameObject& effect = engine_->CreateObject("effect");
    ExpectAgree(false, "no marker");

    WaitForDestroyComponent::Mark(bubble);
    WaitForDestroyComponent::Mark(bubble);
    ExpectAgree(true, "a marked bubble");
    parent.SetActive(false);
    ExpectAgree(false, "its parent hidden");
    parent.SetActive(true);
    ExpectAgree(true, "shown again");

    // Destroyed: no longer found at once, though it stays on its object until the frame ends.
    engine_->Destroy(*bubble.GetComponent<WaitForDestroyComponent>());
    ExpectAgree(false, "its marker destroyed, same frame");
    engine_->Step();
    ExpectAgree(false, "its marker destroyed, next frame");

    // Put on a hidden object (it wakes only when shown), added directly (it joins as it wakes).
    effect.SetActive(false);
    WaitForDestroyComponent::Mark(effect);
    ExpectAgree(false, "a hidden marked effect");
    effect.SetActive(true);
    ExpectAgree(true, "the effect shown");
    engine_->Destroy(effect);
    ExpectAgree(false, "the effect about to be destroyed");
    engine_->Step();
    ExpectAgree(false, "the effect gone");

    engine::GameObject& later = engine_->CreateObject("later");
    later.AddComponent<WaitForDestroyComponent>();
    ExpectAgree(true, "a marker added without the helper");
    engine_->Destroy(later, 0.5F);
    ExpectAgree(true, "its object destroyed later");
    for (int i = 0; i < 40; ++i) engine_->Step();
    ExpectAgree(false, "after the delay");
}

}  // namespace
}  // namespace bobblimo::testing
