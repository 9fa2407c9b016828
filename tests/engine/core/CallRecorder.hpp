// A component that writes every lifecycle call into a shared list, for order tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.hpp"

namespace engine::testing {

// The hooks go through Note, which appends tag, colon and name, such as "a:Update". Recorders
// sharing a list thus show the order of calls across objects.
class CallRecorder : public Behaviour {
public:
    // Keeps the address of the list, not a copy, so the list must outlive the component. Declaring
    // it before the Engine ensures that.
    CallRecorder(std::vector<std::string>& calls, std::string tag) : calls_(&calls), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    void Note(const std::string& what) { calls_->push_back(tag_ + ":" + what); }

private:
    std::vector<std::string>* calls_;
    std::string tag_;
};

}  // namespace engine::testing
