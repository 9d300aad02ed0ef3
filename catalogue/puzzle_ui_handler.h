#pragma once
// The HUD's texts and counters: the phase messages, the goal rule's short messages, the rule
// description panel, the time (the countdown with its alert, or the seconds played), and the
// points, moves and goals. It only listens to the round; the restart button is the one thing it
// changes.
//
// Texts are keys of the translation table, translated when shown.

#include <cstdint>
#include <optional>
#include <string>

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "paths/shadow_text.h"

class LocalizationManager;
class ProgressManager;

class PuzzleUIHandler : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    static constexpr const char* kReady = "Ready!";
    static constexpr const char* kGo = "Go!";
    static constexpr const char* kWellDone = "Well done!";
    static constexpr const char* kTryAgain = "Try again!";
    static constexpr const char* kCampaignFinished = "Campaign finished!";
    static constexpr const char* kMovementRadius = "Movement radius";
    static constexpr const char* kDeletedTiles = "Deleted tiles, reuse others to recreate path";
    static constexpr const char* kOneDirectionTiles = "Some tiles move only in one direction";
    static constexpr const char* kGrassTiles = "Draggable grass tiles (nonwalkable)";

    engine::Ref<engine::Text> levelName;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::Text> points;
    engine::Ref<engine::Text> goals;
    engine::Ref<engine::Text> moves;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::GameObject> infoPanel;  // what ToggleInfo shows; infoText's object if unset
    engine::Ref<ShadowText> gameResult;
    engine::Ref<ShadowText> gameInfo;
    engine::Ref<engine::Image> winImage;
    engine::Ref<engine::GameObject> timeGO;

    float messageTime = 2;
    float timeAlertTime = 10;
    float timeAlertScaleIncrement = 0.25f;
    engine::Ref<engine::AudioSource> timeAlertBeep;

    engine::Ref<ProgressManager> progMan;  // its "Best score!" shows as a message
    // The living table when unset; without one, texts show as written.
    engine::Ref<LocalizationManager> locMan;

    // The rules the description lists.
    bool mirror = false;
    bool prerequisite = false;
    bool altStart = false;
    bool altFinish = false;
    bool lockTile = false;
    bool lockColor = false;
    bool deletedTiles = false;
    bool moveTypes = false;
    bool nonWalkables = false;
    std::int32_t maxMoveValue = 0;
    // The rule texts name cars, not knights: the words of the scene's theme.
    bool carTheme = false;

    int timerFontSizeOrig = 0;
    std::optional<engine::RoutineId> fontSizeRoutine;  // the running pulse

    // Shown once per run of the app.
    static inline bool campaignFinishShown = false;

    void InitGame();
    void InitHint();
    void StartGame();
    void GameWon();
    void GameFailed();
    void GameMessage(const std::string& text);
    void CampaignFinished();
    void UpdateDescription();
    // Buttons.
    void RestartGame();
    void ToggleInfo();

protected:
    // Binds at once: the round handler raises its init phase when it first becomes active,
    // possibly before this component's own first frame. Add the HUD after the level loader, so
    // the start blocks and the level's goal rule already stand.
    void Awake() override;
    void Update() override;

private:
    std::string Translate(const std::string& text) const;
    std::string InThemeWords(const std::string& text) const;
    void ReadStartBlocks();
    void ShowResult(const char* text);
    void UpdateTimer();
    void UpdateCounters();
    engine::Routine HideAfter(engine::Ref<ShadowText> label, float seconds);
    engine::Routine TimerLoopRoutine();
    void ScaleTimerFont(float grow);

    std::optional<engine::RoutineId> m_hideGo;
    std::int32_t m_levelGoals = 0;  // a car per path and the universal blocks
    bool m_goalsRegistered = false;
    float m_elapsed = 0;  // seconds of play, without a countdown
};
