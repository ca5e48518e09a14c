/*
 * Holds the JSON writer, the parser and the reading of records to exact results. Numbers must be
 * written as the shortest text that reads back to the same value. The engine's parser must give
 * the same value, or the same error message, as the library's Json::parse, apart from a limit on
 * nesting of its own. Records list their members in a Fields() tuple, which sets the order of
 * writing and the names looked up in reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/JsonFields.h"

using engine::Json;

TEST(Json, FloatsAreWrittenAsTheirShortestText) {
    // Whole numbers keep ".0" so that they read back as floats and not as integers. The smallest
    // and the largest finite float are among the cases.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},       {1.0f, "1.0"},         {-2.5f, "-2.5"},           {83.46721f, "83.46721"},
        {1e-45f, "1e-45"},   {0.3f, "0.3"},         {16777216.0f, "16777216.0"}, {3.4028235e38f, "3.4028235e+38"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(engine::WriteJson(Json(value)), text) << value;
        EXPECT_EQ(Json::parse(text).get<float>(), value) << text;
    }
    // Doubles keep their own precision.
    EXPECT_EQ(engine::WriteJson(Json(0.1)), "0.1");
    EXPECT_EQ(engine::WriteJson(Json(1.0 / 3.0)), "0.3333333333333333");
    // Once widened to a double, the float 0.1f is a different number from 0.1 and needs all these
    // digits. The writer therefore has to know that a value was put in as a float.
    EXPECT_EQ(engine::WriteJson(Json(static_cast<double>(0.1f))), "0.10000000149011612");
    EXPECT_EQ(engine::WriteJson(Json(std::vector<float>{0.2f, 0.7f})), "[0.2,0.7]");
}

TEST(Json, EveryFloatReadsBackExactly) {
    // The fixed seed gives the same patterns on each run, so a failure can be repeated. Random
    // bits reach very large and very small values alike.
    std::mt19937 bits(12345);
    for (int i = 0; i < 20000; ++i) {
        const uint32_t pattern = bits();
        float value;
        std::memcpy(&value, &pattern, sizeof value);
        // NaN and infinity have no form in JSON.
        if (!std::isfinite(value)) continue;
        const std::string text = engine::WriteJson(Json(value));
        ASSERT_EQ(Json::parse(text).get<float>(), value) << text;
    }
}

TEST(Json, ParseErrorsAreReturnedNotThrown) {
    Json out;
    std::string error;
    EXPECT_FALSE(engine::ParseJson("{\"a\": 1,", out, &error));
    EXPECT_NE(error.find("parse error"), std::string::npos);
    EXPECT_TRUE(engine::ParseJson(R"({"b": 2, "a": 1})", out));
    // The members come out in the order they were read, "b" before "a", not sorted by name.
    EXPECT_EQ(engine::WriteJson(out), R"({"b":2,"a":1})");
}

namespace {

// Same value and the same kind of value everywhere (the library's == takes 1 and 1u and 1.0 as equal).
bool SameValue(const Json& a, const Json& b) {
    // The type tells 1 from 1u, and the text tells -0.0 from 0.0. The text does not show the type
    // of values further in, so objects and arrays are still gone through one by one.
    if (a.type() != b.type() || a.size() != b.size() || a.dump() != b.dump()) return false;
    if (a.is_object()) {
        // Testing i alone is enough, as the sizes were found equal above. Names are compared in
        // order, so a different order of members counts as a difference.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !SameValue(i.value(), j.value())) return false;
    } else if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
    }
    return true;
}

}  // namespace

TEST(Json, ParsingGivesTheLibraryReadersValueOrMessage) {
    // The well-formed texts include integers just past the 64-bit limits, a name used twice in one
    // object and a leading byte order mark. The text with a null byte inside is given its length,
    // 7, because it would otherwise end at that byte.
    std::vector<std::string> texts = {
        // Well-formed.
        R"({"a": 1, "b": [1, -2, 3.5, -0, 0, -0.0, 1e3, 1E-2, 2.5e+2, 0.1, 123456789.125e-3]})",
        "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809, 1e-320]",
        R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\ud83d\ude00", "", "\u0000"])",
        "[\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF\"]",
        R"({"a": 1, "b": 2, "a": {"c": 3}, "": [{}, [], {"x": null}]})",
        " \t\r\n[ true , false,null ]\n",
        "\xEF\xBB\xBF{\"bom\": 1}",
        "5",
        "\"text\"",
        "-12.5e-1",
        "[0.1, 0.30000000000000004, 2.675, -0.0, 0.000000000000000000001, 999999999999999.9, 9999999999999999.5, "
        "9007199254740993.0, 3.14159265358979323846, 1.7976931348623157e308, 4.9e-324, 100000000000000000000000.0]",
        "{\"deep\":                                 [1,          2],\n\t  \"x\":\r\n        true}",
        // Objects and arrays of one depth after one another, longer ones first.
        R"([{"a": 1, "b": "two", "c": [3, [4]]}, {"a": "one"}, {}, {"b": [1, 2, 3], "a": 2, "b": null}, [[1, 2, 3], ["x"], [], [true, null]]])",
        // Faulty.
        "",
        "   ",
        "[1,]",
        "{\"a\" 1}",
        "{\"a\": 1,}",
        "{a: 1}",
        "01",
        "-",
        "-a",
        "1.",
        "1.e3",
        "1e",
        "1e+",
        "[1 2]",
        "tru",
        "nul",
        "{} x",
        "1e400",
        "[\"a\x01\"]",
        "[\"\\x\"]",
        "[\"\\u12\"]",
        "[\"\\ud83d\"]",
        "[\"\xC0\x80\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xE2\x82\"]",
        "[\"\xE0\x9F\xBF\"]",
        "[\"\xF0\x8F\xBF\xBF\"]",
        "[\"\x80\"]",
        "\"open",
        std::string("[1,\0 2]", 7),
        "\xEF\xBB{}",
    };
    // Plain characters and spaces are read eight at a time: a byte that ends the run at each place of the eight
    // (an escape, a quote, a multi-byte character, a control, a stray continuation byte, DEL), and runs of
    // spaces of every length up to two eights, before a value, a name and a closing bracket.
    for (const std::string ender : {"\\n", "\\\"", "\xC3\xA9", "\x01", "\x80", "\x7F"})
        for (size_t at = 0; at <= 9; ++at)
            texts.push_back("[\"" + std::string(at, 'a') + ender + "bcdefghijklmnopq\"]");
    // Seventeen is two eights and one over, so the step from a full block to single spaces is
    // covered as well.
    for (size_t spaces = 1; spaces <= 17; ++spaces) {
        const std::string run(spaces, ' ');
        texts.push_back("{" + run + "\"a\":" + run + "[1," + run + "\n" + run + "2" + run + "]" + run + "}");
    }
    for (const std::string& text : texts) {
        std::optional<Json> expected;
        std::string expectedError;
        try {
            // The library throws on a faulty text; its message is kept as the one the engine's
            // parser has to return.
            expected = Json::parse(text);
        } catch (const std::exception& e) {
            expectedError = e.what();
        }
        Json out;
        std::string error;
        EXPECT_EQ(engine::ParseJson(text, out, &error), expected.has_value()) << text;
        // The whole message has to match, so the place it names in the text must be the same too.
        if (expected)
            EXPECT_TRUE(SameValue(out, *expected)) << text << " -> " << out.dump();
        else
            EXPECT_EQ(error, expectedError) << text;
    }
}

TEST(Json, NestingDeeperThanTheLimitIsAnErrorNamingWhere) {
    // For depth 3 this gives [[[]]].
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const std::pair<std::string, const char*> cases[] = {
        {nested(engine::kJsonMaxDepth), ""},
        {nested(engine::kJsonMaxDepth + 1), "nesting deeper than 128 levels at line 1, column 129"},
        {"{\"a\":\n\n  " + nested(200) + "}", "nesting deeper than 128 levels at line 3, column 130"},
        // Brackets inside texts are no nesting.
        {"[\"" + std::string(300, '[') + "\\\"\"]", ""},
    };
    for (const auto& [text, message] : cases) {
        Json out;
        std::string error;
        EXPECT_EQ(engine::ParseJson(text, out, &error), std::string(message).empty()) << text.substr(0, 40);
        // Checked on success too: the error text then has to stay empty.
        EXPECT_EQ(error, message);
    }
}

namespace {

// The initial values serve as defaults: a member missing from the text keeps them.
struct Wheel {
    std::string name = "front";
    glm::vec3 offset{0, 0.5f, 1};
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("name", &Wheel::name), engine::Field("offset", &Wheel::offset));
    }
};

struct Kart {
    int level = 1;
    float speed = 12.5f;
    double weight = 0.1;
    bool unlocked = false;
    std::string label = "kart";
    std::vector<Wheel> wheels;
    std::map<std::string, int> counters;
    // Left out of Fields(), so it is neither written nor read.
    int notDeclared = 99;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("level", &Kart::level), engine::Field("speed", &Kart::speed),
                               engine::Field("weight", &Kart::weight), engine::Field("unlocked", &Kart::unlocked),
                               engine::Field("label", &Kart::label), engine::Field("wheels", &Kart::wheels),
                               engine::Field("counters", &Kart::counters));
    }
};

struct RacingKart : Kart {
    float boost = 0.25f;
    static constexpr auto Fields() {
        // The base record's fields come first, so they are written ahead of boost.
        return std::tuple_cat(Kart::Fields(), std::make_tuple(engine::Field("boost", &RacingKart::boost)));
    }
};

}  // namespace

TEST(JsonFields, RecordsAreWrittenByNameInDeclarationOrder) {
    Kart kart;
    kart.wheels.push_back({});
    kart.counters["laps"] = 3;
    EXPECT_EQ(engine::ToJsonText(kart),
              R"({"level":1,"speed":12.5,"weight":0.1,"unlocked":false,"label":"kart",)"
              R"("wheels":[{"name":"front","offset":[0.0,0.5,1.0]}],"counters":{"laps":3}})");
    RacingKart racing;
    EXPECT_EQ(engine::WriteJson(Json(racing)).substr(0, 10), R"({"level":1)");
    EXPECT_NE(engine::WriteJson(Json(racing)).find(R"("boost":0.25})"), std::string::npos);
}

TEST(JsonFields, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    RacingKart kart;
    // The one wheel gives a name but no offset, so it must start from a default Wheel. The integer
    // 1 is accepted for the float boost.
    ASSERT_TRUE(engine::ReadJson(R"({"speed": 3.25, "wheels": [{"name": "rear"}], "extra": true, "boost": 1})", kart));
    EXPECT_EQ(kart.speed, 3.25f);
    EXPECT_EQ(kart.level, 1);
    EXPECT_EQ(kart.label, "kart");
    EXPECT_EQ(kart.boost, 1.0f);
    ASSERT_EQ(kart.wheels.size(), 1u);
    EXPECT_EQ(kart.wheels[0].name, "rear");
    EXPECT_EQ(kart.wheels[0].offset, glm::vec3(0, 0.5f, 1));
    EXPECT_EQ(kart.notDeclared, 99);
}

TEST(JsonFields, WrongTypesAreReportedWithTheMemberName) {
    Kart kart;
    std::string error;
    EXPECT_FALSE(engine::ReadJson(R"({"level": "high"})", kart, &error));
    EXPECT_NE(error.find("\"level\""), std::string::npos) << error;
    // Two numbers do not fill a vector of three. The message has to name the inner member
    // "offset", not just the list that holds it.
    EXPECT_FALSE(engine::ReadJson(R"({"wheels": [{"offset": [1, 2]}]})", kart, &error));
    EXPECT_NE(error.find("\"offset\""), std::string::npos) << error;
    // A valid text that is not an object is refused, as is one that does not parse at all; both
    // give false.
    EXPECT_FALSE(engine::ReadJson("[1, 2]", kart, &error));
    EXPECT_FALSE(engine::ReadJson("not json", kart, &error));
}
