#pragma once

#include "engine/navigation/tile_builder.h"

#include <filesystem>
#include <map>

namespace quellora {

/// Built tiles by a hash of what they were built from, kept in a file between runs. Reading a town back is many
/// times quicker than cutting it. A file that is missing, stale or damaged costs only time.
class TileCache {
public:
    /// In the data folder.
    TileCache();
    explicit TileCache(std::filesystem::path file);

    const TileData* Find(std::uint64_t key);
    void Store(std::uint64_t key, TileData data) { tiles[key] = {std::move(data), true}; }
    void Save() const;

private:
    struct Entry {
        TileData data;
        bool used = false;
    };

    void Load();

    std::filesystem::path file;
    std::map<std::uint64_t, Entry> tiles;
    bool loaded = false;
};

} // namespace quellora
