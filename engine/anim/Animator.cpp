/*
 * Plays a controller's states on one object, keeping the current state's name and the seconds
 * spent in it. A step moves the time, raises the clip events it passed, tries one transition and
 * then writes the pose. Every change of state goes through Enter, which resets the time, drops the
 * cached plan and bumps enterCount_. Listeners run in the middle of a step and may call back in,
 * so the step compares that count to learn whether its state and clip still hold.
 */
#include "engine/anim/Animator.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

namespace {
// A huge frame cannot make the event loop run away.
constexpr int kMaxPassesPerAdvance = 64;
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // An override set made for this same controller survives; one made for another is dropped, as
    // its replacements belong to other clips.
    if (overrides_ != nullptr && overrides_->runtimeAnimatorController() != controller_) overrides_.reset();
    bools_.clear();
    triggers_.clear();
    state_.clear();
    // The plan points into bools_, which was just cleared, so it must not be used again.
    plan_.valid = false;
    if (controller_ == nullptr) return;
    for (const AnimatorParameter& p : controller_->parameters())
        if (p.type == AnimatorParameterType::Bool) bools_[p.name] = p.defaultBool;
    if (const AnimatorState* first = controller_->defaultState()) {
        Enter(*first, 0.0F);
        ApplyPose();
    }
}

// A set for another controller restarts playback in that controller's default state. For the same
// controller the state and time_ stay, and only the pose is redrawn from the replaced clip. Null
// goes back to the controller's own clips.
void Animator::SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrides) {
    if (overrides != nullptr && overrides->runtimeAnimatorController() != controller_) {
        SetController(overrides->runtimeAnimatorController());
    }
    overrides_ = std::move(overrides);
    ApplyPose();
}

// A parameter of the wrong type counts as missing. The warning is given once per name, since
// callers may ask every frame.
const AnimatorParameter* Animator::Param(std::string_view name, AnimatorParameterType type) const {
    const AnimatorParameter* p = controller_ != nullptr ? controller_->FindParameter(name) : nullptr;
    if (p != nullptr && p->type == type) return p;
    if (warned_.insert(std::string(name)).second) {
        Log::Current().Warning("Animator: parameter '" + std::string(name) + "' does not exist");
    }
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param(name, AnimatorParameterType::Bool) == nullptr) return;
    const std::string key(name);
    bools_[key] = value;
    // Raised after the value is stored, so a listener reads the new one, and also when the value
    // did not change.
    OnParameterSet.Raise(key);
}

bool Animator::GetBool(std::string_view name) const {
    if (Param(name, AnimatorParameterType::Bool) == nullptr) return false;
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
    if (Param(name, AnimatorParameterType::Trigger) == nullptr) return;
    const std::string key(name);
    // A set holds the name once: two calls before a transition uses the trigger count as one.
    triggers_.insert(key);
    OnParameterSet.Raise(key);
}

// Names that are not set, or are not triggers, are ignored without a warning; TakeTransition
// relies on this when it passes the names of bool conditions too.
void Animator::ResetTrigger(std::string_view name) {
    const auto it = triggers_.find(name);
    if (it != triggers_.end()) triggers_.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const AnimatorState* s = controller_ != nullptr ? controller_->FindState(stateName) : nullptr;
    if (s == nullptr) {
        Log::Current().Warning("Animator: no state '" + std::string(stateName) + "' on " + name());
        return;
    }
    Enter(*s, normalizedTime);
    ApplyPose();
}

std::shared_ptr<const AnimationClip> Animator::currentClip() const {
    const AnimatorState* s = controller_ != nullptr ? controller_->FindState(state_) : nullptr;
    if (s == nullptr) return nullptr;
    return ClipOf(*s);
}

std::shared_ptr<const AnimationClip> Animator::ClipOf(const AnimatorState& state) const {
    return overrides_ != nullptr ? overrides_->Resolve(state.clip) : state.clip;
}

float Animator::normalizedTime() const {
    const auto clip = currentClip();
    // time_ is not wrapped for a looping clip, so 3 seconds into a 2 second clip gives 1.5.
    // length() is always positive, so the division holds.
    return clip != nullptr ? time_ / clip->length() : 0.0F;
}

