#pragma once
// Kiosk scripts: what an operator or a test does to a kiosk round, one step per line, `#`
// starts a comment.
//
//   wait S            let S seconds pass
//   init | intro | rules | rules-finished | before-start | start | win | fail | idle-warning |
//   abort             run that phase of the round handler, as the host or a control would
//   press start|rules press the screen's start or rules button
//   touch X Y         a finger down and up at screen pixel X Y (from the bottom left)

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

struct KioskStep {
    enum class Kind { Wait, Phase, Press, Touch };

    Kind kind = Kind::Wait;
    std::string name;  // the phase or the button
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
    bool done() const { return m_next >= m_steps.size(); }

private:
    void Run(const KioskStep& step, engine::Engine& engine);

    std::vector<KioskStep> m_steps;
    std::size_t m_next = 0;
    double m_waitUntil = 0;  // real seconds since start
};
