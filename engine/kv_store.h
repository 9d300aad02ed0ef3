#pragma once
// The player's settings and counters ("player prefs"): typed values under string keys in an
// SQLite file. Nothing is cached, so every read sees what any process stored last. Each setter
// commits at once, so a crash loses nothing; Save() folds the log into the database file.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class KeyValueStore {
public:
    // Opens or creates the store; throws std::runtime_error naming the file when it cannot be
    // used. An unreadable file is left as it is.
    explicit KeyValueStore(const std::filesystem::path& file);
    // The store "prefs.sqlite" in the user data folder.
    static KeyValueStore OpenDefault();

    // A key holding a value of another type reads as absent.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    // Replaces the value and its type. SetFloat refuses NaN, which SQLite cannot store.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    void Save();

    const std::filesystem::path& File() const { return file_; }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    std::filesystem::path file_;
    std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace engine
