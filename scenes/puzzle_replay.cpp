/*
 * Drives a headless game world through a list of scripted actions and turns the round's callbacks
 * into output lines. RunReplay checks the script's bounds, opens the seed and hand-over scopes,
 * and only then builds a ReplaySession, which loads the scene and binds to its handler. Actions go
 * in as injected presses and moves; events come back through callbacks that print at once, while
 * AfterFrame compares the HUD lines and copies the counters into the result. The flags set by
 * those callbacks tell the frame loops when to stop. A restart replaces the scene, so Bind has to
 * run again on the new objects.
 */
#include "scenes/puzzle_replay.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "board/grid_geometry.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "board/tile_navigator.h"
#include "catalogue/localization_manager.h"
#include "catalogue/puzzle_ui_handler.h"
#include "engine/headless_world.h"
#include "engine/input/input_injector.h"
#include "engine/random.h"
#include "paths/car_navigator.h"
#include "paths/goal_evaluator.h"
#include "paths/start_block.h"
#include "scenes/level_check.h"
#include "scenes/puzzle_game_scene.h"

namespace {

using engine::Vec3;

// Script cells, path starts and printed cells all use the numbering of this one grid, so they can
// be compared directly.
constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();
// A round that has not started by then never will: its shuffle or its level is broken.
constexpr double kMaxSecondsToStart = 60;
constexpr double kSecondsAfterScript = 10;
constexpr const char* kMenuSceneName = "Menu";
// However the script waits and restarts, a replay ends: after this much game time, or after as
// many frames as that takes at 60 frames a second (for small frame times).
constexpr double kMaxGameSeconds = 2 * 3600;
// 7200 s times 60 gives 432000 frames. At 1/120 s a frame this bound is met first, after 3600 s of
// game time.
constexpr std::int64_t kMaxFrames = static_cast<std::int64_t>(kMaxGameSeconds) * 60;
// Each restart builds the scene anew, which costs far more than a frame.
constexpr int kMaxRestarts = 20;

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::int32_t CellOf(Vec3 position) {
    std::int32_t id = 0;
    GridGeometry::WorldToGridPosition(position, id, kGrid);
    return id;
}

Vec3 Centre(std::int32_t id) {
    return GridGeometry::GridToWorldPosition(id, kGrid);
}

std::string Cells(Vec3 from, Vec3 to) {
    return std::to_string(CellOf(from)) + " " + std::to_string(CellOf(to));
}

// Every source drawing while it lives repeats the same draws for the same seed.
class SeedScope {
public:
    // Without a seed neither the constructor nor the destructor touches the global seed.
    explicit SeedScope(std::optional<std::uint64_t> seed) : m_set(seed.has_value()) {
        if (m_set) engine::Random::SetGlobalSeed(*seed);
    }
    ~SeedScope() {
        if (m_set) engine::Random::ClearGlobalSeed();
    }
    // A copy's destructor would clear the seed while the first scope still needs it.
    SeedScope(const SeedScope&) = delete;
    SeedScope& operator=(const SeedScope&) = delete;

private:
    bool m_set;
};

// Throws before the table is changed, so an unknown code leaves the current language as it was.
void UseLanguage(const std::string& code) {
    LocalizationManager* table = LocalizationManager::instance();
    if (!table) throw ReplayOptionError("there is no translation table");
    const std::vector<std::string>& codes = table->languages;
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
        std::string known;
        // The separator goes in front of each code but the first: two codes a and b give "a, b".
        for (const std::string& each : codes) known += (known.empty() ? "" : ", ") + each;
        throw ReplayOptionError(
            "unknown language \"" + code + "\"; " +
            (known.empty() ? "the translation table has no languages" : "the table has " + known));
    }
    table->SetCurrentLang(code);
}

PuzzleSceneSettings SceneSettings(const std::string& levelText, const ReplayOptions& options) {
    PuzzleSceneSettings settings;
    settings.useStoredSettings = false;
    settings.enableTimer = options.timer;
    settings.enableNightMode = options.night;
    settings.enableVisuals = options.visuals;
    // Set only when given, so that otherwise the scene's own default time stays.
    if (options.solveTime) settings.solveTime = *options.solveTime;
    settings.autoShuffle = options.autoShuffle;
    settings.levelText = levelText;
    // Recording needs a path to file the result under, so the wish alone is not enough.
    settings.recordProgress = options.recordProgress && !options.levelPath.empty();
    return settings;
}

