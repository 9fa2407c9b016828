// The main camera comes from the engine's list of switched-on cameras: it must pick exactly what a
// scan of every object in creation order picks, whatever was enabled, tagged or removed since.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Camera.hpp"

namespace engine {
namespace {

/// The rule written out as a scan: first usable tagged camera, else first usable one.
Camera* Scanned(Engine& eng) {
    Camera* first = nullptr;
    for (Camera* c : eng.FindObjectsOfType<Camera>()) {
        // Disabled cameras are dropped before the tag is looked at, so a disabled tagged one
        // cannot win.
        if (!c->enabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Only a fallback: the scan goes on, since a tagged camera may still follow.
        if (first == nullptr) first = c;
    }
    return first;
}

TEST(MainCamera, AnEarlierCameraSwitchedOnAgainWinsOverALaterOne) {
    Engine eng;
    Camera& early = eng.CreateObject("early").AddComponent<Camera>();
    Camera& late = eng.CreateObject("late").AddComponent<Camera>();
    early.SetEnabled(false);
    EXPECT_EQ(Camera::main(eng), &late);
    // Switching on again must put the camera back at its creation place, not at the end of the
    // list.
    early.SetEnabled(true);
    EXPECT_EQ(Camera::main(eng), &early) << "made first, so first, though switched on last";

    early.gameObject().SetActive(false);
    // The tag is set while late is already switched on, so it has to be read when the main camera
    // is asked for, not remembered from when the camera joined.
    late.gameObject().SetTag("MainCamera");
    early.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(eng), &late) << "a tag given after the camera was switched on still counts";
}

// Adding the component to an inactive object must not make the camera usable; activating the
// object does, with no further call on the camera.
TEST(MainCamera, ACameraOnAnObjectMadeInactiveJoinsWhenTheObjectIsActivated) {
    Engine eng;
    GameObject& holder = eng.CreateObject("holder");
    holder.SetActive(false);
    Camera& cam = holder.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(eng), nullptr);
    holder.SetActive(true);
    EXPECT_EQ(Camera::main(eng), &cam);
}

// Destruction is deferred to the end of the frame, so until then the lookup itself has to skip
// what is marked. Both forms are covered: a whole object, and a camera whose object stays. After
// the step, references to what was destroyed must not be used.
TEST(MainCamera, ARemovedCameraIsPassedOverAtOnceAndForgottenAtFrameEnd) {
    Engine eng;
    Camera& gone = eng.CreateObject("gone").AddComponent<Camera>();
    GameObject& second = eng.CreateObject("second");
    Camera& component = second.AddComponent<Camera>();
    Camera& kept = eng.CreateObject("kept").AddComponent<Camera>();

    eng.Destroy(gone.gameObject());
    EXPECT_EQ(Camera::main(eng), &component) << "an object being destroyed is skipped before it goes";
    eng.Destroy(component);
    EXPECT_EQ(Camera::main(eng), &kept) << "so is a camera being removed from its object";
    eng.Step();
    EXPECT_EQ(Camera::main(eng), &kept);
    eng.Destroy(kept.gameObject());
    eng.Step();
    EXPECT_EQ(Camera::main(eng), nullptr);
}

// Applies 400 random changes and compares the fast lookup with the plain scan after each one. The
// fixed seed makes a failure repeatable.
TEST(MainCamera, AgreesWithAScanOverAMixOfChanges) {
    Engine eng;
    Random random(7);
    std::vector<Ref<GameObject>> objects;
    for (int step = 0; step < 400; ++step) {
        const int op = random.Range(0, 8);
        // The upper bound of Range is exclusive, as its use as an index requires. Destroyed
        // objects are not taken off the list, so each case that uses the pick checks it for null
        // first.
        GameObject* some = objects.empty() ? nullptr : objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))].get();
        switch (op) {
            case 0: {
                GameObject& o = eng.CreateObject("cam" + std::to_string(step));
                o.AddComponent<Camera>();
                objects.emplace_back(&o);
                break;
            }
            case 1:
                if (some != nullptr) some->AddComponent<Camera>();
                break;
            case 2:
                if (some != nullptr) some->SetActive(!some->activeSelf());
                break;
            case 3:
                if (some != nullptr)
                    if (Camera* c = some->GetComponent<Camera>()) c->SetEnabled(!c->enabled());
                break;
            case 4:
                if (some != nullptr) some->SetTag(some->CompareTag("MainCamera") ? "Untagged" : "MainCamera");
                break;
            case 5:
                // Destroys on about one pick in three, so that enough objects survive to be
                // changed further.
                if (some != nullptr && random.Range(0, 3) == 0) eng.Destroy(*some);
                break;
            case 6:
                if (some != nullptr)
                    if (Camera* c = some->GetComponent<Camera>(); c != nullptr && random.Range(0, 3) == 0) eng.Destroy(*c);
                break;
            // Reached by 7 alone. Steps come at random, so many comparisons run while destroyed
            // objects and cameras still wait to be removed.
            default: eng.Step(); break;
        }
        // Stops at the first difference, since later steps would only repeat its consequences.
        ASSERT_EQ(Camera::main(eng), Scanned(eng)) << "after step " << step << " (change " << op << ")";
    }
}

}  // namespace
}  // namespace engine
