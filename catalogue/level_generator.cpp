/*
 * Builds a random puzzle level: a walled rectangle centred on the grid, two coloured start and
 * finish pairs set into its walls, and roads that join them. The steps run in a fixed order
 * because each works on what the one before left in levelData: openings are cut from the ring of
 * props, road building asks which cells are still props, and the filler tiles avoid the finished
 * roads. All draws go through m_random, so the same settings and sequence of draws give the same
 * level. Awake generates once and hands the result to the save manager as document text.
 */
#include "catalogue/level_generator.h"

#include <algorithm>
#include <utility>

#include "board/level_document.h"
#include "board/save_manager.h"

namespace {

constexpr int kPathColorCount = 6;
constexpr std::int32_t kMinWidth = 7, kMaxWidth = 13;  // both included
constexpr std::int32_t kMinHeight = 5, kMaxHeight = 9;

bool Contains(const std::vector<std::int32_t>& cells, std::int32_t id) {
    return std::find(cells.begin(), cells.end(), id) != cells.end();
}

}  // namespace

engine::Random& LevelGenerator::randomizer() {
    static engine::Random source;
    return source;
}

void LevelGenerator::Awake() {
    GenerateLevel();
    if (saveMan) saveMan->DeserializeLevel(WriteLevelDocument(levelData));
}

void LevelGenerator::GenerateLevel() {
    GenerateLevel(randomizer());
}

void LevelGenerator::GenerateLevel(engine::Random& random) {
    // The given source replaces m_random for this run; the earlier pointer is put back at the end.
    engine::Random* const shared = std::exchange(m_random, &random);
    Init();
    GenerateProps();
    GenerateStartFinish();
    GenerateRoads();
    if (addNonWalkable) GenerateNonWalkable();
    m_random = shared;
}

void LevelGenerator::Init() {
    levelData = PuzzleLevel{};
    levelData.n = std::string(generatedPrefix) + " level";
    // These statics belong to the save manager, so generating a level also changes the current
    // name and level type, even if nothing is loaded afterwards.
    SaveManager::asyncLoadName = *levelData.n;
    SaveManager::levelType = LevelType::Random;
    levelData.d = gridSize;
    // Pair B's road runs into pair A's: both cars must drive over the shared part, which paths
    // that may not overlap could never do.
    levelData.c = ColorType::NoColor;
    colors.clear();
    for (int c = 0; c < kPathColorCount; ++c) colors.push_back(c);
    // Next leaves out its upper bound, hence the + 1: Next(7, 14) gives 7 to 13.
    width = m_random->Next(kMinWidth, kMaxWidth + 1);
    height = m_random->Next(kMinHeight, kMaxHeight + 1);
    // Centred; the odd column or row goes to the high side.
    minId = GridPosFromOffset(0, (gridSize.x - width) / 2, (gridSize.y - height) / 2);
}

void LevelGenerator::GenerateProps() {
    std::vector<std::int32_t>& h = levelData.h;
    h.clear();
    for (std::int32_t ox = 0; ox < width; ++ox) {
        h.push_back(GridPosFromOffset(minId, ox, 0));
        h.push_back(GridPosFromOffset(minId, ox, height - 1));
    }
    // The rows above already hold the corners, so the sides skip them and no cell is listed twice.
    // A 7 by 5 level gets 14 + 6 = 20 props.
    for (std::int32_t oy = 1; oy < height - 1; ++oy) {
        h.push_back(GridPosFromOffset(minId, 0, oy));
        h.push_back(GridPosFromOffset(minId, width - 1, oy));
    }
}

std::int32_t LevelGenerator::DrawColor() {
    const auto pick = colors.begin() + m_random->Next(static_cast<int>(colors.size()));
    const std::int32_t color = *pick;
    // Removing the drawn colour keeps the two pairs of a level from sharing one.
    colors.erase(pick);
    return color;
}

void LevelGenerator::GenerateStartFinish() {
    levelData.s.clear();
    auto addPair = [this](std::int32_t color, std::int32_t start, std::int32_t finish) {
        std::erase(levelData.h, start);
        std::erase(levelData.h, finish);
        StartBlockData pair;
        pair.c = color;
        pair.s = {start};
        pair.f = {finish};
        levelData.s.push_back(std::move(pair));
    };
    // Every draw in its own statement: the order of the draws is part of the level a seed makes.
    const std::int32_t colorA = DrawColor();
    // Columns 1 to width - 2 keep the opening off the corners, which touch no interior cell along
    // a row or column.
    const std::int32_t startColumn = m_random->Next(1, width - 1);
    const std::int32_t finishColumn = m_random->Next(1, width - 1);
    addPair(colorA, GridPosFromOffset(minId, startColumn, 0),
            GridPosFromOffset(minId, finishColumn, height - 1));
    const std::int32_t colorB = DrawColor();
    const std::int32_t startRow = m_random->Next(1, height - 1);
    const std::int32_t finishRow = m_random->Next(1, height - 1);
    addPair(colorB, GridPosFromOffset(minId, 0, startRow),
            GridPosFromOffset(minId, width - 1, finishRow));
}

