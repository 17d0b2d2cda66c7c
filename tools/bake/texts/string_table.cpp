#include "bake/texts/string_table.h"

#include "bake/baker.h"
#include "engine/base/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

namespace quellora::bake {
namespace {

constexpr const char* kTablePath = "LanguageLibrary/Language JSON Laundry.json";
constexpr std::string_view kLanguages[] = {
    "English",    "Indonesia",         "Italian",      "Spanish",   "French", "German",
    "Portuguese", "Russian",           "Japanese",     "Polish",    "Korean", "PortugeseBr",
    "Hungarian",  "SimplifiedChinese", "Turkish",      "Bulgarian", "Czech",  "Danish",
    "Dutch",      "Norwegian",         "SpanishLatam", "Swedish",   "Thai",   "TraditionalChinese",
    "Ukrainian",  "Vietnamese"};

/// An entry's texts by language, whichever way it was written.
Data TextsOf(const Data& entry) {
    if (entry.IsMap()) return entry;
    if (entry.Size() > 2) FailAt(entry, "more than two texts; quote a text that holds a comma");
    Data texts = Data::Map();
    texts.Set(kLanguages[0], entry.IsList() ? entry.At(0) : entry);
    if (entry.Size() == 2) texts.Set(kLanguages[1], entry.At(1));
    return texts;
}

Data BuildRow(const Data& entry) {
    const Data texts = TextsOf(entry);
    for (const Data& text : texts) {
        if (std::ranges::count(kLanguages, text.Key()) == 0)
            FailAt(entry, fmt::format("unknown language '{}'", text.Key()));
        if (text.IsList() || text.IsMap()) FailAt(entry, "not a text; quote a text that holds a colon or brackets");
    }
    const Data& english = texts[kLanguages[0]];
    if (english.Text().empty() && !english.IsString()) FailAt(entry, "the English text is missing");

    Data row = Data::Map();
    row.Append("StringID", entry.Key());
    // Said once, since most languages have no text of their own and the game reads the table at every start.
    row.Append("Default", english.Text());
    for (const std::string_view language : std::span(kLanguages).subspan(1)) {
        if (const std::string& text = texts[language].Text(); !text.empty()) row.Append(language, text);
    }
    return row;
}

void BakeTexts(BakeJob& job) {
    std::vector<Data> documents;
    for (const std::string& path : job.List(".text.yaml")) documents.push_back(job.ReadDocument(path));
    job.Write(kTablePath, WriteJson(BuildStringTable(documents)));
}

[[maybe_unused]] const bool registered = RegisterBaker({.suffix = ".text.yaml", .bake = BakeTexts, .gathers = true});

} // namespace

Data BuildStringTable(const std::vector<Data>& documents) {
    Data table = Data::List();
    std::map<std::string, const Data*> known;
    for (const Data& document : documents) {
        if (!document.IsMap() && !document.IsNull()) FailAt(document, "expected ids and their texts");
        Data& sheet = table.Append(Data::List());
        for (const Data& entry : document) {
            const auto [first, isNew] = known.emplace(entry.Key(), &entry);
            if (!isNew)
                FailAt(entry, fmt::format("'{}' is already defined at {}", entry.Key(), first->second->Where()));
            sheet.Append(BuildRow(entry));
        }
    }
    return table;
}

} // namespace quellora::bake
