#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quellora::velkor {

/// Small secrets, one file a key in a folder that only the owner may enter. The files are readable by the owner only
/// (0600) and replaced whole by a rename, so a reader never sees half a value. This is the protection of file
/// permissions: nothing is encrypted, and whoever can read the player's files can read these.
class ProtectedStorage {
public:
    explicit ProtectedStorage(std::filesystem::path folder);

    std::optional<std::string> Get(const std::string& key) const;
    /// False when the value could not be written; the old one then stays.
    bool Set(const std::string& key, const std::string& value) const;
    bool Delete(const std::string& key) const;

    const std::filesystem::path& Folder() const { return folder; }

private:
    std::filesystem::path PathOf(const std::string& key) const;

    std::filesystem::path folder;
};

} // namespace quellora::velkor
