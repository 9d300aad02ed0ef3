#pragma once
// The paths of the board scenes: the cars (or knights) and the start, finish, checkpoint,
// alternative start and universal blocks, each marked with a pad in the path color and the
// symbol of that color. Alternative starts take presses on the object layer "Block", which the
// level editor's camera leaves out so that presses there reach the layers.

#include <vector>

#include "engine/template.h"
#include "paths/start_finish_editor.h"

enum class PathTheme { Cars, Knights };

engine::Template CarTemplate(PathTheme theme);
// Pad looks, one variant for each further path of a shared color.
std::vector<PathSprites> PathMarkerSprites();
// The palette, the block templates and the pad looks of the start/finish layer.
void UsePathTemplates(StartFinishEditor& layer, PathTheme theme = PathTheme::Cars);
