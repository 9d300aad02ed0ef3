#pragma once
// A finish of one path. Under universal finishes every finish is drawn in the universal white,
// since any car may claim it.

#include <memory>

#include "paths/color_block.h"

class FinishBlock : public ColorBlock {
public:
    float alternativeAlpha = 0.25f;  // alternative finishes are drawn fainter

    void InitColor() override;
    void ToggleAlternative(bool alternative);

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<FinishBlock>(*this);
    }
};
