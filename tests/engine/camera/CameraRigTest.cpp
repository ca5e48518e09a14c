/*
 * Checks how the camera rig chooses one virtual camera and carries its view over to the real
 * camera. Tests make virtual cameras, set priorities, targets or extra components on them, and
 * step frames. The rig tells which one is live and whether it blends, while the resulting view is
 * read from the single Camera that SetUp creates.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/OrbitalBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Vec3;
using engine::VirtualCamera;

class CameraRigTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        camera = &engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    }
    // The position given here is where the view stands as long as no follow target is set; with
    // one, the target and the offset decide instead.
    VirtualCamera& NewVirtual(const char* name, int priority, Vec3 position, float fov = 60) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.transform().SetPosition(position);
        VirtualCamera& v = go.AddComponent<VirtualCamera>();
        v.priority = priority;
        v.fieldOfView = fov;
        return v;
    }
    engine::CameraRig& rig() { return engine::CameraRig::Get(); }
    engine::Camera* camera = nullptr;
};

TEST_F(CameraRigTest, HighestPriorityIsLiveAndTheMostRecentWinsATie) {
    VirtualCamera& race = NewVirtual("race", 20, {0, 0, 0}, 90);
    VirtualCamera& ending = NewVirtual("ending", 10, {5, 0, 0}, 40);
    Frames(1);
    EXPECT_EQ(rig().liveCamera(), &race);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 90) << "the first live camera cuts in";
    EXPECT_EQ(camera->transform().position(), Vec3(0, 0, 0));

    VirtualCamera& same = NewVirtual("same", 20, {9, 0, 0});
    // No frame runs between these changes and the questions, so liveCamera has to answer from the
    // present priorities and active states, not from a choice kept since the last frame.
    EXPECT_EQ(rig().liveCamera(), &same);
    same.gameObject().SetActive(false);
    EXPECT_EQ(rig().liveCamera(), &race) << "an inactive one never counts";

    ending.priority = 100;  // the finish raises it
    EXPECT_EQ(rig().liveCamera(), &ending);
    ending.SetEnabled(false);
    EXPECT_EQ(rig().liveCamera(), &race);
}

TEST_F(CameraRigTest, AChangeOfLiveCameraBlendsShortly) {
    NewVirtual("a", 10, {0, 0, 0}, 60);
    Frames(1, 0.1);
    NewVirtual("b", 20, {10, 0, 0}, 100);
    Frames(1, 0.1);  // the switch: still where it was
    EXPECT_NEAR(camera->transform().position().x, 0, 1e-4f);
    EXPECT_TRUE(rig().isBlending());
    // Two steps of 0.125 s are 0.25 s of the 0.5 s blend: x is halfway from 0 to 10 and the field
    // of view halfway from 60 to 100. The 0.1 s of the switching frame does not count towards the
    // blend.
    Frames(2, 0.125);  // halfway through the half-second blend
    EXPECT_NEAR(camera->transform().position().x, 5, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 80, 1e-3f);
    Frames(2, 0.125);
    EXPECT_NEAR(camera->transform().position().x, 10, 1e-4f);
    EXPECT_FALSE(rig().isBlending());
}

TEST_F(CameraRigTest, FollowsBehindItsTargetAndLooksAtIt) {
    engine::GameObject& kart = engine::GameObject::Create("kart");
    kart.transform().SetPosition({10, 0, 10});
    kart.transform().SetRotation(engine::math::Euler(0, 90, 0));  // facing +X
    VirtualCamera& v = NewVirtual("v", 10, {0, 0, 0});
    v.follow = &kart.transform();
    v.lookAt = &kart.transform();
    v.followOffset = {0, 2, -6};
    Frames(1);
    // The offset is turned with the target: 6 back along +X gives x = 10 - 6 = 4, the height is 0
    // + 2 and z stays 10.
    const Vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, 4, 1e-3f) << "six behind a kart facing +X";
    EXPECT_NEAR(p.y, 2, 1e-3f);
    EXPECT_NEAR(p.z, 10, 1e-3f);
    const Vec3 f = camera->transform().forward();
    // From (4, 2, 10) to the kart at (10, 0, 10) is (6, -2, 0), which normalised has an x of about
    // 0.95.
    EXPECT_GT(f.x, 0.9f);
    EXPECT_LT(f.y, 0) << "looking down at the kart";
}

TEST_F(CameraRigTest, LooksAheadOfItsTargetAndLetsTheHeightFollowSlowly) {
    engine::GameObject& kart = engine::GameObject::Create("kart");
    kart.transform().SetRotation(engine::math::Euler(0, 90, 0));  // facing +X
    VirtualCamera& v = NewVirtual("v", 10, {0, 0, 0});
    v.follow = &kart.transform();
    v.lookAt = &kart.transform();
    v.followOffset = {0, 8, -6};
    v.lookAtOffset = {0, 0, 8};  // ahead of the kart, whichever way it faces
    v.heightDamping = 0.5f;
    Frames(1, 0.02);
    Vec3 f = camera->transform().forward();
    EXPECT_NEAR(f.z, 0, 1e-3f) << "aimed along the kart's heading";
    // The camera stands at (-6, 8, 0) and aims at (8, 0, 0), so the view falls 8 over a run of 14.
    EXPECT_NEAR(f.y / f.x, -8.0f / 14.0f, 1e-3f) << "at the point 8 ahead of the kart";

    kart.transform().SetPosition({0, 5, 0});  // a jump: up at once
    Frames(1, 0.02);
    const Vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, -6, 1e-3f) << "across the ground it keeps up";
    // Without damping the height would jump from 8 to 5 + 8 = 13 in this frame; the limit allows
    // at most a tenth of that rise.
    EXPECT_LT(p.y, 8.5f) << "the height lags, so the kart rises in the view";
    Frames(100, 0.02);
    EXPECT_NEAR(camera->transform().position().y, 13, 0.05f);
}

TEST_F(CameraRigTest, OrbitalAxisTurnsTheOffsetAboutTheTarget) {
    engine::GameObject& target = engine::GameObject::Create("target");
    VirtualCamera& v = NewVirtual("v", 10, {0, 0, 0});
    v.follow = &target.transform();
    v.followOffset = {0, 0, -5};
    auto& orbit = v.gameObject().AddComponent<engine::OrbitalBody>();
    orbit.xAxis.maxSpeed = 90;
    orbit.xAxis.inputAxisValue = 1;
    // Four steps of 0.25 s at 90 degrees a second with full input turn the axis by 90 degrees,
    // which carries the offset (0, 0, -5) round to (-5, 0, 0).
    Frames(4, 0.25);  // 90 degrees
    EXPECT_NEAR(orbit.xAxis.value, 90, 1e-3f);
    const Vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, -5, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
}

TEST_F(CameraRigTest, NoiseShakesOnlyWhileItsGainIsSet) {
    VirtualCamera& v = NewVirtual("v", 10, {0, 1, 0});
    auto& noise = v.gameObject().AddComponent<engine::CameraNoise>();
    Frames(3);
    EXPECT_EQ(camera->transform().position(), Vec3(0, 1, 0));
    noise.amplitudeGain = 5;
    float moved = 0;
    // The largest distance over ten frames is kept because the noise may pass close to zero in a
    // single one.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        moved = std::max(moved, glm::length(camera->transform().position() - Vec3(0, 1, 0)));
    }
    EXPECT_GT(moved, 0.01f);
    EXPECT_LE(moved, 5 * noise.positionAmplitude * 1.8f);
    EXPECT_EQ(v.transform().position(), Vec3(0, 1, 0)) << "the shake is the view's, not the object's";
    noise.amplitudeGain = 0;
    // One frame with the gain at zero must bring back the exact position, so no shake may pile up
    // from frame to frame.
    Frames(1);
    EXPECT_EQ(camera->transform().position(), Vec3(0, 1, 0));
}

}  // namespace