ListenerId Animator::AddEventListener(const std::string& eventName, std::function<void()> callback) {
    return listeners_[eventName].Add(std::move(callback));
}

void Animator::RemoveEventListener(const std::string& eventName, ListenerId id) {
    const auto it = listeners_.find(eventName);
    // The map entry stays even when its last listener goes, so the iterator FireEvents holds
    // remains valid if a listener removes itself.
    if (it != listeners_.end()) it->second.Remove(id);
}

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    // Set before currentClip(), which looks the clip up by this name.
    state_ = state.name;
    plan_.valid = false;
    const auto clip = currentClip();
    // Passes become seconds here: 0.5 on a 2 second clip starts at 1.0. Negative values start at
    // 0.
    time_ = clip != nullptr ? std::max(normalizedTime, 0.0F) * clip->length() : 0.0F;
    freshState_ = true;
    // Counted even when the same state is entered again, which a comparison of names would miss.
    ++enterCount_;
}

void Animator::Update() { Advance(engine().time().deltaTime()); }

// A dt of 0 moves no time but still tests the transitions, and a negative dt is treated as 0.
void Animator::Advance(float dt) {
    if (controller_ == nullptr || state_.empty()) return;
    const AnimatorState* s = Planned();
    if (s == nullptr) return;
    const float from = time_;
    time_ += std::max(dt, 0.0F) * speed * s->speed;
    const bool includeFrom = freshState_;
    // Cleared before any listener runs: a listener that enters a state sets it again, and that
    // state's start events must still fire on the next step.
    freshState_ = false;
    // One look-up of the clip serves the whole step unless something in it can change it: a clip
    // event's listener (which may switch the overrides) or a transition.
    auto clip = ClipOf(*s);
    if (clip != nullptr && !clip->events.empty()) {
        const std::uint64_t entered = enterCount_;
        FireEvents(*clip, from, time_, includeFrom);
        // A listener changed the state (its choice stands) or took the controller away.
        if (entered != enterCount_ || controller_ == nullptr) {
            ApplyPose();
            return;
        }
        // Looked up again because a listener may have changed the overrides without entering a
        // state.
        clip = currentClip();
    }
    // After a transition the local clip belongs to the state just left, so the pose is taken from
    // a new look-up.
    if (TakeTransition(clip.get())) ApplyPose();
    else ApplyPose(clip.get());
}

// Fires events in the span after `from` up to and including `to`, so two adjoining steps never
// fire one twice; `from` itself counts only on a state's first step. With a looping 1 second clip,
// an event at 0.25 and a step from 0.9 to 1.3, pass 0 gives 0.25, which is too early, and pass 1
// gives 1.25, which fires.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty()) return;
    const float len = clip.length();
    // A clip that does not loop has only pass 0, so its events are not repeated while time_ runs
    // on past the end.
    const int firstPass = clip.loop ? static_cast<int>(std::floor(from / len)) : 0;
    const int lastPass = clip.loop ? std::min(static_cast<int>(std::floor(to / len)), firstPass + kMaxPassesPerAdvance) : 0;
    const std::uint64_t entered = enterCount_;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent& e : clip.events) {
            const float at = static_cast<float>(pass) * len + e.time;
            const bool after = at > from || (includeFrom && at == from);
            if (!after || at > to) continue;
            OnAnimationEvent.Raise(e.name);
            const auto it = listeners_.find(e.name);
            if (it != listeners_.end()) it->second.Raise();
            // The remaining events belong to a state that was left or to an object that is gone.
            if (entered != enterCount_ || !IsAlive()) return;
        }
    }
}

