/*
 * Tints a block's marker and settles the block on the road below it. With a round present, the
 * init phase does both, and the height fit is repeated before the start and on enabling. The fit
 * runs as a routine that waits for the end of the frame.
 */
#include "paths/color_block.h"

#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "paths/goal_evaluator.h"

namespace {

constexpr float kRayHeight = 10;
// Starting 10 above the block, the ray reaches 10 below it.
constexpr float kRayLength = 20;

}  // namespace

void TintKeepingAlpha(engine::SpriteRenderer& sprite, engine::Rgba color) {
    sprite.color = {color.r, color.g, color.b, sprite.color.a};
}

void ColorBlock::SetColor(engine::Rgba value) {
    pathColor = value;
    InitColor();
}

void ColorBlock::InitColor() {
    if (engine::SpriteRenderer* sprite = MarkerSprite()) TintKeepingAlpha(*sprite, pathColor);
}

void ColorBlock::Initialize() {
    InitColor();
    FitWhenActive();
}

void ColorBlock::ToggleVisual(bool enable) {
    if (engine::SpriteRenderer* sprite = MarkerSprite()) sprite->visible = enable;
}

void ColorBlock::ToggleAlpha(float alpha) {
    if (engine::SpriteRenderer* sprite = MarkerSprite()) sprite->color.a = alpha;
}

void ColorBlock::Awake() {
    // Without a round (the level editor) a block is only a marker.
    PuzzleGameHandler* round = EnsureHandler(*this);
    if (!round) return;
    round->onGameInit().Add(this, [this] { Initialize(); });
    round->onGameBeforeStart().Add(this, [this] { FitWhenActive(); });
}

void ColorBlock::OnEnable() {
    // Without a handler the block keeps the position it was given.
    if (handler) FitWhenActive();
}

engine::SpriteRenderer* ColorBlock::MarkerSprite() const {
    return GetComponentInChildren<engine::SpriteRenderer>(true);
}

GoalEvaluator* ColorBlock::Goals() const {
    return handler ? handler->goalEvaluator() : nullptr;
}

engine::Vec3 ColorBlock::GoalPosition() const {
    return OnBoardPlane(transform().position());
}

void ColorBlock::FitWhenActive() {
    // An inactive block is skipped here; OnEnable fits it once it is switched on.
    if (gameObject().activeInHierarchy()) StartRoutine(FitRoadHeightAndRotation());
}

engine::Routine ColorBlock::FitRoadHeightAndRotation() {
    co_await engine::EndOfFrame();
    engine::RaycastHit hit;
    const engine::Vec3 origin = transform().position() + engine::Vec3::Up() * kRayHeight;
    // When the ray misses, height and rotation both stay as they are.
    if (!engine::Physics(engine()).Raycast(origin, engine::Vec3::Down(), kRayLength, roadLayer,
                                           hit))
        co_return;
    transform().SetPosition(hit.point);
    if (!rotateWithRoad) co_return;
    // The collider may sit on a child of the road tile, so the parent's rotation is preferred when
    // there is one.
    const engine::GameObject* road =
        hit.gameObject->parent() ? hit.gameObject->parent() : hit.gameObject;
    transform().SetRotation(road->transform().rotation());
}
