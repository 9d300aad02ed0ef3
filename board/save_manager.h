#pragma once
// The level store: turns the layers of the scene into a level document and back, in a fixed
// order, and reads and writes level files in the folder of the current level type. Failures
// never escape: they are logged and told to the player through onLevelError.

#include <optional>
#include <string>

#include "board/level_types.h"
#include "board/save_level.h"
#include "core/events.h"
#include "engine/engine.h"

class SaveManager : public engine::Component {
public:
    static constexpr const char* kLoadFailed = "Level load failed!";
    static constexpr const char* kSaveFailed = "Level save failed!";

    // The layers, applied in this order when loading: game, road, start/finish, rules, prop,
    // shuffle, then the optional line helpers. Saving asks all but the line helpers.
    SaveLayerRef gameEditor;
    SaveLayerRef roadEditor;
    SaveLayerRef startEditor;
    SaveLayerRef rulesEditor;
    SaveLayerRef propEditor;
    SaveLayerRef shuffleEditor;
    SaveLayerRef lineEditor;

    SaveEvent onLevelSaved;    // after a file was written
    SaveEvent onLevelLoaded;   // after a file was read and handed to the layers
    SaveEvent onLevelDeleted;  // for subscribers; the store itself never raises it
    TextEvent onLevelError;    // kLoadFailed or kSaveFailed

    // Hand-over from the menu scenes to the play scene; they survive scene loads.
    static inline std::string asyncLoadPath;  // relative to the level folder, no extension
    static inline std::string asyncLoadName;  // shown by the HUD
    static inline LevelType levelType = LevelType::Full;
    static inline std::string saveSuffix = ".sav";

    // Puts a level into the hand-over fields for as long as it lives, and what stood there
    // before back when it ends: for tools and windows that load one level themselves.
    class HandOverScope {
    public:
        HandOverScope(std::string path, std::string name, LevelType type);
        ~HandOverScope();
        HandOverScope(const HandOverScope&) = delete;
        HandOverScope& operator=(const HandOverScope&) = delete;

    private:
        std::string m_path;
        std::string m_name;
        LevelType m_type;
    };

    // Campaign and extra levels come from the read-only app data, the player's own and random
    // ones from the writable user data. May be a "://" location.
    static std::string GetSaveDirLevel();
    // The file of a level path. Throws std::invalid_argument for a path that could address a
    // file outside the level folder (see level_name.h).
    static std::string GetPathLevel(const std::string& path);
    static void CreateSaveDirLevel();

    // Whole text files; a "://" location is fetched and waited for. `file` is empty on failure.
    static bool LoadFile(const std::string& path, std::string& file);
    // Writes through a temporary file, creating missing folders; logs "SAVE:" and the text.
    static bool SaveFile(const std::string& path, const std::string& file);

    static bool PreloadLevel(const std::string& filePath, std::string& content);
    // Parses without telling anyone; levelData is untouched on failure.
    static bool DeserializeLevelDirect(const std::string& level, PuzzleLevel& levelData);
    static bool DeleteLevel(const std::string& filePath);

    // A missing file does nothing visible; a refused name or a bad document is reported, and
    // its reason kept as the load's failure.
    void LoadLevel(const std::string& filePath);
    // Why the last load failed; nothing when it succeeded (or found no file).
    const std::optional<std::string>& loadFailure() const { return m_loadFailure; }
    void AsyncLoadLevel() { LoadLevel(asyncLoadPath); }
    // Layers applied before a failure keep their new state. True when every layer took it.
    bool DeserializeLevel(const std::string& json);
    // Empty when a layer failed.
    std::string SerializeLevel(const std::string& levelName);
    // The document stores the bare name; the file keeps the whole path.
    void SaveLevel(const std::string& filePath);
    // Stores a level text as it is (a scanned code), once it is known to be a level.
    void SaveLevelDirect(const std::string& filePath, const std::string& level);

protected:
    void Start() override { CreateSaveDirLevel(); }

private:
    // Logs the text with the reason and raises onLevelError with the text alone.
    void Fail(const char* playerText, const std::string& reason);
    std::optional<std::string> LevelFile(const std::string& filePath, const char* failureText);
    void WriteLevel(const std::string& path, const std::string& filePath, const std::string& text);

    std::optional<std::string> m_loadFailure;
};
