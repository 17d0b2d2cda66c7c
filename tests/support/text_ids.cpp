/*
 * Picks out the literals that a source file uses as text ids and expects an English text for each.
 * CheckTextIds joins the code into one string, finds each spot where an id may follow, and lets
 * LeadingLiterals read the expression from there. Failures do not stop the search, so one run
 * names every unknown id it finds.
 */
#include "support/text_ids.h"

#include "engine/base/content.h"
#include "engine/base/strings.h"
#include "game/ui/localization/language_library_manager.h"

#include <gtest/gtest.h>

namespace quellora {
namespace {

/// What stands right before a text's id.
constexpr std::array kUses{"Notice(",     "Refusal(",      "refuse(",           "ShowLeftPopupText(",
                           "ShowStatus(", "AskFirst(",     "OpenConfirmPopup(", "GetText(",
                           "StringID(",   "StringIDText(", "StringID = "};

/// The literals of the expression that `code` begins with, but not those inside its own calls and lists.
std::vector<std::string> LeadingLiterals(std::string_view code) {
    // `paid ? "thanks" : "pay-first")` gives both ids, and the last bracket takes the depth to -1,
    // which ends the expression. In `Name("a"), "b"` the first literal is at depth 1 and the comma
    // ends the search, so nothing is found.
    std::vector<std::string> literals;
    int depth = 0;
    for (size_t at = 0; at < code.size(); ++at) {
        const char letter = code[at];
        if (letter == '"') {
            const size_t end = std::min(code.find('"', at + 1), code.size());
            if (depth == 0) literals.emplace_back(code.substr(at + 1, end - at - 1));
            // Jumping to the closing quote keeps brackets and commas inside a literal from being
            // counted.
            at = end;
        } else if (letter == '(' || letter == '{') {
            ++depth;
        } else if (letter == ')' || letter == '}') {
            if (--depth < 0) break;
        } else if (depth == 0 && (letter == ',' || letter == ';')) {
            break;
        } else if (depth == 0 && letter == '+') {
            // A plus sign means the id is put together at run time, so even the literals already
            // found are dropped: `"rank-" + name` gives none.
            return {};
        }
    }
    return literals;
}

} // namespace

int CheckTextIds(const std::filesystem::path& sourceFile) {
    std::string code;
    for (const std::string& line : Split(ReadFile(sourceFile).value_or(""), "\n")) {
        // Lines are joined without a break, so a call spread over several lines is read as one.
        // Lines that are wholly comment are left out.
        if (!Trim(line).starts_with("//")) code += line;
    }
    int checked = 0;
    for (const std::string_view use : kUses) {
        for (size_t at = code.find(use); at != std::string::npos; at = code.find(use, at)) {
            // A use also matches the tail of a longer name, as "Notice(" does in `ShowNotice(`.
            // Only the use is stepped over, so another one inside its arguments is still found.
            at += use.size();
            for (const std::string& id : LeadingLiterals(std::string_view(code).substr(at))) {
                std::string text;
                EXPECT_TRUE(id.empty() || LanguageLibraryManager::GetText(id, text, Language::English))
                    << sourceFile.string() << ": no text has the id \"" << id << '"';
                ++checked;
            }
        }
    }
    return checked;
}

} // namespace quellora
