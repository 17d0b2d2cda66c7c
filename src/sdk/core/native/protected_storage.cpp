#include "sdk/core/native/protected_storage.h"

#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace quellora::velkor {

ProtectedStorage::ProtectedStorage(std::filesystem::path folder) : folder(std::move(folder)) {}

std::filesystem::path ProtectedStorage::PathOf(const std::string& key) const { return folder / ToFileName(key); }

std::optional<std::string> ProtectedStorage::Get(const std::string& key) const {
    std::ifstream in(PathOf(key), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ProtectedStorage::Set(const std::string& key, const std::string& value) const {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ::chmod(folder.c_str(), 0700);
    const std::filesystem::path target = PathOf(key);
    const std::filesystem::path temporary = target.string() + ".new";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return false;
    // A file left by an older run may have wider rights; the new one never does.
    ::fchmod(file, 0600);
    std::size_t written = 0;
    while (written < value.size()) {
        const ssize_t step = ::write(file, value.data() + written, value.size() - written);
        if (step <= 0) break;
        written += static_cast<std::size_t>(step);
    }
    const bool complete = written == value.size() && ::fsync(file) == 0;
    ::close(file);
    if (!complete || ::rename(temporary.c_str(), target.c_str()) != 0) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool ProtectedStorage::Delete(const std::string& key) const {
    std::error_code error;
    std::filesystem::remove(PathOf(key), error);
    return !error;
}

} // namespace quellora::velkor
