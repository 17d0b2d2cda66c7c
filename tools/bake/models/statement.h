#pragma once

#include "bake/models/expression.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

namespace quellora::bake {

using Variables = std::map<std::string, std::string, std::less<>>;

/// A word of a recipe's line with what follows it: "at 0 1 0", "tex planks 2".
struct Clause {
    std::string word;
    std::vector<std::string> names;
    std::vector<float> numbers;

    float Number(std::size_t index, float fallback) const { return index < numbers.size() ? numbers[index] : fallback; }
    /// Three numbers from `first` on; a lone number fills every axis.
    glm::vec3 Vector(std::size_t first = 0) const;
};

/// One line of a shape recipe, with its variables filled in and its sums worked out.
class Statement {
public:
    /// Throws std::invalid_argument for an unknown shape or variable, or a word with the wrong count of numbers.
    Statement(std::string_view line, const Variables& variables, Dice dice);

    const Clause& Head() const { return head; }
    const std::vector<Clause>& Clauses() const { return clauses; }
    const Clause* Find(std::string_view word) const;
    bool Has(std::string_view word) const { return Find(word) != nullptr; }
    /// The first number after `word`.
    float Number(std::string_view word, float fallback) const;
    bool Skips(std::string_view face) const;

    /// The one word that is not part of the language, if any.
    const std::string& Colour() const { return colour; }
    /// The line's `name=value` pairs.
    const Variables& Settings() const { return settings; }

private:
    Clause head;
    std::vector<Clause> clauses;
    std::string colour;
    Variables settings;
};

std::vector<std::string> SplitWords(std::string_view line, char separator = ' ');

} // namespace quellora::bake
