#include <fstream>
#include <sstream>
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

// The result rows keep their table indices when the result screens join a map scene (the scene's ids move,
// a row's "id" field does not).
TEST_F(MapScenesTest, ResultRowsOfEveryMapShowTheTableFromTheTop) {
    const engine::SceneList list = engine::SceneList::Read(engine::AssetsDirectory::Scenes());
    for (int i = 0; i < list.count(); ++i) {
        const engine::SceneList::Entry* entry = list.At(i);
        if (entry->path.rfind("Maps/", 0) != 0) continue;
        std::ifstream in(list.FileOf(i));
        std::stringstream text;
        text << in.rdbuf();
        const std::string& s = text.str();
        std::vector<int> ids;
        for (size_t at = s.find("\"type\": \"UiRank\""); at != std::string::npos; at = s.find("\"type\": \"UiRank\"", at + 1)) {
            const size_t field = s.find("\"id\": ", s.find("\"fields\"", at));
            ids.push_back(std::stoi(s.substr(field + 6)));
        }
        EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5})) << entry->path << ": win board, then lose board";
    }
}

}  // namespace
