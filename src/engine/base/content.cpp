/*
 * Finds content by relative path and decodes documents when they are first asked for. Mount fills
 * the table of files, FindDocument reads through it and keeps what it decoded, and AddDocument
 * enters a document into both tables. The decoded table is looked at first, so mounting a folder
 * later does not change a document that was already found.
 */
#include "engine/base/content.h"

#include "engine/base/log.h"

#include <fstream>

namespace quellora {
namespace {

constexpr std::string_view kDocumentSuffix = ".doc";

} // namespace

bool ContentStore::Mount(const std::filesystem::path& folder) {
    std::error_code error;
    // Joining with an empty name adds the closing slash, so the prefix covers it:
    // "assets/town/lamp.doc" under "assets" loses seven characters and becomes "town/lamp.doc".
    const std::size_t prefixSize = (folder / "").generic_string().size();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) files[entry.path().generic_string().substr(prefixSize)] = entry.path().string();
    }
    return !error;
}

std::filesystem::path ContentStore::Locate(std::string_view path) const {
    const auto found = files.find(path);
    return found != files.end() ? found->second : "";
}

std::optional<std::string> ContentStore::ReadBytes(std::string_view path) const {
    return Exists(path) ? ReadFile(Locate(path)) : std::nullopt;
}

std::vector<std::string> ContentStore::List(std::string_view suffix) const {
    std::vector<std::string> paths;
    for (const auto& [path, location] : files) {
        if (path.ends_with(suffix)) paths.push_back(path);
    }
    return paths;
}

const Data* ContentStore::FindDocument(std::string_view name) {
    if (const auto known = documents.find(name); known != documents.end()) return &known->second;
    const std::string path = fmt::format("{}{}", name, kDocumentSuffix);
    const std::optional<std::string> bytes = ReadBytes(path);
    // A miss is not remembered, so a later Mount or AddDocument can still supply the name.
    if (!bytes) return nullptr;
    std::optional<Data> document = Data::FromBinary(*bytes);
    if (!document) LogError("{} is damaged", Locate(path).string());
    // A damaged document is kept as a null value, so it is decoded and logged only once. Map nodes
    // do not move, which keeps the pointer valid while other documents are added.
    return &documents.emplace(name, std::move(document).value_or(Data())).first->second;
}

const Data& ContentStore::Document(std::string_view name) {
    static const Data nothing{};
    const Data* document = FindDocument(name);
    if (!document) LogError("no document \"{}\"", name);
    return document ? *document : nothing;
}

std::vector<std::string> ContentStore::ListDocuments(std::string_view kind) const {
    const std::string suffix = fmt::format("{}{}{}", kind.empty() ? "" : ".", kind, kDocumentSuffix);
    std::vector<std::string> ids = List(suffix);
    for (std::string& id : ids) id.resize(id.size() - suffix.size());
    // An empty kind matches every document, "items/chairs.asset" included. What still has a dot
    // after the suffix is cut belongs to some other kind and is dropped.
    std::erase_if(ids, [](const std::string& id) { return id.find('.') != std::string::npos; });
    return ids;
}

void ContentStore::AddDocument(std::string_view name, Data document) {
    // The empty location makes the document show up in List and Exists; a real file's location is
    // left alone.
    files.try_emplace(fmt::format("{}{}", name, kDocumentSuffix));
    // A known document is assigned in place: pointers to it now show the new content, but pointers
    // to its former items are no longer valid.
    documents.insert_or_assign(std::string(name), std::move(document));
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::string bytes(error ? 0 : size, '\0');
    // Cuts the buffer to what was really read, in case the file was shorter than its reported
    // size.
    bytes.resize(file.read(bytes.data(), std::ssize(bytes)).gcount());
    // The system's own files do not tell their size.
    bytes.append(std::istreambuf_iterator<char>(file), {});
    return bytes;
}

} // namespace quellora
