#pragma once
// Kiosk scripts: what an operator or a test does to a kiosk round, one step per line, `#`
// starts a comment.
//
//   wait S            let S seconds pass
//   init | intro | rules | rules-finished | before-start | start | win | fail | idle-warning |
//   abort             run that phase of the round handler, as the host or a control would
//   press start|rules press the screen's start or rules button
//   touch X Y         a finger down and up at screen pixel X Y (from the bottom left)
//
// The ice round's feet (a foot stays down until the next step or `release`):
//   begin             the player presses the start button (after the host's start, or on
//                     its own without a host): rules and intro follow
//   start             the start bank, or the start trigger on the last correct slab
//   path K | path all the K-th slab of the path (from 0), or each of them in order
//   off | water | finish   a slab off the path, the water, the finish bank
//   release           the foot comes off

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

struct KioskStep {
    enum class Kind { Wait, Phase, Press, Touch, Begin, Ice };

    Kind kind = Kind::Wait;
    std::string name;  // the phase, the button or the ice step
    int index = -1;    // the path slab; -1 for all of them
    float seconds = 0;
    float x = 0, y = 0;
    int line = 0;
};

class KioskScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws KioskScriptError naming the line of the first step out of shape.
std::vector<KioskStep> ParseKioskScript(std::string_view text);

// Runs the steps against whatever round is loaded, across reloads.
class KioskScriptRunner {
public:
    explicit KioskScriptRunner(std::vector<KioskStep> steps) : m_steps(std::move(steps)) {}

    // Runs the steps that are due; call once per frame, between frames.
    void Update(engine::Engine& engine);
    // Every step ran and the last wait is over.
    bool done() const { return m_next >= m_steps.size() && m_now >= m_waitUntil; }

private:
    void Run(const KioskStep& step, engine::Engine& engine);

    std::vector<KioskStep> m_steps;
    std::size_t m_next = 0;
    int m_pathAllNext = 0;   // the slab `path all` steps on next
    double m_waitUntil = 0;  // real seconds since start
    double m_now = 0;        // at the last update
};
