/*
 * Runs the frame loop and decides when objects and components start, run and die. Each object gets
 * a rising serial, and objects_, the pass lists and the range of dead serials lean on that order,
 * so binary searches can stand in for full scans. Step walks its phases in a fixed order, from
 * input through fixed steps, Update, LateUpdate and drawing to destroys and scene load. Destroy
 * merely marks and schedules; ProcessDestroys later has Teardown run the hooks and mark things
 * dead, and EraseDeadObjects frees them once the lists of plain pointers have let go.
 */
#include "engine/core/Engine.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/FrameDrawer.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/resources/Templates.hpp"
#include "engine/storage/MemoryStore.hpp"

namespace engine {

// config_ is declared first among the members, so the others read it and not the moved-from
// parameter. The store is moved on out of config_, which leaves config().store null from then on.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      screenSize_(config_.screenSize),
      input_(std::make_unique<Input>()),
      store_(config_.store ? std::move(config_.store) : std::make_unique<MemoryStore>()),
      resources_(std::make_unique<Resources>(config_.assetsRoot.empty() ? Resources::FindAssetsRoot("")
                                                                        : std::filesystem::path(config_.assetsRoot))),
      templates_(std::make_unique<Templates>()),
      routines_(time_),
      scenes_(*this) {
    time_.fixedDeltaTime_ = config_.fixedDeltaTime;
    // Made last, as it is handed the engine itself: by now the other members are built and the
    // fixed step is set.
    physics_ = std::make_unique<PhysicsWorld>(*this);
}

Engine::~Engine() {
    // Components run OnDisable/OnDestroy while every service still exists.
    for (auto& o : objects_)
        if (o->transform().parent() == nullptr && o->IsAlive()) Teardown(*o);
    // The tag lists and scheduled_ hold plain pointers to the objects, so they are emptied before
    // the objects are freed.
    tags_.Clear();
    scheduled_.clear();
    objects_.clear();
    ++objectChanges_;
    MarkPassListsStale();
    startQueue_.clear();
    drawer_.reset();
    physics_.reset();
    // Services go in reverse order of creation: later ones may use earlier ones.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

void Engine::SetFrameDrawer(std::unique_ptr<FrameDrawer> drawer) { drawer_ = std::move(drawer); }

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    ++objectChanges_;
    GameObject& obj = *objects_.back();
    // Serials start at 1 and new objects go to the back, so objects_ stays sorted by serial. The
    // binary searches below, and the 0 that ProcessScheduled uses for "before all objects", depend
    // on this.
    obj.serial_ = ++objectsMade_;
    if (parent != nullptr) obj.transform().SetParent(parent, false);
    return obj;
}

GameObject* Engine::Instantiate(std::string_view templateName) {
    Scene scene(*this, scenes_.activeSceneName());
    return templates_->Instantiate(templateName, scene);
}

GameObject* Engine::Instantiate(std::string_view templateName, Vec3 position, float rotation, Transform* parent) {
    GameObject* obj = Instantiate(templateName);
    if (obj == nullptr) return nullptr;
    if (parent != nullptr) obj->transform().SetParent(parent, false);
    obj->transform().SetPosition(position);
    obj->transform().SetRotation(rotation);
    return obj;
}

// Keeps one due time per object, the earliest asked for. With 5.0 already set, a call at time 3
// with delay 1 moves it to 4.0, while delay 3 gives 6.0 and returns early. A negative delay counts
// as 0.
void Engine::Destroy(GameObject& object, float delay) {
    const double at = time_.time() + static_cast<double>(std::max(0.0F, delay));
    if (object.destroyAt_ > 0.0 && object.destroyAt_ <= at) return;
    // Pushed on the first call only, so an object whose time is moved forward is not listed twice.
    if (object.destroyAt_ <= 0.0) scheduled_.push_back(&object);
    // At time 0 without delay this stores 1e-9, which still falls due at once because
    // ProcessDestroys compares against now + 1e-9.
    object.destroyAt_ = at > 0.0 ? at : 1e-9;  // > 0 marks "scheduled"
    // nextDestroyDue_ means something only while pendingDestroys_ is set; otherwise an old value
    // may be left in it, so it is overwritten and not compared.
    nextDestroyDue_ = pendingDestroys_ ? std::min(nextDestroyDue_, object.destroyAt_) : object.destroyAt_;
    pendingDestroys_ = true;
    // The children get the mark but no destroy time of their own: they go when Teardown takes the
    // whole subtree of this object.
    if (delay <= 0.0F) {
        // Visible to Find and GetComponent at once, removed at frame end.
        std::vector<GameObject*> stack{&object};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->destroyPending_ = true;
            for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
        }
    }
}