const AnimatorState* Animator::Planned() {
    const AnimatorController& c = *controller_;
    // Adding a state, parameter or transition changes a count and rebuilds the plan, whose
    // pointers lead into the controller. Only the counts are compared, not the contents.
    if (plan_.valid && plan_.controller == &c && plan_.states == c.states().size() &&
        plan_.parameters == c.parameters().size() && plan_.transitions == c.transitions().size())
        return plan_.state;
    plan_.valid = true;
    plan_.controller = &c;
    plan_.states = c.states().size();
    plan_.parameters = c.parameters().size();
    plan_.transitions = c.transitions().size();
    plan_.state = c.FindState(state_);
    plan_.candidates.clear();
    plan_.checks.clear();
    // The current state's own transitions first, then those from any state.
    for (int round = 0; round < 2; ++round) {
        for (const AnimatorTransition& t : c.transitions()) {
            if (round == 0 ? t.from != state_ : !t.from.empty()) continue;
            // With neither an exit time nor a condition, nothing could ever set the transition
            // off.
            if (!t.hasExitTime && t.conditions.empty()) continue;
            // All candidates share one list of checks, each owning a range of it: a first one with
            // two conditions gets 0 to 2, the next with one gets 2 to 3.
            const std::size_t first = plan_.checks.size();
            bool usesTrigger = false;
            for (const AnimatorCondition& cond : t.conditions) {
                const AnimatorParameter* p = c.FindParameter(cond.parameter);
                const bool* value = nullptr;
                if (p != nullptr && p->type == AnimatorParameterType::Bool) {
                    const auto it = bools_.find(cond.parameter);
                    // Points at the stored value, so a later SetBool is seen without a new plan;
                    // map entries do not move when others are added.
                    if (it != bools_.end()) value = &it->second;
                }
                usesTrigger = usesTrigger || (p != nullptr && p->type == AnimatorParameterType::Trigger);
                plan_.checks.push_back({&cond, p, value});
            }
            // A bool-only any-state transition into the current state would restart it every frame.
            if (round == 1 && t.to == state_ && !usesTrigger) {
                // Takes back the checks just added, so that the list holds only those of kept
                // candidates.
                plan_.checks.resize(first);
                continue;
            }
            plan_.candidates.push_back({&t, first, plan_.checks.size()});
        }
    }
    return plan_.state;
}

bool Animator::TakeTransition(const AnimationClip* clip) {
    // Exit times are compared in passes, not seconds: 0.9 on a 2 second clip is reached at 1.8.
    // Without a clip this stays 0.
    const float passes = clip != nullptr ? time_ / clip->length() : 0.0F;
    // Called again because an event listener may have edited the controller since the step began.
    Planned();
    const AnimatorTransition* chosen = nullptr;
    for (const PlannedTransition& planned : plan_.candidates) {
        const AnimatorTransition& t = *planned.transition;
        if (t.hasExitTime && passes < t.exitTime) continue;
        bool ok = true;
        for (std::size_t i = planned.firstCheck; ok && i < planned.endCheck; ++i) {
            const PlannedCheck& check = plan_.checks[i];
            if (check.parameter == nullptr) ok = false;
            else if (check.parameter->type == AnimatorParameterType::Trigger) ok = IsTriggerSet(check.condition->parameter);
            else ok = (check.boolValue != nullptr && *check.boolValue) == check.condition->value;
        }
        if (ok) {
            chosen = &t;
            // The first match wins, so the state's own transitions go before those from any state.
            break;
        }
    }
    if (chosen == nullptr) return false;
    const AnimatorState* target = controller_->FindState(chosen->to);
    if (target == nullptr) {
        // The prefix keeps state names apart from parameter names, which share warned_.
        if (warned_.insert("state:" + chosen->to).second)
            Log::Current().Warning("Animator: transition to unknown state '" + chosen->to + "'");
        return false;
    }
    // Triggers are used up only once the target is known to exist.
    for (const AnimatorCondition& c : chosen->conditions) ResetTrigger(c.parameter);
    Enter(*target, 0.0F);
    return true;
}

void Animator::ApplyPose() { ApplyPose(currentClip().get()); }

void Animator::ApplyPose(const AnimationClip* clip) {
    // An event listener may have destroyed the object during this step.
    if (clip == nullptr || !IsAlive()) return;
    const ClipSample pose = clip->Sample(time_);
    if (!pose.sprite.empty()) {
        if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) {
            // At 12 sprites per second and 60 steps per second a sprite stays for five steps, so
            // most steps have nothing to write.
            if (renderer->sprite != pose.sprite) renderer->sprite = pose.sprite;
        }
    }
    Transform& t = transform();
    // A channel without keys is left alone, so other code can drive it while the clip plays.
    if (pose.position) t.SetLocalPosition(*pose.position);
    if (pose.scale) t.SetLocalScale(*pose.scale);
    if (pose.rotation) t.SetLocalRotation(*pose.rotation);
}

}  // namespace engine
