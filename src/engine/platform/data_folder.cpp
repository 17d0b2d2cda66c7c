/*
 * Stores files under one data folder, which is either given or temporary and removed at the end.
 * Whole writes go through a draft that is renamed into place, while appends go straight to the
 * file. Failed reads and writes come back as results; only constructors throw. A separate lock
 * keeps two games off the same folder.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "engine/base/content.h"

namespace quellora {
namespace fs = std::filesystem;
namespace {

// write may take fewer bytes than offered: if 4 of 10 go out, the loop goes on with the other 6.
// An interrupted call is repeated.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

int OpenForWriting(const fs::path& file, int mode) {
    // A failure here needs no check, since the open below then fails too.
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0644);
}

} // namespace

bool ReplaceFile(const fs::path& file, std::string_view bytes) {
    // The draft lies beside its target, so the rename stays within one directory and swaps the
    // file in one step.
    const std::string draft = file.string() + ".part";
    const int descriptor = OpenForWriting(draft, O_TRUNC);
    if (descriptor < 0) return false;
    // The bytes must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data.
    const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // close stands first so that the descriptor is released even after a failed write.
    if (::close(descriptor) == 0 && written && ::rename(draft.c_str(), file.c_str()) == 0) return true;
    ::unlink(draft.c_str());
    return false;
}

std::string ToFileName(std::string_view text) {
    std::string name;
    for (const unsigned char c : text) {
        // Escaping the percent sign too keeps different texts on different names. A dot is escaped
        // only at the start, so ".a/b" becomes "%2Ea%2Fb" but "a.b" stays.
        const bool isUnsafe = c < ' ' || c == '/' || c == '\\' || c == '%' || (c == '.' && name.empty());
        name += isUnsafe ? fmt::format("%{:02X}", c) : std::string(1, char(c));
    }
    return name;
}

DataFolder::DataFolder() : isTemporary(true) {
    std::string pattern = fs::temp_directory_path() / "quellora-XXXXXX";
    // mkdtemp fills in the X's within `pattern` itself, which then holds the real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error(fmt::format("Cannot create the folder {}.", pattern));
    path = pattern;
}

DataFolder::DataFolder(fs::path folder) : path(fs::absolute(folder)) {
    std::error_code ignored;
    fs::create_directories(path, ignored);
    if (!fs::is_directory(path, ignored) || ::access(path.c_str(), W_OK | X_OK) != 0) {
        throw std::runtime_error(fmt::format("Cannot write to the data folder {}.", path.string()));
    }
}

DataFolder::~DataFolder() {
    std::error_code ignored;
    if (isTemporary) fs::remove_all(path, ignored);
}

fs::path DataFolder::StandardPath(std::string_view application) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over in favour of the home folder.
    if (dataHome && dataHome[0] == '/') return fs::path(dataHome) / application;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share" / application;
}

bool DataFolder::Exists(const fs::path& name) const {
    std::error_code ignored;
    return fs::exists(path / name, ignored);
}

std::optional<std::string> DataFolder::Read(const fs::path& name) const { return ReadFile(path / name); }

bool DataFolder::Write(const fs::path& name, std::string_view bytes) const {
    return !failWrites && ReplaceFile(path / name, bytes);
}

bool DataFolder::Append(const fs::path& name, std::string_view bytes) const {
    if (failWrites) return false;
    const int descriptor = OpenForWriting(path / name, O_APPEND);
    if (descriptor < 0) return false;
    const bool written = WriteAll(descriptor, bytes);
    return ::close(descriptor) == 0 && written;
}

bool DataFolder::Delete(const fs::path& name) const {
    std::error_code ignored;
    return fs::remove(path / name, ignored);
}

FolderLock::FolderLock(const fs::path& folder) {
    const fs::path file = folder / "game.lock";
    descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) throw std::runtime_error(fmt::format("Cannot write to {}.", folder.string()));
    // LOCK_NB makes a second holder fail at once instead of waiting.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        throw std::runtime_error(
            fmt::format("The game is already running on {}. Close it before starting another.", folder.string()));
    }
}

// Closing the descriptor gives up the lock; the file itself stays.
FolderLock::~FolderLock() { ::close(descriptor); }

} // namespace quellora
