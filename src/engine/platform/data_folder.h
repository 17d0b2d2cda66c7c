#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quellora {

/// The folder in which the game keeps what must outlast a run. Names are relative to it.
class DataFolder {
public:
    /// A fresh temporary folder that is removed with this object.
    DataFolder();
    /// Creates the folder when missing. Throws, naming the path, when it cannot be written.
    explicit DataFolder(std::filesystem::path path);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// Where the desktop wants an application's data.
    static std::filesystem::path StandardPath(std::string_view application);

    const std::filesystem::path& Path() const { return path; }

    bool Exists(const std::filesystem::path& name) const;
    std::optional<std::string> Read(const std::filesystem::path& name) const;
    /// Replaces the file whole or not at all.
    bool Write(const std::filesystem::path& name, std::string_view bytes) const;
    bool Append(const std::filesystem::path& name, std::string_view bytes) const;
    bool Delete(const std::filesystem::path& name) const;

    /// Makes every write fail, as on a full disk.
    bool failWrites = false;

private:
    std::filesystem::path path;
    bool isTemporary = false;
};

/// Held while a game runs on a folder, so that a second copy cannot write over its saves. The system lets go of it when
/// the process ends, however it ends, so a lock left by a crash is no lock.
class FolderLock {
public:
    /// Throws, with a sentence for the player, while another process holds it.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor = -1;
};

/// Creates missing folders, writes beside the target and renames, so that no reader sees half a file.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

/// `text` as one file name: whatever could name another place is percent-encoded.
std::string ToFileName(std::string_view text);

} // namespace quellora
