// Notifications with add and remove that are safe to change while being raised.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

/// A multicast event. Raising without listeners does nothing. A listener added during a raise
/// is first called on the next raise; one removed during a raise is not called again, even later
/// in the same raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    ListenerId Add(Handler handler) {
        const ListenerId id = ++lastId_;
        listeners_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }
    void Remove(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                listeners_.erase(it);
                return;
            }
        }
    }
    void Clear() {
        for (auto& e : listeners_) e->live = false;
        listeners_.clear();
    }
    [[nodiscard]] std::size_t Count() const { return listeners_.size(); }

    void Raise(Args... args) const {
        if (listeners_.empty()) return;
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot)
            if (entry->live) entry->handler(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
    ListenerId lastId_ = 0;
};

/// Removes its listener when it goes away: a component keeps one per subscription.
template <class... Args>
class Subscription {
public:
    Subscription() = default;
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler h) : event_(&event), id_(event.Add(std::move(h))) {}
    Subscription(Subscription&& o) noexcept : event_(std::exchange(o.event_, nullptr)), id_(o.id_) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            event_ = std::exchange(o.event_, nullptr);
            id_ = o.id_;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        if (event_ != nullptr) event_->Remove(id_);
        event_ = nullptr;
    }
    [[nodiscard]] bool active() const { return event_ != nullptr; }

private:
    Event<Args...>* event_ = nullptr;
    ListenerId id_ = 0;
};

}  // namespace engine
