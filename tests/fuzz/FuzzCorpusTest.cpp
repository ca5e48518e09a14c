// The fuzz harnesses over their committed corpus: the seeds and every input that once broke a reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "support/RuntimeFixture.h"

namespace {

// The names come out sorted, as the table is a std::map, so the test order does not depend on link
// order.
std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& [name, target] : fuzz::Targets()) names.push_back(name);
    return names;
}

class FuzzCorpus : public testsupport::RuntimeFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(FuzzCorpus, EveryInputIsReadSafely) {
    const std::filesystem::path dir = std::filesystem::path(KARTRACE_SOURCE_DIR) / "tests/fuzz/corpus" / GetParam();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; sorting makes each run take the inputs in the same sequence.
    std::sort(files.begin(), files.end());
    // An empty folder fails, since the loop below would otherwise pass without reading anything.
    ASSERT_FALSE(files.empty()) << "no corpus in " << dir;
    const fuzz::Target target = fuzz::Targets().at(GetParam());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        target(bytes.str());
        // Clears the runtime so that nothing one input left behind can affect the next.
        runtime().Reset();
    }
}

// GoogleTest evaluates the generator when it is initialised in main, after static registration has
// filled the table. The harness name becomes the test name's suffix, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzCorpus, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
