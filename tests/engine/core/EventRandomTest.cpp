/*
 * Checks three small building blocks: event listeners that change the list or throw while it is
 * being called, actions joined from several parts, and seeded random draws. The first two tests
 * let callbacks append to a local list or string and compare it, so order and skipped calls show
 * directly.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

TEST(Events, ListenersRunInOrderAndSurviveChangesAndThrowsDuringInvoke) {
    engine::LogCapture log;
    engine::Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference: the real id exists
    // only once the second listener has been added.
    engine::ListenerId second = 0;
    ev.AddListener([&](int v) {
        calls.push_back("a" + std::to_string(v));
        ev.RemoveListener(second);
        ev.AddListener([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = ev.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.AddListener([&](int) { throw std::runtime_error("listener failed"); });
    ev.AddListener([&](int v) { calls.push_back("c" + std::to_string(v)); });
    // The first listener removes the second before its turn, so b1 is missing; the one added
    // meanwhile waits for a later Invoke; the throw is logged and c still runs.
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
    EXPECT_EQ(log.Count("listener failed", engine::LogLevel::Error), 1);
}

TEST(Events, ActionsCombineInOrder) {
    std::string out;
    engine::Action<> a = [&] { out += "1"; };
    a += [&] { out += "2"; };
    engine::Action<> empty;
    EXPECT_FALSE(empty);
    (a + engine::Action<>([&] { out += "3"; }))();
    EXPECT_EQ(out, "123");

    // Parts joined onto an empty action, several at once, and one moved away.
    out.clear();
    engine::Action<> joined;
    joined += engine::Action<>();
    EXPECT_FALSE(joined);
    joined += a + engine::Action<>([&] { out += "3"; });
    joined += engine::Action<>([&] { out += "4"; });
    joined();
    EXPECT_EQ(out, "1234");
    engine::Action<> taken = std::move(joined);
    EXPECT_FALSE(joined);  // NOLINT(bugprone-use-after-move): what a move leaves is part of the contract
    out.clear();
    taken();
    EXPECT_EQ(out, "1234");
    // A part without a function still makes the action non-empty, and is skipped.
    out.clear();
    engine::Action<> blank = std::function<void()>();
    EXPECT_TRUE(blank);
    (blank + a)();
    EXPECT_EQ(out, "12");
}

TEST(RandomDraws, RangeRulesAndDeterminism) {
    // The fixed seed makes the 2000 draws repeat on each run, so touching both ends of the range
    // is not left to luck.
    engine::Random::InitState(42);
    std::set<int> ints;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        ints.insert(engine::Random::Range(0, 3));
        const float f = engine::Random::Range(0.f, 1.f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        sawLow |= f < 0.01f;
        sawHigh |= f > 0.99f;
        ASSERT_LE(glm::length(engine::Random::insideUnitSphere()), 1.f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2})) << "upper bound excluded";
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives its lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(engine::Random::Range(7, 7), 7);

    engine::Random::InitState(9);
    const int a = engine::Random::Range(0, 1000000);
    engine::Random::InitState(9);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);

    // The fixed 4 is the UUID version, and one of 8, 9, a or b marks the standard variant.
    const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(std::regex_match(engine::Random::UuidV4(), uuid));
    EXPECT_NE(engine::Random::UuidV4(), engine::Random::UuidV4());
}

}  // namespace
