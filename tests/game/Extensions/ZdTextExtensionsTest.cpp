/*
 * Checks the small helpers that turn numbers, names and colour text into display values, and those
 * that copy and recolour images. The text tests are tables of input and expected output; the image
 * test follows one texture through a copy, a colour replacement and a sprite to show that no step
 * shares pixels with its source.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Sprite.h"
#include "game/Extensions/ZdIntegerExtensions.h"
#include "game/Extensions/ZdSpriteExtensions.h"
#include "game/Extensions/ZdStringExtensions.h"
#include "game/Extensions/ZdTexture2DExtensions.h"

namespace {

TEST(ZdIntegerExtensions, OrdinalSuffixesAndGroupedDigits) {
    // The suffix follows the last digit except when the last two digits are 11, 12 or 13: 21 gives
    // 21st, but 111 gives 111th.
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},    {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"},  {21, "21st"},
                                                 {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"},
                                                 {0, "0th"},   {112, "112th"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(ZdIntegerExtensions::ToStringWithSuffix(n), text) << n;
    EXPECT_EQ(ZdIntegerExtensions::ToDisplay(1234567), "1,234,567");
    EXPECT_EQ(ZdIntegerExtensions::ToDisplay(999), "999");
    EXPECT_EQ(ZdIntegerExtensions::ToDisplay(-1000), "-1,000");
}

TEST(ZdStringExtensions, CaseAndSpacing) {
    EXPECT_EQ(ZdStringExtensions::EnumToString("LevelComplete"), "Level complete");
    EXPECT_EQ(ZdStringExtensions::ToCamelCase("LevelComplete"), "levelComplete");
    // A space goes in where a capital follows a small letter, so the neighbouring capitals D and E
    // stay together.
    EXPECT_EQ(ZdStringExtensions::AddSpacesToSentence("aBcDEf"), "a Bc DEf");
    EXPECT_EQ(ZdStringExtensions::ToCapitalize("kart"), "Kart");
    for (auto fn : {ZdStringExtensions::ToCapitalize, ZdStringExtensions::ToCamelCase, ZdStringExtensions::EnumToString})
        EXPECT_EQ(fn(""), "");
}

TEST(ZdStringExtensions, HtmlColours) {
    // Short forms double each digit: the 8 in #0f08 becomes hex 88, which is 136 of 255. Without
    // alpha digits the colour is opaque. Bad digits, a wrong length such as five, or an unknown
    // name give all zeros, alpha included.
    const std::pair<const char*, engine::Vec4> cases[] = {
        {"#FF0000", {1, 0, 0, 1}},  {"#f00", {1, 0, 0, 1}},  {"#00FF0080", {0, 1, 0, 128 / 255.0f}},
        {"#0f08", {0, 1, 0, 136 / 255.0f}}, {"Blue", {0, 0, 1, 1}}, {"#GG0000", {0, 0, 0, 0}},
        {"#12345", {0, 0, 0, 0}},   {"nope", {0, 0, 0, 0}}, {"", {0, 0, 0, 0}},
    };
    for (const auto& [text, colour] : cases) {
        const engine::Vec4 got = ZdStringExtensions::ToColor(text);
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], colour[c], 1e-6f) << text;
    }
}

TEST(ZdTexture2DExtensions, CopiesAreIndependentAndExactColoursAreReplaced) {
    engine::Image texture(2, 2, {255, 0, 0, 255});
    // One pixel is a single step away from the searched red, to show that the match has no
    // tolerance.
    texture.Set(1, 1, {254, 0, 0, 255});
    engine::Image copy = ZdTexture2DExtensions::Duplicate(texture);
    // The colours are given as floats from 0 to 1 but compared with byte pixels, so 1 has to match
    // 255.
    ZdTexture2DExtensions::ReplaceColor(copy, {1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(copy.At(0, 0), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(copy.At(1, 1), glm::u8vec4(254, 0, 0, 255));  // near is not equal
    EXPECT_EQ(texture.At(0, 0), glm::u8vec4(255, 0, 0, 255));

    const engine::Sprite sprite(texture);
    const auto duplicate = ZdSpriteExtensions::Duplicate(sprite);
    EXPECT_EQ(duplicate->width(), 2);
    EXPECT_EQ(duplicate->image().At(1, 1), glm::u8vec4(254, 0, 0, 255));
    // Equal pixels are not enough: the duplicate must have its own buffer, or edits to one sprite
    // would change the other.
    EXPECT_NE(duplicate->image().data(), sprite.image().data());
}

}  // namespace
