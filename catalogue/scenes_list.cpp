/*
 * Reads the scene and level lists from JSON in the app data. ParseScenesList is strict and throws
 * ScenesListError on a wrong shape, while ScenesList::Load catches whatever goes wrong, logs it
 * and returns an empty list. Paths stay as written in the file until PlatformPath converts one.
 */
#include "catalogue/scenes_list.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/data_folders.h"
#include "engine/log.h"
#include "engine/text_file.h"

namespace {

constexpr std::string_view kFileName = "ScenesList";

std::vector<std::string> ReadNames(const nlohmann::json& json, const char* member) {
    auto found = json.find(member);
    // An absent member is an empty list, but one that is present with the wrong type is an error,
    // null included.
    if (found == json.end()) return {};
    if (!found->is_array()) throw ScenesListError(std::string("\"") + member + "\" must be a list");
    std::vector<std::string> names;
    for (const auto& name : *found) {
        if (!name.is_string())
            throw ScenesListError(std::string("\"") + member + "\" must hold only texts");
        names.push_back(name.get<std::string>());
    }
    return names;
}

char ReadSeparator(const nlohmann::json& json) {
    auto found = json.find("dirSeparator");
    if (found == json.end()) return '/';
    // The size counts bytes, so an empty text and a character that takes several bytes in UTF-8
    // are both refused.
    if (!found->is_string() || found->get_ref<const std::string&>().size() != 1)
        throw ScenesListError("\"dirSeparator\" must be a single character");
    return found->get_ref<const std::string&>()[0];
}

}  // namespace

std::string ScenesList::PlatformPath(std::string_view name) const {
    std::string path(name);
    // With dirSeparator '\' on a platform that uses '/', "a\b" becomes "a/b"; where both are the
    // same, nothing changes.
    std::replace(path.begin(), path.end(), dirSeparator,
                 static_cast<char>(std::filesystem::path::preferred_separator));
    return path;
}

ScenesList ParseScenesList(std::string_view json) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {  // also numbers out of range
        // Rethrown as ScenesListError so callers of the parser need not know the JSON library.
        throw ScenesListError(error.what());
    }
    if (!document.is_object()) throw ScenesListError("the scenes list must be a JSON object");
    ScenesList list;
    list.scenesNames = ReadNames(document, "scenesNames");
    list.campaignNames = ReadNames(document, "campaignNames");
    list.extraNames = ReadNames(document, "extraNames");
    list.dirSeparator = ReadSeparator(document);
    return list;
}

ScenesList ScenesList::Load() {
    std::string location = (engine::AppDataFolder() / kFileName).string();
    try {
        // Both a failed read and a ScenesListError end in the catch below; location is built only
        // to name the file in its log line.
        return ParseScenesList(engine::ReadAppDataText(kFileName));
    } catch (const std::exception& error) {
        engine::Log::Error("ScenesList: " + location + ": " + error.what());
        return {};
    }
}
