#pragma once
// A ready-made set of props for one level, shipped as app data beside the levels:
//   {"props": [{"t": "Pine", "x": 30.5, "z": 18, "r": 90}, ...]}
// t names a prop template of the prop layer, x and z are board positions in world units, r is
// the turn about the vertical axis in degrees (0 when absent).

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct PropPlacement {
    std::string templateName;
    float x = 0;
    float z = 0;
    float rotation = 0;

    bool operator==(const PropPlacement&) const = default;
};

class PropSetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws PropSetError naming the first entry out of shape.
std::vector<PropPlacement> ParsePropSet(std::string_view text);
