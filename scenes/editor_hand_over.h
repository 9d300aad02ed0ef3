#pragma once
// What the editor scene opens, and the test round of the level being edited: the menu's edit
// button names a user level, `tileways edit` hands over a file's text, and "Test" hands the
// level as it stands to the game scene, which then goes back to the editor.

#include <optional>
#include <string>

struct EditorHandOver {
    static inline std::string levelName;                 // the name the level is saved under
    static inline std::optional<std::string> levelText;  // opened as it is, instead of the file
    static inline bool testing = false;  // the game scene plays levelText, then the editor opens
};
