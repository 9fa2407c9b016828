/*
 * Registers factories under names and builds game objects from them in a scene. Instantiate looks
 * the name up, runs its factory again for each copy and returns a pointer to the object, or null
 * with a logged error for an unknown name. The log is captured first, so the tests can read those
 * errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/resources/Templates.hpp"

namespace engine {
namespace {

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_.SetEchoToStderr(false);
        log_.StartCapture();
    }
    Log log_;
    Engine engine_;
    // Built from engine_, so it has to be declared after it; it is then also destroyed first.
    Scene scene_{engine_, "game"};
    Templates templates_;
};

TEST_F(TemplatesTest, InstantiateBuildsAFreshCopyEachTime) {
    int built = 0;
    // The factory counts its runs through a reference, to show that nothing is built at
    // registration or reused from an earlier copy.
    templates_.Register("Prefabs/TargetStar", [&built](Scene& scene) -> GameObject& {
        ++built;
        return scene.CreateObject("TargetStar");
    });
    EXPECT_TRUE(templates_.Has("Prefabs/TargetStar"));
    GameObject* first = templates_.Instantiate("Prefabs/TargetStar", scene_);
    GameObject* second = templates_.Instantiate("Prefabs/TargetStar", scene_);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "TargetStar");
    EXPECT_EQ(built, 2);
}

TEST_F(TemplatesTest, AnUnknownNameGivesNullAndALoggedError) {
    EXPECT_FALSE(templates_.Has("Particles/BubbleExplosion"));
    EXPECT_EQ(templates_.Instantiate("Particles/BubbleExplosion", scene_), nullptr);
    EXPECT_TRUE(log_.Contains("Particles/BubbleExplosion"));
}

TEST_F(TemplatesTest, RegisteringAgainReplacesAndAnEmptyFactoryIsRefused) {
    templates_.Register("T", [](Scene& scene) -> GameObject& { return scene.CreateObject("old"); });
    templates_.Register("T", [](Scene& scene) -> GameObject& { return scene.CreateObject("new"); });
    // The empty factory is turned down and leaves the earlier one in place, so the name still
    // builds "new".
    templates_.Register("T", Templates::Factory{});
    EXPECT_TRUE(log_.Contains("empty factory"));
    GameObject* made = templates_.Instantiate("T", scene_);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "new");
    templates_.Register("Empty", Templates::Factory{});
    EXPECT_FALSE(templates_.Has("Empty"));
}

}  // namespace
}  // namespace engine
