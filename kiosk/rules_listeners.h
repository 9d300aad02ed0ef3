#pragma once
// The rules phase of a kiosk round: the controls closed while the rules are shown, objects
// that stand in for them, and the delayed buttons that end the phase.

#include "core/game_handler_base.h"
#include "core/handler_listener.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"

namespace Orvanta::Ludexa {

class RulesListener : public HandlerListener<GameHandlerBase> {
public:
    engine::Ref<engine::Button> btn;

    void Toggle();

protected:
    void Start() override;
};

// A mesh tinted, lowered and made (un)touchable while something is going on, then put back
// as it was when the component was enabled.
class MeshHider {
public:
    engine::Ref<engine::MeshRenderer> mesh;
    engine::Rgba color;
    float hidePosY = -0.1f;
    engine::Ref<engine::Collider> collide;
    bool initState = false;
    engine::Rgba origColor;
    engine::Vec3 origPos;

protected:
    void Remember(const engine::Transform& transform);
    void Hide(engine::Transform& transform);
    void Restore(engine::Transform& transform);
};

class RulesListenerEx : public HandlerListener<GameHandlerBase>, public MeshHider {
protected:
    void OnEnable() override { Remember(transform()); }
    void Start() override;
};

class ButtonDelayedToggle : public engine::Component {
public:
    float delayTime = 5;
    engine::Ref<engine::Button> button;
    bool initState = false;

    // Sets the button to initState, and back after delayTime seconds.
    void DelayToggle();

protected:
    virtual void BeforeToggle() {}
    virtual void AfterToggle() {}

private:
    engine::Routine Toggle();
};

// The rules button: the rules phase ends delayTime seconds after it was pressed.
class ButtonDelayedToggleRules : public ButtonDelayedToggle {
protected:
    void AfterToggle() override;
};

class MeshDelayedToggle : public engine::Component, public MeshHider {
public:
    float delayTime = 5;

    void DelayToggle();

protected:
    void OnEnable() override { Remember(transform()); }

private:
    engine::Routine Toggle();
};

}  // namespace Orvanta::Ludexa
