/*
 * Writes scene files for the scene tests and keeps the shared journal clean between them. A test
 * lists its scenes with WriteSceneList, writes each one under the same name, then loads it.
 */
#pragma once

#include <string>
#include <vector>

#include "../assets/AssetsFixture.h"
#include "SceneProbe.h"
#include "engine/scene/SceneManager.h"

namespace scenetest {

class SceneFixture : public enginetest::AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        Journal().clear();
    }
    // The journal is emptied after the base teardown, so entries that probes add while it runs do
    // not reach the next test.
    void TearDown() override {
        AssetsFixture::TearDown();
        Journal().clear();
    }

    // Writes Scenes/scenes.json listing the scenes in build order.
    void WriteSceneList(const std::vector<std::string>& names) {
        // Main and Level give {"scenes": ["Main", "Level"]}; no names give an empty array.
        std::string list = R"({"scenes": [)";
        for (size_t i = 0; i < names.size(); ++i) list += (i ? ", \"" : "\"") + names[i] + "\"";
        Write("Scenes/scenes.json", list + "]}");
    }
    void WriteScene(const std::string& name, const std::string& json) { Write("Scenes/" + name + ".scene.json", json); }

    // A scene of one object carrying one probe.
    static std::string OneProbe(const std::string& object, const std::string& label, const std::string& type = "SceneProbe") {
        return R"({"objects": [{"name": ")" + object + R"(", "components": [{"type": ")" + type +
               R"(", "fields": {"label": ")" + label + R"("}}]}]})";
    }
};

}  // namespace scenetest
