/*
 * Gathers text files into one JSON table with a list of rows for each English file, and checks the
 * translations on the way. Translations live in sibling files named by language code, while
 * English and Indonesian share the main file. Building the table and checking it both group the
 * files the same way and read rows through the same helpers, so they agree on what counts as a
 * text. Structural errors throw at the first one found; translation mistakes are collected and
 * reported together, and any of them stops the table from being written.
 */
#include "bake/texts/string_table.h"

#include "bake/baker.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace quellora::bake {

// A language's position here is its index throughout the code below. English must stay at 0 and
// Indonesian at 1, because they are handled apart and the loops over translation files rely on it.
// `name` is the key written to the table, and `code` is the part of a file name that marks a
// translation.
const std::array<LanguageColumn, 26> kLanguageColumns{{
    {"English", "en"},
    {"Indonesia", "id"},
    {"Italian", "it"},
    {"Spanish", "es"},
    {"French", "fr"},
    {"German", "de"},
    {"Portuguese", "pt"},
    {"Russian", "ru"},
    {"Japanese", "ja"},
    {"Polish", "pl"},
    {"Korean", "ko"},
    {"PortugeseBr", "pt-br"},
    {"Hungarian", "hu"},
    {"SimplifiedChinese", "zh-hans"},
    {"Turkish", "tr"},
    {"Bulgarian", "bg"},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"Norwegian", "no"},
    {"SpanishLatam", "es-419"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"TraditionalChinese", "zh-hant"},
    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
}};

