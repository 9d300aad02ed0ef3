#pragma once
// A colored marker on one cell of the board that gives a car its goals: start, finish,
// checkpoint, alternative start or universal goal. Blocks color themselves at the round's init
// phase and settle onto the road surface at the end of the frame; the goals they hand out stay
// the cell centres at height 0.

#include <memory>

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/engine.h"
#include "engine/physics/layers.h"

namespace engine {
class SpriteRenderer;
}
class GoalEvaluator;

class ColorBlock : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    engine::Rgba pathColor = engine::Rgba::White();
    bool rotateWithRoad = false;  // the height fit also takes the road tile's rotation
    engine::LayerMask roadLayer;  // what the height fit may land on

    engine::Rgba color() const { return pathColor; }
    void SetColor(engine::Rgba value);

    virtual void InitColor();
    // The round's init phase: color, then the height fit.
    virtual void Initialize();

    // The block's marker is its first sprite, on itself or a child.
    void ToggleVisual(bool enable);
    void ToggleAlpha(float alpha);

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<ColorBlock>(*this);
    }

protected:
    void Awake() override;
    void OnEnable() override;

    engine::SpriteRenderer* MarkerSprite() const;
    GoalEvaluator* Goals() const;
    // The cell centre the block stands on, whatever height the fit gave it.
    engine::Vec3 GoalPosition() const;
    void FitWhenActive();

private:
    engine::Routine FitRoadHeightAndRotation();
};

// Gives a sprite the red, green and blue of `color`; the sprite keeps its own alpha.
void TintKeepingAlpha(engine::SpriteRenderer& sprite, engine::Rgba color);
// The same position on the board plane.
inline engine::Vec3 OnBoardPlane(engine::Vec3 position) {
    return {position.x, 0, position.z};
}
