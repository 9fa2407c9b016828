/*
 * Drives coroutine bodies as cooperative routines. Launch takes over a frame, ties it to a shared
 * RoutineState and runs the body up to its first wait. Each wait's await_suspend only records in
 * that state what is awaited; a later pass through ResumeWhere asks Ready and resumes the routines
 * whose wait is over. Finish destroys the frame and continues whoever awaited it. Finished states
 * stay in live_ until Compact, because resumed bodies may start or stop routines while the list is
 * being walked by index.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight so the handlers can sort it by type. Returning normally
        // lets the coroutine reach its final suspend, so ResumeOne sees it done and finishes it
        // like a routine that returned; an awaiting routine simply continues.
        throw;
    } catch (const std::exception& e) {
        Log::Current().Error(std::string("A routine stopped on an error: ") + e.what());
    } catch (...) {
        Log::Current().Error("A routine stopped on an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame already held has no other owner, so it is destroyed before the pointer is
        // replaced. Without the self check, a self-move would destroy the frame it is meant to
        // keep.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

bool RoutineHandle::running() const { return state_ && !state_->finished; }

RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{state_}; }

namespace {
// Requires the promise's state pointer, which Launch sets before the first resume. The frame stamp
// keeps frame-based waits from waking in the frame they began; the pass stamp does the same for
// the other passes.
RoutineState& Suspend(Routine::Handle h, WaitKind kind) {
    RoutineState& s = *h.promise().state;
    s.wait = kind;
    s.suspendedFrame = s.scheduler->time().frameCount();
    s.suspendedFixedStep = s.scheduler->fixedSteps();
    s.suspendedPass = s.scheduler->pass();
    return s;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineState& s = Suspend(h, WaitKind::Seconds);
    s.wakeAt = s.scheduler->time().time() + static_cast<double>(seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineState& s = Suspend(h, WaitKind::RealSeconds);
    s.wakeAt = s.scheduler->time().unscaledTime() + static_cast<double>(seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::NextFrame); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::EndOfFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::FixedStep); }
void WaitUntil::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::Until).condition = condition; }
void WaitWhile::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::While).condition = condition; }

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::Routine).awaited = target; }

bool Routine::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState& parent = *h.promise().state;
    // The child's first stretch runs inside this call, while the parent is still marked running.
    // If the child ends here, the walk in Finish skips the parent, so it cannot be resumed from
    // within its own suspension.
    started = parent.scheduler->Launch(std::move(child), parent.ownerAlive, parent.owner, parent.ownerObject);
    // Returning false continues the parent without suspending it. That covers an empty child and
    // one that ended without waiting.
    if (!started || started->finished) return false;
    Suspend(h, WaitKind::Routine).awaited = started;
    return true;
}

Routines::~Routines() {
    // Frames go first so that nothing they hold outlives the scheduler.
    for (auto& s : live_) {
        if (s->handle) s->handle.destroy();
        // Clearing the pointer keeps ~RoutineState from destroying the frame again when a
        // RoutineHandle holds the state longer; the finished flag makes such a handle test false.
        s->handle = nullptr;
        s->finished = true;
    }
}

std::shared_ptr<RoutineState> Routines::Launch(Routine routine, std::shared_ptr<const bool> alive, const void* ownerKey,
                                               GameObject* ownerObject) {
    Routine::Handle h = routine.Release();
    if (!h) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->scheduler = this;
    state->owner = ownerKey;
    state->ownerAlive = std::move(alive);
    state->ownerObject = ownerObject;
    // Must come before the first resume, since the body's waits find their state and scheduler
    // through this pointer.
    h.promise().state = state.get();
    live_.push_back(state);
    ResumeOne(state);
    return state;
}

RoutineHandle Routines::Start(Routine routine, const Object& owner, const void* ownerKey, GameObject* ownerObject) {
    // On refusal the routine parameter still owns its frame and destroys it on return, so none of
    // the body runs.
    if (ownerObject != nullptr && !ownerObject->activeInHierarchy()) {
        Log::Current().Warning("A routine cannot start on inactive object '" + ownerObject->name() + "'");
        return {};
    }
    return RoutineHandle(Launch(std::move(routine), owner.AliveToken(), ownerKey, ownerObject));
}

void Routines::Stop(const RoutineHandle& handle) {
    if (handle.state()) Finish(*handle.state());
}

template <class Match>
void Routines::FinishWhere(const Match& match) {
    const auto matches = [&match](const auto& s) { return match(*s); };
    if (std::none_of(live_.begin(), live_.end(), matches)) return;
    // Finishing may start or end others: walk a copy.
    const auto snapshot = live_;
    // The snapshot shares ownership, so the states stay valid throughout. The match is tested
    // again because finishing one routine can change the others.
    for (const auto& s : snapshot)
        if (matches(s)) Finish(*s);
}

void Routines::StopAll(const void* ownerKey) {
    FinishWhere([ownerKey](const RoutineState& s) { return s.owner == ownerKey; });
}

void Routines::StopAllOn(const GameObject* object) {
    FinishWhere([object](const RoutineState& s) { return s.ownerObject == object && !s.finished; });
}

bool Routines::OwnerGone(const RoutineState& s) const {
    // The alive flag is tested first because ownerObject is a raw pointer that may be read only
    // while the owner lives.
    if (!s.ownerAlive || !*s.ownerAlive) return true;
    return s.ownerObject != nullptr && !s.ownerObject->activeInHierarchy();
}

inline bool Routines::Ready(RoutineState& s, WaitKind phase, std::uint64_t frame) const {
    // Absorbs rounding in the clock: with wakeAt 2.5, a time of 2.4999995 already counts as
    // reached.
    constexpr double kEpsilon = 1e-6;
    switch (s.wait) {
        case WaitKind::NextFrame: return phase == WaitKind::NextFrame && frame > s.suspendedFrame;
        case WaitKind::Seconds:
            // The frame test also makes a wait of zero seconds last until the next frame.
            return phase == WaitKind::NextFrame && frame > s.suspendedFrame && time_->time() + kEpsilon >= s.wakeAt;
        case WaitKind::RealSeconds:
            return phase == WaitKind::NextFrame && frame > s.suspendedFrame && time_->unscaledTime() + kEpsilon >= s.wakeAt;
        case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
        case WaitKind::FixedStep: return phase == WaitKind::FixedStep;
        // The condition is called last, only in the right phase and a later frame. An empty one
        // counts as false: Until keeps waiting, While ends on the next frame.
        case WaitKind::Until: return phase == WaitKind::NextFrame && frame > s.suspendedFrame && s.condition && s.condition();
        case WaitKind::While: return phase == WaitKind::NextFrame && frame > s.suspendedFrame && !(s.condition && s.condition());
        // Accepted in whichever phase asks, since another routine's end is not tied to a frame
        // point. Finish usually resumes the waiter before a pass gets here.
        case WaitKind::Routine: return !s.awaited || s.awaited->finished;
        case WaitKind::None: return false;
    }
    return false;
}

void Routines::ResumeOne(const std::shared_ptr<RoutineState>& s) {
    // The old wait is cleared before resuming because the body records its next one during
    // resume(); clearing afterwards would erase it.
    s->wait = WaitKind::None;
    s->condition = nullptr;
    s->awaited.reset();
    s->running = true;
    ++resumeDepth_;
    s->handle.resume();
    --resumeDepth_;
    s->running = false;
    // Comes after running is cleared; otherwise Finish would only note a stop request and leave
    // the frame in place.
    if (s->handle.done() || s->stopRequested) Finish(*s);
}

void Routines::Finish(RoutineState& s) {
    if (s.finished) return;
    if (s.running) {  // stopped from inside its own body: it ends at its next wait
        s.stopRequested = true;
        return;
    }
    // Set before the frame is destroyed, so a destructor in the frame that stops this routine
    // again returns at the first check.
    s.finished = true;
    ++finishedSinceCompact_;
    if (s.handle) s.handle.destroy();
    s.handle = nullptr;
    // Whoever awaited this routine continues at once, as if it had returned into them. Those
    // started meanwhile are appended and none leaves before Compact (which waits for the outermost
    // resume), so walking the first `count` by index sees what a copy of the list would.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& w = *live_[i];
        // Chains unwind through here: if A awaits B and B awaits C, the end of C resumes B, and if
        // B then ends, its own Finish resumes A, all within one call.
        if (!w.finished && !w.running && w.wait == WaitKind::Routine && w.awaited.get() == &s) {
            if (OwnerGone(w)) Finish(w);
            else ResumeOne(std::shared_ptr<RoutineState>(live_[i]));  // held: the list may move
        }
    }
}

void Routines::ResumeWhere(WaitKind phase) {
    // Routines started during the pass are appended and wait for the next one; none leaves the
    // list before Compact, so an index walk sees what a copy of the list would.
    const std::size_t count = live_.size();
    const std::uint64_t frame = time_->frameCount();  // no frame passes inside a pass
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& s = *live_[i];
        if (s.finished || s.running) continue;
        // Checked before readiness, so a routine whose owner is gone ends at the next pass of
        // whatever kind, however long its wait still had to run.
        if (OwnerGone(s)) {
            Finish(s);
            continue;
        }
        // A routine that suspends inside this pass waits for the next pass of its kind.
        if (s.wait == phase && phase != WaitKind::NextFrame && s.suspendedPass == pass_) continue;
        // Held by a copy: starting routines inside it may move the list.
        if (Ready(s, phase, frame)) ResumeOne(std::shared_ptr<RoutineState>(live_[i]));
    }
    Compact();
}

void Routines::ResumeAfterUpdate() {
    // Raised before the walk, so waits recorded earlier carry an older number. A fixed-step wait
    // begun in pass 7 is skipped for the rest of pass 7 and can wake from pass 8 on.
    ++pass_;
    ResumeWhere(WaitKind::NextFrame);
}
void Routines::ResumeAfterFixedStep() {
    ++pass_;
    ResumeWhere(WaitKind::FixedStep);
}
void Routines::ResumeEndOfFrame() {
    ++pass_;
    ResumeWhere(WaitKind::EndOfFrame);
}

void Routines::Compact() {
    // While a body is being resumed, loops further up the stack may hold indexes into live_, and
    // erasing would shift the entries under them.
    if (resumeDepth_ > 0 || finishedSinceCompact_ == 0) return;
    finishedSinceCompact_ = 0;
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](const auto& s) { return s->finished; }), live_.end());
}

std::size_t Routines::Count() const {
    // Finished states can linger until Compact, so the list's size would count too many.
    return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace engine