void Engine::Destroy(Component& component) {
    component.destroyPending_ = true;
    ++componentChanges_;  // GetComponent passes over it from now on
    // Infinity says that no object is due, so a later Destroy of an object can take the minimum
    // without meeting an old value. componentDestroys_ makes the pass run regardless of the time.
    if (!pendingDestroys_) nextDestroyDue_ = std::numeric_limits<double>::infinity();
    pendingDestroys_ = true;
    componentDestroys_ = true;
}

// The flag goes on the root because DestroyAllExceptPersistent looks at roots only; a kept root
// keeps its whole subtree.
void Engine::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().persistent_ = true; }

GameObject* Engine::Find(std::string_view name) const {
    // Splits at the first slash and leaves the rest to the transform: "a/b/c" finds "a" here, then
    // asks it for "b/c". Just the first active "a" is tried, so if it has no such child the result
    // is null even when another "a" has one.
    const auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        GameObject* root = Find(name.substr(0, slash));
        if (root == nullptr) return nullptr;
        Transform* t = root->transform().Find(name.substr(slash + 1));
        return t != nullptr && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
    }
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->name() == name) return o.get();
    return nullptr;
}

// Takes no paths: a slash is compared as part of the name.
GameObject* Engine::FindIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyPending_ && o->name() == name) return o.get();
    return nullptr;
}

