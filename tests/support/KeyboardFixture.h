#pragma once

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "support/RuntimeFixture.h"

namespace testsupport {

// A fresh world whose frames take typed text and key presses, as the event pump would give them.
class KeyboardFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::Input::Main().Reset();
    }
    void TearDown() override {
        engine::Input::Main().Reset();
        RuntimeFixture::TearDown();
    }
    // One frame with `text` typed and `keys` pressed (released after it).
    void Frame(const std::string& text, std::vector<engine::Key> keys = {}) {
        engine::Input& input = engine::Input::Main();
        input.InjectText(text);
        for (engine::Key key : keys) input.InjectKey(key, true);
        Frames(1);
        input.NextFrame();
        for (engine::Key key : keys) input.InjectKey(key, false);
    }
};

}  // namespace testsupport
