/*
 * Makes random changes to a scene of named objects and, after each one, compares the panel
 * finder's answers with those of plain name searches. One finder lives through the whole run, so
 * an answer it gave before a change is put to the test after it. The plain search works from the
 * engine's present objects and serves as the reference. Each frame makes four changes, asks for
 * every panel after each, and then steps the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/PanelFinder.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"

namespace bobblimo::sim {
namespace {

/// What the name searches answer: the panel by its own name, else under "Canvas", when showing.
engine::GameObject* BySearch(const engine::Engine& eng, std::string_view name) {
    engine::GameObject* panel = eng.Find(name);
    // The plain name goes first, so a hidden object found by it gives null even when a showing one
    // sits under Canvas.
    if (panel == nullptr) panel = eng.Find("Canvas/" + std::string(name));
    return panel != nullptr && panel->activeInHierarchy() ? panel : nullptr;
}

TEST(PanelFinder, AnswersAsTheNameSearchesDoThroughShowingHidingRenamingMakingAndDestroying) {
    engine::Engine eng;
    engine::Random rnd(5);
    const std::vector<std::string> names{"PrePlayBanner", "PreTutorial", "MenuTutorial", "Canvas", "Other"};
    // The size is usable as the upper bound because Range leaves that bound out; the same holds
    // for the live list below.
    const auto pickName = [&] { return names[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(names.size())))]; };
    PanelFinder finder;
    int shown = 0;
    for (int frame = 0; frame < 150; ++frame) {
        for (int i = 0; i < 4; ++i) {
            std::vector<engine::GameObject*> live;
            for (const auto& o : eng.objects())
                if (o->IsAlive() && !o->destroyPending()) live.push_back(o.get());
            engine::GameObject* some = live.empty() ? nullptr : live[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(live.size())))];
            // With nothing alive only case 0 can run, since every other case dereferences some.
            switch (some == nullptr ? 0 : rnd.Range(0, 6)) {
                case 0: eng.CreateObject(pickName()); break;
                case 1: eng.CreateObject(pickName(), &some->transform()); break;  // under a canvas, say
                case 2: some->SetActive(!some->activeSelf()); break;
                case 3: some->SetName(pickName()); break;
                case 4: eng.Destroy(*some); break;
                default: eng.Destroy(*some, 0.05F); break;
            }
            for (std::size_t p = 0; p < PanelFinder::kPanels.size(); ++p) {
                engine::GameObject* expected = BySearch(eng, PanelFinder::kPanels[p]);
                ASSERT_EQ(finder.Shown(eng, p), expected) << PanelFinder::kPanels[p] << " frame " << frame << " change " << i;
                if (expected != nullptr) ++shown;
            }
        }
        eng.Step();
    }
    EXPECT_GT(shown, 50);  // the panels were found often enough for the comparison to mean something
}

}  // namespace
}  // namespace bobblimo::sim
