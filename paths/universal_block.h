#pragma once
// A goal of no path: any car that passes over it claims it, and it counts as one goal of the
// round. The layer does not color it; its template does.

#include <memory>

#include "paths/color_block.h"

class UniversalBlock : public ColorBlock {
public:
    void Initialize() override;

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<UniversalBlock>(*this);
    }
};
