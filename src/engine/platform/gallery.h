#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/platform/completion.h"

namespace quellora {

/// The device's pictures: a folder with one folder for each album.
class Gallery {
public:
    /// In the data folder.
    Gallery();
    explicit Gallery(std::filesystem::path folder) : folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder; }

    /// The file's suffix follows `mediaType`, "image/png" or "image/jpeg". No picture is ever overwritten.
    void SaveImage(std::string_view bytes, std::string_view mediaType, std::string_view album, std::string_view name,
                   const Object* owner, DeviceCallback done) const;

    bool fail = false;

private:
    std::filesystem::path folder;
};

/// The desktop's pictures folder.
std::filesystem::path StandardPicturesPath();
/// The PNG and JPEG files directly in the folder, by name; none when it cannot be read.
std::vector<std::filesystem::path> ListPictures(const std::filesystem::path& folder);

} // namespace quellora
