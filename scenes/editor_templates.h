#pragma once
// Scene parts of the level editor's layers: the planes a layer is painted through and the
// helper line drawing.

#include "board/tile_editor.h"
#include "engine/template.h"

// Adds the collider plane that pointer input hits and the drawn grid as children of the
// layer's object. Both are 10 x 10 units; the layer fits them to the board in edit mode and
// only then shows the grid.
void AddLayerPlanes(engine::GameObject& layerObject, TileEditor& layer);

// A bright ribbon above the tiles, for the line helper layer's `lineTemplate`.
engine::Template LineHelperTemplate();
