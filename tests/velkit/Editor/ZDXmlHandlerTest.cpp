/*
 * Checks the XML handler on a small Android manifest: finding, creating, updating and deleting
 * elements, and editing a file under the assets directory. An Element names a root path, a tag and
 * the attributes that identify it; the lookup, creation, update and deletion calls all take one.
 * Most tests work on the document parsed in SetUp, whereas the last one goes through a file in a
 * temporary directory that TearDown removes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetsDirectory.h"
#include "engine/core/Log.h"
#include "velkit/Editor/ZDXmlHandler.h"

namespace {

using Attr = ZDXmlHandler::ZDXmlAttribute;
using Element = ZDXmlHandler::ZDXmlElement;
using Kind = ZDXmlHandler::ZDAttributeType;

// The two uses-permission entries make a lookup choose by attribute, and the nested activity and
// meta-data can only be reached through a root path.
constexpr const char* kManifest = R"(<?xml version="1.0" encoding="utf-8"?>
<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.kartrace.game">
    <uses-permission android:name="android.permission.INTERNET" />
    <uses-permission android:name="android.permission.VIBRATE" />
    <application android:label="kartrace">
        <activity android:name="MainActivity" android:exported="true" />
        <meta-data android:name="ads.app_id" android:value="old" />
    </application>
</manifest>
)";

class ZDXmlHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::AssetsDirectory::Path();
        // The process id keeps test runs going on at the same time out of each other's directory.
        dir_ = std::filesystem::temp_directory_path() / ("xml_handler_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Plugins");
        engine::AssetsDirectory::Set(dir_);
        document.load_string(kManifest);
        root = document.document_element();
    }
    void TearDown() override {
        engine::AssetsDirectory::Set(previous_);
        std::filesystem::remove_all(dir_);
    }
    // Joins the names of the matching nodes, each followed by ";", so one comparison shows order,
    // duplicates and missing entries together.
    std::string Names(const char* xpath) {
        std::string out;
        for (const pugi::xpath_node& n : root.select_nodes(xpath)) out += std::string(n.node().attribute("android:name").value()) + ";";
        return out;
    }

    pugi::xml_document document;
    // A handle into `document`, not a copy: edits through it change the document, and loading the
    // document again would leave it dangling.
    pugi::xml_node root;
    std::filesystem::path dir_, previous_;
    engine::LogCapture log;
};

TEST_F(ZDXmlHandlerTest, ElementsAreFoundByTheirAttributesLocalNames) {
    struct Case {
        Element element;
        const char* found;  // the android:name of the node found, or "" for none
    };
    // Attributes match by local name, so "name" of kind None finds android:name. All of them must
    // match: exported="false" rejects the activity that the same name finds with "true".
    const Case cases[] = {
        {{"", "uses-permission", {Attr("name", Kind::Android, "android.permission.VIBRATE")}}, "android.permission.VIBRATE"},
        {{"/manifest/application", "activity", {Attr("name", Kind::None, "MainActivity"), Attr("exported", Kind::Android, "true")}}, "MainActivity"},
        {{"/manifest/application", "activity", {Attr("name", Kind::None, "MainActivity"), Attr("exported", Kind::Android, "false")}}, ""},
        {{"/manifest/missing", "activity", {Attr("name", Kind::None, "MainActivity")}}, ""},
        {{"", "activity", {Attr("name", Kind::None, "MainActivity")}}, ""},  // not a child of the root element
        {{"", "uses-permission", {}}, "android.permission.INTERNET"},  // no attribute: the first of its name
        {{"", "uses-permission", {Attr("name", Kind::None, "it's")}}, ""},  // a quote in a value is only text
    };
    for (const Case& c : cases) {
        const pugi::xml_node node = ZDXmlHandler::GetExistingNode(root, c.element);
        // A null pugixml node gives a null attribute whose value is "", so "not found" needs no
        // branch of its own.
        EXPECT_EQ(std::string(node.attribute("android:name").value()), c.found) << c.element.elementName;
    }
    // Finding nothing is a normal result, even under a root path that does not exist.
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(ZDXmlHandlerTest, ARootPathNotFromTheTopIsAnError) {
    const Element element("manifest/application", "activity", {Attr("name", Kind::None, "MainActivity")});
    EXPECT_FALSE(ZDXmlHandler::GetElementRoot(root, element));
    EXPECT_FALSE(ZDXmlHandler::GetExistingNode(root, element));
    // One error from each of the two calls above.
    EXPECT_EQ(log.Count("Root Path must start with a'/'"), 2);
    // An empty path is valid and means the given root itself.
    EXPECT_EQ(ZDXmlHandler::GetElementRoot(root, Element("", "x", {})), root);
}

TEST_F(ZDXmlHandlerTest, CreateUpdateAndDeleteKeepElementsTogether) {
    const Element camera("", "uses-permission", {Attr("name", Kind::Android, "android.permission.CAMERA")});
    ZDXmlHandler::CreateElement(document, root, camera);
    ZDXmlHandler::CreateElement(document, root, camera);  // already there: nothing changes
    // The new permission joins the others of its name and does not land after application, the
    // last child.
    EXPECT_EQ(Names("uses-permission"), "android.permission.INTERNET;android.permission.VIBRATE;android.permission.CAMERA;");
    const Element wake("", "uses-permission", {Attr("name", Kind::Android, "android.permission.WAKE_LOCK")});
    // The last argument puts the element first, ahead of the existing permissions.
    ZDXmlHandler::CreateElement(document, root, wake, true);
    EXPECT_EQ(std::string(root.first_child().attribute("android:name").value()), "android.permission.WAKE_LOCK");

    // A new kind of element goes at the end of its root; tools attributes declare their namespace.
    const Element queries("", "queries", {Attr("node", Kind::Tools, "replace")});
    ZDXmlHandler::CreateElement(document, root, queries);
    EXPECT_EQ(std::string(root.last_child().name()), "queries");
    EXPECT_EQ(std::string(root.last_child().attribute("tools:node").value()), "replace");
    // The manifest declares only the android prefix; without this declaration tools:node would
    // have an unbound prefix.
    EXPECT_EQ(std::string(root.attribute("xmlns:tools").value()), ZDXmlHandler::kToolsNamespace);

    const Element appId("/manifest/application", "meta-data", {Attr("name", Kind::Android, "ads.app_id")});
    // The element is found by its name alone, then receives the listed attributes, so "old"
    // becomes "new" in the same node.
    ZDXmlHandler::UpdateElement(document, root, appId,
                                {Attr("name", Kind::Android, "ads.app_id"), Attr("value", Kind::Android, "new")});
    EXPECT_EQ(std::string(ZDXmlHandler::GetExistingNode(root, appId).attribute("android:value").value()), "new");
    const Element absent("/manifest/application", "meta-data", {Attr("name", Kind::Android, "absent")});
    // An update of an element that is not there changes nothing by default; with the final true,
    // as below, it creates the element.
    ZDXmlHandler::UpdateElement(document, root, absent, {Attr("name", Kind::Android, "absent")});
    EXPECT_FALSE(ZDXmlHandler::GetExistingNode(root, absent));
    ZDXmlHandler::UpdateElement(document, root, absent, {Attr("name", Kind::Android, "absent")}, true);
    EXPECT_EQ(Names("application/meta-data"), "ads.app_id;absent;");

    ZDXmlHandler::DeleteNode(root, appId);
    // Deleting it again finds nothing and must leave the other meta-data alone.
    ZDXmlHandler::DeleteNode(root, appId);
    EXPECT_EQ(Names("application/meta-data"), "absent;");
}

TEST_F(ZDXmlHandlerTest, AttributeKindsAndAKindGivenByNameIsPlain) {
    pugi::xml_node activity = root.child("application").child("activity");
    // The kind decides the prefix: Android gives android:theme and Xmlns gives xmlns:app. A kind
    // passed as a string adds none, so screenOrientation stays bare.
    ZDXmlHandler::SetAttributes(activity, {Attr("theme", Kind::Android, "@style/Game"), Attr("app", Kind::Xmlns, "urn:app"),
                                           Attr("screenOrientation", std::string("Android"), "portrait")});
    EXPECT_STREQ(activity.attribute("android:theme").value(), "@style/Game");
    EXPECT_STREQ(activity.attribute("xmlns:app").value(), "urn:app");
    EXPECT_STREQ(activity.attribute("screenOrientation").value(), "portrait");
    // The string is kept only as zdAttributeTypeName and the kind stays None, even where the text
    // matches a kind's name. Given as an enumerator, the kind leaves that name empty.
    const Attr named("x", std::string("Tools"), "1");
    EXPECT_EQ(named.zdAttributeType, Kind::None);
    EXPECT_EQ(named.zdAttributeTypeName, "Tools");
    EXPECT_EQ(Attr("x", Kind::Tools, "1").zdAttributeTypeName, "");
}

TEST_F(ZDXmlHandlerTest, UpdateDocumentEditsTheFileInThePlace) {
    const std::filesystem::path file = dir_ / "Plugins" / "AndroidManifest.xml";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // UpdateDocument opens it.
    std::ofstream(file) << kManifest;
    // The path is relative to the assets directory set in SetUp. The callback gets the document
    // and its top element and only edits them; the saving is left to UpdateDocument.
    ASSERT_TRUE(ZDXmlHandler::UpdateDocument("Plugins/AndroidManifest.xml", [](pugi::xml_document& doc, pugi::xml_node top) {
        ZDXmlHandler::CreateElement(doc, top, Element("", "uses-permission", {Attr("name", Kind::Android, "android.permission.CAMERA")}));
    }));
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file(file.c_str()));
    EXPECT_TRUE(saved.document_element().find_child_by_attribute("uses-permission", "android:name", "android.permission.CAMERA"));
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    // rfind from position 0 can match only at the start, so this tests how the text begins.
    EXPECT_EQ(text.str().rfind("<?xml", 0), 0u);  // the declaration stays

    // A missing file gives false and one error and is not created. The edit above succeeded
    // without logging, hence a total of 1.
    EXPECT_FALSE(ZDXmlHandler::UpdateDocument("Plugins/Missing.xml", nullptr));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Plugins" / "Missing.xml"));
    EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
