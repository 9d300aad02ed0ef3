/*
 * Turns each phase operation into a raise of its private event, so subscribers learn of the
 * round's progress without the handler knowing them. Both the idle abort and the delayed restart
 * raise their event first and only then ask for the reload.
 */
#include "core/game_handler_base.h"

#include <utility>

#include "engine/log.h"

namespace Orvanta::Ludexa {

void GameHandlerBase::InitGame() {
    m_onGameInit.Raise();
}

void GameHandlerBase::PlayIntro() {
    m_onGameIntro.Raise();
}

void GameHandlerBase::StartGame() {
    m_onGameStarted.Raise();
}

void GameHandlerBase::GameFailed() {
    m_onGameFailed.Raise();
}

void GameHandlerBase::GameBeforeStart() {
    m_onGameBeforeStart.Raise();
}

void GameHandlerBase::GameRules() {
    m_onGameRules.Raise();
}

void GameHandlerBase::GameRulesFinished() {
    m_onGameRulesFinished.Raise();
}

void GameHandlerBase::WinGame() {
    m_onGameWon.Raise();
}

void GameHandlerBase::GameIdleWarning() {
    engine::Log::Info("Idle Warning!");
    m_onGameIdleWarning.Raise();
}

void GameHandlerBase::IdleAbort() {
    m_onGameIdleAbort.Raise();
    RestartGame();
}

void GameHandlerBase::RestartGame() {
    // Without an active scene there is nothing to reload, so the call does nothing.
    if (engine::Scene* active = engine().activeScene()) engine().LoadScene(active->buildIndex());
}

engine::Routine GameHandlerBase::DelayRestart(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    m_onGameBeforeRestart.Raise();
    RestartGame();
}

engine::Routine GameHandlerBase::DelayMethod(std::function<void()> method, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // An empty std::function would throw when called, so it is skipped.
    if (method) method();
}

}  // namespace Orvanta::Ludexa
