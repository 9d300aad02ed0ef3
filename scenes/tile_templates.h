#pragma once
// The scene parts of the movable tiles: the drag feedback under every tile, the grass tiles, the
// debris, the path overlays, the tile materials and the mirror labels of the level editor. Tiles
// span 2 units in their own space, like the road tiles, and are scaled up to the cell.

#include <memory>
#include <vector>

#include "board/road_tile.h"
#include "engine/render/material.h"
#include "engine/template.h"

class NavRoadEditor;

// Range area, move marker, lock and key symbols, "blocked" marker, four arrows and the sounds.
engine::Template TileDragTemplate();
std::vector<engine::Template> GrassTileTemplates();
// The first is big debris (bigDebrisMaxId 0), the others are small.
std::vector<engine::Template> DebrisTemplates();
std::vector<PathTile> PathOverlayTemplates();
// Material 0 is the plain look the simplified view uses; all are named "Tile ...".
std::vector<std::shared_ptr<engine::Material>> TileMaterials();
// A flat label; the rules layer writes the pair's number and kind into its text.
engine::Template MirrorLabelTemplate();

// The templates and decoration settings of the movable road layer.
void UseTileTemplates(NavRoadEditor& layer);
