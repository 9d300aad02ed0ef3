/*
 * Moves levels between the layer components and JSON files. A load turns the level name into a
 * path, reads and parses the text, and hands the result to the layers in turn; a save gathers
 * their parts into one document, checks where the target really lies and writes it. Paths depend
 * on the static levelType, so changing it redirects later loads, saves and deletes alike. The
 * static helpers answer with a bool and a log line, while the instance methods also raise events
 * for the player.
 */
#include "board/save_manager.h"

#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "board/level_document.h"
#include "board/level_name.h"
#include "engine/data_folders.h"
#include "engine/http_fetch.h"
#include "engine/log.h"
#include "engine/text_file.h"

namespace fs = std::filesystem;

namespace {

// The file name without folder and extension, as the document's name.
std::string BareName(const std::string& filePath) {
    // Without a slash, npos + 1 wraps to 0 and the whole string is kept. "pack/one.v2" becomes
    // "one.v2" here and "one" after the last dot is cut.
    std::string name = filePath.substr(filePath.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

struct Layer {
    const char* name;
    const SaveLayerRef* ref;
};

// A layer that was never set and one that has been destroyed both end up as this exception.
ISaveLevel& Require(const Layer& layer) {
    ISaveLevel* found = layer.ref->Get();
    if (!found) throw std::runtime_error(std::string("the ") + layer.name + " layer is missing");
    return *found;
}

void Check(bool accepted, const Layer& layer) {
    if (!accepted)
        throw std::runtime_error(std::string("the ") + layer.name + " layer refused the level");
}

// A link in the level folder (the file itself or a sub-folder) must not carry a save out of it.
bool InsideLevelFolder(const std::string& path) {
    try {
        // weakly_canonical resolves links in the part of the path that exists, so this also works
        // for a file not yet written.
        const fs::path folder = fs::weakly_canonical(SaveManager::GetSaveDirLevel());
        const fs::path target = fs::weakly_canonical(engine::WriteTarget(path));
        const fs::path inside = target.lexically_relative(folder);
        // With folder /u/levels, the target /u/levels/a.json gives "a.json" and passes, while
        // /u/other/a.json gives "../other/a.json" and is refused. An empty result means no
        // relative path exists, which is refused too, as is any exception.
        if (!inside.empty() && *inside.begin() != "..") return true;
        engine::Log::Error(std::string(SaveManager::kSaveFailed) + " " + path +
                           " leads out of the level folder to " + target.string());
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(SaveManager::kSaveFailed) + " " + error.what());
    }
    return false;
}

}  // namespace

std::string SaveManager::GetSaveDirLevel() {
    switch (levelType) {
        case LevelType::Extra:
            return (engine::AppDataFolder() / "levels").string();
        case LevelType::Full:
            return (engine::AppDataFolder() / "campaign").string();
        default:
            return (engine::UserDataFolder() / "levels").string();
    }
}

std::string SaveManager::GetPathLevel(const std::string& path) {
    // The name is checked before it is joined to the folder, and a refused one throws, so callers
    // have to catch.
    if (auto problem = CheckLevelName(path))
        throw std::invalid_argument("refused level name: " + *problem);
    return (fs::path(GetSaveDirLevel()) / (path + saveSuffix)).string();
}

void SaveManager::CreateSaveDirLevel() {
    try {
        std::string folder = GetSaveDirLevel();
        if (!engine::IsUrl(folder)) fs::create_directories(folder);
    } catch (const std::exception& error) {
        // A failure is only logged here.
        engine::Log::Warn(std::string("LOAD: cannot create the level folder: ") + error.what());
    }
}

bool SaveManager::LoadFile(const std::string& path, std::string& file) {
    file.clear();
    try {
        // Whole-file reads of devices, FIFOs or huge files would never end or fill memory.
        file = engine::ReadTextBounded(path, kMaxDocumentBytes);
        return true;
    } catch (const engine::ReadError& error) {
        // A missing file is reported by the return value alone; other read errors are logged as
        // well.
        if (!error.missing()) engine::Log::Warn("LOAD: " + path + ": " + error.what());
    } catch (const std::exception& error) {
        engine::Log::Warn(std::string("LOAD: ") + error.what());
    }
    return false;
}

bool SaveManager::SaveFile(const std::string& path, const std::string& file) {
    try {
        if (engine::IsUrl(path)) throw std::runtime_error("cannot write to " + path);
        fs::path target(path);
        // A level name may contain sub-folders that do not exist yet.
        if (target.has_parent_path()) fs::create_directories(target.parent_path());
        engine::WriteText(target, file);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(kSaveFailed) + " " + error.what());
        return false;
    }
    engine::Log::Info("SAVE:" + file);
    return true;
}

bool SaveManager::PreloadLevel(const std::string& filePath, std::string& content) {
    content.clear();
    try {
        return LoadFile(GetPathLevel(filePath), content);
    } catch (const std::exception& error) {
        engine::Log::Warn(std::string("LOAD: ") + error.what());
        return false;
    }
}

// Parses without touching the layers or raising events. When the document is refused, levelData
// keeps its old value, because the assignment is never reached.
bool SaveManager::DeserializeLevelDirect(const std::string& level, PuzzleLevel& levelData) {
    try {
        levelData = ParseLevelDocument(level);
        return true;
    } catch (const LevelDocumentError&) {
        return false;
    }
}