// One run of one script. The callbacks it hangs on the scene's objects capture `this`, so the
// session must stay at its address for as long as its world runs.
class ReplaySession {
public:
    ReplaySession(const std::string& levelText, const PuzzleLevel& level,
                  const ReplayOptions& options, const ReplayOutput& output)
        : m_world(options.frameTime),
          m_input(m_world),
          m_output(output),
          m_language(options.language) {
        // One entry is pushed for every path, even one without a usable start, so that an index
        // here stays the path's index in the level. The first cell is converted from the level's
        // own grid size to kGrid; on failure the entry is -1, whatever the conversion left in the
        // variable.
        for (const StartBlockData& path : level.s) {
            std::int32_t start = -1;
            if (path.s.empty() || !GridGeometry::ConvertId(path.s[0], start, level.d, kGrid))
                start = -1;
            m_pathStarts.push_back(start);
        }
        engine::Engine& engine = m_world.engine;
        // An empty scene takes the menu's place at index 0, so a round that leaves for it builds
        // no real menu.
        engine.RegisterScene(0, kMenuSceneName, [](engine::Scene&) {});
        const PuzzleSceneSettings settings = SceneSettings(levelText, options);
        // The settings are captured by value because the builder runs after this constructor has
        // ended, and again on a restart.
        engine.RegisterScene(kGameSceneIndex, kGameSceneName, [settings](engine::Scene& scene) {
            BuildPuzzleGameScene(scene, settings);
        });
    }

    // The remaining actions are dropped once the round is over. The summary line comes last, after
    // an end that may still be held back.
    ReplayResult Run(const std::vector<ReplayAction>& script) {
        Load();
        RunUntilStarted();
        for (const ReplayAction& action : script) {
            if (Finished()) break;
            Perform(action);
        }
        const double scriptEnd = Now();
        // Half a frame is taken off because summed frame times are not exact. At 1/60 s, 10 s
        // should take 600 steps; a sum of 9.9999 would otherwise cost one more.
        while (!Finished() && Now() < scriptEnd + kSecondsAfterScript - m_world.frameTime / 2)
            Step();
        FlushEnd();
        m_output(m_result.Line());
        return m_result;
    }

private:
    double Now() const { return m_world.engine.time.time; }

    void Print(const std::string& event) { m_output(TwoDecimals(Now()) + " " + event); }

    // A level that failed to load throws here, before anything is bound to the scene.
    void Load() {
        m_world.engine.LoadSceneNow(kGameSceneIndex);
        if (std::optional<std::string> failure = LoadFailureOf(m_world.engine))
            throw ReplayLevelError(*failure);
        // Before the first frame, in which the round shows its first text.
        if (!m_language.empty()) UseLanguage(m_language);
        Bind();
    }

    // Serves the first load and each scripted restart alike, so it resets all that belongs to a
    // single round. Without a handler it returns early, and Finished then reports true because
    // m_handler is null.
    void Bind() {
        m_started = m_ended = m_restarting = false;
        m_result.outcome = ReplayResult::Outcome::Running;
        PuzzleGameHandler* handler = m_world.engine.FindObjectOfType<PuzzleGameHandler>();
        m_handler = handler;
        if (!handler) return;
        m_restartDelay = handler->restartDelay;
        m_hud = m_world.engine.FindObjectOfType<PuzzleUIHandler>();
        // Forgetting the shown texts lets a new round tell its first text even if it equals the
        // last one of the round before.
        m_shownResult.reset();
        m_shownInfo.reset();
        handler->onGameInit().Add([this] { Print("init"); });
        handler->onGameBeforeStart().Add([this] {
            Print("beforeStart");
            // Before the cars register, so their steps are told before what the rules make
            // of them.
            WatchCars();
            // Picks up tiles that have appeared since Bind; those already watched are skipped.
            WatchTiles();
        });
        handler->onGameStarted().Add([this] {
            Print("started");
            m_started = true;
        });
        handler->onGameWon().Add([this] { EndRound(ReplayResult::Outcome::Won, "won"); });
        handler->onGameFailed().Add([this] { EndRound(ReplayResult::Outcome::Failed, "failed"); });
        // The held end goes out first so that it stands before the restart line, and the counters
        // are copied while the old round still has them. The flag then makes Finished true, which
        // stops the running loop.
        handler->onGameBeforeRestart().Add([this] {
            FlushEnd();
            Print("beforeRestart");
            Snapshot();
            m_restarting = true;
        });
        if (GoalEvaluator* goals = handler->goalEvaluator()) WatchGoals(*goals);
        WatchTiles();
    }