template <class F>
void Engine::ForEachTagged(std::string_view tag, F&& f) const {
    const std::size_t hash = GameObject::HashTag(tag);
    // Objects that are passed over return true, which keeps the walk going; only f can end it. f
    // must not create objects, since that could move the vector being walked.
    const auto visit = [&](GameObject& o) {
        return o.activeInHierarchy_ && !o.destroyPending_ && o.CompareTag(tag, hash) ? f(o) : true;
    };
    // Untagged objects are looked for in objects_ itself and not in the index, so this case costs
    // a walk over all objects.
    if (tag == GameObject::kUntagged) {
        for (const auto& o : objects_)
            if (!visit(*o)) return;
    } else if (const std::vector<GameObject*>* list = tags_.Find(hash)) {
        for (GameObject* o : *list)
            if (!visit(*o)) return;
    }
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachTagged(tag, [&found](GameObject& o) {
        found = &o;
        return false;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachTagged(tag, [&out](GameObject& o) {
        out.push_back(&o);
        return true;
    });
    return out;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTags(std::initializer_list<std::string_view> tags) const {
    std::vector<GameObject*> out;
    for (const std::string_view tag : tags) {
        const auto older = static_cast<std::ptrdiff_t>(out.size());
        ForEachTagged(tag, [&out](GameObject& o) {
            out.push_back(&o);
            return true;
        });
        // Both halves are already in serial order, so a merge is enough: 2, 5 from the first tag
        // and 3 from the second become 2, 3, 5. Nothing removes duplicates, so a tag given twice
        // would list its objects twice.
        std::inplace_merge(out.begin(), out.begin() + older, out.end(),
                           [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
    }
    return out;
}

std::size_t Engine::CountGameObjectsWithTag(std::string_view tag) const {
    std::size_t count = 0;
    ForEachTagged(tag, [&count](GameObject&) {
        ++count;
        return true;
    });
    return count;
}

// Able to run in a pass (once started): enabled, on an active object, nothing going.
bool Engine::CanRun(const Component& c, unsigned char hook) {
    const GameObject& o = *c.owner_;
    // A bit set in noHooks_ keeps the component out of that hook's list. started_ is not tested
    // here, so a component may be listed before its Start; ForEachLive checks that itself.
    return o.activeInHierarchy_ && !o.destroyPending_ && c.enabled_ && !c.destroyPending_ && (c.noHooks_ & hook) == 0;
}

void Engine::RefreshPassLists() {
    if (passListsStale_) {
        passListsStale_ = false;
        passListedObjects_ = 0;
        for (auto& list : passLists_) list.clear();
    }
    // Without a rebuild, only objects added since the last call are read. Their serials are the
    // highest, so appending keeps each list in object order.
    for (std::size_t i = passListedObjects_; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        o.passListed_ = true;
        for (const auto& c : o.components_) {
            // After a rebuild the old bits speak of lists that were just cleared, so they start
            // again from none.
            c->listed_ = 0;
            for (std::size_t pass = 0; pass < kPassHooks.size(); ++pass)
                if (CanRun(*c, kPassHooks[pass])) {
                    passLists_[pass].push_back(c.get());
                    c->listed_ |= kPassHooks[pass];
                }
        }
    }
    passListedObjects_ = objects_.size();
}

void Engine::Relist(Component& c) {
    if (passListsStale_ || !c.owner_->passListed_) return;  // the lists take it when they are made
    // A set bit means the component still has its place in that list, perhaps idle, so inserting
    // it again would make it run twice.
    for (std::size_t pass = 0; pass < kPassHooks.size(); ++pass)
        if ((c.listed_ & kPassHooks[pass]) == 0 && CanRun(c, kPassHooks[pass])) InsertListed(c, pass);
}

void Engine::InsertListed(Component& c, std::size_t pass) {
    // Object order, and the object's own order among its components.
    const auto before = [](const Component* a, const Component* b) {
        if (a->owner_ != b->owner_) return a->owner_->serial_ < b->owner_->serial_;
        for (const auto& own : a->owner_->components_) {
            if (own.get() == a) return true;
            if (own.get() == b) return false;
        }
        return false;
    };
    auto& list = passLists_[pass];
    const auto at = std::upper_bound(list.begin(), list.end(), &c, before);
    // With the cursor at 4, an insert at 2 pushes the running component to 5. The cursor must
    // follow to 5, or the loop's next step would run that component again. An insert at 5 or later
    // is still reached in this walk.
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, &c);
    c.listed_ |= kPassHooks[pass];
    // Placed before the walk's place: not visited in this walk (as if it had been there all along).
    if (pass == passRunning_ && index <= passCursor_) ++passCursor_;
}

// Finds the first entry of the owner by serial, then steps to the component. That inner walk has
// no end check, so a bit in listed_ must always mean a real entry. passCursor_ is not adjusted, so
// this must not be called while a pass is walking the list.
void Engine::Unlist(Component& c) {
    for (std::size_t pass = 0; pass < kPassHooks.size(); ++pass) {
        if ((c.listed_ & kPassHooks[pass]) == 0) continue;
        auto& list = passLists_[pass];
        auto at = std::lower_bound(list.begin(), list.end(), c.owner_->serial_,
                                   [](const Component* e, std::uint64_t serial) { return e->owner_->serial_ < serial; });
        while (*at != &c) ++at;
        list.erase(at);
        c.listed_ &= static_cast<unsigned char>(~kPassHooks[pass]);
    }
}

template <class F>
void Engine::ForEachLive(std::size_t pass, unsigned char hook, F&& f) {
    // Objects made during the pass wait for the next one; nothing is freed before the frame ends.
    RefreshPassLists();
    auto& list = passLists_[pass];
    bool anyIdle = false;
    passRunning_ = pass;
    // Walks by index, because a hook may enable a component and Relist may then grow the list,
    // which would break iterators.
    for (passCursor_ = 0; passCursor_ < list.size(); ++passCursor_) {
        Component* comp = list[passCursor_];
        if (!CanRun(*comp, hook)) {
            anyIdle = true;
            continue;
        }
        // A component still waiting for its Start keeps its place and is skipped without counting
        // as idle.
        if (!comp->started_) continue;
        f(*comp);
    }
    // An index past the last list means that no pass is running, so InsertListed leaves the cursor
    // alone.
    passRunning_ = passLists_.size();
    // The ones that still cannot run leave until Relist brings them back.
    if (anyIdle)
        std::erase_if(list, [hook](Component* c) {
            // Tested again, because a later hook in the same walk may have enabled the component.
            // Its bit was still set then, so Relist did not insert it, and removing it now would
            // lose it.
            if (CanRun(*c, hook)) return false;
            c->listed_ &= static_cast<unsigned char>(~hook);
            return true;
        });
}

void Engine::RunStarts() {
    // Start may add components whose Start joins this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        // The pointer is copied out, since Start may grow the queue and move its storage.
        Component* c = startQueue_[i];
        if (c == nullptr || !c->IsAlive() || c->started_ || c->destroyPending_) continue;
        if (!c->enabled_ || !c->gameObject().activeInHierarchy()) continue;  // queued again on enable
        // Set before the call, so a Start that throws or queues its component again is not run a
        // second time.
        c->started_ = true;
        Guard(*c, "Start", [c] { c->Start(); });
    }
    startQueue_.clear();
}

// Reads IsAlive through the pointers, so it must run before the memory is freed. Places are nulled
// and not erased, which keeps the indices of the others; RunStarts skips the nulls.
void Engine::ForgetDeadStarts() {
    for (Component*& c : startQueue_)
        if (c != nullptr && !c->IsAlive()) c = nullptr;
}

void Engine::Step(float dt) {
    dt = std::max(0.0F, dt);
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = dt;
    time_.unscaledTime_ += dt;
    time_.deltaTime_ = dt * time_.timeScale_;
    time_.time_ += time_.deltaTime_;

    phase_ = FramePhase::Input;
    input_->BeginFrame();

    phase_ = FramePhase::Fixed;
    time_.fixedAccumulator_ += time_.deltaTime_;
    const double fixed = time_.fixedDeltaTime_;
    int steps = 0;
    // The 1e-9 lets a sum that rounding left just short of a step still count. At the default 0.02
    // step and 1/60 frames, the first frame runs no step and the second runs one, carrying about
    // 0.0133 over.
    while (time_.fixedAccumulator_ + 1e-9 >= fixed && steps < config_.maxFixedStepsPerFrame) {
        time_.fixedAccumulator_ -= fixed;
        time_.fixedTime_ += fixed;
        time_.inFixedStep_ = true;
        routines_.NoteFixedStep();
        // Starts run inside the loop too, so a new component is started before its first
        // FixedUpdate.
        RunStarts();
        ForEachLive(0, Component::kNoFixedUpdate, [this](Component& c) { Guard(c, "FixedUpdate", [&c] { c.FixedUpdate(); }); });
        physics_->Step(time_.fixedDeltaTime_);
        routines_.ResumeAfterFixedStep();
        time_.inFixedStep_ = false;
        ++steps;
    }
    // At the cap, time still owed is cut to one step. A one-second frame with the defaults runs 8
    // steps, 0.16 s, and keeps 0.02 of the remaining 0.84.
    if (steps == config_.maxFixedStepsPerFrame) time_.fixedAccumulator_ = std::min(time_.fixedAccumulator_, fixed);

    phase_ = FramePhase::Update;
    RunStarts();
    ForEachLive(1, Component::kNoUpdate, [this](Component& c) { Guard(c, "Update", [&c] { c.Update(); }); });

    phase_ = FramePhase::Routines;
    routines_.ResumeAfterUpdate();

    phase_ = FramePhase::Tweens;
    tweens_.Update(time_.deltaTime_, time_.unscaledDeltaTime_);

    phase_ = FramePhase::LateUpdate;
    ForEachLive(2, Component::kNoLateUpdate, [this](Component& c) { Guard(c, "LateUpdate", [&c] { c.LateUpdate(); }); });

    phase_ = FramePhase::Draw;
    if (drawer_) drawer_->DrawFrame(*this);

    phase_ = FramePhase::EndOfFrame;
    routines_.ResumeEndOfFrame();

    phase_ = FramePhase::Destroy;
    ProcessDestroys();

    phase_ = FramePhase::SceneLoad;
    // Comes after the passes and destroys, when no pass list is being walked.
    scenes_.ApplyPendingLoad();
    phase_ = FramePhase::Idle;
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::Teardown(GameObject& root) {
    // Whole subtree, parent first: OnDisable for everything, then OnDestroy, then the handles die.
    std::vector<GameObject*> subtree{&root};
    // The vector grows while it is walked by index, which puts each parent before its children.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->gameObject());
    for (GameObject* o : subtree) {
        o->destroyPending_ = true;
        routines_.StopAllOn(o);
    }
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enabledCalled_) {
                // Cleared before the call, so OnDisable cannot run twice for one enable.
                c.enabledCalled_ = false;
                Guard(c, "OnDisable", [&c] { c.OnDisable(); });
            }
        }
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_) Guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
            c.destroyPending_ = true;
        }
    // Marked dead only after all hooks have run, so handles within the subtree still work inside
    // OnDisable and OnDestroy. The memory stays until EraseDeadObjects.
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) c->MarkDead();
        o->MarkDead();
        // Widens the range that EraseDeadObjects will search: tearing down 7, 12 and 9 gives 7 to
        // 12, with living objects possibly in between.
        deadFrom_ = std::min(deadFrom_, o->serial_);
        deadTo_ = std::max(deadTo_, o->serial_);
    }
    root.transform().DetachFromParent();
}