bool SaveManager::DeleteLevel(const std::string& filePath) {
    try {
        std::string path = GetPathLevel(filePath);
        if (engine::IsUrl(path)) throw std::runtime_error("cannot delete " + path);
        // Removing a file that does not exist gives false without an exception, so nothing is
        // logged then.
        return fs::remove(path);
    } catch (const std::exception& error) {
        engine::Log::Warn(std::string("Level delete failed! ") + error.what());
        return false;
    }
}

// Each exchange installs the new static value and keeps the old one in the scope object. The
// destructor puts the old values back, so nested scopes must end in reverse order, as local
// variables do.
SaveManager::HandOverScope::HandOverScope(std::string path, std::string name, LevelType type)
    : m_path(std::exchange(asyncLoadPath, std::move(path))),
      m_name(std::exchange(asyncLoadName, std::move(name))),
      m_type(std::exchange(levelType, type)) {}

SaveManager::HandOverScope::~HandOverScope() {
    asyncLoadPath = std::move(m_path);
    asyncLoadName = std::move(m_name);
    levelType = m_type;
}

void SaveManager::LoadLevel(const std::string& filePath) {
    // Drops the reason left by an earlier load, so that a reason found afterwards belongs to this
    // one.
    m_loadFailure.reset();
    std::optional<std::string> path = LevelFile(filePath, kLoadFailed);
    std::string text;
    if (!path || !LoadFile(*path, text)) return;
    DeserializeLevel(text);
    onLevelLoaded.Raise(filePath);
}

bool SaveManager::DeserializeLevel(const std::string& json) {
    m_loadFailure.reset();
    try {
        std::vector<std::string> notes;
        // The whole text is parsed before the first layer is touched, so a malformed document
        // leaves the board unchanged.
        PuzzleLevel level = ParseLevelDocument(json, &notes);
        for (const std::string& note : notes) engine::Log::Warn("LOAD: " + note);
        std::vector<Layer> order = {{"game", &gameEditor},          {"road", &roadEditor},
                                    {"start/finish", &startEditor}, {"rules", &rulesEditor},
                                    {"prop", &propEditor},          {"shuffle", &shuffleEditor}};
        // The line helper is optional and takes part in loading only; the other layers are
        // required, and a missing one ends the load with an exception.
        if (lineEditor) order.push_back({"line helper", &lineEditor});
        for (const Layer& layer : order) Check(Require(layer).LoadLevel(level), layer);
        return true;
    } catch (const std::exception& error) {
        Fail(kLoadFailed, error.what());
        return false;
    }
}

// An empty string means failure, which has already been reported through Fail; SaveLevel tests for
// it before writing.
std::string SaveManager::SerializeLevel(const std::string& levelName) {
    try {
        PuzzleLevel level;
        for (const Layer& layer :
             {Layer{"game", &gameEditor}, Layer{"road", &roadEditor},
              Layer{"start/finish", &startEditor}, Layer{"rules", &rulesEditor},
              Layer{"prop", &propEditor}, Layer{"shuffle", &shuffleEditor}})
            Check(Require(layer).SaveLevel(level), layer);
        // Set after the layers have run, so this name wins over one a layer may have filled in.
        level.n = levelName;
        return WriteLevelDocument(level);
    } catch (const std::exception& error) {
        Fail(kSaveFailed, error.what());
        return {};
    }
}

void SaveManager::SaveLevel(const std::string& filePath) {
    std::optional<std::string> path = LevelFile(filePath, kSaveFailed);
    if (!path) return;
    std::string text = SerializeLevel(BareName(filePath));
    if (!text.empty()) WriteLevel(*path, filePath, text);
}

void SaveManager::SaveLevelDirect(const std::string& filePath, const std::string& level) {
    PuzzleLevel parsed;
    // The parsed level serves only as a check; the text is written exactly as it was given.
    if (!DeserializeLevelDirect(level, parsed)) {
        Fail(kSaveFailed, "the text is no level document");
        return;
    }
    if (std::optional<std::string> path = LevelFile(filePath, kSaveFailed))
        WriteLevel(*path, filePath, level);
}

void SaveManager::Fail(const char* playerText, const std::string& reason) {
    // The detailed reason goes to the log, while the event carries just the fixed player text.
    engine::Log::Error(std::string(playerText) + " " + reason);
    // Converting to std::string makes this compare the characters and not the two pointers.
    if (std::string(playerText) == kLoadFailed) m_loadFailure = reason;
    onLevelError.Raise(playerText);
}

// Turns the exception for a refused name into a reported failure, so callers just stop on nullopt.
std::optional<std::string> SaveManager::LevelFile(const std::string& filePath,
                                                  const char* failureText) {
    try {
        return GetPathLevel(filePath);
    } catch (const std::exception& error) {
        Fail(failureText, error.what());
        return std::nullopt;
    }
}

void SaveManager::WriteLevel(const std::string& path, const std::string& filePath,
                             const std::string& text) {
    // The folder check comes first because SaveFile creates missing parent folders. Both calls log
    // their own reason, so only the event is raised here and Fail is not used.
    if (!InsideLevelFolder(path) || !SaveFile(path, text)) {
        onLevelError.Raise(kSaveFailed);
        return;
    }
    onLevelSaved.Raise(filePath);
}
