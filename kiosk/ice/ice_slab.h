#pragma once
// An ice slab of the field: stepped on, it sinks (slowly, until it is under water: the attempt
// is lost) and reports the step; off play it takes no steps. The physics kind rocks as well.

#include <memory>
#include <vector>

#include "core/events.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/pointer_handlers.h"
#include "engine/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "kiosk/moveable_entity.h"

namespace Orvanta::Ludexa {

class IceSlab;
using StepEvent = engine::Event<IceSlab&>;

class IceSlab : public MoveableEntity,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
public:
    EmptyEvent onEntered;
    std::vector<std::shared_ptr<const engine::AudioClip>> stepSounds;
    std::shared_ptr<const engine::AudioClip> wrongStepSound;
    engine::Ref<engine::AudioSource> sound;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    virtual void ToggleInteractable();
    bool CanInteract() const { return canInteract; }
    bool Moving() const { return moving; }

    void WrongStep();
    // Step sound `id`; a random one when the slab has no sound of that number.
    void StepSound(int id);
    // Glides to the pose in `duration` seconds, eased.
    void AnimatePositionRotation(engine::Vec3 endPos, engine::Quat endRot, float duration);

protected:
    void Awake() override;

    bool canInteract = false;
    engine::Random randomizer;

private:
    engine::Routine Glide(engine::Vec3 endPos, engine::Quat endRot, float duration);
    void Play(const std::shared_ptr<const engine::AudioClip>& clip);
};

// A slab on the water: a step also rocks it, pushed at the foot's point.
class IceSlabPhysics : public IceSlab {
public:
    engine::Vec3 force{0, -2, 0};
    engine::Ref<engine::Rigidbody> rb;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void ToggleInteractable() override;

protected:
    void Awake() override;

private:
    engine::Routine Rock(engine::Vec3 point);
};

}  // namespace Orvanta::Ludexa
