#pragma once
// The symbol of a path inside one of its markers. It takes the symbol of the marker's color
// (each palette color has its own), a dark or light tint that stands out on that color, and
// the marker's visibility and alpha, so the paths can be told apart without telling colors.

#include <memory>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

class PathSymbol : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> marker;  // the marker the symbol sits in
    engine::Ref<engine::SpriteRenderer> symbol;  // the sprite on this object when empty

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<PathSymbol>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // After every tint and toggle of the frame.
    void LateUpdate() override { Follow(); }
    void Start() override { Follow(); }

private:
    void Follow();
};

// Near-black on light colors, white on dark ones.
engine::Rgba ContrastColor(engine::Rgba background);