void Engine::ProcessDestroys() {
    if (!pendingDestroys_) return;
    const double now = time_.time();
    if (!componentDestroys_ && nextDestroyDue_ > now + 1e-9) return;  // nothing falls due this frame
    const bool componentsDue = componentDestroys_;
    // The flags are reset before any hook runs, so a Destroy called from a hook sets them afresh
    // and is not lost.
    pendingDestroys_ = false;
    componentDestroys_ = false;
    nextDestroyDue_ = std::numeric_limits<double>::infinity();
    bool anyRemoved = false;
    // Without a single component to go, only the scheduled objects have anything to do.
    for (std::size_t i = componentsDue ? 0 : ProcessScheduled(now, anyRemoved); i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        // Components are looked at only when one was destroyed on its own, before or during this pass.
        const bool components = componentsDue || componentDestroys_;
        if (o.destroyAt_ <= 0.0 && !components) continue;
        if (!o.IsAlive()) continue;
        if (o.destroyAt_ > 0.0) {
            if (o.destroyAt_ <= now + 1e-9) {
                Teardown(o);
                anyRemoved = true;
                continue;
            }
            pendingDestroys_ = true;  // a later frame
            nextDestroyDue_ = std::min(nextDestroyDue_, o.destroyAt_);
        }
        if (!components) continue;
        // Single components.
        auto& comps = o.components_;
        bool anyDied = false;
        for (std::size_t c = 0; c < comps.size(); ++c) {
            Component& comp = *comps[c];
            // If the whole object is going, its components are left to Teardown, which calls their
            // hooks.
            if (comp.destroyPending_ && comp.IsAlive() && !o.destroyPending_) {
                if (comp.enabledCalled_) {
                    comp.enabledCalled_ = false;
                    Guard(comp, "OnDisable", [&comp] { comp.OnDisable(); });
                }
                if (comp.awoken_) Guard(comp, "OnDestroy", [&comp] { comp.OnDestroy(); });
                comp.MarkDead();
                anyDied = true;
            }
        }
        // The start queue and the pass lists hold plain pointers, so both must let go before
        // EraseIf frees the components. Erasing after the loop also keeps its index valid.
        if (anyDied) ForgetDeadStarts();
        if (!passListsStale_)
            for (const auto& comp : comps)
                if (!comp->IsAlive()) Unlist(*comp);
        if (comps.EraseIf([](const auto& c) { return !c->IsAlive(); }) != 0) ++componentChanges_;
    }
    // OnDestroy may have scheduled more (a child made during teardown, say): they go next frame.
    if (anyRemoved) EraseDeadObjects();
}

