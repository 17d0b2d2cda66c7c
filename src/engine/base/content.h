#pragma once

#include "engine/base/data.h"
#include "engine/base/services.h"

#include <filesystem>
#include <map>

namespace quellora {

/// The baked files. A path is relative to the assets folder and has forward slashes.
/// The YAML file `town/lamp.yaml` is baked as the document "town/lamp", and `items/chairs.asset.yaml` as
/// "items/chairs.asset".
class ContentStore {
public:
    /// A later folder hides files of the same path in an earlier one. False when it is missing.
    bool Mount(const std::filesystem::path& folder);

    bool Exists(std::string_view path) const { return files.contains(path); }
    /// Where the file is on disk; empty when there is none.
    std::filesystem::path Locate(std::string_view path) const;
    std::optional<std::string> ReadBytes(std::string_view path) const;
    /// The paths that end so, sorted.
    std::vector<std::string> List(std::string_view suffix) const;

    /// Null when there is none. It stays valid for the whole run.
    const Data* FindDocument(std::string_view name);
    /// Logs an error and gives a null value when there is none.
    const Data& Document(std::string_view name);
    /// The ids of the documents of a kind such as "asset" (empty for templates), sorted.
    std::vector<std::string> ListDocuments(std::string_view kind) const;
    /// Adds a document that has no file.
    void AddDocument(std::string_view name, Data document);

private:
    std::map<std::string, std::string, std::less<>> files;
    std::map<std::string, Data, std::less<>> documents;
};

inline ContentStore& Content() { return Service<ContentStore>(); }

std::optional<std::string> ReadFile(const std::filesystem::path& path);

} // namespace quellora
