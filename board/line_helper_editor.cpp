/*
 * Builds helper lines cell by cell. lineGrid leads from a cell to a renderer and lineRenderers
 * from that renderer to the line's points, so both maps must change together. Placing a cell first
 * clears it, then extends a line that ends beside it or starts a new one; clearing shortens or
 * removes the line.
 */
#include "board/line_helper_editor.h"

#include <stdexcept>

namespace {

// Lines float above the tiles so they stay visible.
constexpr float kLineHeight = 0.5f;

}  // namespace

std::vector<engine::Vec3> LineHelperEditor::LinePoints(std::int32_t id) const {
    auto cell = lineGrid.find(id);
    if (cell == lineGrid.end()) return {};
    auto line = lineRenderers.find(cell->second.Get());
    return line == lineRenderers.end() ? std::vector<engine::Vec3>{} : line->second.points;
}

void LineHelperEditor::Reset() {
    TileEditor::Reset();
    // The objects are destroyed before the maps are emptied, because these entries are what leads
    // to them.
    for (auto& [key, line] : lineRenderers)
        if (line.renderer) engine().Destroy(line.renderer->gameObject());
    lineRenderers.clear();
    lineGrid.clear();
}

engine::GameObject* LineHelperEditor::PlaceTile(std::int32_t id) {
    ClearTile(id);
    engine::LineRenderer* renderer = LineEndingAt(id);
    if (!renderer) renderer = &NewLine();
    lineGrid[id] = renderer;
    HelperLine& line = lineRenderers.at(renderer);
    line.points.push_back(GridToWorldPosition(id));
    Redraw(line);
    return &renderer->gameObject();
}

// Only a line's last point counts, so a cell beside its middle or start gets a new line. When
// several lines end next to the cell, the first in the order of the loop wins.
engine::LineRenderer* LineHelperEditor::LineEndingAt(std::int32_t id) const {
    const std::int32_t width = gridSize.x;
    for (std::int32_t neighbour : {id + 1, id - 1, id + width, id - width}) {
        auto cell = lineGrid.find(neighbour);
        if (cell == lineGrid.end()) continue;
        auto line = lineRenderers.find(cell->second.Get());
        if (line == lineRenderers.end() || !line->second.renderer) continue;
        const auto& points = line->second.points;
        if (!points.empty() && points.back() == GridToWorldPosition(neighbour))
            return line->second.renderer.Get();
    }
    return nullptr;
}

engine::LineRenderer& LineHelperEditor::NewLine() {
    engine::GameObject& object = lineTemplate.Instantiate(scene(), parent.Get());
    auto* renderer = object.GetComponentInChildren<engine::LineRenderer>();
    if (!renderer) throw std::logic_error("line helper template has no LineRenderer");
    lineRenderers[renderer] = HelperLine{renderer, {}};
    return *renderer;
}

void LineHelperEditor::ClearTile(std::int32_t id) {
    auto cell = lineGrid.find(id);
    if (cell == lineGrid.end()) return;
    auto entry = lineRenderers.find(cell->second.Get());
    if (entry == lineRenderers.end()) {
        lineGrid.erase(cell);
        return;
    }
    HelperLine& line = entry->second;

    // The line is cut at this cell: its tail goes with it.
    const engine::Vec3 cut = GridToWorldPosition(id);
    // Stored points came from GridToWorldPosition too, so exact comparison finds the cell. Cutting
    // 41, 42, 43 at 42 gives keep = 1, and 42 and 43 leave the grid.
    std::size_t keep = 0;
    while (keep < line.points.size() && !(line.points[keep] == cut)) ++keep;
    for (std::size_t i = keep; i < line.points.size(); ++i) {
        std::int32_t dropped = 0;
        WorldToGridPosition(line.points[i], dropped);
        lineGrid.erase(dropped);
    }
    line.points.resize(keep);

    if (!line.points.empty()) {
        Redraw(line);
        return;
    }
    // A cut at the first point leaves nothing to draw, so the object goes along with its record.
    if (line.renderer) engine().Destroy(line.renderer->gameObject());
    lineRenderers.erase(entry);
}

void LineHelperEditor::Redraw(HelperLine& line) {
    if (!line.renderer) return;
    // Only a copy is raised: the stored points must still equal the cell positions that
    // LineEndingAt and ClearTile compare them with.
    std::vector<engine::Vec3> positions = line.points;
    for (engine::Vec3& p : positions) p.y = kLineHeight;
    line.renderer->useWorldSpace = true;
    line.renderer->SetPositions(std::move(positions));
}
