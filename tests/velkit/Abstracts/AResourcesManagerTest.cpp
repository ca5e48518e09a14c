/*
 * Checks the loading helpers of AResourcesManager against real files in a temporary resource tree.
 * Write() puts a file under Resources, then a helper loads it by a path without its extension,
 * singly, by folder, by numbered sequence or as parsed JSON. The summary and not-found lines are
 * checked as well, and they depend on the log category set in the hub's config.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/assets/AssetsDirectory.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/data/TempDirectory.h"
#include "velkit/Abstracts/AResourcesManager.h"
#include "velkit/HubFixture.h"

namespace {

// A hub of a test build with the resource-load log on, over a resource tree of the test's own.
class ResourceLoader : public testsupport::HubFixture {
protected:
    // The base SetUp comes first because it provides config. The build kind, asset directory and
    // log category are all in place before the hub is created.
    void SetUp() override {
        HubFixture::SetUp();
        engine::BuildKind::SetTestBuild(true);  // debug logs are written by test builds only
        engine::AssetsDirectory::Set(dir.path());
        config->activeLogs = ZDLogCategories::VKResourceLoad;
        MakeHub();
    }
    void TearDown() override {
        HubFixture::TearDown();
        // Points the asset directory away from dir before that member is destroyed along with the
        // fixture.
        engine::AssetsDirectory::Set(engine::AssetsDirectory::Default());
    }
    void Write(const std::string& resource, const std::string& text) {
        const std::filesystem::path file = dir / ("Resources/" + resource);
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load follows. Binary mode keeps line ends as given.
        std::ofstream(file, std::ios::binary) << text;
    }

    enginetest::TempDirectory dir;
};

TEST_F(ResourceLoader, LoadsByPathOrNoneWithoutALog) {
    Write("Texts/Hello.txt", "hi");
    const engine::TextAsset* hello = AResourcesManager::Load<engine::TextAsset>("Texts/Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text(), "hi");
    EXPECT_EQ(AResourcesManager::Load<engine::TextAsset>("Texts/Missing"), nullptr);
    EXPECT_EQ(log.Count("[Velkit - Ressource Loader]"), 0);
}

TEST_F(ResourceLoader, FolderLoadKeysByNameAndReportsTheCount) {
    Write("I18n/EN.txt", "en");
    Write("I18n/FR.txt", "fr");
    Write("I18n/Old/EN.txt", "old en");
    // Lies in the same folder but is no text asset, so it must not appear in the result or the
    // count.
    Write("I18n/notes.wav", "not a text");
    const auto texts = AResourcesManager::LoadDictionary<engine::TextAsset>("I18n");
    ASSERT_EQ(texts.size(), 2u);
    // Path order: I18n/EN, I18n/FR, I18n/Old/EN; the later EN replaces the first.
    EXPECT_EQ(texts.at("EN")->text(), "old en");
    EXPECT_EQ(texts.at("FR")->text(), "fr");
    // The count is that of the entries left after names collide: three text files were found, yet
    // 2 is reported.
    EXPECT_EQ(log.Count("[Velkit - Ressource Loader] [I18n] : 2 TextAsset load !", engine::LogLevel::Info), 1);

    EXPECT_TRUE(AResourcesManager::LoadDictionary<engine::TextAsset>("Nothing").empty());
    EXPECT_EQ(log.Count("[Velkit - Ressource Loader] [Nothing] : 0 TextAsset load !"), 1);
}

TEST_F(ResourceLoader, SequencesStopAtTheFirstMissingIndex) {
    // Step3 is left out on purpose. Loading from 0 gives Step0 to Step2 and never reaches Step4;
    // starting at 1 gives two.
    for (const char* name : {"Step0", "Step1", "Step2", "Step4"}) Write(std::string("Seq/") + name + ".txt", name);
    const auto all = AResourcesManager::LoadIterator<engine::TextAsset>("Seq/Step");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2]->text(), "Step2");
    EXPECT_EQ(AResourcesManager::LoadIterator<engine::TextAsset>("Seq/Step", 1).size(), 2u);
    EXPECT_EQ(log.Count("[Velkit - Ressource Loader] [Seq/Step] : 3 TextAsset load !"), 1);
    EXPECT_EQ(log.Count("[Velkit - Ressource Loader] [Seq/Step] : 2 TextAsset load !"), 1);
}

TEST_F(ResourceLoader, JsonTextAssetsReadIntoTheirType) {
    Write("Data/Table.json", R"({"a": 1, "b": 2})");
    const auto table = AResourcesManager::LoadJson<std::map<std::string, int>>("Data/Table");
    EXPECT_EQ(table, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // A missing file yields a default-constructed value, here an empty map, and a log line instead
    // of a failure.
    EXPECT_TRUE((AResourcesManager::LoadJson<std::map<std::string, int>>("Data/None").empty()));
    EXPECT_EQ(log.Count("[Velkit - Ressource Loader] [JSON]: Data/None not found !"), 1);
}

TEST_F(ResourceLoader, NothingIsLoggedWithTheCategoryOff) {
    // The hub already exists, so this also shows that the category is consulted when a line is due
    // and not fixed at hub creation.
    config->activeLogs = ZDLogCategories::VKRequests | ZDLogCategories::AdMediation;
    Write("I18n/EN.txt", "en");
    AResourcesManager::LoadDictionary<engine::TextAsset>("I18n");
    AResourcesManager::LoadIterator<engine::TextAsset>("I18n/EN");
    AResourcesManager::LoadJson<std::map<std::string, int>>("Data/None");
    EXPECT_EQ(log.Count("[Velkit - Ressource Loader]"), 0);
}

}  // namespace
