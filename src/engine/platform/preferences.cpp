/*
 * Keeps a map in memory in step with a one-table SQLite database. Opening creates the table if
 * needed, checks its shape and loads the rows; reads are then answered from the map alone. A write
 * goes to the database first and reaches the map only after it succeeded. Failed writes end in
 * RefuseWrite, which undoes an open transaction and records the reason.
 */
#include "engine/platform/preferences.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace quellora {
namespace fs = std::filesystem;
namespace {

// How long SQLite keeps trying for a lock held by another connection before it answers
// SQLITE_BUSY.
constexpr int kLockWaitMilliseconds = 2000;

// SQLite stores the statement without IF NOT EXISTS. The rest must match kOurTable to the letter,
// or CheckShape rejects a table just created.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value TEXT NOT NULL)";
/// As the database keeps it.
constexpr std::string_view kOurTable = "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT NOT NULL)";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Holds null when the SQL cannot be prepared; the callers test for that before stepping.
Statement Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

// The text is fetched before its length, as SQLite asks, since fetching may convert the value. A
// NULL column gives an empty string.
std::string Column(const Statement& row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(row.get(), column))) : std::string();
}

fs::path SetAside(const fs::path& file) {
    fs::path aside = file.string() + ".damaged";
    for (int n = 2; fs::exists(aside); ++n) aside = fmt::format("{}.damaged-{}", file.string(), n);
    fs::rename(file, aside);
    std::error_code noJournal;
    // SQLite finds a rollback journal by the database's name, so one left behind could be applied
    // to the new file. Usually there is none, and that error is ignored.
    fs::rename(file.string() + "-journal", aside.string() + "-journal", noJournal);
    return aside;
}

} // namespace

void Preferences::Closer::operator()(sqlite3* database) const { sqlite3_close(database); }

Preferences::Preferences() { Open(":memory:"); }

Preferences::Preferences(const fs::path& file) {
    int code = Open(file);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        // Closes the connection before its file is renamed.
        database.reset();
        setAsideAs = SetAside(file);
        LogWarning("The preferences file was damaged or not ours, and is kept as {}", setAsideAs.string());
        // Whatever could still be read goes into the new file.
        const Entries rescued(values.begin(), values.end());
        // The map may show only what the new file holds; SetStrings fills it again after its
        // commit.
        values.clear();
        code = Open(file);
        if (code == SQLITE_OK) SetStrings(rescued);
    }
    if (code != SQLITE_OK) {
        throw std::runtime_error(fmt::format("Cannot open {}: {}.", file.string(), sqlite3_errstr(code)));
    }
    // The library falls back on reading a file that it may not write, which would lose every save quietly.
    if (sqlite3_db_readonly(database.get(), "main") == 1) {
        throw std::runtime_error(fmt::format("Cannot write to {}.", file.string()));
    }
}

int Preferences::Open(const std::string& file) {
    sqlite3* handle = nullptr;
    int code = sqlite3_open(file.c_str(), &handle);
    // SQLite usually hands out a handle even when opening fails, and it too must be closed, so it
    // is owned before the code is tested.
    database.reset(handle);
    if (code != SQLITE_OK) return code;
    sqlite3_busy_timeout(handle, kLockWaitMilliseconds);
    code = Execute(kCreateTable);
    if (code != SQLITE_OK) return code;
    // Another table of that name, or ours with rules that refuse writes, would fail every save.
    const int shape = CheckShape();
    // A foreign table does not stop the loading here: its rows are read first, so that the
    // constructor can carry them over.
    if (shape != SQLITE_OK && shape != SQLITE_NOTADB) return shape;

    const Statement rows = Prepare(handle, "SELECT key, value FROM preferences");
    if (rows) {
        while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) values[Column(rows, 0)] = Column(rows, 1);
    }
    if (shape == SQLITE_NOTADB) return shape;
    if (!rows) return sqlite3_errcode(handle);
    // After an error midway, the rows read so far stay in the map for the rescue.
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int Preferences::CheckShape() {
    const Statement schema =
        Prepare(database.get(), "SELECT type, sql FROM sqlite_master WHERE tbl_name = 'preferences'");
    if (!schema) return sqlite3_errcode(database.get());
    int code = SQLITE_OK;
    int tables = 0;
    bool isOurs = true;
    while ((code = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string type = Column(schema, 0);
        const std::string sql = Column(schema, 1);
        // The table's own index for its key has no statement.
        if (type == "index" && sqlite3_column_type(schema.get(), 1) == SQLITE_NULL) continue;
        tables += type == "table";
        isOurs = isOurs && type == "table" && sql == kOurTable;
    }
    if (code != SQLITE_DONE) return code;
    // An index with its own statement, a trigger or a view makes the table foreign. The count is
    // needed because an empty result leaves isOurs true.
    return isOurs && tables == 1 ? SQLITE_OK : SQLITE_NOTADB;
}

int Preferences::Execute(const char* sql, std::initializer_list<std::string_view> arguments) {
    const Statement statement = Prepare(database.get(), sql);
    if (!statement) return sqlite3_errcode(database.get());
    int index = 0;
    for (const std::string_view text : arguments) {
        // Parameters count from 1. SQLITE_STATIC makes no copy, which works because the statement
        // is finalized before the arguments go away. A null pointer would bind NULL, which the
        // value column refuses, so empty text gets a real one.
        sqlite3_bind_text(statement.get(), ++index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_STATIC);
    }
    const int code = sqlite3_step(statement.get());
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values.find(key);
    return found != values.end() ? found->second : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return ParseInt(GetString(key)).value_or(fallback);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    return SetStrings({{std::string(key), std::string(value)}});
}

bool Preferences::SetInt(std::string_view key, int value) { return SetString(key, std::to_string(value)); }

bool Preferences::SetStrings(const Entries& entries) {
    // Takes the write lock at once, so that a busy database shows before any insert. After a
    // failure the remaining entries are skipped; of duplicate keys the last wins.
    int code = Execute("BEGIN IMMEDIATE");
    for (const auto& [key, value] : entries) {
        if (code == SQLITE_OK) code = Execute("INSERT OR REPLACE INTO preferences VALUES (?, ?)", {key, value});
    }
    // The simulated failure comes before the commit, so it takes the real rollback path.
    if (code == SQLITE_OK) code = failWrites ? SQLITE_FULL : Execute("COMMIT");
    if (code != SQLITE_OK) return RefuseWrite(code);
    for (const auto& [key, value] : entries) values[key] = value;
    return true;
}

// Deleting a key that does not exist succeeds.
bool Preferences::DeleteKey(std::string_view key) {
    const int code = failWrites ? SQLITE_FULL : Execute("DELETE FROM preferences WHERE key = ?", {key});
    if (code != SQLITE_OK) return RefuseWrite(code);
    values.erase(std::string(key));
    return true;
}

bool Preferences::RefuseWrite(int code) {
    // Autocommit is off only inside a transaction. DeleteKey opens none, and SQLite ends some
    // failed ones itself.
    if (!sqlite3_get_autocommit(database.get())) Execute("ROLLBACK");
    LogWarning("The preferences could not be written: {}", sqlite3_errstr(code));
    // The low byte is the primary code: 517, an extended form of busy, gives 5, SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_FULL: lastFailure = Failure::DiskFull; break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: lastFailure = Failure::InUse; break;
    default: lastFailure = Failure::Other; break;
    }
    return false;
}

} // namespace quellora
