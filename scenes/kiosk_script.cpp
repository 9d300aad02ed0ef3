/*
 * Turns a script of one step per line into a list and plays it against the running engine by the
 * engine's clock. ParseKioskScript checks verbs and arguments up front, so a bad line throws with
 * its number before any step has run. After that, KioskScriptRunner::Update decides when a step is
 * due, and Run carries it out through the round handler, the buttons, the pointer input or the ice
 * steps. The place in the script, the time to wait for and the progress along the ice path are
 * kept between updates.
 */
#include "scenes/kiosk_script.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "core/game_handler_base.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "kiosk/ice/ice_game_handler.h"
#include "scenes/ice_scene.h"

using Orvanta::Ludexa::GameHandlerBase;

namespace {

// The parser accepts a verb found here and Run calls the method beside it, so one row adds a phase
// to both. The parser tries its own verbs first; a phase named like one of them, say "finish",
// would never be reached.
const std::map<std::string, void (GameHandlerBase::*)(), std::less<>>& Phases() {
    static const std::map<std::string, void (GameHandlerBase::*)(), std::less<>> phases = {
        {"init", &GameHandlerBase::InitGame},
        {"intro", &GameHandlerBase::PlayIntro},
        {"rules", &GameHandlerBase::GameRules},
        {"rules-finished", &GameHandlerBase::GameRulesFinished},
        {"before-start", &GameHandlerBase::GameBeforeStart},
        {"start", &GameHandlerBase::StartGame},
        {"win", &GameHandlerBase::WinGame},
        {"fail", &GameHandlerBase::GameFailed},
        {"idle-warning", &GameHandlerBase::GameIdleWarning},
        {"abort", &GameHandlerBase::IdleAbort},
    };
    return phases;
}

[[noreturn]] void Fail(int line, const std::string& message) {
    throw KioskScriptError("line " + std::to_string(line) + ": " + message);
}

// The whole word has to be a number: "1.5" passes, while "1.5s" stops before its end and fails.
// "-1", "inf" and "nan" can be read as floats, so the later checks turn them away.
float Number(const std::string& word, int line) {
    float value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size() ||
        !std::isfinite(value) || value < 0)
        Fail(line, "'" + word + "' is no number of zero or more");
    return value;
}

}  // namespace

