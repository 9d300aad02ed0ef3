/*
 * Lays out the children of content anew each frame as centred rows of level cards broken by
 * full-width headings, numbers the cards, and sets the content's height to match.
 */
#include "scenes/level_grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/load_on_click.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void LevelGrid::LateUpdate() {
    if (!content) return;
    auto& area = engine::RectTransform::Of(*content);
    const float scale = engine::CanvasScaleOf(*content);
    // The width is turned from screen pixels into canvas units, in which the card sizes are given.
    const float width = area.ScreenRect().width / (scale > 0 ? scale : 1);
    // n cards need only n - 1 gaps, hence the extra gap added to the width; at least one column
    // remains however narrow the area.
    const int columns =
        std::max(1, static_cast<int>(std::floor((width + kGap) / (kCardWidth + kGap))));
    // The row's cards are centred, so the margins on both sides match.
    const float rowWidth = columns * kCardWidth + (columns - 1) * kGap;
    const float left = std::max(0.0f, (width - rowWidth) / 2);
    float top = kGap / 2;  // room for a pulsing card in the first row
    int column = 0;
    int number = 0;
    for (engine::GameObject* child : content->children()) {
        if (child->IsDestroyed()) continue;
        auto& rect = engine::RectTransform::Of(*child);
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.pivot = {0, 1};
        // Whatever is not a level card counts as a heading: it first closes a row begun above it.
        if (!child->GetComponent<LevelLoadOnClick>()) {
            if (column > 0) top += kCardHeight + kGap;
            column = 0;
            rect.anchorMax = {1, 1};
            rect.anchoredPosition = {left, -top};
            rect.sizeDelta = {-2 * left, kHeadingHeight};
            top += kHeadingHeight;
            continue;
        }
        // Centred on its place, so the pulse of an unfinished level grows it evenly.
        rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = {left + column * (kCardWidth + kGap) + kCardWidth / 2,
                                 -top - kCardHeight / 2};
        rect.sizeDelta = {kCardWidth, kCardHeight};
        if (engine::GameObject* label = child->FindChild(kNumberName))
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = std::to_string(++number);
        if (++column == columns) {
            column = 0;
            top += kCardHeight + kGap;
        }
    }
    // A full last row was already added in the loop, so only a part-filled one still needs its
    // height.
    if (column > 0) top += kCardHeight;
    area.sizeDelta.y = top + kGap;
}
