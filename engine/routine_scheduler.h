#pragma once
// Keeps the running routines of all components and resumes each one when its wait is over.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine.h"

namespace engine {

class Object;
struct Time;

using RoutineId = std::uint64_t;

class RoutineScheduler {
public:
    enum class Phase { Update, EndOfFrame, PhysicsStep };

    explicit RoutineScheduler(const Time& time) : m_time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. Returns 0 when it ended right away.
    RoutineId Start(const Object& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Object& owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const { return m_entries.size(); }

    // Resumes every routine whose wait ends in this phase.
    void Resume(Phase phase);

private:
    struct Entry {
        RoutineId id;
        const Object* owner;
        std::weak_ptr<char> ownerAlive;
        Routine::Handle top;
        bool stopped = false;
    };

    bool IsReady(const RoutineWait& wait, Phase phase) const;
    void Step(RoutineId id);
    void Erase(RoutineId id);
    Entry* Find(RoutineId id);

    const Time& m_time;
    std::vector<Entry> m_entries;
    RoutineId m_nextId = 0;
    RoutineId m_running = 0;
};

}  // namespace engine
