#pragma once
// The three ways paths may share cells, chosen per level. Each names its kind; what a cell
// accepts and holds is the puzzle model's rule of that kind (board/model/occupancy_rule.h).

#include <string>

#include "board/model/occupancy_rule.h"
#include "paths/puzzle_evaluator.h"

// At most one path per cell: a path crosses neither another path nor itself.
class SimplePuzzleEvaluator : public PuzzleEvaluator {
public:
    ColorType type() const override { return ColorType::Exclusive; }
};

// Colors add per channel; a cell takes paths while red, green and blue stay within white.
class AdditivePuzzleEvaluator : public PuzzleEvaluator {
public:
    ColorType type() const override { return ColorType::Additive; }

    // Red, green and blue each in [0, 1]; alpha does not count.
    static bool IsValidColor(engine::Rgba color) { return AdditiveOccupancy::IsValidColor(color); }
};

// No bookkeeping: paths overlap freely, only walkability counts.
class NoColorPuzzlerEvaluator : public PuzzleEvaluator {
public:
    ColorType type() const override { return ColorType::NoColor; }
};
