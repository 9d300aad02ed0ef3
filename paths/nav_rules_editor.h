#pragma once
// The rules layer of the scenes with movable tiles. Prerequisite rules link paths as in the
// plain rules layer; mirror rules link two movable tiles, which then move mirrored. Mirror pairs
// are kept by the tiles' original cells, so they survive a shuffled board.

#include <cstdint>
#include <map>
#include <string>

#include "engine/template.h"
#include "paths/rules_editor.h"

class NavRoadEditor;
class TileNavigator;

class NavRulesEditor : public RulesEditor {
public:
    engine::Ref<NavRoadEditor> navRoad;
    // The shuffle layer (an ITileOrigins); without it every cell is its own original.
    engine::Ref<engine::Component> shuffle;
    engine::Template mirTemplate;  // the label on a mirror-linked tile, edit mode only
    std::map<std::int32_t, engine::Ref<engine::GameObject>> gameGrid;  // labels
    int counter = 1;  // the number on the next mirror pair's labels

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Reset() override;
    engine::GameObject* PlaceTile(std::int32_t id) override;
    void ClearTile(std::int32_t id) override;
    void ApplyRule(RulePair& pair) override;
    void ClearRule(RulePair& pair) override;

private:
    std::int32_t OrigId(std::int32_t id) const;
    TileNavigator* MovableTileAt(std::int32_t origId) const;
    void AddMirrorVisual(std::int32_t id, MirrorMovement kind);
    void RemoveMirrorVisual(std::int32_t id);
};

// "1_XZ" and the like: the pair's number and its kind.
std::string MirrorLabel(int number, MirrorMovement kind);
