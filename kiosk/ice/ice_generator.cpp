/*
 * Covers the field with slabs over many frames and then lays a path across them. GenerateLevel
 * measures the templates, derives the grid from the smallest and starts Place, which works on one
 * random empty cell per pass. emptyCells is the shared record: physics overlap tests decide when a
 * cell leaves it, and the size choice, the completion test and the line path read it. When
 * Complete holds, DrawPath gives the handler its path, and only then is GenerationDone called.
 * Cells are numbered column * dimY + row throughout.
 */
#include "kiosk/ice/ice_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/transform.h"

namespace Orvanta::Ludexa {

std::pair<int, int> SpiralStep(int x, int y) {
    if ((x == y && x < 0) || std::abs(y) < std::abs(x)) return {x, x < 0 ? y + 1 : y - 1};
    return {y >= 0 ? x + 1 : x - 1, y};
}

// Follows the spiral outwards, so the first blocked cell lies in the nearest blocked ring; the
// grid edge blocks too, which ends the loop. In an empty 5 x 5 grid, cell (1,2) gives 2, because
// column -1 is two away. A start cell that is itself taken gives 0.
int FreeRadius(int column, int row, int dimX, int dimY, const std::function<bool(int)>& isEmpty) {
    for (int x = 0, y = 0;;) {
        const int c = column + x, r = row + y;
        if (c < 0 || c >= dimX || r < 0 || r >= dimY || !isEmpty(c * dimY + r))
            return std::max(std::abs(x), std::abs(y));
        std::tie(x, y) = SpiralStep(x, y);
    }
}

// Goes from the largest size down and measures each gap from the size accepted last, so the list
// can step down gradually. With minCell 2 and sizeMult 2 the limit is 4: sizes 6, 4, 2 give only
// 4, since 4 - 1 > 2, while 4, 3, 2 give all three.
std::vector<int> FittingTemplates(const std::vector<int>& sizes, int sizeMult, int minCell) {
    std::vector<int> order(sizes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::ranges::stable_sort(order, [&](int a, int b) { return sizes[a] > sizes[b]; });
    const int limit = sizeMult * minCell;
    std::vector<int> accepted;
    float last = 0;
    for (int index : order) {
        if (last - static_cast<float>(minCell) * 0.5f > static_cast<float>(sizes[index])) break;
        if (sizes[index] <= limit) {
            accepted.push_back(index);
            last = static_cast<float>(sizes[index]);
        }
    }
    return accepted;
}

std::vector<int> CornerWalk(int dimX, int dimY, engine::Random& random) {
    std::vector<int> moves = {1, dimY, dimY + 1};
    std::vector<int> path;
    for (int position = 0; position < dimX * dimY - 1;) {
        // On the last row or column the one remaining direction replaces the choice for good,
        // because the walk cannot leave that edge again. In a 3 x 3 grid a walk can go 4, 5, 8:
        // cell 5 is on the last row, so only +3 is left.
        if (position % dimY == dimY - 1)
            moves = {dimY};
        else if (position / dimY == dimX - 1)
            moves = {1};
        position += moves[static_cast<std::size_t>(random.Next(static_cast<int>(moves.size())))];
        path.push_back(position);
    }
    return path;
}

// baseColumn has to be free of empty cells, since an empty neighbour is replaced by the base cell
// without a second test. previous holds the shift just used; after +1, a draw of -1 is redrawn as
// 0 or 1, so consecutive cells are at most one column apart.
std::vector<int> LineWalk(int baseColumn, int dimX, int dimY,
                          const std::function<bool(int)>& isEmpty, engine::Random& random) {
    std::vector<int> path;
    int previous = 0;
    for (int row = 0; row < dimY; ++row) {
        int shift = random.Next(0, 3) - 1;
        if (baseColumn + shift < 0 || baseColumn + shift >= dimX)
            shift = 0;
        else if (previous > 0 && shift < 0)
            shift = random.Next(0, 2);
        else if (previous < 0 && shift > 0)
            shift = random.Next(0, 2) - 1;
        int cell = (baseColumn + shift) * dimY + row;
        if (isEmpty(cell)) {
            shift = 0;
            cell = baseColumn * dimY + row;
        }
        path.push_back(cell);
        previous = shift;
    }
    return path;
}

namespace {

// The centre is moved to world space, while the half extents are scaled but not rotated; any shape
// but a box counts as a cube around its radius.
engine::Bounds ColliderBounds(const engine::Collider& collider) {
    const engine::ColliderShape shape = collider.ScaledShape(collider.transform().lossyScale());
    const engine::Vec3 half = shape.kind == engine::ColliderShape::Kind::Box
                                  ? shape.halfExtents
                                  : engine::Vec3{shape.radius, shape.radius, shape.radius};
    return {collider.transform().TransformPoint(collider.center), half * 2.0f};
}

std::string Text(engine::Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

}  // namespace

void IceGenerator::GenerateLevel() {
    levelBox = engine::Bounds({}, {});
    for (const auto& area : {start, finish})
        if (area) levelBox.Encapsulate(ColliderBounds(*area));
    engine::Log::Info("bounds:" + Text(levelBox.size));

    templateSizes.clear();
    minCell = 100;
    // Templates are measured on a shelf out of play, where they neither collide nor run.
    engine::GameObject& shelf = scene().CreateObject("Template shelf");
    shelf.SetActive(false);
    for (const engine::Template& slabTemplate : templates) {
        engine::GameObject& probe = slabTemplate.Instantiate(shelf);
        float widest = 0;
        for (auto* drawn : probe.GetComponentsInChildren<engine::MeshRenderer>(true))
            if (drawn->mesh) {
                const engine::Vec3 size = drawn->mesh->bounds().size;
                const engine::Vec3 scale = drawn->transform().lossyScale();
                widest = std::max({widest, size.x * scale.x, size.z * scale.z});
            }
        // Rounded up, so 2.3 counts as 3, and at least 1 because minCell, the smallest of these,
        // is a divisor below.
        const int size = std::max(1, static_cast<int>(std::ceil(widest)));
        templateSizes.push_back(size);
        minCell = std::min(templateSizes.size() == 1 ? size : minCell, size);
        engine::Log::Info(slabTemplate.name() + " " + std::to_string(size));
    }
    engine().Destroy(shelf);
    // Rounding down leaves whole cells only; CellCentre then stretches them over the box. A 21 x
    // 10 box with minCell 2 gives 10 x 5 cells, each 2.1 x 2.
    dimX = static_cast<int>(std::floor(levelBox.size.x / static_cast<float>(minCell)));
    dimY = static_cast<int>(std::floor(levelBox.size.z / static_cast<float>(minCell)));
    emptyCells.clear();
    // Cells that already have a collider at their centre never enter the list, so no slab is
    // centred on them.
    for (int cell = 0; cell < dimX * dimY; ++cell)
        if (!Used(cell)) emptyCells.push_back(cell);
    engine::Log::Info("Dimensions: " + std::to_string(dimX) + "," + std::to_string(dimY));
    StartRoutine(Place());
}

// With dimY 5, cell 13 is column 2, row 3; cells of 2.1 x 2 put it 5.25 and 7 from the box's
// minimum corner.
engine::Vec3 IceGenerator::CellCentre(int cell) const {
    const float width = levelBox.size.x / static_cast<float>(dimX);
    const float depth = levelBox.size.z / static_cast<float>(dimY);
    const engine::Vec3 min = levelBox.min();
    return {min.x + width * (static_cast<float>(cell / dimY) + 0.5f), 0,
            min.z + depth * (static_cast<float>(cell % dimY) + 0.5f)};
}

bool IceGenerator::Used(int cell) const {
    return !engine::Physics(engine()).OverlapSphere(CellCentre(cell), 0.5f).empty();
}

bool IceGenerator::IsEmpty(int cell) const {
    return std::ranges::find(emptyCells, cell) != emptyCells.end();
}

bool IceGenerator::Complete() const {
    switch (generateType) {
        case GenerationType::FullGrid:
            return emptyCells.empty();
        case GenerationType::OneFullLine:
            for (int column = 0; column < dimX; ++column) {
                bool full = true;
                for (int row = 0; row < dimY && full; ++row) full = !IsEmpty(column * dimY + row);
                if (full) return true;
            }
            return false;
    }
    return true;
}

IceSlab* IceGenerator::SlabAt(int cell) const {
    // The ray starts 1 above the cell's centre and looks 10 down; hits that belong to no slab are
    // passed over.
    for (const engine::RaycastHit& hit : engine::Physics(engine()).RaycastAll(
             CellCentre(cell) + engine::Vec3{0, 1, 0}, {0, -1, 0}, 10))
        if (auto* slab = hit.gameObject->GetComponentInParent<IceSlab>()) return slab;
    return nullptr;
}

engine::Routine IceGenerator::Place() {
    for (;;) {
        if (emptyCells.empty()) {
            engine::Log::Info("DONE! slabs: " + std::to_string(slabs.size()));
            handler->GenerationDone();
            co_return;
        }
        const int cell = emptyCells[static_cast<std::size_t>(
            randomizer.Next(static_cast<int>(emptyCells.size())))];
        const int column = cell / dimY, row = cell % dimY;
        const int sizeMult =
            FreeRadius(column, row, dimX, dimY, [this](int id) { return IsEmpty(id); });
        const std::vector<int> fitting = FittingTemplates(templateSizes, sizeMult, minCell);
        if (fitting.empty()) {
            engine::Log::Warn("no suitable prefab found, [cell,size]: " + std::to_string(cell) +
                              " " + std::to_string(sizeMult));
        } else {
            const int chosen = fitting[static_cast<std::size_t>(
                randomizer.Next(static_cast<int>(fitting.size())))];
            // The remainder times 90 is a multiple of 90: 137 gives 47 and then 4230 degrees,
            // which equals 270. The slab stays square to the grid but for the small shake.
            const int right = randomizer.Next(0, 360) % 90 * 90;
            const int shake = randomizer.Next(-angleShake, angleShake);
            engine::GameObject& made = templates[static_cast<std::size_t>(chosen)].Instantiate(
                scene(), &gameObject(), CellCentre(cell),
                engine::Quat::AngleAxis(static_cast<float>(right + shake), engine::Vec3::Up()));
            if (auto* slab = made.GetComponent<IceSlab>()) {
                std::vector<PathListenerBase*> listeners;
                if (auto* first = made.GetComponent<PathListenerBase>()) listeners.push_back(first);
                WireSlab(*handler, *slab, listeners);
                slabs.emplace_back(slab);
            }
            const int size = templateSizes[static_cast<std::size_t>(chosen)];
            // Rounds size / minCell up, less the centre cell: size 5 with minCell 2 gives 2, so a
            // 5 x 5 block is checked.
            const int steps = (size + minCell - 1) / minCell - 1;
            for (int dc = -steps; dc <= steps; ++dc)
                for (int dr = -steps; dr <= steps; ++dr) {
                    // Near an edge this number can fall in a neighbouring column or outside the
                    // grid. IsEmpty rejects numbers outside, and Used tests the real position of
                    // the cell named, so only covered cells are dropped.
                    const int id = (row + dr) + (column + dc) * dimY;
                    if (IsEmpty(id) && Used(id)) std::erase(emptyCells, id);
                }
        }
        if (Complete()) {
            // The path has to be set before GenerationDone, which calls StartGame; with no path,
            // that would ask for generation again.
            DrawPath();
            engine::Log::Info("DONE! slabs: " + std::to_string(slabs.size()));
            handler->GenerationDone();
            co_return;
        }
        if (debug)
            co_await engine::WaitForSeconds(0.5f);
        else
            co_await engine::NextFrame();
    }
}

void IceGenerator::DrawPath() {
    std::vector<int> cells;
    if (generateType == GenerationType::FullGrid) {
        cells = CornerWalk(dimX, dimY, randomizer);
    } else if (generateType == GenerationType::OneFullLine) {
        std::vector<int> full;
        for (int column = 0; column < dimX; ++column) {
            bool covered = true;
            for (int row = 0; row < dimY && covered; ++row) covered = !IsEmpty(column * dimY + row);
            if (covered) full.push_back(column);
        }
        if (!full.empty())
            cells = LineWalk(
                full[static_cast<std::size_t>(randomizer.Next(static_cast<int>(full.size())))],
                dimX, dimY, [this](int id) { return IsEmpty(id); }, randomizer);
    }
    // A slab over several path cells is one step of the walk: it is listed once.
    std::vector<engine::Ref<IceSlab>> path;
    for (int cell : cells)
        if (IceSlab* slab = SlabAt(cell);
            slab && std::ranges::find(path, engine::Ref<IceSlab>(slab)) == path.end())
            path.emplace_back(slab);
    // A large slab lies under several cells: one off the path may be under a path slab, which
    // stays.
    if (generateType == GenerationType::FullGrid)
        for (std::int32_t draw = 0; draw < removeCount; ++draw) {
            // A draw that hits a path cell or finds no slab is used up, so removeCount is an upper
            // limit.
            const int cell = randomizer.Next(dimX * dimY);
            if (std::ranges::find(cells, cell) != cells.end()) continue;
            if (IceSlab* slab = SlabAt(cell);
                slab && std::ranges::find(path, engine::Ref<IceSlab>(slab)) == path.end())
                slab->gameObject().SetActive(false);
        }
    handler->SetGeneratedEntities(std::move(path));
}

}  // namespace Orvanta::Ludexa
