#pragma once
// The ice floe round: a path of slabs is shown, then walked from the start area to the finish
// area before the time runs out. A wrong slab, the water or a sunk slab costs an attempt; after
// one the path shows again and the walk goes on from the start or from the last correct slab.
// The score is the time left in whole seconds, doubled when no attempt was lost.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/game_handler_base.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math.h"
#include "kiosk/settings_xml.h"

namespace Orvanta::Ludexa {

class IceSlab;

using TimeEvent = engine::Event<float>;          // seconds
using PlaceEvent = engine::Event<engine::Vec3>;  // world position

enum class IcePathEval : std::int32_t { Simple = 0, GoingSlabBySlab = 1 };

template <>
struct EnumNames<IcePathEval> {
    static constexpr std::array<std::pair<IcePathEval, std::string_view>, 2> kNames{{
        {IcePathEval::Simple, "Simple"},
        {IcePathEval::GoingSlabBySlab, "GoingSlabBySlab"},
    }};
};

// The labels of the ice screen, by position.
enum class IceTexts : std::int32_t { Time = 0, Points = 1, Attempt = 2 };

class IceGameHandler : public GameHandlerBase {
public:
    EventSubscriptions<float> onPathHighlight() {
        return EventSubscriptions<float>(m_onPathHighlight);
    }
    EventSubscriptions<> onGenerationDone() { return EventSubscriptions<>(m_onGenerationDone); }
    EventSubscriptions<> onNextTry() { return EventSubscriptions<>(m_onNextTry); }
    EventSubscriptions<> onNextTryStartPos() { return EventSubscriptions<>(m_onNextTryStartPos); }
    EventSubscriptions<> onNextTrySlabPos() { return EventSubscriptions<>(m_onNextTrySlabPos); }
    EventSubscriptions<> onPreIntro() { return EventSubscriptions<>(m_onPreIntro); }
    EventSubscriptions<> onStartGeneration() { return EventSubscriptions<>(m_onStartGeneration); }
    EventSubscriptions<> onStartTrigger() { return EventSubscriptions<>(m_onStartTrigger); }
    EventSubscriptions<> onTimeRunOut() { return EventSubscriptions<>(m_onTimeRunOut); }
    EventSubscriptions<engine::Vec3> onStepBegin() {
        return EventSubscriptions<engine::Vec3>(m_onStepBegin);
    }
    EventSubscriptions<> onGoodStep() { return EventSubscriptions<>(m_onGoodStep); }
    EventSubscriptions<> onWrongStep() { return EventSubscriptions<>(m_onWrongStep); }
    EventSubscriptions<> onWaterStep() { return EventSubscriptions<>(m_onWaterStep); }

    float restartTime = 2;  // seconds from the end of the round to the reload
    float maxTime = 60;     // play time of all attempts together
    float highlightTime = 2;
    std::int32_t maxAttempts = 2;
    float fadeInTime = 2;  // the big slab shows this long before it breaks into the field
    IcePathEval pathEvalType = IcePathEval::Simple;
    std::shared_ptr<const engine::AudioClip> soundHighlight;

    float TimeLeft() const { return maxTime - timer; }
    // The time left in whole seconds, doubled when no attempt was lost.
    std::int32_t NumPoints() const override;
    std::int32_t Attempt() const { return attempt; }
    bool generated() const { return !generatedEntities.empty(); }
    std::int32_t SlabId() const { return slabId; }
    bool Active() const { return active; }
    // The path, in walking order.
    const std::vector<engine::Ref<IceSlab>>& GeneratedEntities() const { return generatedEntities; }
    void SetGeneratedEntities(std::vector<engine::Ref<IceSlab>> path) {
        generatedEntities = std::move(path);
    }

    void StartGeneration() { m_onStartGeneration.Raise(); }
    void StartGame() override;
    void GenerationDone();
    void PlayIntro() override;
    void SlabStep(IceSlab& slab);
    void WaterStep();
    void WinGame() override;
    void GameFailed() override;
    void StepBegin(engine::Vec3 position) { m_onStepBegin.Raise(position); }
    bool PathPart(const IceSlab& slab) const { return IndexOnPath(slab) >= 0; }
    // Whether entering `slab` now would be a good step; changes nothing.
    bool PrecheckStep(const IceSlab& slab) const;
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip);

protected:
    void Start() override;
    void Update() override;
    bool EvaluateStep(const IceSlab& slab);

    engine::Ref<engine::AudioSource> sound;
    std::int32_t attempt = 0;  // attempts left

private:
    int IndexOnPath(const IceSlab& slab) const;
    engine::Routine Highlight();
    engine::Routine NextTryMarker(EmptyEvent& marker);
    engine::Routine Intro();

    float introWaitTime = 2;
    bool active = false;
    std::vector<engine::Ref<IceSlab>> generatedEntities;
    std::int32_t slabId = 0;  // the next path slab to enter, going slab by slab

    TimeEvent m_onPathHighlight;
    EmptyEvent m_onGenerationDone;
    EmptyEvent m_onNextTry;
    EmptyEvent m_onNextTryStartPos;
    EmptyEvent m_onNextTrySlabPos;
    EmptyEvent m_onPreIntro;
    EmptyEvent m_onStartGeneration;
    EmptyEvent m_onStartTrigger;
    EmptyEvent m_onTimeRunOut;
    PlaceEvent m_onStepBegin;
    EmptyEvent m_onGoodStep;
    EmptyEvent m_onWrongStep;
    EmptyEvent m_onWaterStep;
};

}  // namespace Orvanta::Ludexa
