/*
 * Drives a round from showing the path through play to a win, a retry or the final failure.
 * StartGame asks for a path when none is set, and GenerationDone calls it again; Highlight then
 * shows the path and switches play on. Wrong steps, water, the clock and sunk slabs lead to
 * GameFailed, which takes an attempt and closes the round when none is left. slabId, the progress
 * along the path, survives a lost attempt.
 */
#include "kiosk/ice/ice_game_handler.h"

#include <algorithm>

#include "engine/log.h"
#include "kiosk/ice/ice_slab.h"

namespace Orvanta::Ludexa {

// With maxTime 60 and timer 22.7, 37.3 is cut to 37, or 74 with no attempt lost.
std::int32_t IceGameHandler::NumPoints() const {
    const auto left = static_cast<std::int32_t>(std::max(0.0f, maxTime - timer));
    return left * (attempt == maxAttempts ? 2 : 1);
}

void IceGameHandler::Start() {
    timer = 0;
    attempt = maxAttempts;
    sound = GetComponent<engine::AudioSource>();
}

void IceGameHandler::Update() {
    if (!active) return;
    timer += time().deltaTime;
    if (timer > maxTime) {
        // The time covers every attempt: running out ends the round, whatever is left.
        attempt = 1;
        m_onTimeRunOut.Raise();
        GameFailed();
    }
}

void IceGameHandler::StartGame() {
    m_onStartTrigger.Raise();
    if (generated())
        StartRoutine(Highlight());
    else
        m_onStartGeneration.Raise();
}

void IceGameHandler::GenerationDone() {
    PlaySound(soundHighlight);
    m_onGenerationDone.Raise();
    StartGame();
}

void IceGameHandler::PlayIntro() {
    m_onPreIntro.Raise();
    StartRoutine(Intro());
}

engine::Routine IceGameHandler::Intro() {
    co_await engine::WaitForSeconds(introWaitTime);
    // Qualified, because a plain PlayIntro would start this routine again.
    GameHandlerBase::PlayIntro();
}

engine::Routine IceGameHandler::Highlight() {
    PlaySound(soundHighlight);
    m_onPathHighlight.Raise(highlightTime);
    co_await engine::WaitForSeconds(highlightTime);
    engine::Log::Info("START!");
    active = true;
    GameHandlerBase::StartGame();
}

int IceGameHandler::IndexOnPath(const IceSlab& slab) const {
    for (std::size_t i = 0; i < generatedEntities.size(); ++i)
        if (generatedEntities[i].Get() == &slab) return static_cast<int>(i);
    return -1;
}

bool IceGameHandler::PrecheckStep(const IceSlab& slab) const {
    const int index = IndexOnPath(slab);
    if (pathEvalType == IcePathEval::Simple) return index >= 0;
    // With slabId 2, path slabs 0 to 2 are allowed and 3 is wrong, so walking back costs nothing.
    return index >= 0 && slabId >= index;
}

bool IceGameHandler::EvaluateStep(const IceSlab& slab) {
    const bool allowed = PrecheckStep(slab);
    if (pathEvalType == IcePathEval::GoingSlabBySlab && IndexOnPath(slab) == slabId) ++slabId;
    return allowed;
}

void IceGameHandler::SlabStep(IceSlab& slab) {
    if (!EvaluateStep(slab)) {
        slab.WrongStep();
        m_onWrongStep.Raise();
        GameFailed();
        return;
    }
    // slabId - 1 is the furthest slab reached in order; under Simple slabId stays 0, so -1 is
    // passed.
    slab.StepSound(slabId - 1);
    m_onGoodStep.Raise();
}

void IceGameHandler::WaterStep() {
    m_onWaterStep.Raise();
    GameFailed();
}

void IceGameHandler::WinGame() {
    if (pathEvalType == IcePathEval::GoingSlabBySlab &&
        slabId < static_cast<std::int32_t>(generatedEntities.size())) {
        // The finish counts only after every path slab in order.
        GameFailed();
        return;
    }
    active = false;
    engine::Log::Info("WON!");
    GameHandlerBase::WinGame();
    StartRoutine(DelayRestart(restartTime));
}

void IceGameHandler::GameFailed() {
    active = false;
    engine::Log::Info("FAILED!");
    --attempt;
    if (attempt <= 0) {
        // Makes NumPoints return 0, and comes before the base call so that anything it triggers
        // already sees that.
        timer = maxTime;
        GameHandlerBase::GameFailed();
        // The path stays visible until the reload.
        m_onPathHighlight.Raise(restartTime * 2);
        StartRoutine(DelayRestart(restartTime));
        return;
    }
    // From here active stays false until StartGame runs Highlight again.
    PlaySound(soundHighlight);
    m_onPathHighlight.Raise(highlightTime * 0.5f);
    m_onNextTry.Raise();
    // Under Simple slabId is 0, so the start marker is the one raised.
    StartRoutine(NextTryMarker(slabId > 0 ? m_onNextTrySlabPos : m_onNextTryStartPos));
}

engine::Routine IceGameHandler::NextTryMarker(EmptyEvent& marker) {
    co_await engine::WaitForSeconds(highlightTime * 0.5f);
    marker.Raise();
}

void IceGameHandler::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!sound) return;
    sound->clip = clip;
    sound->Play();
}

}  // namespace Orvanta::Ludexa
