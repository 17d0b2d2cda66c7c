// Tells translators what each language still lacks, and checks every translation against its English text.
#include "bake/texts/string_table.h"
#include "bake/yaml/yaml_reader.h"
#include "engine/base/content.h"
#include "engine/base/strings.h"

#include <fmt/format.h>

#include <filesystem>

namespace quellora::bake {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = R"(usage: texts [--content FOLDER] check [--list]
       texts [--content FOLDER] todo LANGUAGE [FOLDER-OR-FILE]

check  every translation against its English text, and counts what each language lacks; --list names each text.
       Fails on a mistake, and on a missing text in a language that is declared complete.
todo   the English texts that LANGUAGE (a code such as de, or a name such as German) lacks, file by file,
       with the Indonesian beside them, below a folder or for one file of content if one is given.
)";

// The paths in `files` are relative to the content folder and keep the `.text.yaml` ending.
// `complete` is matched against the `name` column of `kLanguageColumns`, not the code.
struct Sources {
    std::vector<TextFile> files;
    std::vector<std::string> complete;
};

Sources Read(const fs::path& content) {
    Sources sources;
    std::vector<std::string> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
        const std::string path = entry.path().lexically_relative(content).generic_string();
        if (entry.is_regular_file() && path.ends_with(".text.yaml")) paths.push_back(path);
    }
    // Directory iteration has no specified order, so sorting gives the files the same order on
    // every run.
    std::ranges::sort(paths);
    for (const std::string& path : paths) {
        sources.files.push_back({path, ReadYaml(ReadFile(content / path).value_or(""), "content/" + path)});
    }
    // Without this config, `complete` stays empty and `Check` marks no language as declared
    // complete.
    if (const std::optional<std::string> config = ReadFile(content / kLanguagesConfig)) {
        sources.complete = CompleteLanguages(ReadYaml(*config, std::string("content/") + kLanguagesConfig));
    }
    return sources;
}

// Answers an index into `kLanguageColumns`, ignoring case, so `DE` and `german` give the same
// index. It can answer 0, which `Run` turns down.
std::optional<std::size_t> ParseLanguage(std::string_view word) {
    for (std::size_t language = 0; language < kLanguageColumns.size(); ++language) {
        if (EqualsIgnoreCase(word, kLanguageColumns[language].code) ||
            EqualsIgnoreCase(word, kLanguageColumns[language].name))
            return language;
    }
    return std::nullopt;
}

// Needs a path that ends in `.text.yaml`, which `Read` ensures: those 10 characters are cut off
// and put back after the code. With the code `de`, `quests/a.text.yaml` becomes
// `quests/a.de.text.yaml`. Columns 0 and 1 share the file itself.
std::string LanguageFile(const std::string& english, std::size_t language) {
    if (language <= 1) return english;
    return fmt::format("{}.{}.text.yaml", english.substr(0, english.size() - 10), kLanguageColumns[language].code);
}

int Check(const Sources& sources, bool list) {
    // The result isn't used, but anything thrown here reaches `main` and ends the run before a
    // report is printed.
    BuildStringTable(sources.files);
    const TranslationReport report = CheckTranslations(sources.files, sources.complete);
    for (const std::string& mistake : report.mistakes) fmt::print(stderr, "error: {}\n", mistake);
    // Column 0 is the English source, which can't lack a translation.
    for (std::size_t language = 1; language < kLanguageColumns.size(); ++language) {
        const auto& missing = report.missing[language];
        const bool isComplete = std::ranges::count(sources.complete, kLanguageColumns[language].name) > 0;
        fmt::print("{:8} {:19} {:5} missing{}\n", kLanguageColumns[language].code, kLanguageColumns[language].name,
                   missing.size(), isComplete ? ", declared complete" : "");
        if (!list) continue;
        for (const Untranslated& text : missing) fmt::print("    content/{} {}\n", text.file, text.id);
    }
    // Only the mistakes decide the exit status; the missing counts printed above don't change it
    // by themselves.
    return report.mistakes.empty() ? 0 : 1;
}

int Todo(const Sources& sources, std::size_t language, std::string_view below) {
    // Lets a path be given as the tool prints it: `content/quests` becomes `quests`, the form
    // `text.file` has. An empty `below` matches every file.
    if (below.starts_with("content/")) below.remove_prefix(8);
    const TranslationReport report = CheckTranslations(sources.files, {});
    std::string file;
    int count = 0;
    const auto& missing = report.missing[language];
    for (std::size_t at = 0; at < missing.size(); ++at) {
        const Untranslated& text = missing[at];
        if (!text.file.starts_with(below)) continue;
        // A heading is printed whenever the file changes, so this relies on the texts of one file
        // being next to each other in `missing`.
        if (text.file != file) {
            file = text.file;
            // `below` is a prefix of the path, so a file's texts pass or drop out together and
            // this count equals the entries listed under the heading.
            const auto inFile = std::ranges::count(missing, file, &Untranslated::file);
            fmt::print("{}== content/{}: {} to translate\n", count ? "\n" : "", LanguageFile(file, language), inFile);
        }
        fmt::print("{}\n    English:    {}\n    Indonesian: {}\n", text.id, text.english, text.indonesian);
        ++count;
    }
    // Goes to stderr so that redirected output holds just the texts.
    fmt::print(stderr, "{} texts to translate into {}\n", count, kLanguageColumns[language].name);
    return 0;
}

// Returns 2 for a wrong command line, otherwise the status of the command. `--content` is
// recognised only as the first word.
int Run(std::vector<std::string_view> words) {
    fs::path content = QUELLORA_CONTENT_FOLDER;
    if (words.size() >= 2 && words[0] == "--content") {
        content = words[1];
        // Moves the command to index 0, where the checks below expect it. `content` already holds
        // its own copy of the folder.
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.size() >= 1 && words.size() <= 2 && words[0] == "check" && (words.size() == 1 || words[1] == "--list"))
        return Check(Read(content), words.size() == 2);
    if (words.size() >= 2 && words.size() <= 3 && words[0] == "todo") {
        const std::optional<std::size_t> language = ParseLanguage(words[1]);
        if (!language || *language == 0) {
            fmt::print(stderr, "'{}' is not a language to translate into\n", words[1]);
            return 2;
        }
        return Todo(Read(content), *language, words.size() == 3 ? words[2] : "");
    }
    fmt::print(stderr, "{}", kUsage);
    return 2;
}

} // namespace
} // namespace quellora::bake

int main(int argc, char** argv) {
    try {
        return quellora::bake::Run(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const std::exception& failure) {
        // Exceptions, such as the one for a content folder that doesn't exist, end with 1, the
        // same status as mistakes found by `check`.
        fmt::print(stderr, "error: {}\n", failure.what());
        return 1;
    }
}
