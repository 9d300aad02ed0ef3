#pragma once
// The basket's product sequence: the pauses a settings file sets for it. Sending the products
// comes with the basket game.

#include "engine/engine.h"
#include "engine/math.h"

namespace Orvanta::Ludexa {

class BasketGenerator : public engine::Component {
public:
    engine::Vec2 waitIntervalMinMax;  // shortest and longest pause between two products
};

}  // namespace Orvanta::Ludexa
