/*
 * Hands made-up SDL minimise and restore events to a hidden window and checks that the
 * application's paused state follows and that components hear of each change once. The events go
 * straight to HandleEvent and not through SDL's queue. The paused state is static, so TearDown
 * clears it even if the test stops while paused.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Window.h"
#include "support/RuntimeFixture.h"

namespace {

class PauseRecorder : public engine::Component {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

const bool registered [[maybe_unused]] = engine::TypeRegistry::Register<PauseRecorder>("WindowPauseRecorder", 0);

class WindowPauseTest : public testsupport::RuntimeFixture {
protected:
    void TearDown() override {
        engine::Application::SetPaused(false);
        RuntimeFixture::TearDown();
    }
    SDL_Event WindowEvent(const engine::Window& window, SDL_WindowEventID id) {
        // Zeroed first, as only the type, window id and event code are filled in. The id is that
        // of the window under test.
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window.sdlWindow());
        event.window.event = static_cast<Uint8>(id);
        return event;
    }
};

TEST_F(WindowPauseTest, MinimisingPausesTheApplicationAndRestoringResumesIt) {
    engine::Window::Options options;
    options.width = 90;
    options.height = 195;
    options.hidden = true;
    auto window = engine::Window::Open(options);
    if (!window) GTEST_SKIP() << "no window";
    auto& recorder = engine::GameObject::Create("recorder").AddComponent<PauseRecorder>();
    Frames(1);

    window->HandleEvent(WindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(engine::Application::paused());
    // A restore without a minimise before it (after a maximise, say) is no resume.
    window->HandleEvent(WindowEvent(*window, SDL_WINDOWEVENT_RESTORED));
    window->HandleEvent(WindowEvent(*window, SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(engine::Application::paused());
    // Three events make two calls: the second restore finds the application running and adds none.
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false}));
}

}  // namespace