namespace {

constexpr const char* kTablePath = "LanguageLibrary/Language JSON Laundry.json";
constexpr std::string_view kSuffix = ".text.yaml";
constexpr std::size_t kIndonesian = 1;

/// An English file's texts by language, whichever way they were written.
Data TextsOf(const Data& entry) {
    // Three shapes become one map: a map of language names is checked and kept, a list such as
    // [Hello, Halo] becomes English and Indonesia in that order, and a single value counts as
    // English. A map may not name a later language, since that text has a file of its own.
    if (entry.IsMap()) {
        for (const Data& text : entry) {
            const std::optional<std::size_t> language = FindLanguage(text.Key());
            if (!language) FailAt(entry, fmt::format("unknown language '{}'", text.Key()));
            if (*language > kIndonesian) {
                FailAt(entry, fmt::format("the {} text belongs in the file ending in .{}{}", text.Key(),
                                          kLanguageColumns[*language].code, kSuffix));
            }
        }
        return entry;
    }
    if (entry.Size() > 2) FailAt(entry, "more than two texts; quote a text that holds a comma");
    Data texts = Data::Map();
    texts.Set(kLanguageColumns[0].name, entry.IsList() ? entry.At(0) : entry);
    if (entry.Size() == 2) texts.Set(kLanguageColumns[kIndonesian].name, entry.At(1));
    return texts;
}

void CheckIsText(const Data& text, const Data& entry) {
    if (text.IsList() || text.IsMap()) FailAt(entry, "not a text; quote a text that holds a colon or brackets");
}

// Points into the vector given to GroupFiles, which must outlive the sheet and not be resized.
// Slots 0 and 1 of `languages` stay null, because those texts come from the English file.
struct Sheet {
    const TextFile* english = nullptr;
    std::array<const TextFile*, kLanguageColumns.size()> languages{};
};

/// The English files in their order, each with the other languages' files beside it.
std::vector<Sheet> GroupFiles(const std::vector<TextFile>& files) {
    // Two passes, so that a translation may come before its English file in the list. Null rows
    // are accepted, so a file without content is not an error.
    std::vector<Sheet> sheets;
    std::map<std::string, std::size_t> byPath;
    for (const TextFile& file : files) {
        if (ParseTextFileName(file.path).language != 0) continue;
        if (!file.rows.IsMap() && !file.rows.IsNull()) FailAt(file.rows, "expected ids and their texts");
        // The index is stored before the sheet is added, when the size is still the position it
        // will get.
        byPath.emplace(file.path, sheets.size());
        sheets.push_back({&file});
    }
    for (const TextFile& file : files) {
        const TextFileName name = ParseTextFileName(file.path);
        if (name.language == 0) continue;
        const auto sheet = byPath.find(name.english);
        if (sheet == byPath.end()) {
            throw std::runtime_error(
                fmt::format("content/{}: there is no {} beside it to translate", file.path, name.english));
        }
        if (!file.rows.IsMap() && !file.rows.IsNull()) FailAt(file.rows, "expected ids and their texts");
        sheets[sheet->second].languages[name.language] = &file;
    }
    return sheets;
}

/// The texts of one English row, by language; empty where a language has none.
std::array<std::string, kLanguageColumns.size()> RowTexts(const Data& entry, const Sheet& sheet) {
    std::array<std::string, kLanguageColumns.size()> texts;
    const Data own = TextsOf(entry);
    texts[0] = own[kLanguageColumns[0].name].Text();
    texts[kIndonesian] = own[kLanguageColumns[kIndonesian].name].Text();
    // A missing file and a missing row both leave the text empty, and callers treat the two alike.
    for (std::size_t language = kIndonesian + 1; language < texts.size(); ++language) {
        if (const TextFile* file = sheet.languages[language]) {
            if (const Data* text = file->rows.Find(entry.Key())) texts[language] = text->Text();
        }
    }
    return texts;
}

/// Where a Thai text runs a Latin word into Thai letters, with nothing but colour or style tags between them:
/// Thai writes no space between its own words but sets a name such as "Mbah Sari" apart with one. Empty when
/// there is none; otherwise the two letters on either side of the join.
std::string LatinAgainstThai(std::string_view text) {
    enum class Kind { Other, Thai, Latin };
    Kind before = Kind::Other;
    std::string_view last;
    for (std::size_t at = 0; at < text.size();) {
        const bool isColour = text.substr(at).starts_with("{WARNA_");
        if (isColour || (text[at] == '<' && at + 1 < text.size() &&
                         (std::isalpha(static_cast<unsigned char>(text[at + 1])) || text[at + 1] == '/'))) {
            const std::size_t end = text.find(isColour ? '}' : '>', at);
            // A closed tag is skipped without touching `before`, so a Latin name followed by a
            // closing tag and then a Thai letter still counts as a join. An unclosed one is read
            // as ordinary text.
            if (end != std::string_view::npos) {
                at = end + 1;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(text[at]);
        // The first byte of a UTF-8 letter tells its length. Thai letters take three bytes, from
        // E0 B8 80 to E0 B9 BF, which is why the test below ignores the lowest bit of the second
        // byte.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string_view letter = text.substr(at, length);
        // U+0E00 to U+0E7F.
        const bool isThai = length == 3 && lead == 0xE0 && (static_cast<unsigned char>(text[at + 1]) & 0xFE) == 0xB8;
        // A space, an ASCII digit or punctuation is Other and resets the comparison, so just
        // letters that touch are reported, in either order.
        const Kind kind = isThai ? Kind::Thai : std::isalpha(lead) ? Kind::Latin : Kind::Other;
        if (kind != Kind::Other && before != Kind::Other && kind != before) return fmt::format("{}{}", last, letter);
        before = kind;
        last = letter;
        at += length;
    }
    return {};
}

} // namespace

std::optional<std::size_t> FindLanguage(std::string_view name) {
    const auto found = std::ranges::find(kLanguageColumns, name, &LanguageColumn::name);
    if (found == kLanguageColumns.end()) return std::nullopt;
    return found - kLanguageColumns.begin();
}

// The path must end in the suffix, whose length is cut off unchecked. "ui/menu.text.yaml" is
// English and keeps its path with index 0; "ui/menu.de.text.yaml" gives "ui/menu.text.yaml" and 5,
// the index of German.
TextFileName ParseTextFileName(const std::string& path) {
    const std::string stem = path.substr(0, path.size() - kSuffix.size());
    const std::size_t slash = stem.rfind('/');
    const std::size_t dot = stem.rfind('.');
    // A dot before the last slash belongs to a folder, so "v1.2/menu.text.yaml" is still an
    // English file.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {path, 0};
    const std::string code = stem.substr(dot + 1);
    const auto language = std::ranges::find(kLanguageColumns, code, &LanguageColumn::code);
    if (language == kLanguageColumns.end()) {
        throw std::runtime_error(fmt::format("content/{}: '{}' is not the code of a language", path, code));
    }
    if (language - kLanguageColumns.begin() <= static_cast<std::ptrdiff_t>(kIndonesian)) {
        throw std::runtime_error(
            fmt::format("content/{}: English and Indonesian stay in {}{}", path, stem.substr(0, dot), kSuffix));
    }
    return {stem.substr(0, dot) + std::string(kSuffix), static_cast<std::size_t>(language - kLanguageColumns.begin())};
}

Data BuildStringTable(const std::vector<TextFile>& files) {
    Data table = Data::List();
    // Shared by all the sheets, so an id must be unique across every English file and not just
    // within its own. The pointers let the message say where the first one stands.
    std::map<std::string, const Data*> known;
    for (const Sheet& sheet : GroupFiles(files)) {
        Data& rows = table.Append(Data::List());
        for (const Data& entry : sheet.english->rows) {
            const auto [first, isNew] = known.emplace(entry.Key(), &entry);
            if (!isNew)
                FailAt(entry, fmt::format("'{}' is already defined at {}", entry.Key(), first->second->Where()));
            const Data texts = TextsOf(entry);
            for (const Data& text : texts) CheckIsText(text, entry);
            const Data& english = texts[kLanguageColumns[0].name];
            // An English text written as an empty string is allowed, while an entry with no value
            // at all is an error.
            if (english.Text().empty() && !english.IsString()) FailAt(entry, "the English text is missing");
        }
        for (const TextFile* file : sheet.languages) {
            if (!file) continue;
            for (const Data& text : file->rows) {
                // Catches translations left behind when an id is renamed or removed in the English
                // file; RowTexts looks up just the English ids and would pass over them silently.
                if (!sheet.english->rows.Has(text.Key()))
                    FailAt(text, fmt::format("'{}' is not in content/{}", text.Key(), sheet.english->path));
                CheckIsText(text, text);
            }
        }
        for (const Data& entry : sheet.english->rows) {
            const auto texts = RowTexts(entry, sheet);
            Data row = Data::Map();
            row.Append("StringID", entry.Key());
            // Said once, for a language without a text of its own.
            row.Append("Default", texts[0]);
            // Starts after English, whose text is already in "Default". Empty texts get no column.
            for (std::size_t language = 1; language < texts.size(); ++language) {
                if (!texts[language].empty()) row.Append(kLanguageColumns[language].name, texts[language]);
            }
            rows.Append(std::move(row));
        }
    }
    return table;
}

// Collects the marks a translation must carry over unchanged. "Hi {NAME}, <b>go</b>" gives "</b>",
// "<b>" and "{NAME}". Sorting lets a translation reorder them, while duplicates are kept, so a
// mark used twice must appear twice.
std::vector<std::string> FixedPieces(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::size_t end = std::string_view::npos;
        if (text.substr(at).starts_with("+++")) {
            // The search begins past the opening mark so that it cannot match itself. Adding 2
            // puts `end` on the last plus sign, since the shared code below expects the final
            // character of a piece.
            end = text.find("+++", at + 3);
            if (end != std::string_view::npos) end += 2;
        } else if (text[at] == '{') {
            end = text.find('}', at);
        } else if (text[at] == '<' && at + 1 < text.size() &&
                   (std::isalpha(static_cast<unsigned char>(text[at + 1])) || text[at + 1] == '/' ||
                    text[at + 1] == '#')) {
            end = text.find('>', at);
        } else if (text[at] == '[') {
            end = text.find(']', at);
            // Square brackets count only around capitals and underscores: "[OK]" is a piece, while
            // "[ok]" and "[]" are plain text.
            const std::string_view inside = text.substr(at + 1, end == std::string_view::npos ? 0 : end - at - 1);
            if (inside.empty() || !std::ranges::all_of(inside, [](char c) { return std::isupper(c) || c == '_'; }))
                end = std::string_view::npos;
        }
        // An opening mark that is never closed is no piece, and the scan moves on by one
        // character.
        if (end == std::string_view::npos) continue;
        pieces.emplace_back(text.substr(at, end + 1 - at));
        // Continues after the piece, so marks nested inside it are not collected separately.
        at = end;
    }
    std::ranges::sort(pieces);
    return pieces;
}

TranslationReport CheckTranslations(const std::vector<TextFile>& files, const std::vector<std::string>& complete) {
    TranslationReport report;
    std::array<bool, kLanguageColumns.size()> isComplete{};
    for (const std::string& name : complete) {
        // An unknown name is recorded rather than thrown, so that it is reported together with the
        // other mistakes.
        if (const std::optional<std::size_t> language = FindLanguage(name))
            isComplete[*language] = true;
        else
            report.mistakes.push_back(fmt::format("content/{}: '{}' is not a language", kLanguagesConfig, name));
    }
    for (const Sheet& sheet : GroupFiles(files)) {
        for (const Data& entry : sheet.english->rows) {
            const auto texts = RowTexts(entry, sheet);
            // A row that gives English alone, or an empty English text, is taken to read the same
            // in every language, so its gaps are not reported. Translations it does have are still
            // checked.
            const bool isSameEverywhere = TextsOf(entry).Size() == 1 || texts[0].empty();
            const std::vector<std::string> english = FixedPieces(texts[0]);
            for (std::size_t language = 1; language < texts.size(); ++language) {
                const std::string_view name = kLanguageColumns[language].name;
                const Data* own =
                    sheet.languages[language] ? sheet.languages[language]->rows.Find(entry.Key()) : nullptr;
                // Without a row in the translation file, the message points at the English entry
                // instead.
                const std::string where = own ? own->Where() : entry.Where();
                if (texts[language].empty()) {
                    if (isSameEverywhere) continue;
                    // Each gap is listed in the report, with the Indonesian text beside the
                    // English. It becomes a mistake, and so stops the bake, just for a language
                    // declared complete.
                    report.missing[language].push_back(
                        {sheet.english->path, entry.Key(), texts[0], texts[kIndonesian]});
                    if (isComplete[language])
                        report.mistakes.push_back(fmt::format("{}: '{}' has no {} text", where, entry.Key(), name));
                    continue;
                }
                // Applies to incomplete languages too: a text may be absent, but one that is
                // present must carry the same pieces as the English.
                if (const std::vector<std::string> pieces = FixedPieces(texts[language]); pieces != english) {
                    report.mistakes.push_back(fmt::format("{}: the {} text of '{}' has [{}], the English [{}]", where,
                                                          name, entry.Key(), Join(pieces, " "), Join(english, " ")));
                }
                if (name == "Thai") {
                    if (const std::string join = LatinAgainstThai(texts[language]); !join.empty()) {
                        report.mistakes.push_back(fmt::format(
                            "{}: the Thai text of '{}' runs a Latin word into Thai letters at '{}'; set it apart "
                            "with a space",
                            where, entry.Key(), join));
                    }
                }
            }
        }
    }
    return report;
}

std::vector<std::string> CompleteLanguages(const Data& config) {
    std::vector<std::string> names;
    for (const Data& name : config["complete"]) names.push_back(name.Text());
    return names;
}

namespace {

void BakeTexts(BakeJob& job) {
    std::vector<TextFile> files;
    for (const std::string& path : job.List(kSuffix)) files.push_back({path, job.ReadDocument(path)});
    // Built first, because it rejects malformed entries and duplicate ids that CheckTranslations
    // does not look for. The table is written last, after the report has turned out empty.
    const Data table = BuildStringTable(files);
    const Data& config = job.Exists(kLanguagesConfig) ? job.ReadDocument(kLanguagesConfig) : Data();
    const TranslationReport report = CheckTranslations(files, CompleteLanguages(config));
    if (!report.mistakes.empty()) throw std::runtime_error(Join(report.mistakes, "\nerror: "));
    job.Write(kTablePath, WriteJson(table));
}

[[maybe_unused]] const bool registered =
    RegisterBaker({.suffix = ".text.yaml", .bake = BakeTexts, .version = 2, .gathers = true});

} // namespace
} // namespace quellora::bake
