/*
 * Keeps built tiles in a map by key and carries them between runs in one file of records, each a
 * header followed by the tile's bytes. The first Find reads that file and later ones only search
 * the map. Save writes the file anew from the map alone, so a Find must have come first for tiles
 * of earlier runs to be carried over.
 */
#include "engine/navigation/tile_cache.h"

#include "engine/base/content.h"
#include "engine/base/hash.h"
#include "engine/platform/data_folder.h"

#include <cstring>

namespace quellora {
namespace {

/// Tiles that this run did not use are kept only while the file is smaller than this.
constexpr std::size_t kRoomyBytes = 2 << 20;

struct RecordHeader {
    std::uint64_t key = 0;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
};

// With the key mixed in, a record whose key was damaged fails the check just as one with damaged
// data does.
std::uint64_t Checksum(std::uint64_t key, const TileData& data) { return key ^ HashBytes(std::span(data)); }

} // namespace

TileCache::TileCache() : TileCache(Service<DataFolder>().Path() / "navigation.cache") {}

TileCache::TileCache(std::filesystem::path file) : file(std::move(file)) {}

const TileData* TileCache::Find(std::uint64_t key) {
    if (!std::exchange(loaded, true)) Load();
    const auto found = tiles.find(key);
    if (found == tiles.end()) return nullptr;
    found->second.used = true;
    return &found->second.data;
}

void TileCache::Load() {
    const std::string bytes = ReadFile(file).value_or("");
    std::string_view rest = bytes;
    RecordHeader header;
    while (rest.size() >= sizeof header) {
        std::memcpy(&header, rest.data(), sizeof header);
        rest.remove_prefix(sizeof header);
        // Without a believable size the next header cannot be located, so reading ends here and
        // keeps the records before it.
        if (header.size > rest.size()) return;
        TileData data(rest.begin(), rest.begin() + header.size);
        rest.remove_prefix(header.size);
        if (Checksum(header.key, data) != header.checksum) return;
        // A tile stored before the first Find wins over the file's copy. Loaded tiles start as
        // unused.
        tiles.try_emplace(header.key, Entry{std::move(data)});
    }
}

void TileCache::Save() const {
    std::string bytes;
    // Used tiles go first and are all written, whatever their size. The limit is tested before
    // each unused tile is added, so the last one may overshoot it.
    for (const bool used : {true, false}) {
        for (const auto& [key, entry] : tiles) {
            if (entry.used != used || (!used && bytes.size() > kRoomyBytes)) continue;
            const RecordHeader header{key, entry.data.size(), Checksum(key, entry.data)};
            bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
            bytes.append(entry.data.begin(), entry.data.end());
        }
    }
    ReplaceFile(file, bytes);
}

} // namespace quellora
