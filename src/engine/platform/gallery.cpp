/*
 * Stores pictures in album folders and finds the pictures that the desktop already has. Saving
 * picks an unused name, writes through ReplaceFile and passes the outcome to CompleteLater. The
 * two free functions only read, and need no Gallery.
 */
#include "engine/platform/gallery.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/content.h"
#include "engine/base/strings.h"
#include "engine/platform/data_folder.h"

namespace quellora {
namespace fs = std::filesystem;

Gallery::Gallery() : folder(Service<DataFolder>().Path() / "gallery") {}

void Gallery::SaveImage(std::string_view bytes, std::string_view mediaType, std::string_view album,
                        std::string_view name, const Object* owner, DeviceCallback done) const {
    // Both names are encoded, so neither can lead out of the gallery folder.
    const std::string stem = folder / ToFileName(album) / ToFileName(name);
    const char* suffix = mediaType == "image/jpeg" ? ".jpg" : ".png";
    std::string file = stem + suffix;
    std::error_code ignored;
    // Tries "Cat.png", then "Cat (2).png", "Cat (3).png" and so on. A failed check counts as a
    // free name, which ends the loop and leaves the write to report the trouble.
    for (int n = 2; fs::exists(file, ignored); ++n) file = fmt::format("{} ({}){}", stem, n, suffix);

    const bool isSaved = !fail && ReplaceFile(file, bytes);
    CompleteLater(owner, std::move(done), isSaved ? std::nullopt : DeviceError("cannot write " + file));
}

fs::path StandardPicturesPath() {
    const char* homeSetting = std::getenv("HOME");
    const char* configSetting = std::getenv("XDG_CONFIG_HOME");
    const fs::path home = homeSetting ? homeSetting : ".";
    const fs::path config = configSetting ? configSetting : home / ".config";
    // The folder has a name in the desktop's language.
    for (const std::string& line : Split(ReadFile(config / "user-dirs.dirs").value_or(""), "\n")) {
        // XDG_PICTURES_DIR="$HOME/Bilder" splits at its quotes into the name with its equals sign,
        // the path and an empty rest.
        const std::vector<std::string> parts = Split(line, "\"");
        if (parts.size() == 3 && parts[0] == "XDG_PICTURES_DIR=") return ReplaceAll(parts[1], "$HOME", home.string());
    }
    return home / "Pictures";
}

std::vector<fs::path> ListPictures(const fs::path& folder) {
    std::vector<fs::path> pictures;
    std::error_code error;
    // An unreadable folder gives the end iterator at once, hence an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string suffix = ToLower(it->path().extension().string());
        if (!it->is_regular_file(error)) continue;
        if (suffix == ".png" || suffix == ".jpg" || suffix == ".jpeg") pictures.push_back(it->path());
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

} // namespace quellora
