/*
 * Checks that the renderer without pixels still counts frames, draw calls and triangles, and
 * refuses to hand out an image.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

TEST(NullRenderer, CountsTheFrameAndHasNoPixels) {
    NullRenderer renderer;
    RenderFrame frame;
    const Mesh box = Primitives::Box();
    const Material white;
    frame.items.push_back({&box, &white, glm::mat4(1.0f)});
    frame.items.push_back({&box, nullptr, glm::mat4(1.0f)});  // no material: not drawn
    renderer.Render(frame, {100, 200});
    EXPECT_EQ(renderer.framesRendered(), 1);
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    EXPECT_EQ(renderer.stats().triangles, 12);
    Image image;
    EXPECT_FALSE(renderer.ReadPixels(image));
    // The capture must exist before the call whose error it counts. The message shows that the
    // lack of a frame is the cause, not the path.
    LogCapture log;
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent/shot.png"));
    EXPECT_EQ(log.Count("Screenshot: no rendered frame", LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
