#pragma once
// The occupancy rule: may a path of a color enter a cell, and may it give the cell back. The
// variants differ only in what a cell's record holds and accepts; walkability (a tile with
// road, or a fixed walkable prop) is the same for all. Each variant is a stateless strategy
// chosen by the level's color rule.

#include "board/model/board_state.h"

class OccupancyRule {
public:
    virtual ~OccupancyRule() = default;

    virtual ColorType type() const = 0;
    virtual const char* description() const = 0;

    // On one cell's record, which the caller knows to be walkable.
    virtual bool Accepts(const CellRecord& record, engine::Rgba color) const = 0;
    virtual bool Holds(const CellRecord& record, engine::Rgba color) const = 0;
    virtual void Add(CellRecord& record, engine::Rgba color) const = 0;
    virtual void Remove(CellRecord& record, engine::Rgba color) const = 0;

    // On the state; all change nothing when they refuse.
    bool IsWalkableWithColor(const BoardState& state, CellId cell, engine::Rgba color) const;
    bool HasColor(const BoardState& state, CellId cell, engine::Rgba color) const;
    bool AddColor(BoardState& state, CellId cell, engine::Rgba color) const;
    bool RemoveColor(BoardState& state, CellId cell, engine::Rgba color) const;
    // Whether a path of this color may give back a cell with this record.
    virtual bool MayRemove(bool /*walkable*/, const CellRecord& record, engine::Rgba color) const {
        return Holds(record, color);
    }
};

// At most one path per cell: a path crosses neither another path nor itself.
class ExclusiveOccupancy : public OccupancyRule {
public:
    ColorType type() const override { return ColorType::Exclusive; }
    const char* description() const override { return "Paths cannot overlap"; }
    bool Accepts(const CellRecord& record, engine::Rgba color) const override;
    bool Holds(const CellRecord& record, engine::Rgba color) const override;
    void Add(CellRecord& record, engine::Rgba color) const override;
    void Remove(CellRecord& record, engine::Rgba color) const override;
};

// Colors add per channel; a cell takes paths while red, green and blue stay within white. A
// record stays once made, even when it falls back to zero.
class AdditiveOccupancy : public OccupancyRule {
public:
    ColorType type() const override { return ColorType::Additive; }
    const char* description() const override {
        return "Paths can additively overlap up to white color";
    }
    bool Accepts(const CellRecord& record, engine::Rgba color) const override;
    bool Holds(const CellRecord& record, engine::Rgba color) const override;
    void Add(CellRecord& record, engine::Rgba color) const override;
    void Remove(CellRecord& record, engine::Rgba color) const override;

    // Red, green and blue each in [0, 1]; alpha does not count.
    static bool IsValidColor(engine::Rgba color);
};

// No bookkeeping: paths overlap freely, only walkability counts.
class NoColorOccupancy : public OccupancyRule {
public:
    ColorType type() const override { return ColorType::NoColor; }
    const char* description() const override { return "TODO Paths can freely overlap"; }
    bool Accepts(const CellRecord&, engine::Rgba) const override { return true; }
    bool Holds(const CellRecord&, engine::Rgba) const override { return false; }
    void Add(CellRecord&, engine::Rgba) const override {}
    void Remove(CellRecord&, engine::Rgba) const override {}
    // Nothing is recorded, so a cell can be given back while it can be walked on.
    bool MayRemove(bool walkable, const CellRecord&, engine::Rgba) const override {
        return walkable;
    }
};

// The rule of a color rule kind; a kind without a rule of its own gets the exclusive one.
const OccupancyRule& OccupancyRuleFor(ColorType type);
