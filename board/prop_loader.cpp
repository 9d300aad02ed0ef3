/*
 * Puts a stored prop set on the board when the component starts, and falls back to generated props
 * when that fails and autoGenerate is on. The level path comes from SaveManager's static
 * asyncLoadPath, so it has to be set before Start runs. Parsing and template lookup both finish
 * before the holder object is created, so a set rejected by either leaves the board as it was.
 */
#include "board/prop_loader.h"

#include <filesystem>
#include <map>

#include "board/level_name.h"
#include "board/prop_editor.h"
#include "board/prop_set.h"
#include "board/save_manager.h"
#include "engine/data_folders.h"
#include "engine/log.h"

namespace {

constexpr const char* kPropFolder = "props";
constexpr const char* kPropSuffix = ".json";

// Every template a set names, or an error before anything is placed.
std::vector<const engine::Template*> ResolveTemplates(const std::vector<PropPlacement>& set,
                                                      const std::vector<engine::Template>& known) {
    // Both the map and the result point into `known`, so that list must not change while they are
    // in use. When two templates share a name, emplace keeps the first.
    std::map<std::string, const engine::Template*, std::less<>> byName;
    for (const engine::Template& t : known) byName.emplace(t.name(), &t);
    std::vector<const engine::Template*> resolved;
    for (const PropPlacement& prop : set) {
        auto it = byName.find(prop.templateName);
        if (it == byName.end()) throw PropSetError("unknown prop \"" + prop.templateName + "\"");
        resolved.push_back(it->second);
    }
    return resolved;
}

}  // namespace

void PropLoader::Start() {
    if (!LoadPregeneratedTemplate() && autoGenerate) GenerateProps();
}

bool PropLoader::LoadPregeneratedTemplate() {
    const std::string& levelPath = SaveManager::asyncLoadPath;
    if (!propEditor || levelPath.empty() || CheckLevelName(levelPath)) return false;
    const std::string location =
        (engine::AppDataFolder() / kPropFolder / (levelPath + kPropSuffix)).string();
    std::string text;
    // A missing file is the ordinary case of a level without a set; LoadFile logs other read
    // errors itself.
    if (!SaveManager::LoadFile(location, text)) return false;

    try {
        const std::vector<PropPlacement> set = ParsePropSet(text);
        const auto templates = ResolveTemplates(set, propEditor->tileTemplates);
        engine::GameObject* container =
            alternativeParent ? alternativeParent.Get() : propEditor->parent.Get();
        engine::GameObject& holder =
            scene().CreateObject(std::string(kPropFolder) + "/" + levelPath, container);
        for (std::size_t i = 0; i < set.size(); ++i) {
            const engine::Vec3 local{set[i].x, propEditor->yOffset, set[i].z};
            propEditor->PlaceProp(*templates[i], &holder, holder.transform().TransformPoint(local),
                                  set[i].rotation);
        }
        // An empty list also counts as a set, so no props are generated for it.
        return true;
    } catch (const PropSetError& error) {
        engine::Log::Warn("LOAD: prop set " + location + ": " + error.what());
        return false;
    }
}
