#pragma once

#include <cstdint>
#include <string_view>

namespace quellora::bake {

/// Random numbers that follow from a seed alone, so that every bake of a recipe gives the same model.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state(seed) {}

    /// A new seed from an old one and a counter.
    static std::uint32_t Mix(std::uint32_t seed, std::uint32_t value);
    float Between(float low, float high);

private:
    std::uint32_t state;
};

/// Whether a recipe's token is a number or a sum rather than a word.
bool IsExpression(std::string_view token);

/// Works out a sum such as "2*sin(30)+.1". Throws std::invalid_argument unless it gives a finite number.
float Evaluate(std::string_view expression, Dice& dice);

} // namespace quellora::bake
