/*
 * Checks the array helpers for shuffling, removing by index and filtering out disabled components.
 * RandomSelf shuffles the vector it is given, while Random and RemoveAt return a new one and leave
 * their argument alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/Extensions/ZdArrayExtensions.h"
#include "support/RuntimeFixture.h"

namespace {

TEST(ZdArrayExtensions, ShuffleOfShortArraysLeavesThemAsTheyAre) {
    std::vector<int> empty;
    std::vector<int> one{7};
    EXPECT_TRUE(ZdArrayExtensions::RandomSelf(empty).empty());
    EXPECT_EQ(ZdArrayExtensions::RandomSelf(one), std::vector<int>{7});
}

TEST(ZdArrayExtensions, ShuffleReachesEveryPermutationAndCopyLeavesTheOriginal) {
    // A fixed seed makes the 200 shuffles the same on each run, so the count below cannot fail by
    // chance.
    engine::Random::InitState(5);
    const std::vector<int> original{1, 2, 3};
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) {
        const std::vector<int> shuffled = ZdArrayExtensions::Random(original);
        EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), original.begin()));
        seen.insert(shuffled);
    }
    // Three distinct elements have 3 * 2 * 1 = 6 orders, and the set keeps one copy of each order
    // seen.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(original, (std::vector<int>{1, 2, 3}));
}

TEST(ZdArrayExtensions, RemoveAtDropsOnlyThatElement) {
    const std::vector<std::string> a{"a", "b", "c"};
    EXPECT_EQ(ZdArrayExtensions::RemoveAt(a, 0), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(ZdArrayExtensions::RemoveAt(a, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ZdArrayExtensions::RemoveAt(a, 1), (std::vector<std::string>{"a", "c"}));
}

// An empty component, enough to carry the enabled flag that RemoveDisable filters on.
class Marker : public engine::Component {};

class RemoveDisableTest : public testsupport::RuntimeFixture {};

TEST_F(RemoveDisableTest, KeepsEnabledComponentsInOrder) {
    std::vector<Marker*> markers;
    for (int i = 0; i < 4; ++i) markers.push_back(&engine::GameObject::Create("m").AddComponent<Marker>());
    // Switching off indexes 1 and 3 leaves 0 and 2, which shows both the filtering and the kept
    // order.
    markers[1]->SetEnabled(false);
    markers[3]->SetEnabled(false);
    EXPECT_EQ(ZdArrayExtensions::RemoveDisable(markers), (std::vector<Marker*>{markers[0], markers[2]}));
}

}  // namespace