void LevelGenerator::GenerateRoads() {
    const std::vector<StartBlockData>& pairs = levelData.s;
    // Pair A's road passes through every interior row on its way from the first row to the last,
    // so a straight run along a row from pair B's openings meets it.
    std::vector<std::int32_t> roads = ConnectPathZigZag(pairs[0].s[0], pairs[0].f[0]);
    for (std::size_t k = 1; k < pairs.size(); ++k)
        ConnectPathDir(pairs[k].s[0], pairs[k].f[0], roads);
    levelData.r = std::move(roads);
}

LevelGenerator::Steps LevelGenerator::StepsToward(std::int32_t startId,
                                                  std::int32_t finishId) const {
    // A finish in the same column or row counts as the positive direction. step.z is a whole row
    // in ids: on a grid 15 wide it is 15 or -15.
    const std::int32_t dx = Column(finishId) >= Column(startId) ? 1 : -1;
    const std::int32_t dz = Row(finishId) >= Row(startId) ? 1 : -1;
    return {dx, dz * levelData.d.x};
}

bool LevelGenerator::IsProp(std::int32_t id) const {
    return Contains(levelData.h, id);
}

bool LevelGenerator::IsUsable(std::int32_t id) const {
    if (id < 0) return false;
    std::int32_t cell = 0;
    return GridGeometry::WorldToGridPosition(GridGeometry::GridToWorldPosition(id, levelData.d),
                                             cell, levelData.d);
}

std::vector<std::int32_t> LevelGenerator::ConnectPathZigZag(std::int32_t startId,
                                                            std::int32_t finishId) {
    const Steps step = StepsToward(startId, finishId);
    std::vector<std::int32_t> result{startId};
    // From an opening in the first or last row the row step leads inside. From a side wall it
    // would hit the next wall prop, so the column step is taken instead.
    std::int32_t first = startId + step.z;
    if (IsProp(first)) first = startId + step.x;
    std::int32_t last = finishId - step.z;
    if (IsProp(last)) last = finishId - step.x;
    // The cell before the finish is stored ahead of the walk, because the loop stops on reaching
    // it without adding it.
    result.push_back(last);
    for (std::int32_t cur = first; cur != last;) {
        if (!IsUsable(cur)) break;
        result.push_back(cur);
        // Each step moves closer to last: on its row only columns remain, in its column only rows,
        // and elsewhere a draw chooses. The walk therefore cannot overshoot.
        if (Row(cur) == Row(last))
            cur += step.x;
        else if (Column(cur) != Column(last))
            cur += m_random->Next(2) == 1 ? step.x : step.z;
        else
            cur += step.z;
    }
    result.push_back(finishId);
    return result;
}

void LevelGenerator::ConnectPathDir(std::int32_t startId, std::int32_t finishId,
                                    std::vector<std::int32_t>& roads) const {
    const Steps step = StepsToward(startId, finishId);
    ConnectPathOffset(startId, IsProp(startId + step.z) ? step.x : step.z, roads);
    ConnectPathOffset(finishId, -(IsProp(finishId - step.z) ? step.x : step.z), roads);
}

void LevelGenerator::ConnectPathOffset(std::int32_t startId, std::int32_t offset,
                                       std::vector<std::int32_t>& roads) const {
    // Kept apart from roads until the run ends; otherwise the second cell would find the first as
    // its neighbour and stop at once.
    std::vector<std::int32_t> segment;
    const GridDimensions d = levelData.d;
    for (std::int32_t cell = startId;; cell += offset) {
        segment.push_back(cell);
        const auto neighbours = GridGeometry::GetNeighbourIds(cell, d);
        if (std::any_of(neighbours.begin(), neighbours.end(),
                        [&](std::int32_t n) { return Contains(roads, n); }))
            break;
        // A row step that wraps to the next row is no neighbour either.
        const std::int32_t next = cell + offset;
        const bool sameLine = offset == 1 || offset == -1 ? Row(next) == Row(cell) : true;
        if (!sameLine || !IsUsable(next)) break;
    }
    roads.insert(roads.end(), segment.begin(), segment.end());
}

void LevelGenerator::GenerateNonWalkable() {
    levelData.rn.clear();
    std::vector<std::int32_t> candidates;
    for (std::int32_t ox = 1; ox < width - 1; ++ox)
        for (std::int32_t oy = 1; oy < height - 1; ++oy) {
            const std::int32_t id = GridPosFromOffset(minId, ox, oy);
            if (!Contains(levelData.r, id)) candidates.push_back(id);
        }
    // Shuffles from the back, swapping each slot with a random one at or before it, so that the
    // first cells afterwards are a random choice.
    for (int n = static_cast<int>(candidates.size()); n >= 2; --n)
        std::swap(candidates[m_random->Next(n)], candidates[n - 1]);
    // Half the free cells, rounded up: 5 candidates give 5 - 2 = 3. Each one goes into both r and
    // rn, and the rest stay without a tile.
    const std::size_t taken = candidates.size() - candidates.size() / 2;
    for (std::size_t k = 0; k < taken; ++k) {
        levelData.r.push_back(candidates[k]);
        levelData.rn.push_back(candidates[k]);
    }
}

void LevelGenerator::RemapReferences(const engine::CloneMap& map) {
    map.Remap(saveMan);
}
