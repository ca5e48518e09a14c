#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace testsupport {

// A fresh, empty engine world for each test, with the log captured and a manual clock.
class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Get().Reset(); }
    void TearDown() override { engine::Runtime::Get().Reset(); }

    engine::Runtime& runtime() { return engine::Runtime::Get(); }
    // Runs frames of `period` seconds of real time each.
    void Frames(int n, double period = 1.0 / 30.0) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(period);
    }
    // Runs frames until `seconds` of real time have passed.
    void RunFor(double seconds, double period = 1.0 / 30.0) {
        const double end = engine::Time::unscaledTimeAsDouble() + seconds - 1e-9;
        while (engine::Time::unscaledTimeAsDouble() < end) engine::Runtime::Get().Frame(period);
    }

    engine::LogCapture log;
};

}  // namespace testsupport
