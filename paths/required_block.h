#pragma once
// A checkpoint of one path. It only exists for the checkpoint rules; under the ordered rule
// its size tells its place in the order, the first smallest.

#include <memory>

#include "paths/color_block.h"

class RequiredBlock : public ColorBlock {
public:
    float minScale = 0.5f;
    float maxScale = 2;

    void InitColor() override;
    void Initialize() override;
    void InitOrder();

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<RequiredBlock>(*this);
    }
};