std::size_t Engine::ProcessScheduled(double now, bool& anyRemoved) {
    // The same visits as a walk over objects_ that skips the unscheduled: in object order, and an
    // object scheduled meanwhile is visited in this pass when it comes after the one visited last.
    std::vector<GameObject*> work;
    work.swap(scheduled_);  // Destroy calls from here on land in scheduled_
    const auto bySerial = [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; };
    std::sort(work.begin(), work.end(), bySerial);
    std::uint64_t last = 0;
    std::size_t settled = 0;  // scheduled_[0, settled) wait for later frames
    for (std::size_t k = 0;; ++k) {
        if (scheduled_.size() > settled) {
            const auto from = scheduled_.begin() + static_cast<std::ptrdiff_t>(settled);
            // Splits the newcomers at the object visited last. If 5 was just visited and its hooks
            // schedule 3 and 7, then 3 waits for a later frame and 7 is merged into the work still
            // to do.
            const auto later = std::stable_partition(from, scheduled_.end(), [last](const GameObject* o) { return o->serial_ <= last; });
            if (later != scheduled_.end()) {
                std::sort(later, scheduled_.end(), bySerial);
                const auto mid = static_cast<std::ptrdiff_t>(work.size());
                work.insert(work.end(), later, scheduled_.end());
                scheduled_.erase(later, scheduled_.end());
                // The merge starts at k, as the places before it are already visited.
                std::inplace_merge(work.begin() + static_cast<std::ptrdiff_t>(k), work.begin() + mid, work.end(), bySerial);
            }
            settled = scheduled_.size();
        }
        // The end index tells ProcessDestroys that no full walk is needed.
        if (k == work.size()) return objects_.size();
        GameObject& o = *work[k];
        last = o.serial_;
        // Already torn down along with a parent earlier in this pass.
        if (!o.IsAlive()) continue;
        if (o.destroyAt_ <= now + 1e-9) {
            Teardown(o);
            anyRemoved = true;
        } else {
            pendingDestroys_ = true;  // a later frame
            nextDestroyDue_ = std::min(nextDestroyDue_, o.destroyAt_);
            scheduled_.push_back(&o);
            settled = scheduled_.size();
        }
        if (componentDestroys_) {
            // A component was destroyed on its own: every later object is looked at, as before.
            scheduled_.insert(scheduled_.end(), work.begin() + static_cast<std::ptrdiff_t>(k) + 1, work.end());
            // Nothing is erased during the pass, so the search lands on the object just visited
            // and the full walk goes on with the next one.
            const auto at = std::lower_bound(objects_.begin(), objects_.end(), last,
                                             [](const auto& obj, std::uint64_t serial) { return obj->serial_ < serial; });
            return static_cast<std::size_t>(at - objects_.begin()) + 1;
        }
    }
}

