#pragma once
// The lamps of a night round, as the night mode collects them (it lives in the view, above this
// layer). Path lines are drawn only where these lamps shine.

#include <vector>

#include "engine/object.h"

class LightSource;

class INightLights {
public:
    virtual ~INightLights() = default;
    virtual const std::vector<engine::Ref<LightSource>>& lights() const = 0;

protected:
    INightLights() = default;
    INightLights(const INightLights&) = default;
    INightLights& operator=(const INightLights&) = default;
};
