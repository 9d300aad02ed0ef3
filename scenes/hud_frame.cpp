/*
 * Lays out the counters, the rules and the board's share of the screen in one of two arrangements,
 * picked by the screen's aspect. Arrange runs at Awake and again each frame, but moves the panels
 * just when the arrangement flips and the rows just when the number shown changes. The board area
 * is worked out anew each time, because screen size and canvas scale can change without a flip,
 * and is handed to the camera placement.
 */
#include "scenes/hud_frame.h"

#include "engine/camera.h"
#include "engine/clone_map.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "view/camera_init_place.h"

namespace {

using engine::Vec2;

void Place(engine::GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
           Vec2 size) {
    auto& rect = engine::RectTransform::Of(object);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

// A row's caption and value: apart at the card's edges, or side by side around the middle of
// a strip's slot.
void LayOutRow(engine::GameObject& row, bool folded) {
    const std::vector<engine::Text*> texts = row.GetComponentsInChildren<engine::Text>(true);
    if (texts.size() < 2) return;
    engine::Text& caption = *texts[0];
    engine::Text& value = *texts[1];
    // Folded, each text gets half the slot less 3 units, so caption and value stand 6 apart around
    // the middle; otherwise both span the whole row and their alignment keeps them apart.
    const float gap = folded ? HudFrame::kMargin / 2 : 0;
    Place(caption.gameObject(), {0, 0}, {folded ? 0.5f : 1, 1}, {0, 0.5f}, {0, 0}, {-gap, 0});
    Place(value.gameObject(), {folded ? 0.5f : 0, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {-gap, 0});
    caption.alignment = folded ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft;
    value.alignment = folded ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
}

}  // namespace

void HudFrame::Awake() {
    Arrange();
}

void HudFrame::Update() {
    Arrange();
}

void HudFrame::Arrange() {
    const engine::Rect screen = engine::FullScreenRect(engine());
    if (screen.width <= 0 || screen.height <= 0) return;
    // 1280 x 720 gives 1.78 and stays wide; 1024 x 768 gives 1.33 and folds.
    const bool folded = screen.width / screen.height < kWideAspect;
    // Done on a flip only, so that rules opened on a folded screen are not hidden again in the
    // next frame. Resetting m_shownRows makes ArrangeRows place the rows anew even if their number
    // is the same.
    if (!m_arranged || folded != m_folded) {
        m_arranged = true;
        m_folded = folded;
        m_shownRows = -1;
        if (counters) {
            if (folded)
                Place(*counters, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kStripHeight});
            else
                Place(*counters, {0, 1}, {0, 1}, {0, 1}, {kMargin, -kTopBarHeight - kMargin},
                      {kColumnWidth - 2 * kMargin, 0});
        }
        if (rules) {
            if (folded)
                Place(*rules, {1, 1}, {1, 1}, {1, 1}, {-kMargin, -kTopBarHeight - kMargin},
                      {kFoldedRulesWidth, 0.6f * 720});
            else
                Place(*rules, {1, 0}, {1, 1}, {1, 1}, {-kMargin, -kTopBarHeight - kMargin},
                      {kColumnWidth - 2 * kMargin, -kTopBarHeight - 2 * kMargin});
            // Folded, the rules would cover the board: they wait for the button.
            rules->SetActive(!folded);
        }
    }
    ArrangeRows();

    const float scale = canvas ? canvas->scaleFactor() : 1;
    const float top = kTopBarHeight * scale / screen.height;
    const float side = folded ? 0 : kColumnWidth * scale / screen.width;
    const float bottom = folded ? kStripHeight * scale / screen.height : 0;
    // At 1280 x 720 and scale 1 the wide layout gives about {0.097, 0, 0.806, 0.944}: 124 units
    // off each side and 40 off the top.
    m_boardArea = {side, bottom, 1 - 2 * side, 1 - top - bottom};
    if (placement) placement->viewArea = m_boardArea;
}

void HudFrame::ArrangeRows() {
    std::vector<engine::GameObject*> shown;
    for (const auto& row : rows)
        if (row && row->activeSelf()) shown.push_back(row.Get());
    if (static_cast<int>(shown.size()) == m_shownRows) return;
    m_shownRows = static_cast<int>(shown.size());
    const float count = static_cast<float>(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float at = static_cast<float>(i);
        LayOutRow(*shown[i], m_folded);
        // Folded, the slots are centred on the strip: three rows stand at -150, 0 and 150, two at
        // -75 and 75. Otherwise the rows hang from the card's top, at -3, -29, -55.
        if (m_folded)
            Place(*shown[i], {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                  {(at - (count - 1) / 2) * kStripSlot, 0}, {kStripSlot - kMargin, kRowHeight});
        else
            Place(*shown[i], {0, 1}, {1, 1}, {0.5f, 1}, {0, -kMargin / 2 - at * kRowHeight},
                  {-2 * kMargin, kRowHeight});
    }
    // The card grows with its rows: three need 3 * 26 + 6 = 84 units.
    if (counters && !m_folded)
        engine::RectTransform::Of(*counters).sizeDelta.y = count * kRowHeight + kMargin;
}

void HudFrame::RemapReferences(const engine::CloneMap& map) {
    map.Remap(canvas);
    map.Remap(counters);
    for (auto& row : rows) map.Remap(row);
    map.Remap(rules);
    map.Remap(placement);
}
