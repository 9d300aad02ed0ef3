#pragma once
// Keeps the puzzle HUD to a slim frame around the board and tells the camera what it leaves
// free. On a wide screen the counters stand in a narrow card in the top-left corner and the
// rules in a narrow column on the right, together at most a fifth of the width; on a narrower
// screen the HUD folds: the counters line up in a slim strip along the bottom and the rules
// open over the board only when asked for. The top bar stays in both.

#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

class CameraInitPlace;

class HudFrame : public engine::Component {
public:
    // Width over height from which the HUD keeps to the sides.
    static constexpr float kWideAspect = 1.5f;
    // Canvas units.
    static constexpr float kTopBarHeight = 40;
    static constexpr float kColumnWidth = 124;  // a side column, its margins included
    static constexpr float kStripHeight = 34;
    static constexpr float kMargin = 6;
    static constexpr float kRowHeight = 26;
    static constexpr float kStripSlot = 150;
    static constexpr float kFoldedRulesWidth = 320;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> counters;  // the card or strip holding the rows
    std::vector<engine::Ref<engine::GameObject>>
        rows;                                // caption and value each; hidden ones skipped
    engine::Ref<engine::GameObject> rules;   // the rule panel
    engine::Ref<CameraInitPlace> placement;  // told where the board goes

    bool folded() const { return m_folded; }
    // The part of the screen the HUD leaves to the board, in viewport units.
    engine::Rect boardArea() const { return m_boardArea; }

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<HudFrame>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Arrange();
    void ArrangeRows();

    bool m_arranged = false;
    bool m_folded = false;
    int m_shownRows = -1;
    engine::Rect m_boardArea{0, 0, 1, 1};
};
