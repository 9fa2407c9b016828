// Resumable routines as C++20 coroutines, the waits they may use, and the scheduler that runs them.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class Time;
class Routines;
struct RoutineState;

/// The return type of a routine body: `Routine Blink() { ...; co_await WaitForSeconds{0.5F}; ... }`.
/// Nothing runs until it is started (Behaviour::StartCoroutine); awaiting a Routine from inside
/// another routine starts it on the same owner and waits for it to finish.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Releases the coroutine frame to a new owner.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle handle_ = nullptr;
};

/// A started routine. Tests false once the routine has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    [[nodiscard]] bool running() const;
    explicit operator bool() const { return running(); }
    [[nodiscard]] const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

    struct Awaiter;
    /// Inside a routine: `co_await handle;` waits until that routine ends.
    [[nodiscard]] Awaiter operator co_await() const;

private:
    std::shared_ptr<RoutineState> state_;
};

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until, While, Routine };

struct RoutineState {
    Routine::Handle handle = nullptr;
    Routines* scheduler = nullptr;
    const void* owner = nullptr;                  // the Behaviour that started it (for StopAllCoroutines)
    std::shared_ptr<const bool> ownerAlive;       // the owning component
    GameObject* ownerObject = nullptr;            // read only while ownerAlive holds
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;
    std::uint64_t suspendedFrame = 0;
    std::uint64_t suspendedFixedStep = 0;
    std::uint64_t suspendedPass = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;
    bool running = false;  // its body is executing right now
    bool finished = false;
    bool stopRequested = false;
    ~RoutineState();
};

/// Waits for seconds of scaled game time (resumes on the first frame at or after that time).
struct WaitForSeconds {
    float seconds;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
/// Waits for seconds of unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
/// Resumes in the next frame, after Update.
struct NextFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
/// Resumes after drawing, at the end of this frame.
struct WaitForEndOfFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
/// Resumes after the next physics step.
struct WaitForFixedUpdate {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
/// Checked once a frame after Update; resumes on the first frame the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
/// Checked once a frame after Update; resumes on the first frame the condition fails.
struct WaitWhile {
    std::function<bool()> condition;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct RoutineHandle::Awaiter {
    std::shared_ptr<RoutineState> target;
    [[nodiscard]] bool await_ready() const noexcept { return !target || target->finished; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Routine::Awaiter {
    Routine child;
    std::shared_ptr<RoutineState> started;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Runs every started routine of one engine at the frame points the engine calls.
class Routines {
public:
    explicit Routines(const Time& time) : time_(&time) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    /// Starts `routine` owned by `owner` (a component) on `ownerObject`; its first stretch runs
    /// inside this call. Stops when the owner is destroyed or its object is deactivated.
    RoutineHandle Start(Routine routine, const Object& owner, const void* ownerKey, GameObject* ownerObject);
    void Stop(const RoutineHandle& handle);
    /// Stops every routine started by `ownerKey`.
    void StopAll(const void* ownerKey);
    /// Stops every routine running on `object` (used when it is deactivated).
    void StopAllOn(const GameObject* object);

    void ResumeAfterUpdate();
    void ResumeAfterFixedStep();
    void ResumeEndOfFrame();
    void NoteFixedStep() { ++fixedSteps_; }

    [[nodiscard]] std::size_t Count() const;
    [[nodiscard]] const Time& time() const { return *time_; }
    [[nodiscard]] std::uint64_t fixedSteps() const { return fixedSteps_; }
    [[nodiscard]] std::uint64_t pass() const { return pass_; }

private:
    friend struct Routine::Awaiter;
    void ResumeOne(const std::shared_ptr<RoutineState>& s);
    void Finish(RoutineState& s);
    /// Finishes the live routines that match; most calls match none, and then copy nothing.
    template <class Match>
    void FinishWhere(const Match& match);
    bool OwnerGone(const RoutineState& s) const;
    /// `frame`: the frame count, read once per pass.
    bool Ready(RoutineState& s, WaitKind phase, std::uint64_t frame) const;
    void ResumeWhere(WaitKind phase);
    void Compact();
    std::shared_ptr<RoutineState> Launch(Routine routine, std::shared_ptr<const bool> alive, const void* ownerKey,
                                         GameObject* ownerObject);

    const Time* time_;
    std::vector<std::shared_ptr<RoutineState>> live_;
    std::uint64_t fixedSteps_ = 0;
    std::uint64_t pass_ = 0;
    int resumeDepth_ = 0;
    std::size_t finishedSinceCompact_ = 0;  // Compact has nothing to take away while 0
};

}  // namespace engine
