/*
 * Decides whether a path may enter a cell and records what the cell then holds, in three variants.
 * The exclusive one stores a single color per cell in pathGrid, the additive one stores the sum of
 * colors, and the last stores nothing. Adding checks IsWalkableWithColor and removing checks
 * HasColor first, and a refused call returns false and leaves pathGrid as it was.
 */
#include "paths/occupancy_rules.h"

namespace {

// Adding and taking back the same colors in another order leaves rounding residue of a few
// ulps; without slack a cell could refuse to give back a color it holds.
constexpr float kChannelSlack = 1e-5f;

bool IsUnitChannel(float value) {
    return value >= -kChannelSlack && value <= 1 + kChannelSlack;
}

}  // namespace

// Exclusive -----------------------------------------------------------------------------------

bool SimplePuzzleEvaluator::IsWalkableWithColor(engine::Vec3 worldPos, engine::Rgba) const {
    // The color is ignored, so a taken cell refuses even a path of the color it holds.
    auto id = WalkableCell(worldPos);
    return id && !pathGrid.contains(*id);
}

bool SimplePuzzleEvaluator::HasColor(engine::Vec3 worldPos, engine::Rgba color) const {
    const engine::Rgba* recorded = RecordedColor(worldPos);
    return recorded && *recorded == color;
}

bool SimplePuzzleEvaluator::AddColor(engine::Vec3 worldPos, engine::Rgba color) {
    if (!IsWalkableWithColor(worldPos, color)) return false;
    // The optional is dereferenced without a test, so the check above must stay in front.
    pathGrid[*PlayableCell(worldPos)] = color;
    return true;
}

bool SimplePuzzleEvaluator::RemoveColor(engine::Vec3 worldPos, engine::Rgba color) {
    if (!HasColor(worldPos, color)) return false;
    pathGrid.erase(*PlayableCell(worldPos));
    return true;
}

// Additive ------------------------------------------------------------------------------------

bool AdditivePuzzleEvaluator::IsValidColor(engine::Rgba color) {
    return IsUnitChannel(color.r) && IsUnitChannel(color.g) && IsUnitChannel(color.b);
}

// Red on green gives (1, 1, 0) and is accepted; a second red would make 2 and is refused.
bool AdditivePuzzleEvaluator::IsWalkableWithColor(engine::Vec3 worldPos, engine::Rgba color) const {
    if (!IsWalkable(worldPos)) return false;
    const engine::Rgba* sum = RecordedColor(worldPos);
    return !sum || IsValidColor(*sum + color);
}

// Asks whether the color can be taken out of the sum, not whether such a path was added: a cell at
// (1, 1, 0) says yes to red, to green and to yellow.
bool AdditivePuzzleEvaluator::HasColor(engine::Vec3 worldPos, engine::Rgba color) const {
    const engine::Rgba* sum = RecordedColor(worldPos);
    return sum && IsValidColor(*sum - color);
}

bool AdditivePuzzleEvaluator::AddColor(engine::Vec3 worldPos, engine::Rgba color) {
    if (!IsWalkableWithColor(worldPos, color)) return false;
    // A new entry starts as the color itself, so only an existing one is added to.
    auto [entry, isNew] = pathGrid.try_emplace(*PlayableCell(worldPos), color);
    if (!isNew) entry->second = entry->second + color;
    return true;
}

bool AdditivePuzzleEvaluator::RemoveColor(engine::Vec3 worldPos, engine::Rgba color) {
    if (!HasColor(worldPos, color)) return false;
    // The entry stays even at zero; a zero entry takes any color.
    engine::Rgba& sum = pathGrid.at(*PlayableCell(worldPos));
    sum = sum - color;
    return true;
}

// No color ------------------------------------------------------------------------------------

bool NoColorPuzzlerEvaluator::IsWalkableWithColor(engine::Vec3 worldPos, engine::Rgba) const {
    return IsWalkable(worldPos);
}

bool NoColorPuzzlerEvaluator::HasColor(engine::Vec3, engine::Rgba) const {
    return false;
}

bool NoColorPuzzlerEvaluator::AddColor(engine::Vec3 worldPos, engine::Rgba color) {
    return IsWalkableWithColor(worldPos, color);
}

// Nothing is stored, so success means only that the cell is walkable.
bool NoColorPuzzlerEvaluator::RemoveColor(engine::Vec3 worldPos, engine::Rgba color) {
    return IsWalkableWithColor(worldPos, color);
}
