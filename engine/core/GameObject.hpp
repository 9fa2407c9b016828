// A named object in a scene: tag, layer, active flag, transform and owned components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentList.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Engine;
class Scene;

/// Owned by its engine; create with Engine::CreateObject or Scene::CreateObject, remove with
/// Engine::Destroy. Hold a Ref<GameObject> to find out whether it still exists.
class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name);
    [[nodiscard]] const std::string& tag() const { return tag_; }
    static constexpr std::string_view kUntagged = "Untagged";
    void SetTag(std::string tag);
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// The same answer as CompareTag, for a search that hashed `tag` once: most objects differ in the hash.
    [[nodiscard]] bool CompareTag(std::string_view tag, std::size_t hash) const { return tagHash_ == hash && tag_ == tag; }
    /// FNV-1a: tags are short, and an untagged object's hash is known before it is made.
    [[nodiscard]] static constexpr std::size_t HashTag(std::string_view tag) {
        std::uint64_t h = 14695981039346656037ULL;
        for (const char c : tag) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ULL;
        }
        return static_cast<std::size_t>(h);
    }
    /// 0..31; values outside are clamped.
    [[nodiscard]] int layer() const { return layer_; }
    void SetLayer(int layer);

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs OnEnable/OnDisable down the subtree; deactivating stops the subtree's routines.
    void SetActive(bool value);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] Engine& engine() const { return *engine_; }
    /// True once Destroy has been called on it or an ancestor (it still exists until frame end).
    [[nodiscard]] bool destroyPending() const { return destroyPending_; }

    /// Adds a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        owned->typeKey_ = TypeKeyOf<T>();
        owned->noHooks_ = Component::HooksLeftToBase<T>();
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_)
            if (T* t = As<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    /// GetComponents onto the end of `out`: searches over many objects make no list per object.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (T* t = As<T>(*c)) out.push_back(t);
    }
    /// Self first, then children depth first; inactive children only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// Self first, then up the parents.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    [[nodiscard]] const ComponentList& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class TagIndex;
    void Attach(std::unique_ptr<Component> component);
    void OnHierarchyChanged(bool wasActiveInHierarchy);
    void RefreshActive();
    void Activate();    // Awake/OnEnable for components, down the subtree
    void Deactivate();  // OnDisable, stop routines, down the subtree
    void AwakeAndEnable();  // this object's components only
    void StopAndDisable();  // this object's routines and components only

    /// The component as a T, or null when it is not one or is being destroyed. A final class is
    /// matched by its key alone: looked up every frame, a cast per component is dear.
    template <class T>
    [[nodiscard]] static T* As(Component& c) {
        if (c.destroyPending_) return nullptr;
        if constexpr (std::is_final_v<T>) {
            return c.typeKey_ == TypeKeyOf<T>() ? static_cast<T*>(&c) : nullptr;
        } else {
            return dynamic_cast<T*>(&c);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_)
            AppendComponents(out);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Engine* engine_;
    std::string name_;
    std::string tag_{kUntagged};
    std::size_t tagHash_ = HashTag(kUntagged);
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    double destroyAt_ = 0.0;
    bool passListed_ = false;  // its components are in the engine's pass lists
    std::uint64_t serial_ = 0;  // its place in the engine's order of making; 0 until the engine lists it
    Transform transform_;
    ComponentList components_;
};

}  // namespace engine
