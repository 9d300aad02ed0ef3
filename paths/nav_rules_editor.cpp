/*
 * Lets the user link two movable tiles by placing a mirror rule on one and then on the other, and
 * passes other rules on to the base class. The first placement leaves a half-filled MirrorPair in
 * currentPair; the second completes it, files it in pairGrid and links the navigators. Cells are
 * turned into original ids by OrigId on entry, and pairs, tile lookups and labels use those ids
 * from there on.
 */
#include "paths/nav_rules_editor.h"

#include <memory>
#include <string>

#include "board/tile_navigator.h"
#include "board/tile_origins.h"
#include "engine/ui/text.h"
#include "paths/nav_road_editor.h"

namespace {

constexpr float kLabelScale = 0.2f;

const char* KindSuffix(MirrorMovement kind) {
    switch (kind) {
        case MirrorMovement::X:
            return "_X";
        case MirrorMovement::Z:
            return "_Z";
        case MirrorMovement::XZ:
            return "_XZ";
        case MirrorMovement::F:
            return "_F";
        case MirrorMovement::None:
            break;
    }
    return "";
}

}  // namespace

// Number 3 with kind Z gives "3_Z"; kind None adds no suffix and gives "3".
std::string MirrorLabel(int number, MirrorMovement kind) {
    return std::to_string(number) + KindSuffix(kind);
}

void NavRulesEditor::Reset() {
    RulesEditor::Reset();
    for (auto& [id, label] : gameGrid)
        if (label) engine().Destroy(*label);
    gameGrid.clear();
    counter = 1;
}

// The cast of an unset shuffle reference yields null as well, so the id then comes back unchanged.
std::int32_t NavRulesEditor::OrigId(std::int32_t id) const {
    const auto* origins = dynamic_cast<const ITileOrigins*>(shuffle.Get());
    return origins ? origins->GetOrigId(id) : id;
}

// Null covers several cases alike: no road layer, an empty cell, or a tile without a navigator,
// such as a fixed road.
TileNavigator* NavRulesEditor::MovableTileAt(std::int32_t origId) const {
    if (!navRoad) return nullptr;
    auto it = navRoad->GameGrid().find(origId);
    if (it == navRoad->GameGrid().end() || !it->second) return nullptr;
    return it->second->GetComponent<TileNavigator>();
}

void NavRulesEditor::ClearTile(std::int32_t id) {
    RulesEditor::ClearTile(OrigId(id));
}

engine::GameObject* NavRulesEditor::PlaceTile(std::int32_t id) {
    ClearTile(id);
    if (ruleType == MirrorMovement::None) return RulesEditor::PlaceTile(id);
    // The entry moves from the clicked cell to the original one: if the tile now on cell 5 came
    // from cell 2, entry 5 goes and entry 2 is written.
    levelGrid.erase(id);
    const std::int32_t o = OrigId(id);
    if (!MovableTileAt(o)) return nullptr;
    // Pairs are kept by original cells, which is what the level stores.
    levelGrid[o] = cellType();
    auto* pending = dynamic_cast<MirrorPair*>(currentPair.get());
    if (!pending) {
        auto pair = std::make_shared<MirrorPair>();
        pair->mirrorType = ruleType;
        pair->masterId = o;
        currentPair = pair;
        AddMirrorVisual(o, ruleType);
        return nullptr;
    }
    // The move empties currentPair, so the next placement starts a new pair. The local pair keeps
    // the object alive, which `pending` still points into.
    std::shared_ptr<RulePair> pair = std::move(currentPair);
    pair->slaveId = o;
    // Uses the kind chosen with the first tile, even if ruleType has changed since.
    AddMirrorVisual(o, pending->mirrorType);
    pairGrid[pair->masterId] = pair;
    pairGrid[pair->slaveId] = pair;
    ApplyRule(*pair);
    // Raised only once the pair is complete, so both of its labels carry the same number.
    ++counter;
    return nullptr;
}

void NavRulesEditor::ApplyRule(RulePair& pair) {
    auto* mirror = dynamic_cast<MirrorPair*>(&pair);
    if (!mirror) {
        RulesEditor::ApplyRule(pair);
        return;
    }
    TileNavigator* master = MovableTileAt(pair.masterId);
    TileNavigator* slave = MovableTileAt(pair.slaveId);
    // A link needs both ends; if either tile is missing, neither is changed.
    if (!master || !slave) return;
    master->mirrorTile = slave;
    slave->mirrorTile = master;
    master->mirrorType = mirror->mirrorType;
    slave->mirrorType = mirror->mirrorType;
}

void NavRulesEditor::ClearRule(RulePair& pair) {
    if (!dynamic_cast<MirrorPair*>(&pair)) {
        RulesEditor::ClearRule(pair);
        return;
    }
    // The ends are undone one by one, so a missing tile does not keep the other from being
    // unlinked.
    for (std::int32_t cell : {pair.masterId, pair.slaveId}) {
        if (TileNavigator* tile = MovableTileAt(cell)) tile->mirrorTile = nullptr;
        RemoveMirrorVisual(cell);
    }
}

void NavRulesEditor::AddMirrorVisual(std::int32_t id, MirrorMovement kind) {
    if (!editMode || !mirTemplate || !navRoad) return;
    auto it = navRoad->GameGrid().find(id);
    if (it == navRoad->GameGrid().end() || !it->second) return;
    // A cell has at most one label, so an older one is destroyed before the map entry is
    // overwritten.
    RemoveMirrorVisual(id);
    engine::GameObject& tile = *it->second;
    engine::GameObject& label = mirTemplate.Instantiate(scene(), &tile, tile.transform().position(),
                                                        engine::Quat::Euler(90, 0, 0));
    label.transform().localScale = engine::Vec3::One() * kLabelScale;
    if (auto* text = label.GetComponentInChildren<engine::Text>(true))
        text->text = MirrorLabel(counter, kind);
    gameGrid[id] = &label;
}

void NavRulesEditor::RemoveMirrorVisual(std::int32_t id) {
    auto it = gameGrid.find(id);
    if (it == gameGrid.end()) return;
    if (it->second) engine().Destroy(*it->second);
    gameGrid.erase(it);
}

void NavRulesEditor::RemapReferences(const engine::CloneMap& map) {
    RulesEditor::RemapReferences(map);
    map.Remap(navRoad);
    map.Remap(shuffle);
    for (auto& [id, label] : gameGrid) map.Remap(label);
}
