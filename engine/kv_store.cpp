#include "engine/kv_store.h"

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/data_folders.h"

namespace engine {

namespace {

std::runtime_error StoreError(const std::filesystem::path& file, sqlite3* db,
                              std::string_view what) {
    // The message is copied at once because SQLite owns the buffer and may change it on the next
    // call or on closing. A null handle means SQLite could not allocate the connection, so there
    // is nothing to ask for a message.
    std::string reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    return std::runtime_error("key-value store " + file.string() + ": " + std::string(what) + ": " +
                              reason);
}

// Keys and values come from players and files, so they only ever travel as bound parameters.
class Statement {
public:
    Statement(sqlite3* db, const std::filesystem::path& file, const char* sql)
        : db_(db), file_(file) {
        sqlite3_stmt* raw = nullptr;
        // On failure SQLite leaves raw null, so throwing here leaks no statement.
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
            throw StoreError(file, db, "cannot prepare a query");
        }
        statement_.reset(raw);
    }

    Statement& Bind(int index, std::string_view text) {
        // The explicit length allows views that do not end in a zero byte. SQLITE_TRANSIENT makes
        // SQLite take its own copy, so the text need not live until Step().
        return Check(sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8));
    }
    Statement& Bind(int index, int value) {
        return Check(sqlite3_bind_int(statement_.get(), index, value));
    }
    Statement& Bind(int index, double value) {
        return Check(sqlite3_bind_double(statement_.get(), index, value));
    }

    // True while a result row is ready.
    bool Step() {
        // An INSERT or DELETE here yields no rows, so a single call runs it to the end and returns
        // false.
        int result = sqlite3_step(statement_.get());
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throw StoreError(file_, db_, "query failed");
    }

    sqlite3_stmt* Get() const { return statement_.get(); }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };

    Statement& Check(int result) {
        if (result != SQLITE_OK) throw StoreError(file_, db_, "cannot bind a value");
        return *this;
    }

    sqlite3* db_;
    // Held by reference for error messages only, so the path must outlive the statement; callers
    // pass the store's own file_.
    const std::filesystem::path& file_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

void Execute(sqlite3* db, const std::filesystem::path& file, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw StoreError(file, db, "cannot open");
    }
}

// Positions the statement on the key's value when it has the SQLite type asked for.
std::optional<Statement> Lookup(sqlite3* db, const std::filesystem::path& file,
                                std::string_view key, std::string_view type) {
    // typeof() names the type of the stored value. After SetInt("a", 3), asking for "real" finds
    // no row, so GetFloat returns its fallback.
    Statement select(db, file, "SELECT value FROM prefs WHERE key = ?1 AND typeof(value) = ?2");
    select.Bind(1, key).Bind(2, type);
    // The returned statement is already on its row. The caller reads column 0 directly and must do
    // so while the statement lives, since finalizing it frees the column's text.
    if (!select.Step()) return std::nullopt;
    return select;
}

template <typename T>
void Store(sqlite3* db, const std::filesystem::path& file, std::string_view key, T value) {
    // The key is the primary key, so a second write hits the conflict clause and changes the
    // existing row. No transaction is open, so the step commits by itself.
    Statement upsert(db, file,
                     "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    upsert.Bind(1, key).Bind(2, value).Step();
}

// A busy handler lets two game processes take turns instead of failing.
constexpr int kBusyWaitMs = 5000;

}  // namespace

void KeyValueStore::Closer::operator()(sqlite3* db) const {
    // Unlike sqlite3_close, this form does not refuse when statements are still open; it puts off
    // the real close until they are finalized.
    sqlite3_close_v2(db);
}

KeyValueStore::KeyValueStore(const std::filesystem::path& file) : file_(file) {
    sqlite3* raw = nullptr;
    int result =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Ownership comes before the check because SQLite usually hands back a handle even when
    // opening fails, and it must still be closed. The handle stays open while StoreError reads its
    // message.
    db_.reset(raw);
    if (result != SQLITE_OK) throw StoreError(file_, raw, "cannot open");
    // Set before the statements below, since they may need a lock that another process holds.
    sqlite3_busy_timeout(raw, kBusyWaitMs);
    // The log with full syncs makes every commit durable and keeps readers of other processes
    // from blocking writers.
    Execute(raw, file_, "PRAGMA journal_mode = WAL");
    // Unlike the journal mode, this setting is not kept in the file, so every connection has to
    // set it again.
    Execute(raw, file_, "PRAGMA synchronous = FULL");
    // The value column has no declared type, so SQLite stores what was bound without converting
    // it: 2.0 stays "real" and does not become an integer. Lookup depends on that.
    Execute(raw, file_,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
}

KeyValueStore KeyValueStore::OpenDefault() {
    return KeyValueStore(UserDataFolder() / "prefs.sqlite");
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    auto found = Lookup(db_.get(), file_, key, "integer");
    return found ? sqlite3_column_int(found->Get(), 0) : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    auto found = Lookup(db_.get(), file_, key, "real");
    // Widening a float to double is exact, so narrowing it here gives back the very float that was
    // stored.
    return found ? static_cast<float>(sqlite3_column_double(found->Get(), 0)) : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto found = Lookup(db_.get(), file_, key, "text");
    if (!found) return std::string(fallback);
    // The text is fetched before its size, so that the byte count belongs to the UTF-8 form. Using
    // the count also keeps zero bytes inside the value.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(found->Get(), 0));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(found->Get(), 0)));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Store(db_.get(), file_, key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite would turn NaN into NULL, and the NOT NULL column would then reject it with a less
    // helpful error. Infinities pass.
    if (std::isnan(value)) {
        throw std::invalid_argument("key-value store: NaN cannot be stored under \"" +
                                    std::string(key) + "\"");
    }
    Store(db_.get(), file_, key, static_cast<double>(value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Store(db_.get(), file_, key, value);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    Statement select(db_.get(), file_, "SELECT 1 FROM prefs WHERE key = ?1");
    // The type is not checked, so this can be true for a key whose getter still returns the
    // fallback.
    return select.Bind(1, key).Step();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    Statement remove(db_.get(), file_, "DELETE FROM prefs WHERE key = ?1");
    // Deleting an absent key matches no row and is not an error.
    remove.Bind(1, key).Step();
}

void KeyValueStore::DeleteAll() {
    Statement(db_.get(), file_, "DELETE FROM prefs").Step();
}

// A full checkpoint waits for other connections through the busy handler, so this call can block
// for a while before it gives up as busy.
void KeyValueStore::Save() {
    // Busy means another process is reading; the data is committed already and the log is
    // folded in on a later save.
    int result =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (result != SQLITE_OK && result != SQLITE_BUSY) {
        throw StoreError(file_, db_.get(), "cannot save");
    }
}

}  // namespace engine
