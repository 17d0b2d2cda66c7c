#pragma once

#include "engine/base/data.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quellora::bake {

/// A column of the string table. English and Indonesian stand together in `x.text.yaml`; every other language
/// has its own file beside it, `x.<code>.text.yaml`, with one text an id.
struct LanguageColumn {
    std::string_view name;
    std::string_view code;
};
extern const std::array<LanguageColumn, 26> kLanguageColumns;
std::optional<std::size_t> FindLanguage(std::string_view name);

/// What a text file's name says: the English file that it belongs to and its language, 0 for the English file.
/// Throws for a code that names no language.
struct TextFileName {
    std::string english;
    std::size_t language = 0;
};
TextFileName ParseTextFileName(const std::string& path);

/// A `.text.yaml` file, by its path below the content folder.
struct TextFile {
    std::string path;
    Data rows;
};

/// The game's string table: a sheet for each English file, and in it a row for each id with a text in every
/// language that has one. Throws, naming the file and line, for an id that is defined twice, has no English text,
/// or stands in another language's file without standing in the English one.
Data BuildStringTable(const std::vector<TextFile>& files);

/// A text that a language lacks.
struct Untranslated {
    /// The English file that holds it.
    std::string file;
    std::string id;
    std::string english;
    std::string indonesian;
};

struct TranslationReport {
    /// "file:line: message", for a text whose placeholders, input tokens or tags differ from the English ones,
    /// for a Thai text that runs a Latin word into Thai letters, and for a missing text in a language that is
    /// declared complete.
    std::vector<std::string> mistakes;
    /// By language, in the order of the English files and of their rows.
    std::array<std::vector<Untranslated>, kLanguageColumns.size()> missing;
};

/// Compares every translation with its English text. A row that has a single text is the same in every
/// language, as a name is, and is never missing. Assumes that BuildStringTable accepted the files.
TranslationReport CheckTranslations(const std::vector<TextFile>& files, const std::vector<std::string>& complete);

/// The pieces of a text that a translation keeps as they are: `{name}`, `+++INPUT|Action+++` and `<b>`-like tags,
/// sorted, since a sentence in another language may need them in another order.
std::vector<std::string> FixedPieces(std::string_view text);

/// The file that holds the languages declared complete, below the content folder.
constexpr const char* kLanguagesConfig = "ui/localization/languages.config.yaml";
std::vector<std::string> CompleteLanguages(const Data& config);

} // namespace quellora::bake
