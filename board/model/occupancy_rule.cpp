/*
 * Decides whether a path's color may enter or leave a cell and keeps the cell's record in step.
 * The functions on the state check the board and walkability, then ask the variant through Accepts
 * or MayRemove, and only after a yes change the record through Add or Remove. Those two check
 * nothing themselves.
 */
#include "board/model/occupancy_rule.h"

namespace {

// Adding and taking back the same colors in another order leaves rounding residue of a few
// ulps; without slack a cell could refuse to give back a color it holds.
constexpr float kChannelSlack = 1e-5f;

// The slack applies at both ends: 1.000005 still passes as full, 1.00002 does not.
bool IsUnitChannel(float value) {
    return value >= -kChannelSlack && value <= 1 + kChannelSlack;
}

const CellRecord* RecordOf(const BoardState& state, CellId cell) {
    if (!board_grid::IsPlayable(cell)) return nullptr;
    return &state.pathGrid[static_cast<std::size_t>(cell.value)];
}

}  // namespace

bool OccupancyRule::IsWalkableWithColor(const BoardState& state, CellId cell,
                                        engine::Rgba color) const {
    // The order matters: RecordOf returns null for a cell that is not playable, and the
    // dereference relies on IsWalkable having refused it.
    return state.IsWalkable(cell) && Accepts(*RecordOf(state, cell), color);
}

bool OccupancyRule::HasColor(const BoardState& state, CellId cell, engine::Rgba color) const {
    const CellRecord* record = RecordOf(state, cell);
    return record && Holds(*record, color);
}

bool OccupancyRule::AddColor(BoardState& state, CellId cell, engine::Rgba color) const {
    if (!IsWalkableWithColor(state, cell, color)) return false;
    Add(state.pathGrid[static_cast<std::size_t>(cell.value)], color);
    return true;
}

bool OccupancyRule::RemoveColor(BoardState& state, CellId cell, engine::Rgba color) const {
    const CellRecord* record = RecordOf(state, cell);
    // Walkability is passed on, not required, so the exclusive and additive rules can give back a
    // cell that is no longer walkable.
    if (!record || !MayRemove(state.IsWalkable(cell), *record, color)) return false;
    Remove(state.pathGrid[static_cast<std::size_t>(cell.value)], color);
    return true;
}

bool ExclusiveOccupancy::Accepts(const CellRecord& record, engine::Rgba) const {
    return !record.present;
}

bool ExclusiveOccupancy::Holds(const CellRecord& record, engine::Rgba color) const {
    return record.present && record.color == color;
}

void ExclusiveOccupancy::Add(CellRecord& record, engine::Rgba color) const {
    record = {color, true};
}

void ExclusiveOccupancy::Remove(CellRecord& record, engine::Rgba) const {
    record = {};
}

bool AdditiveOccupancy::IsValidColor(engine::Rgba color) {
    return IsUnitChannel(color.r) && IsUnitChannel(color.g) && IsUnitChannel(color.b);
}

// Red 0.5 on a record of red 0.5 gives 1 and fits; on red 0.8 it gives 1.3 and is refused.
bool AdditiveOccupancy::Accepts(const CellRecord& record, engine::Rgba color) const {
    return !record.present || IsValidColor(record.color + color);
}

// Tests whether the color can be subtracted, not which path added it: a white record holds every
// color within the unit range.
bool AdditiveOccupancy::Holds(const CellRecord& record, engine::Rgba color) const {
    return record.present && IsValidColor(record.color - color);
}

void AdditiveOccupancy::Add(CellRecord& record, engine::Rgba color) const {
    // The first color replaces whatever the record held while not present; later ones add to it.
    record.color = record.present ? record.color + color : color;
    record.present = true;
}

void AdditiveOccupancy::Remove(CellRecord& record, engine::Rgba color) const {
    record.color = record.color - color;
}

const OccupancyRule& OccupancyRuleFor(ColorType type) {
    static const ExclusiveOccupancy exclusive;
    static const AdditiveOccupancy additive;
    static const NoColorOccupancy noColor;
    switch (type) {
        case ColorType::Additive:
            return additive;
        case ColorType::NoColor:
            return noColor;
        case ColorType::Exclusive:
            break;
    }
    return exclusive;
}
