#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/frame/FrameSystems.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; stderr stays for failures.
    engine::Log::SetQuiet(true);
    engine::FrameSystems::Register();
    return RUN_ALL_TESTS();
}
