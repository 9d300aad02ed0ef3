#pragma once
// The three ways paths may share cells, chosen per level.

#include <string>

#include "paths/puzzle_evaluator.h"

// At most one path per cell: a path crosses neither another path nor itself.
class SimplePuzzleEvaluator : public PuzzleEvaluator {
public:
    std::string description() const override { return "Paths cannot overlap"; }
    ColorType type() const override { return ColorType::Exclusive; }
    bool IsWalkableWithColor(engine::Vec3 worldPos, engine::Rgba color) const override;
    bool HasColor(engine::Vec3 worldPos, engine::Rgba color) const override;
    bool AddColor(engine::Vec3 worldPos, engine::Rgba color) override;
    bool RemoveColor(engine::Vec3 worldPos, engine::Rgba color) override;
};

// Colors add per channel; a cell takes paths while red, green and blue stay within white.
class AdditivePuzzleEvaluator : public PuzzleEvaluator {
public:
    std::string description() const override {
        return "Paths can additively overlap up to white color";
    }
    ColorType type() const override { return ColorType::Additive; }
    bool IsWalkableWithColor(engine::Vec3 worldPos, engine::Rgba color) const override;
    bool HasColor(engine::Vec3 worldPos, engine::Rgba color) const override;
    bool AddColor(engine::Vec3 worldPos, engine::Rgba color) override;
    bool RemoveColor(engine::Vec3 worldPos, engine::Rgba color) override;

    // Red, green and blue each in [0, 1]; alpha does not count.
    static bool IsValidColor(engine::Rgba color);
};

// No bookkeeping: paths overlap freely, only walkability counts.
class NoColorPuzzlerEvaluator : public PuzzleEvaluator {
public:
    std::string description() const override { return "TODO Paths can freely overlap"; }
    ColorType type() const override { return ColorType::NoColor; }
    bool IsWalkableWithColor(engine::Vec3 worldPos, engine::Rgba color) const override;
    bool HasColor(engine::Vec3 worldPos, engine::Rgba color) const override;
    bool AddColor(engine::Vec3 worldPos, engine::Rgba color) override;
    bool RemoveColor(engine::Vec3 worldPos, engine::Rgba color) override;
};
