/*
 * Turns the round's events and its state in each frame into the HUD's texts. Awake binds the
 * phases, the short messages and the language change, and reads the start blocks; InitHint adds
 * the tiles' rules just before the start. Both end in UpdateDescription, which builds the panel's
 * text from the flags found so far. Update rewrites the time and the counters, while coroutines
 * hide messages and pulse the timer. Labels and images are optional, so each is tested before use.
 */
#include "catalogue/puzzle_ui_handler.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "board/save_manager.h"
#include "board/tile_navigator.h"
#include "catalogue/localization_manager.h"
#include "catalogue/progress_manager.h"
#include "catalogue/shown_texts.h"
#include "catalogue/shuffle_editor.h"
#include "paths/goal_evaluator.h"
#include "paths/nav_road_editor.h"
#include "paths/start_block.h"
#include "paths/universal_block.h"

namespace {

constexpr float kPulsePhase = 0.5f;  // seconds of growing, then as many of shrinking
constexpr engine::Rgba kAlertColor{1, 0, 0, 1};
constexpr engine::Rgba kCalmColor = engine::Rgba::White();

void Show(engine::Component* component, bool visible) {
    // A null component is skipped, so callers can pass optional references.
    if (component) component->gameObject().SetActive(visible);
}

std::string OneDecimal(float seconds) {
    char text[32];
    // Rounds to the nearest tenth, so 9.96 shows as "10.0".
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
    return text;
}

// "1:05" for 65 seconds.
std::string MinutesAndSeconds(float seconds) {
    // The fraction is cut, not rounded, so 59.9 gives "0:59". Minutes run on past the hour: 3725
    // gives "62:05".
    const int whole = static_cast<int>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

}  // namespace

void PuzzleUIHandler::Awake() {
    PuzzleGameHandler* round = EnsureHandler(*this);
    if (!round) return;
    round->onGameInit().Add(this, [this] { InitGame(); });
    round->onGameBeforeStart().Add(this, [this] { InitHint(); });
    round->onGameStarted().Add(this, [this] { StartGame(); });
    round->onGameWon().Add(this, [this] { GameWon(); });
    round->onGameFailed().Add(this, [this] { GameFailed(); });
    if (GoalEvaluator* rule = round->goalEvaluator())
        rule->onGoalMessage.Add(this, [this](const std::string& text) { GameMessage(text); });
    if (progMan)
        progMan->onProgress.Add(this, [this](const std::string& text) { GameMessage(text); });
    if (!locMan) locMan = LocalizationManager::instance();
    if (locMan) locMan->onLocalizationChanged.Add(this, [this] { UpdateDescription(); });

    // Shown without folder and extension, and not translated: "user/Hill.txt" gives "Hill".
    if (levelName)
        levelName->text = std::filesystem::path(SaveManager::asyncLoadName).stem().string();
    ReadStartBlocks();
    if (timer) timerFontSizeOrig = timer->fontSize;
    UpdateCounters();     // the first frame is drawn before the first tick
    UpdateDescription();  // what the level tells already; the tiles' rules follow before the start
}

void PuzzleUIHandler::ReadStartBlocks() {
    // One block with a rule is enough to list it, as |= does not clear a flag that is already set.
    // Each start block and each universal block counts as one goal, so three starts and two
    // universal blocks give 5.
    for (const StartBlock* start : engine().FindObjectsOfType<StartBlock>()) {
        prerequisite |= start->preRequisiteEnabled();
        altStart |= start->altStartEnabled();
        altFinish |= start->altFinishEnabled();
        ++m_levelGoals;
    }
    m_levelGoals += static_cast<int>(engine().FindObjectsOfType<UniversalBlock>().size());
}

void PuzzleUIHandler::InitHint() {
    // From here on UpdateCounters takes the total from the round instead of m_levelGoals.
    m_goalsRegistered = true;
    for (const TileNavigator* tile : engine().FindObjectsOfType<TileNavigator>()) {
        mirror |= tile->mirrorEnabled();
        lockTile |= tile->IsCodeLocked();
        lockColor |= tile->IsColorLocked();
        // Not gathered like the flags above: the last tile visited sets the radius shown, and
        // without tiles the value stays as it was.
        maxMoveValue = tile->maxMove;
    }
    if (const auto* shuffle = FindObjectOfType<ShuffleEditor>()) {
        deletedTiles = shuffle->hasDeletedTiles();
        moveTypes = shuffle->hasDifferentMoveTypes();
    }
    if (const auto* navRoad = FindObjectOfType<NavRoadEditor>())
        nonWalkables = navRoad->hasNonWalkables();
    UpdateDescription();
}

// Builds the whole text anew from the flags, so it can be called at any point: by Awake while the
// tiles' flags are not read yet, by InitHint, and after each change of language.
void PuzzleUIHandler::UpdateDescription() {
    if (!infoText) return;
    const GoalEvaluator* rule = handler ? handler->goalEvaluator() : nullptr;
    // The theme's words go in before the translation, so the themed wording is the key that the
    // table must contain.
    std::string text = rule ? Translate(InThemeWords(rule->description())) : std::string();
    text += "\n\n" + Translate(kMovementRadius) + " " + std::to_string(maxMoveValue);
    const bool universal = rule && rule->finishType == FinishType::Universal;
    // The texts appear in this order. The two lock entries exclude each other, and a color lock
    // without a code lock lists neither. The two flags may come from different tiles.
    const std::pair<bool, const char*> rules[] = {
        {universal, GoalEvaluator::descFinish},
        {deletedTiles, kDeletedTiles},
        {moveTypes, kOneDirectionTiles},
        {nonWalkables, kGrassTiles},
        {prerequisite, StartBlock::preRequisiteDescription},
        {altStart, StartBlock::altStartDescription},
        {altFinish, StartBlock::altFinishDescription},
        {lockTile && lockColor, TileNavigator::lockColorDesc},
        {lockTile && !lockColor, TileNavigator::lockSimpleDesc},
        {mirror, TileNavigator::mirrorDescription},
    };
    for (const auto& [holds, ruleText] : rules)
        if (holds) text += "\n\n" + Translate(InThemeWords(ruleText));
    infoText->text = std::move(text);
}

void PuzzleUIHandler::InitGame() {
    ShowResult(kReady);
}

void PuzzleUIHandler::StartGame() {
    ShowResult(kGo);
    // Started after ShowResult, which stops an earlier hide timer. The id is kept so that the next
    // result can stop this one.
    m_hideGo = StartRoutine(HideAfter(gameResult, messageTime));
}

void PuzzleUIHandler::GameWon() {
    ShowResult(kWellDone);
}

void PuzzleUIHandler::GameFailed() {
    ShowResult(kTryAgain);
}

void PuzzleUIHandler::CampaignFinished() {
    if (campaignFinishShown) return;
    if (gameResult) gameResult->SetText(Translate(kCampaignFinished));
    Show(winImage.Get(), true);
    campaignFinishShown = true;
}

// With messageTime at 2, a message sent 1.5 seconds after another is seen for only half a second,
// until the first timer runs out.
void PuzzleUIHandler::GameMessage(const std::string& text) {
    if (!gameInfo) return;
    gameInfo->SetText(Translate(text));
    gameInfo->SetVisible(true);
    // Earlier timers stay: a message that follows another goes with the earlier one.
    StartRoutine(HideAfter(gameInfo, messageTime));
}

void PuzzleUIHandler::RestartGame() {
    if (handler) handler->RestartGame();
}

void PuzzleUIHandler::ToggleInfo() {
    engine::GameObject* panel =
        infoPanel ? infoPanel.Get() : (infoText ? &infoText->gameObject() : nullptr);
    if (panel) panel->SetActive(!panel->activeSelf());
}

void PuzzleUIHandler::ShowResult(const char* text) {
    // Only "Go!" goes away by itself: a round won or lost right after the start keeps its text.
    if (m_hideGo) StopRoutine(*m_hideGo);
    m_hideGo.reset();
    if (!gameResult) return;
    gameResult->SetText(Translate(text));
    gameResult->SetVisible(true);
}

// The label is a reference taken by value, because the coroutine outlives the call that started
// it. It is tested after the wait, when the label may no longer exist.
engine::Routine PuzzleUIHandler::HideAfter(engine::Ref<ShadowText> label, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (label) label->SetVisible(false);
}

void PuzzleUIHandler::Update() {
    if (!handler) return;
    UpdateTimer();
    UpdateCounters();
}

void PuzzleUIHandler::UpdateTimer() {
    // The time shows in every round: the countdown where one runs, else the seconds played so
    // far, as the player lived them (the stored result keeps the round's own reckoning).
    if (timeGO && !timeGO->activeSelf()) timeGO->SetActive(true);
    if (!timer) return;
    if (!handler->enableTimer) {
        // Adds up only while the round handler is enabled; otherwise the shown time stands still.
        if (handler->enabled()) m_elapsed += time().deltaTime;
        timer->text = MinutesAndSeconds(m_elapsed);
        return;
    }
    const float left = handler->Timer();
    timer->text = OneDecimal(left);
    if (left >= timeAlertTime) return;
    // Fades from white to red as time runs out: with timeAlertTime at 10, 5 seconds left give the
    // color halfway, (1, 0.5, 0.5), and 0 gives full red.
    timer->color = engine::Rgba::Lerp(kAlertColor, kCalmColor, left / timeAlertTime);
    // The id stays set after the start, so the following frames do not start a second pulse on top
    // of the first.
    if (!fontSizeRoutine) fontSizeRoutine = StartRoutine(TimerLoopRoutine());
}

void PuzzleUIHandler::UpdateCounters() {
    if (points) points->text = std::to_string(handler->NumPoints());
    if (moves) {
        const GoalEvaluator* rule = handler->goalEvaluator();
        moves->text = std::to_string(rule ? rule->moves() : 0);
    }
    // The round counts its goals as the cars register before the start; until then the level
    // tells how many there will be.
    const std::int32_t total = m_goalsRegistered ? handler->goals : m_levelGoals;
    if (goals) goals->text = std::to_string(handler->goalsReached) + "/" + std::to_string(total);
}

// One pass is a beep and a pulse of two phases, together about one second. The time left is tested
// only between pulses, so a pulse under way runs to its end and leaves the font close to its
// original size.
engine::Routine PuzzleUIHandler::TimerLoopRoutine() {
    for (;;) {
        if (!handler || handler->Timer() <= 0) co_return;
        if (timeAlertBeep) timeAlertBeep->Play();
        for (float t = 0; t < kPulsePhase; t += time().deltaTime) {
            ScaleTimerFont(engine::SmoothStep01(t / kPulsePhase));
            co_await engine::NextFrame();
        }
        for (float t = 0; t < kPulsePhase; t += time().deltaTime) {
            // The same curve run backwards, from full growth down to almost none.
            ScaleTimerFont(engine::SmoothStep01(1 - t / kPulsePhase));
            co_await engine::NextFrame();
        }
    }
}

void PuzzleUIHandler::ScaleTimerFont(float grow) {
    if (!timer) return;
    // Each step starts from the original size, so growth and rounding do not pile up. An original
    // size of 40 with an increment of 0.25 moves between 40 and 50.
    timer->fontSize = static_cast<int>(static_cast<float>(timerFontSizeOrig) *
                                       (1 + timeAlertScaleIncrement * grow));
}

std::string PuzzleUIHandler::InThemeWords(const std::string& text) const {
    return std::string(shown_texts::InFigureWords(text, carTheme));
}

std::string PuzzleUIHandler::Translate(const std::string& text) const {
    return locMan ? locMan->Translate(text) : text;
}