std::vector<KioskStep> ParseKioskScript(std::string_view text) {
    std::vector<KioskStep> steps;
    std::istringstream lines{std::string(text)};
    std::string raw;
    // Blank and comment lines are counted too, so the numbers in errors and in the log match the
    // script as written.
    for (int line = 1; std::getline(lines, raw); ++line) {
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;
        KioskStep step;
        step.line = line;
        const std::string& verb = words[0];
        // The verb is itself one of the words, hence the one added: "touch 10 20" has three words
        // for two arguments.
        auto arguments = [&](std::size_t count) {
            if (words.size() != count + 1)
                Fail(line, "'" + verb + "' takes " + std::to_string(count) + " argument(s)");
        };
        if (verb == "wait") {
            arguments(1);
            step.seconds = Number(words[1], line);
        } else if (verb == "press") {
            arguments(1);
            if (words[1] != "start" && words[1] != "rules")
                Fail(line, "no button '" + words[1] + "' (start or rules)");
            step.kind = KioskStep::Kind::Press;
            step.name = words[1];
        } else if (verb == "touch") {
            arguments(2);
            step.kind = KioskStep::Kind::Touch;
            step.x = Number(words[1], line);
            step.y = Number(words[2], line);
        } else if (verb == "begin") {
            arguments(0);
            step.kind = KioskStep::Kind::Begin;
        } else if (verb == "path") {
            arguments(1);
            step.kind = KioskStep::Kind::Ice;
            step.name = verb;
            // For "all" the index keeps its default, and Update takes a negative index to mean the
            // whole path. Number refuses anything below zero, so a script cannot write such an
            // index itself.
            if (words[1] != "all") step.index = static_cast<int>(Number(words[1], line));
        } else if (verb == "off" || verb == "water" || verb == "finish" || verb == "release") {
            arguments(0);
            step.kind = KioskStep::Kind::Ice;
            step.name = verb;
        } else if (Phases().contains(verb)) {
            arguments(0);
            step.kind = KioskStep::Kind::Phase;
            step.name = verb;
        } else {
            Fail(line, "unknown step '" + verb + "'");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// Runs every step that is due, so several phases in a row can pass in one call. The time is read
// once, so any wait above zero ends the loop: at 12.0 "wait 2" sets the limit to 14.0, and the
// first update at or after that goes on.
void KioskScriptRunner::Update(engine::Engine& engine) {
    const double now = engine.time.realtimeSinceStartup;
    m_now = now;
    // A foot's step takes a moment, so that each press is a frame of its own.
    constexpr double kStepSeconds = 0.1;
    while (m_next < m_steps.size() && now >= m_waitUntil) {
        const KioskStep& step = m_steps[m_next];
        // "path all" stays the current step over many updates, one slab at a time. With five
        // slabs, 0 to 4 are taken at least 0.1 seconds apart; slab 5 is refused, which ends the
        // step, resets the count for a later "path all" and lets the next step run in the same
        // call.
        if (step.kind == KioskStep::Kind::Ice && step.name == "path" && step.index < 0) {
            if (m_pathAllNext == 0) engine::Log::Info("SCRIPT: line " + std::to_string(step.line));
            if (ice_steps::Path(engine, m_pathAllNext)) {
                ++m_pathAllNext;
                m_waitUntil = now + kStepSeconds;
                continue;
            }
            m_pathAllNext = 0;
            ++m_next;
            continue;
        }
        // Moves on before the step is run, so each is tried once, whether or not it takes effect.
        ++m_next;
        if (step.kind == KioskStep::Kind::Wait) {
            m_waitUntil = now + step.seconds;
            continue;
        }
        Run(step, engine);
        if (step.kind == KioskStep::Kind::Ice || step.kind == KioskStep::Kind::Begin)
            m_waitUntil = now + kStepSeconds;
    }
}

// A step that cannot take effect does not stop the script; it is logged or passed over.
void KioskScriptRunner::Run(const KioskStep& step, engine::Engine& engine) {
    engine::Log::Info("SCRIPT: line " + std::to_string(step.line));
    auto* ice = engine.FindObjectOfType<Orvanta::Ludexa::IceGameHandler>();
    switch (step.kind) {
        case KioskStep::Kind::Phase:
            // On the ice the start is a step onto the start bank.
            if (ice && step.name == "start") {
                if (!ice_steps::Start(engine))
                    engine::Log::Info("SCRIPT: the start takes no step now");
            } else if (auto* handler = engine.FindObjectOfType<GameHandlerBase>())
                (handler->*Phases().at(step.name))();
            break;
        case KioskStep::Kind::Press: {
            const std::string name = step.name == "start" ? "Start button" : "Rules button";
            // The name is compared before Press is called, so buttons with other names are left
            // alone.
            for (auto* button : engine.FindObjectsOfType<engine::Button>())
                if (button->gameObject().name == name && !button->Press())
                    engine::Log::Info("SCRIPT: the " + step.name + " button is not usable now");
            break;
        }
        case KioskStep::Kind::Touch: {
            engine::Input& input = engine::Input::Of(engine);
            // Down and up are fed together at the same point, so no finger stays down for later
            // steps.
            input.Feed(engine::PointerDown{{step.x, step.y}, engine::PointerButton::Primary, 0});
            input.Feed(engine::PointerUp{{step.x, step.y}, engine::PointerButton::Primary, 0});
            break;
        }
        case KioskStep::Kind::Begin: {
            engine::Button* start = nullptr;
            for (auto* button : engine.FindObjectsOfType<engine::Button>())
                if (button->gameObject().name == "Start button") start = button;
            if (!start) break;
            // Without a host's start the player's own press initialises the round.
            if (!start->interactable)
                if (auto* handler = engine.FindObjectOfType<GameHandlerBase>()) handler->InitGame();
            // Comes right after InitGame, so it counts on the init listener having made the button
            // usable within that call.
            start->Press();
            break;
        }
        case KioskStep::Kind::Ice: {
            // Stays true for "release", which reports no result.
            bool took = true;
            if (step.name == "path")
                took = ice_steps::Path(engine, step.index);
            else if (step.name == "off")
                took = ice_steps::Off(engine);
            else if (step.name == "water")
                took = ice_steps::Water(engine);
            else if (step.name == "finish")
                took = ice_steps::Finish(engine);
            else
                ice_steps::Release(engine);
            if (!took) engine::Log::Info("SCRIPT: '" + step.name + "' takes no step now");
            break;
        }
        // Update deals with waits itself and never passes them here.
        case KioskStep::Kind::Wait:
            break;
    }
}
