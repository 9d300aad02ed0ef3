/*
 * Turns the nine text anchors into fractions of the free space in a rect.
 */
#include "engine/ui/text.h"

namespace engine {

Vec2 Text::alignmentFraction() const {
    int index = static_cast<int>(alignment);
    // Anchors are numbered row by row from the top: LowerCenter is 7, giving column 0.5 and row 0.
    float column = static_cast<float>(index % 3) * 0.5f;
    float row = 1.0f - static_cast<float>(index / 3) * 0.5f;
    return {column, row};
}

}  // namespace engine
