/*
 * Places, clears, saves and loads the props of a level. PlaceTile picks a template, offset and
 * quarter turn at random, has PlaceProp build the object and records it in gameGrid, which
 * ClearTile and Reset use to destroy it. Saving goes by usedTiles instead, so the two records
 * serve different ends.
 */
#include "board/prop_editor.h"

#include <stdexcept>

#include "board/prop_tile.h"
#include "engine/physics/collider.h"
#include "engine/random.h"

namespace {

// How far off the cell centre a prop may stand, as a share of the cell size.
constexpr float kOffsetShare = 0.25f;

// The offsets of all layers come from one shared source.
engine::Random& OffsetRandom() {
    static engine::Random random;
    return random;
}

// Draws from the square around the circle until a point falls inside: (-1, -1) gives 2 and is
// drawn again.
engine::Vec2 InsideUnitCircle(engine::Random& random) {
    for (;;) {
        engine::Vec2 p{random.Range(-1, 1), random.Range(-1, 1)};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
}

}  // namespace

void PropEditor::Reset() {
    TileEditor::Reset();
    for (auto& [id, prop] : gameGrid)
        if (prop) engine().Destroy(*prop);
    gameGrid.clear();
}

void PropEditor::ClearTile(std::int32_t id) {
    auto it = gameGrid.find(id);
    if (it == gameGrid.end()) return;
    // The reference can be empty while the entry remains, so the entry is erased either way.
    if (it->second) engine().Destroy(*it->second);
    gameGrid.erase(it);
}

engine::GameObject* PropEditor::PlaceTile(std::int32_t id) {
    // Clears the cell first, so that overwriting the entry below does not leave an older prop
    // standing without a record.
    ClearTile(id);
    if (tileTemplates.empty()) throw std::logic_error("prop layer has no prop templates");
    const engine::Template& propTemplate =
        tileTemplates[randomizer.Next(static_cast<int>(tileTemplates.size()))];
    const engine::Vec3 centre = GridToWorldPosition(id);
    const engine::Vec2 offset = DrawOffset();
    // Turns of 0, 90, 180 or 270 degrees.
    const float rotation = randomizer.Next(4) * 90.0f;
    engine::GameObject& prop = PlaceProp(
        propTemplate, parent.Get(), {centre.x + offset.x, yOffset, centre.z + offset.y}, rotation);
    gameGrid[id] = &prop;
    return &prop;
}

engine::GameObject& PropEditor::PlaceProp(const engine::Template& propTemplate,
                                          engine::GameObject* under, engine::Vec3 position,
                                          float rotation) {
    engine::GameObject& prop =
        propTemplate.Instantiate(scene(), under, position, engine::Quat::Euler(0, rotation, 0));
    // Only the children's colliders are meant for the tiles' prop test.
    for (auto* collider : prop.GetComponents<engine::Collider>()) collider->SetEnabled(false);
    prop.AddComponent<PropTile>();
    return prop;
}

engine::Vec2 PropEditor::DrawOffset() const {
    if (!randomOffset) return {};
    // The offset is at most a quarter cell in any direction: a cell size of 12 gives up to 3
    // units.
    return InsideUnitCircle(OffsetRandom()) * (cellSize() * kOffsetShare);
}

bool PropEditor::SaveLevel(PuzzleLevel& levelData) {
    // Only cell ids are written; the template, turn and offset of a prop are not.
    levelData.h = usedTiles();
    return true;
}

bool PropEditor::LoadLevel(const PuzzleLevel& levelData) {
    // Clears the layer first, so loading replaces the props instead of adding to them.
    Reset();
    for (std::int32_t id : levelData.h) AddTileConvert(id, levelData.d);
    return true;
}
