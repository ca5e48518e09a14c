/*
 * Checks the inspector side of the kit: which annotations the configuration's fields carry, that
 * the hub template brings its editor companion, and how the inverted toggle draws its check. The
 * annotation test only looks up data by type and field name and needs no world, while the other
 * two create game objects and so run on the runtime fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/FieldAnnotations.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/UiImage.h"
#include "support/RuntimeFixture.h"
#include "velkit/Attributes/ZdBoolShowAttribute.h"
#include "velkit/Attributes/ZdFlagShowAttribute.h"
#include "velkit/Attributes/ZdReadOnlyAttribute.h"
#include "velkit/Editor/ZDEditorUtils.h"
#include "velkit/Editor/ZDManagerEditor.h"
#include "velkit/UI/ZDInvertedToggle.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDManager.h"

namespace {

using engine::FieldAnnotations;

TEST(InspectorAnnotations, TheConfigurationShowsFieldsBySwitchAndImportedKeysReadOnly) {
    struct Case {
        const char* field;
        const char* shownWhen;  // "" for no condition
        bool readOnly;
    };
    const Case cases[] = {
        {"VibrationDebugLog", "Vibration", false},
        {"TransparentBannerBackground", "UseBanners", false},
        {"newSettingsWindowTemplate", "overrideSettingsWindow", false},
        {"Vibration", "", false},
        {"Name", "", true},
        {"SecondaryAndroidBanner", "", true},
        {"overrideSettingsWindow", "", false},
    };
    for (const Case& c : cases) {
        // Find returns null for a field without the annotation, which the next line turns into ""
        // to match the table's rows with no condition.
        const auto* show = FieldAnnotations::Find<ZDConfig, ZdBoolShowAttribute>(c.field);
        EXPECT_EQ(show ? show->ConditionalSourceField : "", c.shownWhen) << c.field;
        if (show) {
            // A conditional field appears when its switch is on, and can then be edited.
            EXPECT_TRUE(show->ShowWhenEqualToValue && !show->IsReadOnly) << c.field;
        }
        const bool readOnly = FieldAnnotations::Find<ZDConfig, ZdReadOnlyAttribute>(c.field) != nullptr;
        EXPECT_EQ(readOnly, c.readOnly) << c.field;
    }
    // Annotations belong to the type that declares the field, so this one is looked up on the
    // nested Notification and not on ZDConfig.
    const auto* badge = FieldAnnotations::Find<ZDConfig::Notification, ZdBoolShowAttribute>("numberBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->ConditionalSourceField, "optionBadge");

    // The values 1 and 4 differ from the positions 0 and 1, which proves that the attribute stores
    // the enumerators' own values.
    enum class Side { Left = 1, Right = 4 };
    const ZdFlagShowAttribute flags("side", true, {Side::Left, Side::Right});
    EXPECT_EQ(flags.ShowWhenEqualToValues, (std::vector<int>{1, 4}));
    EXPECT_TRUE(flags.IsReadOnly);
    EXPECT_TRUE(ZDEditorUtils::debugWindowCustomDatas.empty());
}

class EditorCompanions : public testsupport::RuntimeFixture {};

// Both components must sit on the object made from the template itself, since GetComponent is
// asked on that object.
TEST_F(EditorCompanions, TheHubCarriesItsEditorCompanion) {
    const auto* hub = engine::Resources::Load<engine::ObjectTemplate>("ZDManager");
    ASSERT_NE(hub, nullptr);
    engine::GameObject* go = hub->Instantiate();
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<ZDManagerEditor>(), nullptr);
    EXPECT_NE(go->GetComponent<ZDManager>(), nullptr);
}

TEST_F(EditorCompanions, AnInvertedToggleShowsItsCheckWhileOff) {
    engine::GameObject& go = engine::GameObject::Create("Mute");
    // Kept inactive while it is put together, so that graphic and isOn are already set when the
    // toggle is first activated.
    go.SetActive(false);
    auto& check = engine::GameObject::Create("Check", &go.transform()).AddComponent<engine::UiImage>();
    auto& toggle = go.AddComponent<ZDInvertedToggle>();
    toggle.graphic = &check;
    toggle.isOn = true;
    go.SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(check.alpha(), 0.0f);
    toggle.SetIsOn(false);
    // The check is shown and hidden through its alpha. No frame runs after SetIsOn, so the change
    // must take effect within the call.
    EXPECT_TRUE(check.enabled());
    EXPECT_FLOAT_EQ(check.alpha(), 1.0f);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(check.enabled());  // still shown the inverted way after a new activation
    toggle.SetIsOn(true);
    EXPECT_FLOAT_EQ(check.alpha(), 0.0f);
}

}  // namespace
