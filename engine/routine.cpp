/*
 * Records in a suspended routine's promise what it waits for, and finishes the handover when a
 * nested routine ends. Nothing here resumes a routine; each wait only describes its condition.
 */
#include "engine/routine.h"

#include "engine/time.h"

namespace engine {

namespace {
RoutineWait MakeWait(Routine::Handle h, WaitKind kind) {
    RoutineWait w;
    w.kind = kind;
    // Without a clock the counters stay at zero, and the timed waits leave their deadline at zero
    // too.
    if (const Time* t = h.promise().time) {
        w.frame = t->frameCount;
        w.physicsStep = t->physicsStepCount;
    }
    return w;
}
}  // namespace

void Routine::await_resume() {
    if (!m_handle) return;
    auto& promise = m_handle.promise();
    // Unlinked before the rethrow, so the parent keeps no handle to a finished child even when the
    // child's exception passes through it.
    if (promise.parent) promise.parent.promise().child = {};
    if (promise.error) std::rethrow_exception(promise.error);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w = MakeWait(h, WaitKind::GameSeconds);
    // The deadline is fixed at suspension: 0.5 seconds awaited at game time 10 gives 10.5.
    if (const Time* t = h.promise().time) w.until = t->time + seconds;
    h.promise().wait = std::move(w);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineWait w = MakeWait(h, WaitKind::RealSeconds);
    if (const Time* t = h.promise().time) w.until = t->realtimeSinceStartup + seconds;
    h.promise().wait = std::move(w);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = MakeWait(h, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = MakeWait(h, WaitKind::EndOfFrame);
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const {
    h.promise().wait = MakeWait(h, WaitKind::PhysicsStep);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait w = MakeWait(h, WaitKind::Until);
    // Copied, not tested: even a condition that already holds suspends the routine once.
    w.condition = condition;
    h.promise().wait = std::move(w);
}

}  // namespace engine
