/*
 * Tests the dynamic Value type's kinds and conversions, the Dictionary lookups built on it, and
 * the JSON writer and parser that round-trip both. Conversions are checked from a table, where
 * each row gives a value and what every accessor should return. The JSON tests check that a round
 * trip through text keeps each value's kind, that non-finite doubles are written as null, and that
 * malformed, out-of-range or too deeply nested input is refused with an error message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"

namespace {

TEST(ValueTest, KindsAndConversions) {
    // Each row gives the expected kind and the result of every accessor: -2.7 truncates to -2, "
    // 42abc" reads as 42 despite its leading space and trailing letters, "YES" is true although
    // its number is 0, and "000" is false.
    const struct {
        vx::Value value;
        vx::Value::Kind kind;
        bool b;
        int64_t i;
        double d;
        const char* s;
    } cases[] = {
        {vx::Value(), vx::Value::Kind::Null, false, 0, 0.0, ""},
        {vx::Value(false), vx::Value::Kind::Bool, false, 0, 0.0, "0"},
        {vx::Value(true), vx::Value::Kind::Bool, true, 1, 1.0, "1"},
        {vx::Value(0), vx::Value::Kind::Int, false, 0, 0.0, "0"},
        {vx::Value(2u), vx::Value::Kind::Int, true, 2, 2.0, "2"},
        {vx::Value(-2.7), vx::Value::Kind::Double, true, -2, -2.7, "-2.7"},
        {vx::Value("YES"), vx::Value::Kind::String, true, 0, 0.0, "YES"},
        {vx::Value("no"), vx::Value::Kind::String, false, 0, 0.0, "no"},
        {vx::Value(" 42abc"), vx::Value::Kind::String, true, 42, 42.0, " 42abc"},
        {vx::Value("000"), vx::Value::Kind::String, false, 0, 0.0, "000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(c.value.kind(), c.kind);
        EXPECT_EQ(c.value.boolValue(), c.b);
        EXPECT_EQ(c.value.int64Value(), c.i);
        EXPECT_EQ(c.value.doubleValue(), c.d);
        EXPECT_EQ(c.value.stringValue(), c.s);
    }
}

TEST(ValueTest, IntConversionSaturatesInsteadOfOverflowing) {
    // 2^40 is above int's range and clamps to its maximum; -1e300 clamps to int64's minimum, NaN
    // gives 0, and "1e30" is read as a number and then clamped.
    EXPECT_EQ(vx::Value(int64_t{1} << 40).intValue(), std::numeric_limits<int>::max());
    EXPECT_EQ(vx::Value(-1e300).int64Value(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(vx::Value(std::nan("")).int64Value(), 0);
    EXPECT_EQ(vx::Value("1e30").intValue(), std::numeric_limits<int>::max());
}

TEST(DictionaryTest, AbsentToldApartFromFalseAndZero) {
    vx::Dictionary d{{"no", false}, {"zero", 0}, {"name", "x"}};
    // A stored false or 0 is returned as stored; only absent keys fall back to the default.
    EXPECT_FALSE(d.getBool("no", true));
    EXPECT_EQ(d.getInt("zero", 7), 0);
    EXPECT_TRUE(d.getBool("absent", true));
    EXPECT_EQ(d.getInt("absent", 7), 7);
    EXPECT_EQ(d.get("absent"), nullptr);
    EXPECT_EQ(d.getInt("name", 5), 0);  // a string converts by the string rules
    vx::Dictionary nested;
    nested.set("inner", d);
    EXPECT_EQ(nested.getInt("inner", 9), 9);  // a dictionary is not a number
    EXPECT_TRUE(d.remove("no"));
    // remove() reports whether the key was present, so a second removal returns false.
    EXPECT_FALSE(d.remove("no"));
    EXPECT_EQ(d.size(), 2u);
}

TEST(JsonTest, RoundTripKeepsKinds) {
    // 2^53 checks that a large integer comes back as an Int, and 1/3 checks that a double keeps
    // enough digits to compare equal.
    vx::Dictionary d{{"b", false},
                     {"i", 0},
                     {"big", int64_t{1} << 53},
                     {"tempo", 120.0},
                     {"third", 1.0 / 3},
                     {"s", "quote\" back\\ nl\n ü 設定"},
                     {"empty", vx::Dictionary{}},
                     {"list", vx::Array{1, 2.5, "x", vx::Value()}}};
    // Both compact and pretty output must parse back to an equal value.
    for (bool pretty : {false, true}) {
        auto back = vx::parseJson(vx::toJson(vx::Value(d), pretty));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, vx::Value(d)) << vx::toJson(vx::Value(d), pretty);
    }
}

TEST(JsonTest, NonFiniteNumbersBecomeNull) {
    vx::Array a{std::numeric_limits<double>::infinity(), std::nan("")};
    // Infinity and NaN have no JSON form, so each is written as null.
    EXPECT_EQ(vx::toJson(vx::Value(a)), "[null,null]");
}

TEST(JsonTest, RefusesBadInput) {
    // Numbers beyond a double's range are refused, not thrown out of the parser.
    const char* bad[] = {"",    "{",       "{\"a\":}", "[1,]",     "{\"a\":1} trailing",
                         "nul", "\"\\x\"", "1e999",    "[-1e400]", "{\"a\":[0,1E309]}"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(vx::parseJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Two hundred levels of otherwise well-formed nesting are refused.
    std::string deep(200, '[');
    deep += std::string(200, ']');
    EXPECT_FALSE(vx::parseJson(deep).has_value());
    // Surrounding whitespace and a nested null are accepted.
    EXPECT_TRUE(vx::parseJson(" {\"a\": [1, {\"b\": null}]}\n").has_value());
}

}  // namespace
