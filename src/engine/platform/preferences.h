#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace quellora {

/// The persistent key-value store. A write that answers true is on the disk; one that answers false changed nothing.
class Preferences {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    /// A store in memory, which lasts as long as this object.
    Preferences();
    /// A damaged file, or one whose table is not this store's, is set aside under another name and a new one begun.
    /// Throws when the file cannot be read and written.
    explicit Preferences(const std::filesystem::path& file);

    bool HasKey(std::string_view key) const { return values.contains(key); }
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    int GetInt(std::string_view key, int fallback = 0) const;
    const std::map<std::string, std::string, std::less<>>& All() const { return values; }

    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    /// Stores all of the entries or none.
    bool SetStrings(const Entries& entries);
    bool DeleteKey(std::string_view key);

    /// Where the file that was found on opening was set aside, for it was damaged or not this store's; empty if not.
    const std::filesystem::path& SetAsideAs() const { return setAsideAs; }

    /// Why the last write that failed did.
    enum class Failure { None, DiskFull, InUse, Other };
    Failure LastFailure() const { return lastFailure; }

    /// Makes every write fail, as on a full disk.
    bool failWrites = false;

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };

    /// These answer the database's result code.
    int Open(const std::string& file);
    int Execute(const char* sql, std::initializer_list<std::string_view> arguments = {});
    /// SQLITE_NOTADB when the file's table is not the one that this store makes.
    int CheckShape();

    bool RefuseWrite(int code);

    std::unique_ptr<sqlite3, Closer> database;
    std::map<std::string, std::string, std::less<>> values;
    Failure lastFailure = Failure::None;
    std::filesystem::path setAsideAs;
};

} // namespace quellora
