#pragma once
// The app's catalogue: its scenes in build order and the campaign and extra level paths, read
// from the file "ScenesList" in the app data.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class ScenesListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScenesList {
    std::vector<std::string> scenesNames;    // index = scene number
    std::vector<std::string> campaignNames;  // level paths in play order
    std::vector<std::string> extraNames;     // level paths in display order
    char dirSeparator = '/';                 // between folder and file name in these paths

    int campaignCount() const { return static_cast<int>(campaignNames.size()); }
    int extraCount() const { return static_cast<int>(extraNames.size()); }

    // A level path of this list with the platform's directory separator.
    std::string PlatformPath(std::string_view name) const;

    // The app's list. A missing or broken file is logged and gives an empty list, so the menu
    // still opens.
    static ScenesList Load();
};

// {"scenesNames":[...],"campaignNames":[...],"extraNames":[...],"dirSeparator":"/"}; absent
// members keep their defaults. Throws ScenesListError naming what is wrong.
ScenesList ParseScenesList(std::string_view json);
