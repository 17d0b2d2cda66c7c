/*
 * Tests the engine's small value helpers: rotations, curves, number and text conversion, random
 * draws, enum names, and data written as JSON or binary. Stall is the record for the data tests.
 * Its Describe() names the fields, in the order in which they appear in the JSON, and ToData() and
 * FromData() carry it both ways.
 */
#include "engine/base/fields.h"
#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

enum class Tide { None = -1, Low, High = 40 };

struct Stall {
    void Describe(Fields& fields) {
        fields.Value("sign", sign);
        fields.Value("takings", takings);
        fields.Value("tide", tide);
        fields.Value("place", place);
        fields.Value("stock", stock);
    }

    std::string sign;
    float takings = 0;
    Tide tide = Tide::Low;
    Vec2 place;
    std::vector<int> stock;
};

TEST(Maths, EulerAnglesFollowTheConventionsAndReadBack) {
    EXPECT_TRUE(Near(FromEuler({0, 90, 0}) * kForward, kRight));
    EXPECT_TRUE(Near(FromEuler({90, 0, 0}) * kForward, -kUp));
    EXPECT_TRUE(Near(ToEuler(FromEuler({-20, 250, 10})), {340, 250, 10}));
    // At a pitch of 90 degrees yaw and roll turn about the same axis, so the split between them is
    // a choice, here all yaw, and the tolerance is wider.
    EXPECT_TRUE(Near(ToEuler(FromEuler({90, 30, 0})), {90, 30, 0}, 0.05f));
    EXPECT_TRUE(Near(ToEuler(LookRotation({-1, 0, 0})), {0, 270, 0}));
    // Opposite vectors have a zero cross product, so the rotation axis cannot be taken from it.
    EXPECT_TRUE(Near(FromToRotation(kUp, -kUp) * kUp, -kUp));
}

TEST(Maths, CurvesPassThroughTheirKeysWithoutOvershooting) {
    const Curve line{{{0, 1}, {4, 9}}};
    EXPECT_FLOAT_EQ(line.Evaluate(1), 3);
    const Curve step{{{0, 0}, {0.1f, 1}, {1, 1}}};
    // A smooth curve could swing above 1 after the steep first stretch. The loop also runs past
    // the last key, where the value must hold.
    for (float t = 0.1f; t < 1.2f; t += 0.05f) EXPECT_FLOAT_EQ(step.Evaluate(t), 1);
}

TEST(Numbers, RoundFormatAndParse) {
    // A tie goes to the even neighbour.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(1e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(GroupedText(1234.5), "1,235");
    EXPECT_EQ(GroupedText(-123456.125, 2, '.', ','), "-123.456,13");
    // The float nearest to 2.675 lies slightly below it, so rounding its exact value would give
    // 2.67.
    EXPECT_EQ(FixedText(2.675f, 2), "2.68");
    EXPECT_EQ(FixedText(-0.2, 0), "0");
    EXPECT_EQ(FloatText(5) + " " + FloatText(12.5f), "5 12.5");
    for (const char* text : {"", "12x", "1.5", "99999999999"}) EXPECT_FALSE(ParseInt(text)) << text;
    EXPECT_EQ(Split("a||b|", "|"), (std::vector<std::string>{"a", "", "b", ""}));
}

TEST(Numbers, AnIntegerDrawExcludesItsTop) {
    RandomSource random(7);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) seen.insert(random.Range(-1, 2));
    EXPECT_EQ(seen, (std::set{-1, 0, 1}));
}

TEST(EnumNames, CoverNegativeAndSparseValues) {
    EXPECT_EQ(EnumValues<Tide>(), (std::vector{Tide::None, Tide::Low, Tide::High}));
    EXPECT_EQ(EnumName(Tide::High), "High");
    EXPECT_FALSE(ParseEnum<Tide>("high"));
}

TEST(Json, ARecordReadsBackExactly) {
    // The last byte of the sign is not valid UTF-8 and comes out as the replacement character.
    const Stall stall{"a/b \"é\"\n\xFF", 0.1f, Tide::High, {1, 2}, {3, 4}};
    const std::string text = WriteJson(ToData(stall), {.escapeSlashes = true});
    EXPECT_EQ(text, R"({"sign":"a\/b \"é\"\n)"
                    "\uFFFD"
                    R"(","takings":0.1,"tide":40,"place":{"x":1.0,"y":2.0},"stock":[3,4]})");
    // Texts are compared, not records, since the replaced byte cannot come back. A second pass
    // must change nothing more.
    EXPECT_EQ(WriteJson(ToData(FromData<Stall>(*ParseJson(text))), {.escapeSlashes = true}), text);
}

TEST(Json, DamageIsRefusedOrPassedOver) {
    const ErrorWatch errors;
    EXPECT_FALSE(ParseJson(R"({"sign":"cut)"));
    // Nesting this deep could exhaust the stack of a parser that calls itself for each level.
    EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']')));
    // Each known field holds something that does not fit it, and "x" is unknown. In lenient mode
    // the text, the enum and the list keep their defaults.
    const auto stall = FromData<Stall>(*ParseJson(R"({"sign":7,"takings":1e300,"tide":9,"place":[],"stock":3,"x":1})"),
                                       ReadContext::Mode::Lenient);
    EXPECT_EQ(stall.sign, "");
    EXPECT_TRUE(std::isfinite(stall.takings));
    EXPECT_EQ(stall.tide, Tide::Low);
    EXPECT_TRUE(stall.stock.empty());
}

TEST(BakedDocuments, AreRefusedWhenCutShort) {
    const std::string bytes = ToData(Stall{"sign", 2.5f}).ToBinary();
    EXPECT_EQ((*Data::FromBinary(bytes))["takings"].AsFloat(), 2.5f);
    for (std::size_t size = 0; size < bytes.size(); ++size) EXPECT_FALSE(Data::FromBinary(bytes.substr(0, size)));
}

} // namespace
} // namespace quellora
