/*
 * Coroutine frames are owned here from Start until they finish, are stopped or lose their owner.
 * Start runs a routine to its first wait, and Resume steps those whose wait is over. Both go
 * through Step, which resumes the innermost child and erases the entry once the routine has ended.
 * Routine code can change m_entries while it runs, so the methods work with ids and look entries
 * up again instead of keeping pointers.
 */
#include "engine/routine_scheduler.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/time.h"

namespace engine {

namespace {
// A routine with a child is suspended behind it, so the deepest child holds the wait that counts
// and is the frame to resume.
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : m_entries) e.top.destroy();
}

RoutineId RoutineScheduler::Start(const Object& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    h.promise().time = &m_time;
    // Ids start at 1, which leaves 0 free for "ended" in Start and "none running" in m_running.
    RoutineId id = ++m_nextId;
    m_entries.push_back({id, &owner, owner.AliveToken(), h});
    Step(id);
    return IsRunning(id) ? id : 0;
}

void RoutineScheduler::Stop(RoutineId id) {
    Entry* e = Find(id);
    if (!e) return;
    if (id == m_running) {
        e->stopped = true;  // a routine stopping itself ends after it suspends
        return;
    }
    Erase(id);
}

void RoutineScheduler::StopAll(const Object& owner) {
    // Stop can erase from m_entries, so the ids are gathered before the first call.
    std::vector<RoutineId> ids;
    for (const Entry& e : m_entries)
        if (e.owner == &owner) ids.push_back(e.id);
    for (RoutineId id : ids) Stop(id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [id](const Entry& e) { return e.id == id && !e.stopped; });
}

void RoutineScheduler::Resume(Phase phase) {
    // A snapshot: an id gets at most one step per call, and routines started meanwhile are left
    // for a later one.
    std::vector<RoutineId> ids;
    ids.reserve(m_entries.size());
    for (const Entry& e : m_entries) ids.push_back(e.id);
    for (RoutineId id : ids) {
        Entry* e = Find(id);
        if (!e) continue;
        if (e->stopped || e->ownerAlive.expired()) {
            Erase(id);
            continue;
        }
        if (IsReady(Innermost(e->top).promise().wait, phase)) Step(id);
    }
}

bool RoutineScheduler::IsReady(const RoutineWait& w, Phase phase) const {
    // Strictly later: a wait stored with frame 10 is not ready while frameCount is 10, even for
    // zero seconds, but can be at 11.
    bool laterFrame = m_time.frameCount > w.frame;
    switch (w.kind) {
        case WaitKind::GameSeconds:
            return phase == Phase::Update && laterFrame && m_time.time >= w.until;
        case WaitKind::RealSeconds:
            return phase == Phase::Update && laterFrame && m_time.realtimeSinceStartup >= w.until;
        case WaitKind::NextFrame:
        case WaitKind::None:
            return phase == Phase::Update && laterFrame;
        case WaitKind::Until:
            return phase == Phase::Update && laterFrame && w.condition && w.condition();
        case WaitKind::EndOfFrame:
            // There is no frame test, so a wait begun during an update can end in that same frame.
            return phase == Phase::EndOfFrame;
        case WaitKind::PhysicsStep:
            return phase == Phase::PhysicsStep && m_time.physicsStepCount > w.physicsStep;
    }
    return false;
}

void RoutineScheduler::Step(RoutineId id) {
    Routine::Handle top = Find(id)->top;
    Routine::Handle inner = Innermost(top);
    inner.promise().wait = {};
    RoutineId outer = std::exchange(m_running, id);
    inner.resume();
    m_running = outer;

    // The resumed code may have started routines and so moved the vector's storage; a pointer from
    // before would dangle.
    Entry* e = Find(id);
    if (!top.done() && !e->stopped) return;
    // Copied out first, since Erase destroys the frame that holds the promise.
    std::exception_ptr error = top.promise().error;
    Erase(id);
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::Erase(RoutineId id) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [id](const Entry& e) { return e.id == id; });
    if (it == m_entries.end()) return;
    Routine::Handle h = it->top;
    m_entries.erase(it);
    h.destroy();  // may run destructors that start or stop routines: the entry is gone already
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [id](const Entry& e) { return e.id == id; });
    return it == m_entries.end() ? nullptr : &*it;
}

}  // namespace engine
