/*
 * Drives input through whole engine frames and checks what components, gestures and the
 * application see of it. Injected input waits in the shared Input object until Frames runs the
 * runtime, so each test injects first and then advances. The fixture starts the input system anew
 * for every test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/GestureHost.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanGesture.h"
#include "support/RuntimeFixture.h"

namespace engine {
namespace {

// Counts the frames in which its Update saw the S key go down.
class KeyWatcher : public Component {
public:
    int downs = 0;
    // Relies on running once per frame: a key reported as down in two frames would be counted
    // twice.
    void Update() override { downs += Input::Main().GetKeyDown(Key::S) ? 1 : 0; }
};

class InputSystemTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        InputSystem::Get().Start(true);
        // The pan test expects a scene unload to reset gestures, and this setting asks for it.
        GestureHost::Main().SetSceneUnloadAction(GestureHost::SceneUnloadAction::ResetGestureState);
    }
};

TEST_F(InputSystemTest, KeyPressedBetweenFramesIsDownForExactlyTheNextFrame) {
    KeyWatcher& watcher = GameObject::Create("Kart").AddComponent<KeyWatcher>();
    Frames(1);  // start
    Input::Main().InjectKey(Key::S, true);
    // Runs two frames more than needed, to show that the press is not reported again while the key
    // stays held.
    Frames(3);
    EXPECT_EQ(watcher.downs, 1);
    EXPECT_TRUE(Input::Main().GetKey(Key::S));
}

TEST_F(InputSystemTest, InjectedTouchReachesRegisteredPanGesturesInTheNextFrame) {
    PanGesture pan;
    GestureHost::Main().Add(pan);
    std::vector<GestureState> states;
    pan.AddStateChangedListener([&](PanGesture& g) { states.push_back(g.state()); });
    Input::Main().InjectPointerDown({100, 100});
    // Injecting alone tells the gesture nothing: listeners are called while a frame runs.
    EXPECT_TRUE(states.empty());
    Frames(1);
    Input::Main().InjectPointerMove({150, 100});
    Frames(1);
    // The touch moved 50 pixels to the right, and the listener must have seen both states in this
    // order, each once.
    EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Executing}));
    EXPECT_EQ(pan.focus(), glm::vec2(150, 100));

    // Unloading the scene resets the gesture: the next touch is a new pan.
    Scene& scene = runtime().CreateScene("Race", 1);
    runtime().UnloadScene(scene);
    // The finger was never lifted, so only the unload can have brought the gesture back to
    // Possible.
    EXPECT_EQ(pan.state(), GestureState::Possible);
}

TEST_F(InputSystemTest, WindowCloseAsksTheApplicationToQuit) {
    Input::Main().RequestQuit();
    Frames(1);
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace engine
