/*
 * Reads a token as arithmetic by recursive descent. Each level takes its operators off the front
 * of `rest` and calls the next tighter one, from Comparison through Sum and Product to Factor,
 * which goes back to Comparison inside brackets. Blanks are not skipped. The Dice come by
 * reference, so each draw with `~` changes what later ones give.
 */
#include "bake/models/expression.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace quellora::bake {
namespace {

class Parser {
public:
    Parser(std::string_view text, Dice& dice) : whole(text), rest(text), dice(dice) {}

    float Whole() {
        const float value = Comparison();
        // Text left over, as in "3x" or "1<2<3", and results such as 1/0 or sqrt(-1) all fail
        // here.
        if (!rest.empty() || !std::isfinite(value)) Fail();
        return value;
    }

private:
    bool Take(std::string_view text) {
        if (!rest.starts_with(text)) return false;
        rest.remove_prefix(text.size());
        return true;
    }

    [[noreturn]] void Fail() const { throw std::invalid_argument(fmt::format("'{}' is not a number", whole)); }

    float Comparison() {
        const float left = Sum();
        if (Take("~")) return dice.Between(left, Sum());
        if (Take("==")) return left == Sum();
        if (Take("!=")) return left != Sum();
        // The longer signs are tried first; otherwise "<" would match the start of "<=" and leave
        // Factor at "=".
        if (Take("<=")) return left <= Sum();
        if (Take(">=")) return left >= Sum();
        if (Take("<")) return left < Sum();
        if (Take(">")) return left > Sum();
        return left;
    }

    float Sum() {
        for (float value = Product();;) {
            if (Take("+"))
                value += Product();
            else if (Take("-"))
                value -= Product();
            else
                return value;
        }
    }

    float Product() {
        for (float value = Factor();;) {
            if (Take("*"))
                value *= Factor();
            else if (Take("/"))
                value /= Factor();
            else if (Take("%"))
                value = std::fmod(value, Factor());
            else
                return value;
        }
    }

    float Factor() {
        if (Take("-")) return -Factor();
        if (Take("(")) return Bracketed();
        // The name is taken together with its bracket, so Bracketed starts at the argument. Angles
        // are in degrees.
        if (Take("sin(")) return std::sin(glm::radians(Bracketed()));
        if (Take("cos(")) return std::cos(glm::radians(Bracketed()));
        if (Take("atan(")) return glm::degrees(std::atan(Bracketed()));
        if (Take("sqrt(")) return std::sqrt(Bracketed());
        if (Take("abs(")) return std::abs(Bracketed());
        if (Take("floor(")) return std::floor(Bracketed());
        float value = 0;
        // Takes ".5" and "1e3", but no leading plus.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc()) Fail();
        rest.remove_prefix(end - rest.data());
        return value;
    }

    float Bracketed() {
        const float value = Comparison();
        if (!Take(")")) Fail();
        return value;
    }

    std::string_view whole;
    std::string_view rest;
    Dice& dice;
};

} // namespace

std::uint32_t Dice::Mix(std::uint32_t seed, std::uint32_t value) {
    std::uint32_t bits = seed * 0x9E3779B1u + value + 0x7F4A7C15u;
    bits = (bits ^ (bits >> 16)) * 0x85EBCA6Bu;
    bits = (bits ^ (bits >> 13)) * 0xC2B2AE35u;
    return bits ^ (bits >> 16);
}

float Dice::Between(float low, float high) {
    state = Mix(state, 1);
    // The top 24 bits fit a float exactly, and over 2^24 they stay below 1. A state of 0x80000000
    // gives 0.5, with which a range of 2 to 4 returns 3.
    return glm::mix(low, high, static_cast<float>(state >> 8) / static_cast<float>(1 << 24));
}

bool IsExpression(std::string_view token) {
    if (token.empty() || token.starts_with("0x")) return false;
    const char first = token.front();
    if (std::isdigit(static_cast<unsigned char>(first)) || first == '.' || first == '-') return true;
    // A bracket after letters is a function, unless it belongs to a setting or to a colour's factor.
    const auto bracket = token.find('(');
    // Where neither sign occurs, find_first_of gives npos, which is above any position.
    // "sin(30)*2" passes with 3 < 7, while "a=b(2)" fails with 3 > 1.
    return bracket != std::string_view::npos && bracket < token.find_first_of("=*");
}

float Evaluate(std::string_view expression, Dice& dice) { return Parser(expression, dice).Whole(); }

} // namespace quellora::bake
