#pragma once
// The path on a slab: shows whether the slab is on the path while the path is shown, and turns
// an entered slab into a step report for the round. One kind colors the path, the other lowers
// every other slab under the water line.

#include <memory>

#include "core/handler_listener.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "kiosk/ice/ice_game_handler.h"
#include "kiosk/ice/ice_slab.h"

namespace Orvanta::Ludexa {

class PathListenerBase : public HandlerListener<IceGameHandler> {
public:
    StepEvent onSlabStep;
    bool triggerEvent = true;
    bool active = true;

    virtual void ResetNextTry() = 0;
    virtual void HighlightMe(float highlightTime) = 0;
    // The slab was entered: the listener's effect, then the step report.
    virtual void ToggleHighlight();
    void FailHighlight() { ToggleHighlight(); }

protected:
    void Awake() override;
    bool Allowed() const { return handler->PrecheckStep(*m_slab); }
    bool OnPath() const { return handler->PathPart(*m_slab); }
    engine::Material* Mat() const;

    engine::Ref<engine::MeshRenderer> mat;  // the renderer whose material shows the state
    engine::Ref<IceSlab> m_slab;
};

class PathListenerColor : public PathListenerBase {
public:
    engine::Rgba goodColor{0, 1, 0, 1};
    engine::Rgba badColor{1, 0, 0, 1};

    void ResetNextTry() override;
    void HighlightMe(float highlightTime) override;
    void ToggleHighlight() override;

protected:
    void Start() override;

private:
    engine::Routine Show(float highlightTime);
    engine::Rgba origColor;
};

class PathListenerPosition : public PathListenerBase {
public:
    float hidePosY = -0.1f;
    float animTime = 1;
    engine::Rgba hideColor{0.2f, 0.35f, 0.5f, 1};
    std::shared_ptr<const engine::AudioClip> clip;
    engine::Ref<engine::ParticleBurst> particles;
    engine::Ref<engine::AudioSource> sound;

    void ResetNextTry() override;
    void HighlightMe(float highlightTime) override;
    void ToggleHighlight() override;
    // Under the water line, faded; the slab stays in the field.
    void HideMe();

protected:
    void Start() override;

private:
    engine::Routine Show(float highlightTime);
    // Moves and fades to the pose and color over animTime.
    engine::Routine Blend(engine::Vec3 toPos, engine::Rgba toColor);
    engine::Vec3 HiddenPosition() const;

    engine::Vec3 origPos;
    engine::Rgba origColor;
};

}  // namespace Orvanta::Ludexa