    void WatchGoals(GoalEvaluator& goals) {
        goals.onGoalAdded.Add([this](CarNavigator* car) { Print("goalAdded " + PathName(car)); });
        // When the last goal wins the round, EndRound has already stored "won". Printing the goal
        // and then flushing gives "goalReached 0" followed by "won".
        goals.onGoalReached.Add([this](CarNavigator* car) {
            Print("goalReached " + PathName(car));
            FlushEnd();
        });
        goals.onGoalLost.Add([this](CarNavigator* car) { Print("goalLost " + PathName(car)); });
        goals.onGoalMessage.Add([this](const std::string& text) { Print("message " + text); });
    }

    // The handler hears of the last goal before the replay does; the end is told after it.
    void EndRound(ReplayResult::Outcome outcome, const char* event) {
        m_result.outcome = outcome;
        m_ended = true;
        // The restart delay that Finished waits out is counted from here.
        m_endTime = Now();
        m_pendingEnd = event;
    }

    // The text is cleared once printed, so the calls from several places tell each end a single
    // time. The time stamp is that of the flush.
    void FlushEnd() {
        if (m_pendingEnd.empty()) return;
        Print(m_pendingEnd);
        m_pendingEnd.clear();
    }

    // Compares by identity. Subscribing to the same object twice would print each of its events
    // twice.
    template <class T>
    static bool Watched(const std::vector<engine::Ref<T>>& watched, const T* item) {
        for (const auto& ref : watched)
            if (ref.Get() == item) return true;
        return false;
    }

    void WatchTiles() {
        for (TileNavigator* tile : m_world.engine.FindObjectsOfType<TileNavigator>()) {
            if (Watched(m_tiles, tile)) continue;
            m_tiles.emplace_back(tile);
            tile->onTileMoved().Add([this](TileNavigator*, Vec3 from, Vec3 to) {
                Print("tileMoved " + Cells(from, to));
            });
            tile->onMoveDeclined().Add([this](TileNavigator*, Vec3 from, Vec3 to) {
                Print("moveDeclined " + Cells(from, to));
            });
        }
    }

    // Runs at the before-start event, not in Bind, for the order of lines explained there.
    void WatchCars() {
        for (CarNavigator* car : m_world.engine.FindObjectsOfType<CarNavigator>(true)) {
            if (Watched(m_cars, car)) continue;
            m_cars.emplace_back(car);
            // Makes one callback per kind of event. The inner lambda copies `this` and the pointer
            // to the literal, since `step` itself is gone after this turn of the loop.
            auto step = [this](const char* kind) {
                return [this, kind](CarNavigator* c, Vec3 from, Vec3 to) {
                    Print(std::string(kind) + " " + PathName(c) + " " + Cells(from, to));
                };
            };
            car->onPathAdded.Add(step("pathAdded"));
            car->onPathRemoved.Add(step("pathRemoved"));
            car->onPathDeclined.Add(step("pathDeclined"));
        }
    }

    // Looks the start block up by its cell in the present scene at each call, so no pointer has to
    // survive a restart. Gives null for an index out of range or when no start block stands on the
    // cell.
    StartBlock* StartOfPath(int path) const {
        if (path < 0 || path >= static_cast<int>(m_pathStarts.size())) return nullptr;
        for (StartBlock* start : m_world.engine.FindObjectsOfType<StartBlock>(true))
            if (CellOf(start->transform().position()) == m_pathStarts[path]) return start;
        return nullptr;
    }

    // The way back from a car to its path index, by asking each path's start block for its car. A
    // null car is told as "universal", and one that no start block owns as "?".
    std::string PathName(const CarNavigator* car) const {
        if (!car) return "universal";
        for (std::size_t path = 0; path < m_pathStarts.size(); ++path) {
            const StartBlock* start = StartOfPath(static_cast<int>(path));
            if (start && start->car() == car) return std::to_string(path);
        }
        return "?";
    }

