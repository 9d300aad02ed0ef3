#pragma once
// The round handler every game has exactly one of. It owns the round's phase events; the
// game's other components subscribe to them and never unsubscribe, since a round ends by
// loading a scene, which ends them all.

#include <cstdint>
#include <functional>

#include "core/events.h"
#include "core/localization_type.h"
#include "engine/engine.h"

namespace Orvanta::Ludexa {

class GameHandlerBase : public engine::Component {
public:
    LocalizationType localization = LocalizationType::ENG;

    // Phase events. Anyone may subscribe; only the handler's phase operations raise them.
    EventSubscriptions<> onGameInit() { return EventSubscriptions<>(m_onGameInit); }
    EventSubscriptions<> onGameIntro() { return EventSubscriptions<>(m_onGameIntro); }
    EventSubscriptions<> onGameStarted() { return EventSubscriptions<>(m_onGameStarted); }
    EventSubscriptions<> onGameFailed() { return EventSubscriptions<>(m_onGameFailed); }
    EventSubscriptions<> onGameWon() { return EventSubscriptions<>(m_onGameWon); }
    // Raised by the delayed restart only, right before the scene reloads.
    EventSubscriptions<> onGameBeforeRestart() {
        return EventSubscriptions<>(m_onGameBeforeRestart);
    }
    EventSubscriptions<> onGameRulesFinished() {
        return EventSubscriptions<>(m_onGameRulesFinished);
    }
    EventSubscriptions<> onGameIdleAbort() { return EventSubscriptions<>(m_onGameIdleAbort); }
    EventSubscriptions<> onGameBeforeStart() { return EventSubscriptions<>(m_onGameBeforeStart); }
    EventSubscriptions<> onGameRules() { return EventSubscriptions<>(m_onGameRules); }
    EventSubscriptions<> onGameIdleWarning() { return EventSubscriptions<>(m_onGameIdleWarning); }

    virtual std::int32_t NumPoints() const = 0;
    virtual void InitGame();
    virtual void PlayIntro();
    virtual void StartGame();
    virtual void GameFailed();
    // Ends an unattended round at once: no delay and no onGameBeforeRestart.
    virtual void IdleAbort();
    virtual void GameBeforeStart();
    virtual void GameRules();
    virtual void GameRulesFinished();
    virtual void GameIdleWarning();
    virtual void WinGame();

    float Timer() const { return timer; }
    // Reloads the active scene, so every component of the round is created anew.
    void RestartGame();

protected:
    // The round clock; each game gives it its own sense.
    float timer = 0;

    // Routines for the handler to run; they outlive the handler's enabled state.
    engine::Routine DelayRestart(float seconds);
    engine::Routine DelayMethod(std::function<void()> method, float seconds);

private:
    EmptyEvent m_onGameInit;
    EmptyEvent m_onGameIntro;
    EmptyEvent m_onGameStarted;
    EmptyEvent m_onGameFailed;
    EmptyEvent m_onGameWon;
    EmptyEvent m_onGameBeforeRestart;
    EmptyEvent m_onGameRulesFinished;
    EmptyEvent m_onGameIdleAbort;
    EmptyEvent m_onGameBeforeStart;
    EmptyEvent m_onGameRules;
    EmptyEvent m_onGameIdleWarning;
};

}  // namespace Orvanta::Ludexa
