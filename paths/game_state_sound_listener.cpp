/*
 * Turns the round's outcome events and the goal rule's messages into one-shot sounds, all
 * subscribed in Awake.
 */
#include "paths/game_state_sound_listener.h"

#include "paths/goal_evaluator.h"

void GameStateSoundListener::Awake() {
    PuzzleGameHandler* round = EnsureHandler(*this);
    if (!round) return;
    round->onGameFailed().Add(this, [this] { FailGame(); });
    round->onGameWon().Add(this, [this] { WinGame(); });
    // A round without a goal evaluator still gets its win and fail sounds.
    if (GoalEvaluator* rule = round->goalEvaluator())
        rule->onGoalMessage.Add(this, [this](const std::string& text) { MessageGame(text); });
}

void GameStateSoundListener::Play(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (soundSource && clip) soundSource->PlayOneShot(clip);
}
