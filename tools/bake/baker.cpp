/*
 * Holds the list of bakers and gives a running job its access to files. Bakers register themselves
 * by suffix while constants are initialised, and FindBaker later picks one for a path. The bake
 * function reads and writes through its BakeJob, which notes the paths it touches, so that its
 * caller can tell when the job has to run again.
 */
#include "bake/baker.h"

#include "bake/yaml/yaml_reader.h"
#include "engine/base/content.h"

#include <fstream>

namespace quellora {
namespace {

// Built on first use, since other files may register their bakers before this file's constants are
// initialised.
std::vector<Baker>& Bakers() {
    static std::vector<Baker> bakers;
    return bakers;
}

void BakeDocument(BakeJob& job) { job.WriteDocument(job.Id(), job.ReadDocument(job.Source())); }
void CopyAsItIs(BakeJob& job) { job.Write(job.Source(), job.Read(job.Source())); }

// Each call answers true, so the chain reaches the last baker. These suffixes are short, so a more
// specific one such as ".model.yaml" wins over ".yaml".
[[maybe_unused]] const bool registered = RegisterBaker({".yaml", BakeDocument}) &&
                                         RegisterBaker({".png", CopyAsItIs}) && RegisterBaker({".glb", CopyAsItIs}) &&
                                         RegisterBaker({".json", CopyAsItIs});

} // namespace

std::filesystem::path SourceTree::Locate(const std::string& path) const {
    // The first folder goes before the fallback. A path found in neither still gets an answer, so
    // callers have to cope with a missing file.
    return fallback.empty() || exists(folder / path) ? folder / path : fallback / path;
}

std::vector<std::string> SourceTree::List(std::string_view suffix) const {
    std::vector<std::string> found;
    std::copy_if(files.begin(), files.end(), std::back_inserter(found),
                 [suffix](const std::string& path) { return path.ends_with(suffix); });
    return found;
}

// The path must end in the suffix: "town/lamp.model.yaml" has 20 characters, ".model.yaml" 11, and
// the first 9 are the id. `id` is made from `source`, so `source` must stay declared before it.
BakeJob::BakeJob(const SourceTree& sources, std::filesystem::path output, std::string path, std::string_view suffix)
    : sources(sources), output(std::move(output)), source(std::move(path)),
      id(source.substr(0, source.size() - suffix.size())) {}

bool BakeJob::Exists(const std::string& path) {
    // Noted even when the file is missing, so that the job runs again once it appears.
    inputs.insert(path);
    return exists(sources.Locate(path));
}

std::string BakeJob::Read(const std::string& path) {
    inputs.insert(path);
    std::optional<std::string> bytes = ReadFile(sources.Locate(path));
    if (!bytes) throw std::runtime_error(source + ": cannot read " + path);
    return std::move(*bytes);
}

const Data& BakeJob::ReadDocument(const std::string& path) {
    if (const auto known = documents.find(path); known != documents.end()) return known->second;
    // A document is parsed once a job. References handed out earlier stay valid, as a map does not
    // move its entries.
    return documents.emplace(path, ReadYaml(Read(path), "content/" + path)).first->second;
}

std::vector<std::string> BakeJob::List(std::string_view suffix) {
    inputs.insert("*" + std::string(suffix));
    return sources.List(suffix);
}

void BakeJob::Write(const std::string& path, std::string_view bytes) {
    outputs.insert(path);
    create_directories((output / path).parent_path());
    std::ofstream file(output / path, std::ios::binary);
    // Flushing within the test brings out errors that buffering would hide until the file is
    // closed.
    if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + (output / path).string());
}

void FailAt(const Data& where, std::string_view message) {
    throw std::runtime_error(where.Where() + ": " + std::string(message));
}

bool RegisterBaker(const Baker& baker) {
    Bakers().push_back(baker);
    return true;
}

const Baker* FindBaker(std::string_view path) {
    const Baker* best = nullptr;
    for (const Baker& baker : Bakers()) {
        // The comparison is strict, so of two equal suffixes the one registered first is kept.
        if (path.ends_with(baker.suffix) && (!best || baker.suffix.size() > best->suffix.size())) best = &baker;
    }
    return best;
}

} // namespace quellora
