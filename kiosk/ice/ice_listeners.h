#pragma once
// What the ice round shows and plays around its field: markers to the start, the finish and
// the last correct slab, countdowns, result panels, hearts for the attempts, the presenter's
// time calls, the path line, the big slab, the start, finish and water areas, step sounds,
// drifting decoration and fish.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/handler_listener.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/pointer_handlers.h"
#include "engine/math.h"
#include "engine/physics/collider.h"
#include "engine/random.h"
#include "engine/render/bounds.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kiosk/ice/ice_game_handler.h"
#include "kiosk/ice/ice_gui.h"
#include "kiosk/localization_text.h"

namespace Orvanta::Ludexa {

class MarkerListenerBase : public HandlerListener<IceGameHandler> {
public:
    engine::Ref<engine::Image> img;
    float loopDuration = 2;
    int loopCount = 3;
    float loopSizeIncrement = 0.2f;

    // Shows the image at the canvas position and pulses it.
    void MarkerOnPos(engine::Vec2 position);
    void HideMe();

protected:
    void Start() override;

private:
    engine::Routine Pulse();
    std::optional<engine::RoutineId> m_pulse;
};

class GoToMarkerListener : public MarkerListenerBase {
public:
    engine::Vec2 startPosition, endPosition;
    engine::Ref<engine::RectTransform> canvasRectT;

protected:
    void Start() override;
};

class IntroMarkerListener : public MarkerListenerBase {
public:
    engine::Vec2 position;
    engine::Ref<engine::Text> text;

protected:
    void Start() override;

private:
    engine::Routine HideLater();
};

class StopSignListener : public MarkerListenerBase {
public:
    bool firstTimeOnly = true;
    engine::Vec2 position;

protected:
    void Start() override;

private:
    engine::Routine HideLater();
    bool m_shown = false;
};

class HighlightListenerBase : public HandlerListener<IceGameHandler> {
public:
    bool firstTimeOnly = true;

    virtual void Highlight(float time);

protected:
    void Start() override;
    virtual void OnHighlight(float time) = 0;

private:
    engine::SubscriptionId m_subscription = 0;
};

class CountdownListener : public HighlightListenerBase {
public:
    engine::Ref<engine::Text> gobject;  // the label that counts
    int count = 3;

protected:
    void OnHighlight(float time) override;

private:
    engine::Routine Count(float time);
};

class CountdownAnimListener : public HighlightListenerBase {
public:
    int count = 5;
    engine::Ref<IceAnimationHandler> animHandler;

protected:
    void OnHighlight(float time) override;

private:
    engine::Routine Later(float time);
};

class StateListenerBase : public HandlerListener<IceGameHandler> {
public:
    float delayTime = 3;
    engine::Ref<engine::GameObject> gobject;
    bool initState = true;

    void DelayToggle(float seconds);

private:
    engine::Routine Toggle(float seconds);
};

// Appends the score to the panel's label.
void AddPoints(engine::GameObject& panel, const std::string& label, std::int32_t points);

class WinListener : public StateListenerBase {
public:
    engine::Ref<LocalizationText> points;

protected:
    void Start() override;
};

class LoseListener : public StateListenerBase {
public:
    engine::Ref<LocalizationText> points, timeOut;

protected:
    void Start() override;

private:
    bool m_timedOut = false;
};

class NextTryListener : public StateListenerBase {
protected:
    void Start() override;
};

class TextStateListener : public StateListenerBase {
public:
    float delayTimeNext = 3;

protected:
    void Start() override;
};

class LifeHeartListener : public HandlerListener<IceGameHandler> {
public:
    engine::Ref<engine::GameObject> heartTemplate;
    float offsetX = 60;

    const std::vector<engine::Ref<engine::GameObject>>& Hearts() const { return m_hearts; }

protected:
    void Start() override;

private:
    void HideLost();
    std::vector<engine::Ref<engine::GameObject>> m_hearts;
};

struct TimeAnim {
    float timeLeft = 0;
    std::string animCategory;
    std::int32_t animId = 0;
};

class TimeLeftListener : public HandlerListener<IceGameHandler> {
public:
    engine::Ref<IceAnimationHandler> animHandler;
    std::vector<TimeAnim> timedAnims;

protected:
    void Start() override;
    void Update() override;

private:
    std::deque<TimeAnim> m_queue;
    bool m_active = false;
};

class InfoPanelListener : public HandlerListener<IceGameHandler> {
public:
    engine::Ref<engine::GameObject> panel;
    bool disabled = false;

protected:
    void Start() override;
};

class LineRendererListener : public HandlerListener<IceGameHandler> {
public:
    engine::Ref<engine::LineRenderer> line;

protected:
    void Start() override;

private:
    engine::Routine Show(float time);
};

// The unbroken ice, gone once the path shows.
class FullIceListener : public HandlerListener<IceGameHandler> {
protected:
    void Start() override;
};

class FadeInListener : public HandlerListener<IceGameHandler> {
public:
    engine::Ref<engine::GameObject> bigSlab, brokenSlab;

protected:
    void Start() override;

private:
    engine::Routine Break();
};

// A start, finish or water area: its collider is on only while stepping there means something.
class TriggerListener : public HandlerListener<IceGameHandler> {
public:
    bool disableOnStart = true;
    bool enableOnGenerationDone = false;
    engine::Ref<engine::Collider> area;

protected:
    void Start() override;

private:
    void Switch(bool on);
};

// Put on the last correct slab between attempts: a press there starts the next attempt, once.
class StartTrigger : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(const engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    engine::Ref<IceGameHandler> m_handler;
};

class StepSoundHandler : public HandlerListener<IceGameHandler> {
public:
    std::vector<std::shared_ptr<const engine::AudioClip>> stepSounds;
    engine::Ref<engine::AudioSource> sound;

protected:
    void Start() override;

private:
    engine::Random randomizer;
};

// Drifts about its place while nobody plays on it, and holds still in play.
class IdleMovementListener : public HandlerListener<IceGameHandler> {
public:
    float range = 0.5f;
    engine::Vec2 speedRange{1, 3};

protected:
    void Start() override;

private:
    engine::Routine Drift();
    engine::Random randomizer;
    engine::Vec3 m_origin;
    std::optional<engine::RoutineId> m_drift;
};

class FishRandomMover : public engine::Component {
public:
    engine::Bounds levelBounds;
    engine::Vec2 speedMinMax{0.5f, 1.5f};
    engine::Vec2 yPosMinMax{-0.8f, -0.4f};
    bool useColors = false;
    std::vector<engine::Rgba> colors;

protected:
    void Start() override { NewCourse(); }
    void Update() override;

private:
    void NewCourse();
    engine::Random randomizer;
    float m_speed = 1;
};

// Grows the object (and so its collider) while the mesh keeps its size on a child.
class MeshColliderResizer : public engine::Component {
public:
    float sizeMult = 1;

protected:
    void Awake() override;
};

class MeshButtonHook : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Ref<engine::Button> btn;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
};

class IceMeshButtonHook : public MeshButtonHook {
public:
    engine::Ref<engine::ParticleBurst> particles;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
};

}  // namespace Orvanta::Ludexa
