#pragma once

#include "engine/base/data.h"

#include <filesystem>
#include <map>
#include <set>

namespace quellora {

/// The authored files. Those of a second folder can be read but are not baked.
struct SourceTree {
    std::filesystem::path folder;
    std::filesystem::path fallback;
    /// Relative paths, sorted.
    std::vector<std::string> files;

    std::filesystem::path Locate(const std::string& path) const;
    std::vector<std::string> List(std::string_view suffix) const;
};

/// One run of one baker. It notes what is read and written, so that it is repeated only when that changes.
/// Jobs run on several threads. A baker reports a mistake by throwing.
class BakeJob {
public:
    BakeJob(const SourceTree& sources, std::filesystem::path output, std::string source, std::string_view suffix);

    /// "town/lamp.model.yaml".
    const std::string& Source() const { return source; }
    /// The source without the baker's suffix: "town/lamp".
    const std::string& Id() const { return id; }

    /// Paths are relative to the content folder, or absolute.
    bool Exists(const std::string& path);
    std::string Read(const std::string& path);
    const Data& ReadDocument(const std::string& path);
    /// The authored files that end so.
    std::vector<std::string> List(std::string_view suffix);

    /// The path is relative to the assets folder.
    void Write(const std::string& path, std::string_view bytes);
    /// Writes what the game finds with ContentStore::Document(name).
    void WriteDocument(const std::string& name, const Data& document) { Write(name + ".doc", document.ToBinary()); }

    /// Paths, and for a listing "*" and its suffix.
    const std::set<std::string>& Inputs() const { return inputs; }
    const std::set<std::string>& Outputs() const { return outputs; }

private:
    const SourceTree& sources;
    std::filesystem::path output;
    std::string source;
    std::string id;
    std::set<std::string> inputs;
    std::set<std::string> outputs;
    std::map<std::string, Data> documents;
};

[[noreturn]] void FailAt(const Data& where, std::string_view message);

struct Baker {
    /// Of the bakers whose suffix a file has, the one with the longest takes it.
    std::string_view suffix;
    void (*bake)(BakeJob& job);
    /// Raise it when the baker's output changes, so that everybody's files are baked again.
    int version = 1;
    /// Runs once for all its files, which it finds with BakeJob::List.
    bool gathers = false;
};

/// Called from the baker's own file, to initialise a constant.
bool RegisterBaker(const Baker& baker);
const Baker* FindBaker(std::string_view path);

} // namespace quellora