    // With the handler gone the last copied values stay, so the result still describes the round
    // after its scene was left.
    void Snapshot() {
        const PuzzleGameHandler* handler = m_handler.Get();
        if (!handler) return;
        m_result.points = handler->NumPoints();
        const GoalEvaluator* goals = handler->goalEvaluator();
        m_result.moves = goals ? goals->moves() : 0;
        m_result.goalsReached = handler->goalsReached;
        m_result.goals = handler->goals;
        m_result.timeSpent = handler->TimeSpent();
    }

    // A line is told when it shows a text it did not show the frame before.
    void ReportLine(const ShadowText* line, const char* kind, std::optional<std::string>& shown) {
        // Stays empty while the line is missing or hidden. So a text shown for two frames running
        // is told once, but one that is hidden and then shown again is told twice.
        std::optional<std::string> now;
        if (line && line->visible()) now = line->text();
        if (now && now != shown) Print(kind + *now);
        shown = now;
    }

    void ReportHud() {
        const PuzzleUIHandler* hud = m_hud.Get();
        if (!hud) return;
        ReportLine(hud->gameResult.Get(), "hud ", m_shownResult);
        ReportLine(hud->gameInfo.Get(), "info ", m_shownInfo);
    }

    // Every frame goes through here: the result follows the round until its scene is left.
    void AfterFrame() {
        // Checked after the frame has run; the count also catches frame times so small that game
        // time hardly advances.
        if (Now() > kMaxGameSeconds || ++m_frames > kMaxFrames)
            throw ReplayLimitError(
                "the replay ran past " + std::to_string(static_cast<int>(kMaxGameSeconds / 3600)) +
                " hours of game time or " + std::to_string(kMaxFrames) + " frames; it was stopped");
        // The end has to be told before the HUD text that announces it.
        FlushEnd();
        ReportHud();
        Snapshot();
    }

    void Step() {
        m_world.Step();
        AfterFrame();
    }

    // True when the round is restarting, its handler is gone, or it ended and the restart delay
    // has passed. With an end at 12 s, a delay of 2 s and frames of 1/60 s, the first frame from
    // about 13.99 s on counts.
    bool Finished() const {
        if (m_restarting || !m_handler) return true;
        return m_ended && Now() >= m_endTime + m_restartDelay - m_world.frameTime / 2;
    }

    // The limit counts from now, so a restarted round gets its full 60 s as well. Running into it
    // throws nothing: the caller simply goes on.
    void RunUntilStarted() {
        const double limit = Now() + kMaxSecondsToStart;
        while (!m_started && !Finished() && Now() < limit) Step();
    }

    // 0.5 s at 1/60 s a frame sets the end at about 0.492 s from now, which takes 30 frames. Zero
    // seconds runs none.
    void RunFor(float seconds) {
        const double end = Now() + seconds - m_world.frameTime / 2;
        while (!Finished() && Now() < end) Step();
    }

    // Three cells make five input calls: a press, three moves and a release, with AfterFrame after
    // each so that their effects are told in order.
    void DragOver(Vec3 from, const std::vector<std::int32_t>& cells) {
        m_input.PressAt(from);
        AfterFrame();
        for (std::int32_t cell : cells) {
            if (Finished()) break;
            m_input.MoveTo(Centre(cell));
            AfterFrame();
        }
        // Reached even when the round finished during the drag, so the pointer is not left
        // pressed.
        m_input.Release();
        AfterFrame();
    }

    void Perform(const ReplayAction& action) {
        switch (action.kind) {
            case ReplayAction::Kind::Tile:
                // The first cell is where the press lands and the rest are dragged over, so the
                // action must hold at least one cell.
                DragOver(Centre(action.cells.front()),
                         std::vector<std::int32_t>(action.cells.begin() + 1, action.cells.end()));
                break;
            case ReplayAction::Kind::Car:
                // The drag begins where the car stands now, not at its start block, so a second
                // action on the path carries on from the first. A path without a start block or
                // car is passed over.
                if (StartBlock* start = StartOfPath(action.path); start && start->car())
                    DragOver(start->car()->transform().position(), action.cells);
                break;
            case ReplayAction::Kind::AltStart:
                m_input.ClickAt(Centre(action.cells.front()));
                AfterFrame();
                break;
            case ReplayAction::Kind::Wait:
                RunFor(action.seconds);
                break;
            case ReplayAction::Kind::Restart:
                Restart();
                break;
        }
    }

