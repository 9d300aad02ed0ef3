/*
 * Gives road types their short names; a value that matches no case yields "?".
 */
#include "board/layer_types.h"

const char* RoadTypeName(RoadType type) {
    switch (type) {
        case RoadType::I:
            return "I";
        case RoadType::L:
            return "L";
        case RoadType::T:
            return "T";
        case RoadType::X:
            return "X";
        case RoadType::End:
            return "End";
    }
    return "?";
}
