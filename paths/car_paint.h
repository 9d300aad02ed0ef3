#pragma once
// Paints the named parts of a car's model (its body, a knight's figure) in the car's path
// color once the start block has handed that color over.

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

class CarPaint : public engine::Component {
public:
    std::vector<std::string> partNames{"Body"};

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<CarPaint>(*this);
    }

protected:
    void Start() override;
};
