/*
 * Places, clears, saves and loads the paths and universal blocks of a level. A start placed while
 * no path is pending takes a color, becomes currentPair and enters pairGrid; later blocks join it,
 * their cells mapping to the same shared pair, until the main finish resets currentPair. The start
 * block keeps lists of the same blocks, so additions and single removals are made on both sides.
 * pathColors gives up and regains colors as paths come and go, while backupColors keeps the whole
 * palette for color indices. Loading replays a document through the same placing code, so it
 * depends on the toggles and on cell order.
 */
#include "paths/start_finish_editor.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "board/level_document.h"
#include "engine/render/sprite_renderer.h"
#include "paths/alt_start_block.h"
#include "paths/finish_block.h"
#include "paths/required_block.h"
#include "paths/start_block.h"
#include "paths/universal_block.h"

namespace {

template <class T>
void RemoveAt(std::vector<T>& items, std::size_t index) {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

// The index of `id` in `ids`, or -1.
int IndexOf(const std::vector<std::int32_t>& ids, std::int32_t id) {
    auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

int IndexOf(const std::vector<engine::Rgba>& colors, engine::Rgba color) {
    auto found = std::find(colors.begin(), colors.end(), color);
    return found == colors.end() ? -1 : static_cast<int>(found - colors.begin());
}

void DestroyObject(engine::Engine& engine, engine::Component* block) {
    if (block) engine.Destroy(block->gameObject());
}

template <class Block>
void EraseBlock(std::vector<engine::Ref<Block>>& blocks, const Block* block) {
    std::erase_if(blocks, [&](const engine::Ref<Block>& item) { return item == block; });
}

}  // namespace

std::vector<std::int32_t> StartFinishPair::cells() const {
    std::vector<std::int32_t> ids = requiredIds;
    ids.insert(ids.end(), altStartIds.begin(), altStartIds.end());
    ids.insert(ids.end(), altFinishIds.begin(), altFinishIds.end());
    ids.push_back(startId);
    // While the main finish is not placed its id is -1, which is no cell and must not reach
    // callers that look the ids up in the grids.
    if (finishId != -1) ids.push_back(finishId);
    return ids;
}

void StartFinishEditor::OnInit() {
    // pathColors must hold the full palette by now: Reset restores this copy and saved color
    // indices count by it. A color added to pathColors later is dropped by the next Reset, and
    // SaveLevel throws for a path that uses it.
    backupColors = pathColors;
}

void StartFinishEditor::Reset() {
    TileEditor::Reset();
    if (currentPair) DestroyBlocks(*currentPair);
    currentPair.reset();
    // Restores the palette in one go, so the paths destroyed below need not return their colors
    // one by one as in ClearPath.
    pathColors = backupColors;
    onColorsChanged.Raise();
    for (const auto& [id, path] : pairGrid) DestroyBlocks(*path);
    pairGrid.clear();
    for (const auto& [id, block] : uniGrid) DestroyObject(engine(), block.Get());
    uniGrid.clear();
}

StartFinishPair* StartFinishEditor::GetPair(std::int32_t id) const {
    auto found = pairGrid.find(id);
    return found == pairGrid.end() ? nullptr : found->second.get();
}

// Moves the color to the front, where PlaceStart takes it, and keeps the others in order: with
// {red, green, blue}, index 2 gives {blue, red, green}. Index 0 changes nothing, and neither does
// an index out of range, such as the -1 the other overload passes for a color that is not free.
void StartFinishEditor::SetNextPathColor(int colorId) {
    if (colorId <= 0 || colorId >= static_cast<int>(pathColors.size())) return;
    const engine::Rgba color = pathColors[static_cast<std::size_t>(colorId)];
    RemoveAt(pathColors, static_cast<std::size_t>(colorId));
    pathColors.insert(pathColors.begin(), color);
    onColorsChanged.Raise();
}

void StartFinishEditor::SetNextPathColor(engine::Rgba color) {
    SetNextPathColor(IndexOf(pathColors, color));
}

engine::GameObject* StartFinishEditor::PlaceTile(std::int32_t id) {
    ClearTile(id);  // whatever stood on the cell goes first, and with it its mark
    engine::GameObject* placed = nullptr;
    // Decided only after ClearTile, which may have reset currentPair: pressing the start of a
    // half-placed path removes that path, and the cell then gets a new start. The universal toggle
    // wins over a pending path, which stays pending.
    if (forceUniversal)
        placed = PlaceUniversal(id);
    else if (currentPair)
        placed = PlaceInPath(id, *currentPair);
    else
        placed = PlaceStart(id);
    if (placed)
        levelGrid[id] = cellType();
    else
        levelGrid.erase(id);
    return placed;
}

engine::GameObject* StartFinishEditor::PlaceUniversal(std::int32_t id) {
    if (universalTemplate.empty()) return nullptr;
    engine::GameObject& object =
        universalTemplate.Instantiate(scene(), parent.Get(), GridToWorldPosition(id));
    uniGrid[id] = object.GetComponent<UniversalBlock>();
    return &object;
}

// Gives null when the template is empty, the start is gone or the instance lacks the wanted
// component; in the last case the instance is destroyed first. Callers record an id only after a
// non-null result, which keeps the id lists parallel to the block lists.
template <class Block>
Block* StartFinishEditor::CreatePathBlock(const engine::Template& blockTemplate, std::int32_t id,
                                          const StartFinishPair& path) {
    if (blockTemplate.empty() || !path.start) return nullptr;
    engine::GameObject& object =
        blockTemplate.Instantiate(scene(), &path.start->gameObject(), GridToWorldPosition(id));
    Block* block = object.GetComponent<Block>();
    if (!block) {
        engine().Destroy(object);
        return nullptr;
    }
    block->SetColor(path.color);
    return block;
}

// The toggles are tried in a fixed order: alternative start, checkpoint, alternative finish, and
// the main finish when none is set. A toggled kind that cannot be created does not fall through to
// the main finish; nothing is recorded and the path stays pending.
engine::GameObject* StartFinishEditor::PlaceInPath(std::int32_t id, StartFinishPair& path) {
    ColorBlock* placed = nullptr;
    Marker marker = Marker::Finish;
    StartBlock& start = *path.start;
    if (forceAltStart) {
        if (auto* block = CreatePathBlock<AltStartBlock>(altStartTemplate, id, path)) {
            block->ToggleActive(false);
            start.alterStartBlock.emplace_back(block);
            path.altStart.emplace_back(block);
            path.altStartIds.push_back(id);
            placed = block;
            marker = Marker::Start;
        }
    } else if (forceRequired) {
        if (auto* block = CreatePathBlock<RequiredBlock>(requiredTemplate, id, path)) {
            path.required.emplace_back(block);
            path.requiredIds.push_back(id);
            start.AddRequiredBlock(block);
            placed = block;
            marker = Marker::Checkpoint;
        }
    } else if (forceAltFinish) {
        if (auto* block = CreatePathBlock<FinishBlock>(altFinishTemplate, id, path)) {
            block->ToggleAlternative(true);
            start.finishBlock.emplace_back(block);
            path.altFinish.emplace_back(block);
            path.altFinishIds.push_back(id);
            placed = block;
        }
    } else if (auto* block = CreatePathBlock<FinishBlock>(finishTemplate, id, path)) {
        // With alternatives on the path the main finish is itself one of several choices, so it is
        // marked like them. Being placed last, it also ends up last in the start's finishBlock.
        block->ToggleAlternative(!path.altFinish.empty());
        start.finishBlock.emplace_back(block);
        path.finish = block;
        path.finishId = id;
        placed = block;
        currentPair.reset();  // the path is complete; `path` still lives in pairGrid
    }
    if (!placed) return nullptr;
    // The start's entry supplies the shared pair, as currentPair may have been reset just above.
    pairGrid[id] = pairGrid.at(path.startId);
    ApplyMarkerSprite(*placed, path, marker);
    return &placed->gameObject();
}

engine::GameObject* StartFinishEditor::PlaceStart(std::int32_t id) {
    if (pathColors.empty()) {
        onNoColors.Raise(kNoColors);
        return nullptr;
    }
    if (startTemplate.empty()) return nullptr;
    engine::GameObject& object =
        startTemplate.Instantiate(scene(), parent.Get(), GridToWorldPosition(id));
    auto* start = object.GetComponent<StartBlock>();
    if (!start) {
        engine().Destroy(object);
        return nullptr;
    }
    auto path = std::make_shared<StartFinishPair>();
    path->startId = id;
    path->start = start;
    path->color = pathColors.front();
    start->SetColor(path->color);
    // With the same-color toggle on, the color stays at the front and the next start gets it too.
    // Otherwise it leaves the free list: {red, green} becomes {green}.
    if (!useSameColor) {
        pathColors.erase(pathColors.begin());
        onColorsChanged.Raise();
    }
    currentPair = path;
    // Must precede ApplyMarkerSprite, which counts the paths of this color in pairGrid and expects
    // this one among them.
    pairGrid[id] = path;
    ApplyMarkerSprite(*start, *path, Marker::Start);
    return &object;
}

int StartFinishEditor::SameColorPaths(engine::Rgba color) const {
    // A path has one pairGrid entry per cell, so a set of pairs is needed to count it once.
    std::set<const StartFinishPair*> paths;
    for (const auto& [id, path] : pairGrid)
        if (path->color == color) paths.insert(path.get());
    return static_cast<int>(paths.size());
}

// Picks the look by how many paths share the color, wrapping around the variants. With 3 variants
// the first path gets (1 - 1 + 3) % 3 = 0, the third gets 2 and the fourth 0 again. Adding count
// keeps the index from going negative if no path has the color. Checkpoints use the finish sprite
// but have a scale of their own.
void StartFinishEditor::ApplyMarkerSprite(ColorBlock& block, const StartFinishPair& path,
                                          Marker marker) const {
    engine::SpriteRenderer* sprite = block.GetComponentInChildren<engine::SpriteRenderer>(true);
    if (pathSprites.empty() || !sprite) return;
    const int count = static_cast<int>(pathSprites.size());
    const PathSprites& variant =
        pathSprites[static_cast<std::size_t>((SameColorPaths(path.color) - 1 + count) % count)];
    sprite->sprite = marker == Marker::Start ? variant.start : variant.finish;
    const float scale = marker == Marker::Start        ? variant.scales.x
                        : marker == Marker::Checkpoint ? variant.scales.y
                                                       : variant.scales.z;
    sprite->transform().localScale = {scale, scale, scale};
}

void StartFinishEditor::ClearTile(std::int32_t id) {
    onClear.Raise(id);
    if (auto found = pairGrid.find(id); found != pairGrid.end()) {
        // This copy keeps the pair alive: ClearPath erases its pairGrid entries and resets
        // currentPair while still reading from it.
        std::shared_ptr<StartFinishPair> path = found->second;
        if (!ClearPartOfPath(id, *path)) ClearPath(path);
    }
    ClearUniversal(id);
}

// A checkpoint, alternative start or alternative finish goes alone; tells whether `id` was one.
bool StartFinishEditor::ClearPartOfPath(std::int32_t id, StartFinishPair& path) {
    StartBlock* start = path.start.Get();
    // The index found in the id list also selects the block, so both lists must lose the same
    // position. The block pointer is fetched before its Ref is erased, and the start drops the
    // block before it is destroyed.
    if (int i = IndexOf(path.requiredIds, id); i >= 0) {
        RequiredBlock* block = path.required[static_cast<std::size_t>(i)].Get();
        RemoveAt(path.required, static_cast<std::size_t>(i));
        RemoveAt(path.requiredIds, static_cast<std::size_t>(i));
        if (start) start->RemoveRequiredBlock(block);
        DestroyObject(engine(), block);
    } else if (int j = IndexOf(path.altStartIds, id); j >= 0) {
        AltStartBlock* block = path.altStart[static_cast<std::size_t>(j)].Get();
        RemoveAt(path.altStart, static_cast<std::size_t>(j));
        RemoveAt(path.altStartIds, static_cast<std::size_t>(j));
        if (start) EraseBlock(start->alterStartBlock, block);
        DestroyObject(engine(), block);
    } else if (int k = IndexOf(path.altFinishIds, id); k >= 0) {
        FinishBlock* block = path.altFinish[static_cast<std::size_t>(k)].Get();
        RemoveAt(path.altFinish, static_cast<std::size_t>(k));
        RemoveAt(path.altFinishIds, static_cast<std::size_t>(k));
        if (start) EraseBlock(start->finishBlock, block);
        DestroyObject(engine(), block);
    } else {
        // The cell holds the start or the main finish, and without either the path cannot stand,
        // so the caller clears all of it.
        return false;
    }
    Forget(id);
    return true;
}

void StartFinishEditor::ClearPath(const std::shared_ptr<StartFinishPair>& path) {
    DestroyBlocks(*path);
    for (std::int32_t cell : path->cells()) Forget(cell);
    // The color goes to the back of the free list, so it is the last to be reused. With the
    // same-color toggle on, starts take no color out, and returning one here would put it in the
    // list twice.
    if (!useSameColor) {
        pathColors.push_back(path->color);
        onColorsChanged.Raise();
    }
    currentPair.reset();
}

void StartFinishEditor::Forget(std::int32_t id) {
    pairGrid.erase(id);
    levelGrid.erase(id);
}

void StartFinishEditor::DestroyBlocks(const StartFinishPair& path) {
    // Every block of a path is a child of its start block.
    DestroyObject(engine(), path.start.Get());
}

void StartFinishEditor::ClearUniversal(std::int32_t id) {
    auto found = uniGrid.find(id);
    if (found == uniGrid.end()) return;
    DestroyObject(engine(), found->second.Get());
    uniGrid.erase(found);
}

bool StartFinishEditor::SaveLevel(PuzzleLevel& levelData) {
    std::set<const StartFinishPair*> seen;
    std::vector<const StartFinishPair*> paths;
    for (const auto& [id, path] : pairGrid)
        if (seen.insert(path.get()).second) paths.push_back(path.get());
    // pairGrid is ordered by cell, so a path could come first through a low checkpoint. With
    // starts 20 and 10 and a checkpoint of the first on cell 3, sorting still writes the path of
    // start 10 first.
    std::sort(paths.begin(), paths.end(), [](const StartFinishPair* a, const StartFinishPair* b) {
        return a->startId < b->startId;
    });
    levelData.s.clear();
    for (const StartFinishPair* path : paths) {
        StartBlockData data;
        // The main cell comes first and the alternatives follow, the layout LoadPath relies on. A
        // half-placed path is written with -1 as its main finish.
        data.s = {path->startId};
        data.s.insert(data.s.end(), path->altStartIds.begin(), path->altStartIds.end());
        data.f = {path->finishId};
        data.f.insert(data.f.end(), path->altFinishIds.begin(), path->altFinishIds.end());
        data.c = IndexOf(backupColors, path->color);
        if (data.c < 0) throw std::runtime_error("a path has a color outside the palette");
        data.r = path->requiredIds;
        levelData.s.push_back(std::move(data));
    }
    for (const auto& [id, block] : uniGrid) levelData.u.push_back(id);
    return true;
}

bool StartFinishEditor::LoadLevel(const PuzzleLevel& levelData) {
    // Checked before Reset, so a document that is refused with an exception leaves the present
    // level in place.
    CheckPathCells(levelData, backupColors.size());
    Reset();
    useSameColor = true;  // loading takes no colors from the palette
    for (const StartBlockData& data : levelData.s) LoadPath(data, levelData.d);
    // Turned on only after the paths are loaded, because PlaceTile would otherwise make every path
    // cell a universal block.
    forceUniversal = true;
    useSameColor = false;
    for (std::int32_t id : levelData.u) AddTileConvert(id, levelData.d);
    forceUniversal = false;
    return true;
}

void StartFinishEditor::LoadPath(const StartBlockData& data, GridDimensions grid) {
    // Brings the path's color to the front for PlaceStart. Since loading leaves the palette whole,
    // a color that an earlier path used is still found.
    SetNextPathColor(backupColors[static_cast<std::size_t>(data.c)]);
    // A start off this grid drops the whole path, or its other cells would begin new ones.
    if (!AddTileConvert(data.s.front(), grid)) return;
    // Read back from the pair, since the document's id counts in the document's grid and may
    // differ from the cell used here.
    const std::int32_t startId = currentPair->startId;
    auto addAll = [&](bool& flag, auto first, auto last) {
        flag = true;
        for (auto id = first; id != last; ++id) AddTileConvert(*id, grid);
        flag = false;
    };
    // The first entries of s and f are the main cells and are skipped here. The main finish has to
    // come last: it resets currentPair, and a cell added after it would begin a new path.
    addAll(forceAltStart, data.s.begin() + 1, data.s.end());
    addAll(forceRequired, data.r.begin(), data.r.end());
    addAll(forceAltFinish, data.f.begin() + 1, data.f.end());
    AddTileConvert(data.f.front(), grid);
    // A path whose main finish is missing (saved half placed, or off this grid) would take
    // the next path's start as its finish.
    if (currentPair) RemoveTile(startId);
}
