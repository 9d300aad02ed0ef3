#pragma once
// Enumerations shared by the layers of a level: what a layer records per cell, which pointer
// input it takes, and the road tile shapes and sides.

#include <cstdint>

#include "board/model/road_type.h"

enum class CellType : std::int32_t {
    Empty = 0,
    Road = 1,
    Prop = 2,
    StartFinish = 3,
    Rules = 4,
    LineHelper = 5
};

enum class EditType : std::int32_t { Click = 0, Drag = 1, ClickAndDrag = 2 };

// Left (-x), right (+x), top (+z), bottom (-z).
enum class RoadEdge : std::int32_t { L = 0, R = 1, T = 2, B = 3 };

// "I", "L", "T", "X" or "End", for template names and messages.
const char* RoadTypeName(RoadType type);