    // RestartGame raises the before-restart event, which prints and takes the snapshot. The world
    // is stepped directly here, without AfterFrame, so this frame reports no HUD text.
    void Restart() {
        PuzzleGameHandler* handler = m_handler.Get();
        if (!handler) return;
        handler->RestartGame();
        m_world.Step();  // the scene is replaced at the end of this frame
        FlushEnd();
        // Both lists refer to objects of the replaced scene. They must be emptied before Bind,
        // which starts filling them again.
        m_tiles.clear();
        m_cars.clear();
        Bind();
        RunUntilStarted();
    }

    // Declared first because the injector is built from it; it is also destroyed last.
    engine::HeadlessWorld m_world;
    engine::InputInjector m_input;
    ReplayOutput m_output;
    std::vector<std::int32_t> m_pathStarts;  // start cell of each path, -1 when off the board
    std::string m_language;
    engine::Ref<PuzzleGameHandler> m_handler;
    engine::Ref<PuzzleUIHandler> m_hud;
    std::optional<std::string> m_shownResult;
    std::optional<std::string> m_shownInfo;
    std::vector<engine::Ref<TileNavigator>> m_tiles;
    std::vector<engine::Ref<CarNavigator>> m_cars;
    ReplayResult m_result;
    float m_restartDelay = 0;
    bool m_started = false;
    bool m_ended = false;
    // Set by the handler's event and cleared by Bind. A restart the script did not ask for leaves
    // it set, which ends the run.
    bool m_restarting = false;
    double m_endTime = 0;
    // Not reset by Bind: the bound covers the whole run with all its restarts.
    std::int64_t m_frames = 0;
    std::string m_pendingEnd;
};

}  // namespace

const char* OutcomeName(ReplayResult::Outcome outcome) {
    switch (outcome) {
        case ReplayResult::Outcome::Won:
            return "won";
        case ReplayResult::Outcome::Failed:
            return "failed";
        case ReplayResult::Outcome::Running:
            break;
    }
    // Stands after the switch so that a value outside the enum also gets a name.
    return "running";
}

std::string ReplayResult::Line() const {
    return std::string("result ") + OutcomeName(outcome) + " points=" + std::to_string(points) +
           " moves=" + std::to_string(moves) + " goals=" + std::to_string(goalsReached) + "/" +
           std::to_string(goals) + " time=" + TwoDecimals(timeSpent);
}

namespace {

// What a script asks for is known before it runs: a script that waits or restarts beyond the
// bounds is refused at once rather than played for minutes up to them.
void RequireWithinBounds(const std::vector<ReplayAction>& script) {
    double waits = 0;
    int restarts = 0;
    for (const ReplayAction& action : script) {
        if (action.kind == ReplayAction::Kind::Wait) waits += action.seconds;
        if (action.kind == ReplayAction::Kind::Restart) ++restarts;
    }
    // Exactly 20 restarts still pass.
    if (restarts > kMaxRestarts)
        throw ReplayLimitError("the script restarts the round " + std::to_string(restarts) +
                               " times, more than " + std::to_string(kMaxRestarts));
    // Waits are added up over the script: three of 3000 s make 9000 s and are refused as "2.50
    // hours", while 7200 s in all still pass.
    if (waits > kMaxGameSeconds)
        throw ReplayLimitError("the script waits " + TwoDecimals(waits / 3600) +
                               " hours in all, more than a replay may last (" +
                               std::to_string(static_cast<int>(kMaxGameSeconds / 3600)) +
                               " hours of game time)");
}

}  // namespace

// The text builds the scene and the parsed level gives the path starts, so both must describe the
// same level.
ReplayResult RunReplay(const std::string& levelText, const PuzzleLevel& level,
                       const std::vector<ReplayAction>& script, const ReplayOptions& options,
                       const ReplayOutput& output) {
    RequireWithinBounds(script);
    // The seed and the hand-over must be in place before the session loads its scene. Scopes end
    // in reverse order, also on a throw, so the session is gone before either is withdrawn.
    SeedScope seed(options.seed);
    SaveManager::HandOverScope handOver(options.levelPath, options.levelName, options.levelType);
    ReplaySession session(levelText, level, options, output);
    return session.Run(script);
}
