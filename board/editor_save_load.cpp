/*
 * Passes the typed file name on; either button does nothing while a reference is unset.
 */
#include "board/editor_save_load.h"

void EditorSaveLoad::SaveLevel() {
    if (saveMan && level) saveMan->SaveLevel(level->text());
}

void EditorSaveLoad::LoadLevel() {
    if (saveMan && level) saveMan->LoadLevel(level->text());
}
