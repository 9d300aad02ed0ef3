#pragma once
// Helper lines the level editor draws over cells to sketch paths. A cell drawn next to the last
// point of a line extends that line; clearing a cell cuts its line there. Levels do not keep
// them.

#include <cstdint>
#include <map>
#include <vector>

#include "board/save_level.h"
#include "board/tile_editor.h"
#include "engine/render/line_renderer.h"

class LineHelperEditor : public TileEditor, public ISaveLevel {
public:
    // An object with a LineRenderer on it.
    engine::Template lineTemplate;

    CellType cellType() const override { return CellType::LineHelper; }
    EditType editType() const override { return EditType::ClickAndDrag; }

    // The points of the line through a cell; empty when none passes there.
    std::vector<engine::Vec3> LinePoints(std::int32_t id) const;
    std::size_t lineCount() const { return lineRenderers.size(); }

    bool SaveLevel(PuzzleLevel&) override { return true; }
    bool LoadLevel(const PuzzleLevel&) override {
        Reset();
        return true;
    }

protected:
    void Reset() override;
    engine::GameObject* PlaceTile(std::int32_t id) override;
    void ClearTile(std::int32_t id) override;

    struct HelperLine {
        engine::Ref<engine::LineRenderer> renderer;
        std::vector<engine::Vec3> points;  // cell centres in drawing order
    };

    std::map<std::int32_t, engine::Ref<engine::LineRenderer>> lineGrid;
    // Keyed by the line's renderer, which the entry also holds weakly.
    std::map<const engine::LineRenderer*, HelperLine> lineRenderers;

private:
    engine::LineRenderer* LineEndingAt(std::int32_t id) const;
    engine::LineRenderer& NewLine();
    static void Redraw(HelperLine& line);
};
