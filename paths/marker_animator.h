#pragma once
// A single grow pulse of a marker sprite: from the smallest scale to the largest over
// `animLength`, then back to rest at the smallest. Checkpoints flash with it when a car skips
// them; the cars' idle pulse builds on it.

#include <memory>

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

class MarkerAnimator : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Vec2 scaleMinMax{1, 1};  // x: smallest, y: largest uniform scale
    float animLength = 1;            // seconds of one pulse
    float timeAnim = 0;              // seconds into the pulse; animLength or more: at rest

    virtual void ResetAnimation();
    void ManualTrigger();

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<MarkerAnimator>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { UpdateAnimation(); }
    virtual void UpdateAnimation();

    void SetSpriteScale(float scale);
    void ShowSprite(bool shown);
};