namespace {

// The part of a list in object order that holds the serials [from, to]: the dead lie in it.
template <class List, class SerialOf>
auto SerialSpan(List& list, std::uint64_t from, std::uint64_t to, SerialOf serialOf) {
    // Needs a list sorted by serial. Serials 1, 4, 6, 9 with the range 4 to 7 give the span
    // holding 4 and 6.
    const auto lo = std::lower_bound(list.begin(), list.end(), from,
                                     [&](const auto& e, std::uint64_t s) { return serialOf(e) < s; });
    const auto hi = std::upper_bound(lo, list.end(), to, [&](std::uint64_t s, const auto& e) { return s < serialOf(e); });
    return std::pair{lo, hi};
}

// Erases the elements in [lo, hi) that `dead` picks, keeping the order of the rest.
template <class List, class It, class Dead>
void EraseDeadIn(List& list, It lo, It hi, Dead dead) {
    const auto kept = std::remove_if(lo, hi, dead);
    list.erase(kept, hi);
}

}  // namespace

void Engine::EraseDeadObjects() {
    // The resting values, the maximum and 0, are crossed, which means nothing was torn down.
    if (deadFrom_ > deadTo_) return;
    const std::uint64_t from = deadFrom_;
    const std::uint64_t to = deadTo_;
    deadFrom_ = UINT64_MAX;
    deadTo_ = 0;
    // The lists of plain pointers are cleaned first, because they read the serials and alive state
    // of objects that are freed at the end. scheduled_ is in call order, not serial order, so it
    // is scanned whole.
    ForgetDeadStarts();
    tags_.DropDead(from, to);
    DropDeadFromPassLists(from, to);
    std::erase_if(scheduled_, [](const GameObject* o) { return !o->IsAlive(); });
    const auto [lo, hi] = SerialSpan(objects_, from, to, [](const auto& o) { return o->serial_; });
    if (lo != hi) ++objectChanges_;  // the span starts and ends with a dead object
    EraseDeadIn(objects_, lo, hi, [](const auto& o) { return !o->IsAlive(); });
}

