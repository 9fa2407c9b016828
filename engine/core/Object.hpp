// Base of everything a handle can point at, and the handle that tests false once its target is gone.
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

/// Scene objects and components derive from this. Each keeps a shared "alive" flag that handles
/// watch; it is cleared when the engine destroys the object, before the memory goes. The flag is
/// made when a handle first asks for it: most objects never get one. An engine's objects and
/// components take theirs from the engine's blocks of flags (AliveFlags).
class Object {
public:
    Object() = default;
    virtual ~Object() {
        if (alive_ != nullptr) *alive_ = false;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] bool IsAlive() const { return !dead_; }
    [[nodiscard]] std::shared_ptr<const bool> AliveToken() const {
        if (alive_ == nullptr) alive_ = MakeAliveFlag(!dead_);
        return alive_;
    }

protected:
    [[nodiscard]] virtual std::shared_ptr<bool> MakeAliveFlag(bool alive) const { return std::make_shared<bool>(alive); }

    /// Called by the engine when the object is destroyed, so handles test false from then on.
    void MarkDead() {
        dead_ = true;
        if (alive_ != nullptr) *alive_ = false;
    }

private:
    mutable std::shared_ptr<bool> alive_;
    bool dead_ = false;  // the same as !*alive_ while both exist, read without the indirection
    friend class Engine;
};

/// A non-owning handle to an engine object. Tests false once the object has been destroyed;
/// copying is cheap. Dereferencing a dead handle is a programming error (checked in debug builds).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) : target_(target), alive_(target ? target->AliveToken() : nullptr) {}  // NOLINT
    Ref(T& target) : Ref(&target) {}                                                       // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.get()), alive_(other.get() ? other.get()->AliveToken() : nullptr) {}  // NOLINT

    [[nodiscard]] bool alive() const { return alive_ && *alive_; }
    explicit operator bool() const { return alive(); }
    /// The target, or nullptr once it is gone.
    [[nodiscard]] T* get() const { return alive() ? target_ : nullptr; }
    T* operator->() const {
        assert(alive() && "dereferenced a Ref whose target is gone");
        return get();
    }
    T& operator*() const {
        assert(alive() && "dereferenced a Ref whose target is gone");
        return *get();
    }
    void reset() { target_ = nullptr; alive_.reset(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace engine
