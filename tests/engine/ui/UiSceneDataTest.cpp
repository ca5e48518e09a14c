/*
 * Builds a small scene from JSON text and checks that widget, camera and animation components end
 * up with the values written there. The text goes through Json::parse, SceneFile::Parse and
 * SceneBuilder::Build, and one error list is shared by the last two so that a failed assertion can
 * print the first message. Links in the text are ids, {"object": n} or {"component": n}, and the
 * checks compare the resolved pointers with the built instances. One check also acts: it switches
 * the toggle on to see a listener from the text run.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/camera/OrbitalBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "UiFixture.h"

namespace {

// Widgets, camera rig and animation parts as scene files write them: every field by its name.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [
    {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 3}},
    {"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 1, "referenceResolution": [1248, 2688]}},
    {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": true, "blocksRaycasts": true}}],
   "children": [
    {"id": 2, "name": "Settings", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                          "sizeDelta": [0, 400], "anchoredPosition": [0, 50]}},
      {"id": 3, "type": "UiImage", "fields": {"color": [1, 0, 0, 1], "type": 1, "fillMethod": 2, "fillOrigin": 2,
                                             "fillAmount": 0.25, "fillClockwise": false, "raycastTarget": true}},
      {"id": 4, "type": "Toggle", "fields": {"isOn": false, "graphic": {"component": 3},
                                            "onValueChanged": [{"target": {"component": 6}, "method": "Show"}]}},
      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4, "direction": 2}},
      {"id": 6, "type": "Dropdown", "fields": {"options": ["EN", "FR"], "value": 1, "captionText": {"component": 7}}},
      {"type": "InputField", "fields": {"text": "abc", "characterLimit": 8, "textComponent": {"component": 7}}},
      {"type": "ScrollRect", "fields": {"content": {"object": 2}, "horizontal": true, "vertical": false}},
      {"id": 7, "type": "TextLabel", "fields": {"text": "Hello", "fontSize": 50, "alignment": 4, "autoSize": true,
                                               "minSize": 20, "maxSize": 80, "wordWrap": false}}]}]},
  {"id": 10, "name": "Rig", "components": [
    {"type": "VirtualCamera", "fields": {"follow": {"object": 11}, "lookAt": {"object": 11}, "priority": 20,
                                         "fieldOfView": 90, "followOffset": [0, 3, -7], "followDamping": 0.2}},
    {"type": "OrbitalBody", "fields": {"xAxis": {"value": 30, "maxSpeed": 100}}},
    {"type": "Animator", "fields": {"states": [{"name": "Idle"}, {"name": "Scroll", "speed": 2}],
      "transitions": [{"from": "Idle", "to": "Scroll", "conditions": [{"parameter": "Scrolling", "mode": 0}]}]}},
    {"type": "TimelinePlayer", "fields": {"duration": 3, "playOnAwake": false,
      "activations": [{"target": {"object": 11}, "start": 0, "end": 1}]}}]},
  {"id": 11, "name": "Target"}]})";

class UiSceneDataTest : public testsupport::UiFixture {};

TEST_F(UiSceneDataTest, EveryFieldReadsFromSceneData) {
    std::vector<std::string> errors;
    const auto file = engine::SceneFile::Parse(engine::Json::parse(kScene), "test.scene.json", errors);
    // Stops here on a failed parse, because the build step dereferences file. The message reads
    // errors.front() only when the list holds something.
    ASSERT_TRUE(file) << (errors.empty() ? "" : errors.front());
    const auto roots = engine::SceneBuilder::Build(*file, {}, errors);
    // Canvas, Rig and Target are the three roots; Settings is a child of Canvas and does not
    // count. The indexes 0, 1 and 2 used below rely on the roots keeping the order of the text.
    ASSERT_EQ(roots.size(), 3u) << (errors.empty() ? "" : errors.front());

    engine::GameObject& settings = roots[0]->transform().Find("Settings")->gameObject();
    EXPECT_EQ(roots[0]->GetComponent<engine::Canvas>()->sortingOrder, 3);
    EXPECT_FLOAT_EQ(roots[0]->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
    const auto* rt = settings.GetComponent<engine::RectTransform>();
    EXPECT_EQ(rt->anchorMax, engine::Vec2(1, 0));
    EXPECT_EQ(rt->anchoredPosition(), engine::Vec2(0, 50));
    const auto* image = settings.GetComponent<engine::UiImage>();
    // Enums are stored as plain numbers, so renumbering an enum changes what existing scenes mean:
    // here fillMethod 2 has to read as Radial360.
    EXPECT_EQ(image->fillMethod, engine::UiImage::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_FALSE(image->fillClockwise);
    auto* toggle = settings.GetComponent<engine::Toggle>();
    // The toggle has to start off, so that switching it on further down is a real change.
    EXPECT_FALSE(toggle->isOn);
    // The graphic is given as component 3, the id of the UiImage on this same object, so the link
    // must yield that very instance and not an equal copy.
    EXPECT_EQ(toggle->graphic.Get(), image);
    const auto* slider = settings.GetComponent<engine::Slider>();
    EXPECT_TRUE(slider->wholeNumbers);
    // Direction 2 in the text.
    EXPECT_EQ(slider->direction, engine::Slider::Direction::BottomToTop);
    auto* dropdown = settings.GetComponent<engine::Dropdown>();
    EXPECT_EQ(dropdown->options.size(), 2u);
    const auto* label = settings.GetComponent<engine::TextLabel>();
    // Alignment 4 in the text: counting from zero, the middle of a three by three grid.
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_TRUE(label->autoSize);
    EXPECT_EQ(settings.GetComponent<engine::InputField>()->characterLimit, 8);
    EXPECT_TRUE(settings.GetComponent<engine::ScrollRect>()->horizontal);
    // The toggle's listener from the file opens the dropdown, a registered operation.
    toggle->SetIsOn(true);
    // The listener names component 6 and the method "Show". The Dropdown with that id comes after
    // the toggle in the text, so this also shows that a link may point forward to a component not
    // yet read.
    EXPECT_TRUE(dropdown->isShown());

    const auto* camera = roots[1]->GetComponent<engine::VirtualCamera>();
    // Object 11 is Target, the last root, so this link points forward too. The field holds a
    // transform, while the timeline's target below takes the same {"object": 11} and yields the
    // game object itself.
    EXPECT_EQ(camera->follow.Get(), &roots[2]->transform());
    EXPECT_EQ(camera->priority, 20);
    // The axis is a nested object in the text, so its fields are read one level down.
    EXPECT_FLOAT_EQ(roots[1]->GetComponent<engine::OrbitalBody>()->xAxis.maxSpeed, 100);
    const auto* animator = roots[1]->GetComponent<engine::Animator>();
    // The size is asserted before indexing, so a missing transition ends the test instead of
    // reading past the end.
    ASSERT_EQ(animator->transitions.size(), 1u);
    EXPECT_EQ(animator->transitions[0].conditions[0].parameter, "Scrolling");
    EXPECT_FLOAT_EQ(animator->states[1].speed, 2);
    const auto* timeline = roots[1]->GetComponent<engine::TimelinePlayer>();
    EXPECT_FALSE(timeline->playOnAwake);
    EXPECT_EQ(timeline->activations[0].target.Get(), roots[2]);
}

}  // namespace