void Engine::DropDeadFromPassLists(std::uint64_t from, std::uint64_t to) {
    if (passListsStale_) return;  // made again before the next pass
    // Teardown marked the components of every object that went: they leave, the rest keep their order.
    const auto [first, last] = SerialSpan(objects_, from, to, [](const auto& o) { return o->serial_; });
    const auto begin = static_cast<std::size_t>(first - objects_.begin());
    // passListedObjects_ counts a prefix of objects_, so it drops by the dead within that prefix.
    // With 6 objects, 5 of them listed, and the second and sixth dead, it becomes 4. The end is
    // fixed beforehand, so lowering the count does not shorten the loop.
    const std::size_t end = std::min(static_cast<std::size_t>(last - objects_.begin()), passListedObjects_);
    for (std::size_t i = begin; i < end; ++i)
        if (!objects_[i]->IsAlive()) --passListedObjects_;
    for (auto& list : passLists_) {
        const auto [lo, hi] = SerialSpan(list, from, to, [](const Component* c) { return c->owner_->serial_; });
        EraseDeadIn(list, lo, hi, [](const Component* c) { return !c->IsAlive(); });
    }
}

void Engine::DestroyAllExceptPersistent() {
    for (auto& o : objects_) {
        if (!o->IsAlive() || o->transform().parent() != nullptr) continue;
        // Teardown takes the children along, which is why objects with a parent were skipped
        // above.
        if (!o->persistent_) Teardown(*o);
    }
    // Set before the erase, so the pass lists are not cleaned entry by entry. They may hold freed
    // components until RefreshPassLists clears them, so nothing may read them before that.
    MarkPassListsStale();
    EraseDeadObjects();
}

template <class F>
void Engine::ForEveryComponent(const char* hook, F&& f) {
    // Sizes are read again at each step, so objects or components that a hook adds are reached as
    // well.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t c = 0; c < objects_[i]->components_.size(); ++c) {
            Component& comp = *objects_[i]->components_[c];
            Guard(comp, hook, [&f, &comp] { f(comp); });
        }
}

void Engine::SendApplicationPause(bool paused) {
    ForEveryComponent("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEveryComponent("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::ReportFailure(Component& c, const char* hook, const char* what) {
    Log::Current().Error(std::string(hook) + " failed on '" + c.name() + "': " + what);
}

}  // namespace engine
