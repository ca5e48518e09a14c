#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; stderr stays for failures.
    engine::Log::SetQuiet(true);
    return RUN_ALL_TESTS();
}
