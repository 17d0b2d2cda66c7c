/*
 * Parses one line of a recipe into a head, clauses, settings and a colour. Variables are replaced
 * in the text first, then the line is split into words, and each known word takes the names and
 * numbers after it as its entry in the tables allows. The constructor does all of this and throws
 * std::invalid_argument for a line that does not fit; the other methods only look up what it
 * stored.
 */
#include "bake/models/statement.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <span>
#include <stdexcept>

namespace quellora::bake {
namespace {

// Stands for "no practical limit" in the lists of points.
constexpr std::size_t kMany = 1000;

/// What may follow a word: a name or not, then from `least` to `most` numbers, in multiples of `step`.
struct Form {
    std::string_view word;
    std::size_t least = 0;
    std::size_t most = 0;
    std::size_t step = 1;
    bool named = false;
};

// The step counts from the least: box takes 1 or 3 numbers, and tube takes a radius and then whole
// points, so 7, 10, 13 and so on.
constexpr Form kHeads[] = {
    {"box", 1, 3, 2},       {"span", 6, 6},          {"wall", 3, 3},        {"cyl", 2, 3},
    {"ball", 1, 3},         {"dome", 1, 3},          {"capsule", 2, 2},     {"torus", 2, 2},
    {"lathe", 4, kMany, 2}, {"prism", 7, kMany, 2},  {"tube", 7, kMany, 3}, {"plane", 2, 2},
    {"panel", 2, 2},        {"leaf", 3, 3},          {"shadow", 2, 2},      {"group"},
    {"use", 0, 0, 1, true}, {"node", 0, 0, 1, true},
};

// A word listed here can no longer be used as a colour, because the constructor looks here first.
constexpr Form kWords[] = {
    {"at", 3, 3},
    {"on", 3, 3},
    {"rx", 1, 1},
    {"ry", 1, 1},
    {"rz", 1, 1},
    {"rot", 3, 3},
    {"scale", 1, 3, 2},
    {"repeat", 4, 4},
    {"ring", 1, 1},
    {"mirror", 0, 0, 1, true},
    {"bevel", 1, 1},
    {"taper", 1, 2},
    {"bore", 2, 3},
    {"skip"},
    {"grid", 1, 1},
    {"hole", 4, 4},
    {"curve"},
    {"sag", 1, 1},
    {"sides", 1, 1},
    {"arc", 1, 1},
    {"fade", 0, 0, 1, true},
    {"glass", 0, 1},
    {"shine", 0, 1},
    {"glow"},
    {"lit"},
    {"tex", 0, 1, 1, true},
    {"image", 0, 4, 4, true},
    {"slot", 0, 0, 1, true},
    {"flat"},
    {"jitter", 1, 1},
    {"twosided"},
    {"solid"},
    {"hidden"},
    {"near"},
    {"far"},
    {"wrap"},
    {"bone", 0, 0, 1, true},
    {"swell", 1, 1, 1, true},
    {"if", 1, 1},
};

const Form* FindForm(std::span<const Form> forms, std::string_view word) {
    const auto found = std::ranges::find(forms, word, &Form::word);
    return found == forms.end() ? nullptr : &*found;
}

/// Whether `token` is one of the optional names that `word` takes.
bool IsChoiceOf(std::string_view word, std::string_view token) {
    static constexpr std::string_view kFaces[] = {"top", "bottom", "left", "right", "front", "back"};
    if (word == "skip") return std::ranges::count(kFaces, token) > 0;
    return word == "ring" && (token == "x" || token == "y" || token == "z");
}

std::string Substitute(std::string_view line, const Variables& variables) {
    std::string result;
    // Text that was put in is not searched again, so a variable's value cannot refer to another.
    // Nor is it bracketed: with w as 1+2, $w*2 becomes 1+2*2.
    for (auto dollar = line.find('$'); dollar != std::string_view::npos; dollar = line.find('$')) {
        std::size_t end = dollar + 1;
        while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
        const auto name = line.substr(dollar + 1, end - dollar - 1);
        const auto found = variables.find(name);
        if (found == variables.end()) throw std::invalid_argument(fmt::format("no variable '{}'", name));
        result.append(line.substr(0, dollar)).append(found->second);
        line.remove_prefix(end);
    }
    return result.append(line);
}

Clause ReadClause(const Form& form, const std::vector<std::string>& tokens, std::size_t& next, Dice& dice) {
    Clause clause{.word = std::string(form.word), .names = {}, .numbers = {}};
    if (form.named) {
        if (next == tokens.size()) throw std::invalid_argument(fmt::format("'{}' needs a name", form.word));
        // Taken whatever it looks like, even if it is a number or a known word.
        clause.names.push_back(tokens[next++]);
    }
    while (next < tokens.size() && IsExpression(tokens[next])) clause.numbers.push_back(Evaluate(tokens[next++], dice));
    while (next < tokens.size() && IsChoiceOf(form.word, tokens[next])) clause.names.push_back(tokens[next++]);
    const std::size_t count = clause.numbers.size();
    // All the numbers in a row were taken above, so one too many is reported against its own word
    // instead of being read as a colour. The check against the least comes first, as the unsigned
    // subtraction would wrap.
    if (count < form.least || count > form.most || (count - form.least) % form.step != 0) {
        throw std::invalid_argument(fmt::format("'{}' cannot take {} numbers", form.word, count));
    }
    return clause;
}

} // namespace

glm::vec3 Clause::Vector(std::size_t first) const {
    const float x = numbers.at(first);
    // Missing numbers repeat the first, not the one before: 0.5 gives (0.5, 0.5, 0.5), and 1 2
    // gives (1, 2, 1).
    return {x, Number(first + 1, x), Number(first + 2, x)};
}

std::vector<std::string> SplitWords(std::string_view line, char separator) {
    std::vector<std::string> result;
    while (!line.empty()) {
        const auto word = line.substr(0, line.find(separator));
        // Separators in a row leave empty words, which are dropped.
        if (!word.empty()) result.emplace_back(word);
        // The last word has no separator after it, so the step is limited to what is left.
        line.remove_prefix(std::min(word.size() + 1, line.size()));
    }
    return result;
}

// The dice are a copy, so parsing a line does not advance the caller's. In "box 1 2 3 at 0 1 0
// teal" the head is box with three numbers, at is a clause and teal the colour.
Statement::Statement(std::string_view line, const Variables& variables, Dice dice) {
    const auto tokens = SplitWords(Substitute(line, variables));
    const Form* shape = tokens.empty() ? nullptr : FindForm(kHeads, tokens.front());
    if (!shape) throw std::invalid_argument(fmt::format("'{}' does not start with a shape", line));
    std::size_t next = 1;
    head = ReadClause(*shape, tokens, next, dice);
    while (next < tokens.size()) {
        const std::string& token = tokens[next++];
        if (const Form* form = FindForm(kWords, token)) {
            clauses.push_back(ReadClause(*form, tokens, next, dice));
        } else if (const auto equals = token.find('='); equals != std::string::npos) {
            // An expression is stored as the text of its result, so w=2*3 is kept as 6. A later
            // setting of the same name replaces the earlier one.
            const std::string value = token.substr(equals + 1);
            settings[token.substr(0, equals)] = IsExpression(value) ? fmt::to_string(Evaluate(value, dice)) : value;
        } else if (colour.empty()) {
            colour = token;
        } else {
            throw std::invalid_argument(fmt::format("'{}' and '{}' cannot both be the colour", colour, token));
        }
    }
}

const Clause* Statement::Find(std::string_view word) const {
    // Clauses keep the order of the line, and the first of a repeated word is the one found.
    const auto found = std::ranges::find(clauses, word, &Clause::word);
    return found == clauses.end() ? nullptr : &*found;
}

float Statement::Number(std::string_view word, float fallback) const {
    const Clause* clause = Find(word);
    // The fallback also serves a word that stands there without a number, such as a bare glass.
    return clause ? clause->Number(0, fallback) : fallback;
}

bool Statement::Skips(std::string_view face) const {
    // Only the first skip is looked at, so the faces belong together in one: skip top bottom.
    const Clause* skip = Find("skip");
    return skip && std::ranges::count(skip->names, face) > 0;
}

} // namespace quellora::bake
