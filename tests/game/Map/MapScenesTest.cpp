#include <string>
#include <vector>

#include "engine/assets/AssetsDirectory.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneList.h"
#include "support/RuntimeFixture.h"

namespace {

class MapScenesTest : public testsupport::RuntimeFixture {};

// Every map scene of the build reads without a fault: its component types, fields and references.
TEST_F(MapScenesTest, EveryMapSceneOfTheBuildReads) {
    const engine::SceneList list = engine::SceneList::Read(engine::AssetsDirectory::Scenes());
    int maps = 0;
    for (int i = 0; i < list.count(); ++i) {
        const engine::SceneList::Entry* entry = list.At(i);
        if (entry->path.rfind("Maps/", 0) != 0) continue;
        ++maps;
        std::vector<std::string> errors;
        const auto file = engine::SceneFile::Read(list.FileOf(i), entry->path, errors);
        EXPECT_TRUE(file.has_value()) << entry->path;
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }
    EXPECT_GE(maps, 3);
}

}  // namespace
