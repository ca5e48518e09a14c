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

// Every map scene places the result screens, whose rows show the table from the top (win board, then
// lose board); the placed copy keeps the template's own ids, so a row's "id" field is never moved.
void CollectRanks(const engine::SceneFile::Object& object, std::vector<int>& ids) {
    for (const engine::SceneFile::Component& c : object.components)
        if (c.type && c.type->name == "UiRank" && c.fields.contains("id")) ids.push_back(c.fields["id"].get<int>());
    for (const engine::SceneFile::Object& child : object.children) CollectRanks(child, ids);
}

TEST_F(MapScenesTest, ResultRowsOfEveryMapShowTheTableFromTheTop) {
    const engine::SceneList list = engine::SceneList::Read(engine::AssetsDirectory::Scenes());
    for (int i = 0; i < list.count(); ++i) {
        const engine::SceneList::Entry* entry = list.At(i);
        if (entry->path.rfind("Maps/", 0) != 0) continue;
        std::vector<std::string> errors;
        const auto file = engine::SceneFile::Read(list.FileOf(i), entry->path, errors);
        ASSERT_TRUE(file.has_value()) << entry->path;
        std::vector<int> ids;
        for (const engine::SceneFile::Object& root : file->roots())
            if (root.instanceOf)
                for (const engine::SceneFile::Object& placed : root.instanceOf->roots()) CollectRanks(placed, ids);
        EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5})) << entry->path << ": win board, then lose board";
    }
}

}  // namespace
