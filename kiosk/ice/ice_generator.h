#pragma once
// The ice field built at the start of the round: slabs of several sizes cover the area between
// the start and the finish on a square grid, one slab per frame, each as large as the free
// room around its cell allows; then a path is walked over the grid and a few other slabs go.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/bounds.h"
#include "engine/template.h"
#include "kiosk/ice/generator_base.h"
#include "kiosk/settings_xml.h"

namespace Orvanta::Ludexa {

enum class GenerationType : std::int32_t { FullGrid = 0, OneFullLine = 1 };

template <>
struct EnumNames<GenerationType> {
    static constexpr std::array<std::pair<GenerationType, std::string_view>, 2> kNames{{
        {GenerationType::FullGrid, "FullGrid"},
        {GenerationType::OneFullLine, "OneFullLine"},
    }};
};

// The next offset of a square spiral around a cell: (0,0), (1,0), (1,-1), (0,-1), (-1,-1), ...
std::pair<int, int> SpiralStep(int x, int y);
// The ring number of the nearest cell around (column, row) that is taken or outside the grid.
int FreeRadius(int column, int row, int dimX, int dimY, const std::function<bool(int)>& isEmpty);
// The templates (by index into `sizes`) that fit `sizeMult` cells: the largest that fit, and
// those below them by less than half a cell.
std::vector<int> FittingTemplates(const std::vector<int>& sizes, int sizeMult, int minCell);
// The corner walk over a dimX x dimY grid (cell = column * dimY + row), from cell 0 (not on the
// path) to the opposite corner.
std::vector<int> CornerWalk(int dimX, int dimY, engine::Random& random);
// One cell per row, within one column of `baseColumn`, never swinging from one side to the
// other between two rows; cells that are empty fall back to the base column.
std::vector<int> LineWalk(int baseColumn, int dimX, int dimY,
                          const std::function<bool(int)>& isEmpty, engine::Random& random);

class IceGenerator : public GeneratorBase<IceGameHandler, engine::Template> {
public:
    engine::Ref<engine::Collider> start, finish;
    bool debug = false;  // one slab every half second, to watch the covering
    GenerationType generateType = GenerationType::FullGrid;
    std::int32_t removeCount = 0;

    void GenerateLevel() override;
    const std::vector<engine::Ref<IceSlab>>& Slabs() const { return slabs; }
    int DimX() const { return dimX; }
    int DimY() const { return dimY; }
    int MinCell() const { return minCell; }
    const engine::Bounds& LevelBox() const { return levelBox; }
    engine::Vec3 CellCentre(int cell) const;

protected:
    void Start() override { GenerateLevel(); }

private:
    engine::Routine Place();
    bool Used(int cell) const;
    bool IsEmpty(int cell) const;
    bool Complete() const;
    // The slab under the cell's centre, if any.
    IceSlab* SlabAt(int cell) const;
    void DrawPath();

    std::int32_t angleShake = 5;
    std::vector<engine::Ref<IceSlab>> slabs;
    engine::Bounds levelBox;
    std::vector<int> templateSizes;  // by template
    std::vector<int> emptyCells;
    int dimX = 0, dimY = 0;
    int minCell = 100;
};

}  // namespace Orvanta::Ludexa
