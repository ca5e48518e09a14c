/*
 * Round-trips a vector of structs through JSON text whose top level is a plain array, and pins the
 * result for unreadable text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Extensions/JsonUtilityArray.h"

namespace {

struct Row {
    int id = 0;
    std::string label;
    // Pairs each JSON key with the member it stands for.
    static constexpr auto Fields() { return std::make_tuple(engine::Field("id", &Row::id), engine::Field("label", &Row::label)); }
    bool operator==(const Row&) const = default;
};

TEST(JsonUtilityArray, WritesABareArrayAndReadsItBack) {
    const std::vector<Row> rows{{1, "one"}, {2, "two"}};
    const std::string text = JsonUtilityArray::ToJson(rows);
    EXPECT_EQ(text, R"([{"id":1,"label":"one"},{"id":2,"label":"two"}])");
    EXPECT_EQ(JsonUtilityArray::FromJson<Row>(text), rows);
    EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<Row>{}), "[]");
}

TEST(JsonUtilityArray, UnreadableTextGivesAnEmptyArrayAndAnError) {
    engine::LogCapture log;
    // The text breaks off after the first key, so no row is complete; the caller sees an empty
    // vector and one logged error.
    EXPECT_TRUE(JsonUtilityArray::FromJson<Row>("[{\"id\":").empty());
    EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
