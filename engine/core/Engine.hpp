// One running game: owns the objects, the services and the frame loop.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/AliveFlags.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TagIndex.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Tweens.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/resources/Templates.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace engine {

class FrameDrawer;

struct EngineConfig {
    float fixedDeltaTime = 0.02F;
    /// The delta of Step() without an argument; headless runs use it for repeatable frames.
    float frameDeltaTime = 1.0F / 60.0F;
    std::uint64_t seed = 1;
    /// Folder of level texts and settings; empty: the default search (env BOBBLIMO_ASSETS, then
    /// the folder compiled into the game).
    std::string assetsRoot;
    /// The device store; null gives an in-memory store.
    std::unique_ptr<KeyValueStore> store;
    Vec2 screenSize{540, 960};
    /// Fixed steps at most per frame, so a long frame cannot spiral.
    int maxFixedStepsPerFrame = 8;
};

/// The frame point the engine is in; tests read it to check callback order.
enum class FramePhase : std::uint8_t { Idle, Input, Fixed, Update, Routines, Tweens, LateUpdate, Draw, EndOfFrame, Destroy, SceneLoad };

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Services
    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] Routines& routines() { return routines_; }
    [[nodiscard]] Tweens& tweens() { return tweens_; }
    [[nodiscard]] SceneManager& scenes() { return scenes_; }
    [[nodiscard]] Log& log() { return Log::Current(); }
    [[nodiscard]] Input& input() { return *input_; }
    [[nodiscard]] PhysicsWorld& physics() { return *physics_; }
    [[nodiscard]] KeyValueStore& store() { return *store_; }
    [[nodiscard]] Resources& resources() { return *resources_; }
    [[nodiscard]] Templates& templates() { return *templates_; }
    [[nodiscard]] FramePhase phase() const { return phase_; }
    /// Grows whenever any transform's pose or parent changes.
    [[nodiscard]] std::uint64_t transformChanges() const { return transformChanges_; }
    /// Grows whenever an object is made or freed, or changes its name, tag or layer: a list of
    /// objects picked by name, tag or layer is still the whole list while this stands.
    [[nodiscard]] std::uint64_t objectChanges() const { return objectChanges_; }
    /// Grows whenever a component is added to an object, or a single one is marked to go or taken
    /// off (a whole object going counts in objectChanges): while it stands, what GetComponent
    /// finds on an object that is still listed stands too.
    [[nodiscard]] std::uint64_t componentChanges() const { return componentChanges_; }

    /// An engine-wide object of type T, made with T(Engine&) on first use (mixer, canvas list, ...).
    template <class T>
    T& Service() {
        // Keyed by a per-class address: asked for many times a frame, a type name's hash is dear.
        const auto key = TypeKeyOf<T>();
        auto it = services_.find(key);
        if (it == services_.end()) {
            auto owned = std::make_shared<T>(*this);
            T& ref = *owned;
            services_.emplace(key, std::move(owned));
            serviceOrder_.push_back(key);
            return ref;
        }
        return *static_cast<T*>(it->second.get());
    }
    /// Installs a ready-made service (a window backend, say), replacing any earlier one.
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        const auto key = TypeKeyOf<T>();
        if (!services_.count(key)) serviceOrder_.push_back(key);
        services_[key] = std::move(service);
    }
    template <class T>
    [[nodiscard]] bool HasService() const { return services_.count(TypeKeyOf<T>()) != 0; }

    void SetFrameDrawer(std::unique_ptr<FrameDrawer> drawer);
    [[nodiscard]] FrameDrawer* frameDrawer() const { return drawer_.get(); }

    [[nodiscard]] Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    // Objects
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// A copy of the template registered under `name`, or nullptr (logged) if there is none.
    GameObject* Instantiate(std::string_view templateName);
    GameObject* Instantiate(std::string_view templateName, Vec3 position, float rotation = 0.0F, Transform* parent = nullptr);
    /// Removes the object and its children at the end of the frame in which `delay` seconds of
    /// game time have passed. Safe to call more than once; the earliest time wins.
    void Destroy(GameObject& object, float delay = 0.0F);
    /// Removes one component at the end of this frame.
    void Destroy(Component& component);
    /// The object's root survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// The first active object with this name ("a/b" finds child b of root a).
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    [[nodiscard]] GameObject* FindIncludingInactive(std::string_view name) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// The objects with any of these (different) tags, in object order.
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTags(std::initializer_list<std::string_view> tags) const;
    /// How many FindGameObjectsWithTag would return, without the list.
    [[nodiscard]] std::size_t CountGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_)
            if (!o->destroyPending_ && (includeInactive || o->activeInHierarchy_))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (!o->destroyPending_ && (includeInactive || o->activeInHierarchy_))
                o->AppendComponents(out);
        return out;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Frames
    /// Runs one frame of the configured frame delta.
    void Step() { Step(config_.frameDeltaTime); }
    /// Runs one frame of `dt` real seconds (scaled by the time scale for game time).
    void Step(float dt);
    void RunFrames(int frames);
    /// Steps until `condition` holds or `maxFrames` pass; returns whether it held.
    template <class F>
    bool RunUntil(F&& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void Quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    [[nodiscard]] const EngineConfig& config() const { return config_; }

    /// Runs `f` for a component hook; an exception is logged with the object's name, never thrown on.
    template <class F>
    void Guard(Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportFailure(c, hook, e.what());
        } catch (...) {
            ReportFailure(c, hook, "unknown error");
        }
    }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Transform;
    friend class GameObject;
    void RunStarts();
    void QueueStart(Component& c) { startQueue_.push_back(&c); }
    /// Before dead components' memory goes: their places in the start queue are emptied.
    void ForgetDeadStarts();
    template <class F>
    void ForEachLive(std::size_t pass, unsigned char hook, F&& f);
    /// Brings the pass lists up to date: new objects are appended; after a scene change they are
    /// made again.
    void RefreshPassLists();
    void MarkPassListsStale() { passListsStale_ = true; }
    /// For a component that may just have become able to run (enabled, or its object activated or
    /// listed with it new): it takes its place in the pass lists it had left.
    void Relist(Component& c);
    void InsertListed(Component& c, std::size_t pass);
    /// Out of every pass list, before a single component's memory goes.
    void Unlist(Component& c);
    [[nodiscard]] static bool CanRun(const Component& c, unsigned char hook);
    static constexpr std::array<unsigned char, 3> kPassHooks{Component::kNoFixedUpdate, Component::kNoUpdate,
                                                             Component::kNoLateUpdate};
    /// Frees the objects torn down, after the tag lists and the pass lists have let them go.
    void EraseDeadObjects();
    /// Takes the components of torn-down objects (serials `from` to `to`) out of the pass lists
    /// (unless they are stale).
    void DropDeadFromPassLists(std::uint64_t from, std::uint64_t to);
    /// Every component, enabled or not (pause and focus reach them all).
    template <class F>
    void ForEveryComponent(const char* hook, F&& f);
    /// Calls f on each live, active object with this tag in object order until f returns false.
    template <class F>
    void ForEachTagged(std::string_view tag, F&& f) const;
    void ProcessDestroys();
    /// The destroys due now among the scheduled objects, in object order; the index of objects_
    /// from which a full pass must go on (a single component was destroyed meanwhile), or the end.
    std::size_t ProcessScheduled(double now, bool& anyRemoved);
    void Teardown(GameObject& root);
    void DestroyAllExceptPersistent();
    void ReportFailure(Component& c, const char* hook, const char* what);

    EngineConfig config_;
    Time time_;
    Random random_;
    Vec2 screenSize_;
    FramePhase phase_ = FramePhase::Idle;
    bool quitRequested_ = false;
    AliveFlags aliveFlags_;  // for handles to objects_ and their components
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t objectsMade_ = 0;
    TagIndex tags_;  // the tagged ones among objects_
    // Plain pointers, so a component needs no alive flag to wait for its Start; the frees clear
    // the dead ones' places first (ForgetDeadStarts).
    std::vector<Component*> startQueue_;
    std::unordered_map<const void*, std::shared_ptr<void>> services_;
    std::vector<const void*> serviceOrder_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<PhysicsWorld> physics_;
    Routines routines_;
    Tweens tweens_;
    SceneManager scenes_;
    bool pendingDestroys_ = false;
    // The objects given a destroy time and not torn down yet: a frame with a destroy due looks at
    // them instead of at every object.
    std::vector<GameObject*> scheduled_;
    // The serials of the objects torn down and not yet erased: the lists are cleaned between them.
    std::uint64_t deadFrom_ = UINT64_MAX;
    std::uint64_t deadTo_ = 0;
    bool componentDestroys_ = false;  // a single component waits to go
    double nextDestroyDue_ = 0.0;     // the soonest scheduled object destroy; frames before it skip the scan
    std::uint64_t transformChanges_ = 0;
    std::uint64_t objectChanges_ = 0;
    std::uint64_t componentChanges_ = 0;
    // For FixedUpdate, Update and LateUpdate: the components that may have the hook, in object
    // order. Raw pointers are safe here: nothing is freed without leaving the lists or marking
    // them stale first.
    // A component that cannot run (disabled, its object inactive) leaves a list when a pass
    // finds it so, and comes back in its place when it can again (Relist).
    std::array<std::vector<Component*>, 3> passLists_;
    std::size_t passRunning_ = passLists_.size();  // the pass whose list is being walked, if any
    std::size_t passCursor_ = 0;                   // and the place in it
    bool passListsStale_ = true;
    std::size_t passListedObjects_ = 0;  // objects_[0, n) are in the lists
};

}  // namespace engine
