#pragma once
// Scene parts of the level editor's layers: the helper line drawing.

#include "engine/template.h"

// A bright ribbon above the tiles, for the line helper layer's `lineTemplate`.
engine::Template LineHelperTemplate();
