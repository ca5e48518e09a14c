/*
 * Builds a small but complete race scene before each test and gives the tests short calls to play
 * it. SetUp creates the objects from the map outward, joins their components by plain pointers and
 * hands the map to the game as the last step. A test then moves the kart along the spline with
 * KartAt, Drive or Lap, or raises joystick events with Move, and reads the outcome through the
 * member pointers. Time passes in the frames that the base fixture runs, so a moved kart is
 * noticed once a frame has followed.
 */
#pragma once

#include <cmath>
#include <vector>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceInfo.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineContainer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/Cam.h"
#include "game/CheckPoint.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"
#include "game/Packages/UiJoystick/UiJoystick.h"
#include "game/Player/Player.h"
#include "game/Timer.h"
#include "game/Track.h"
#include "game/UI/ScreenFade.h"
#include "game/UI/UICountDown.h"
#include "game/VCamShake.h"
#include "support/RuntimeFixture.h"

namespace testsupport {

// A driving component that keeps the inputs it is given where the tests can read them.
class RecordingControl : public CarControl {
public:
    float throttle() const { return _inputAcceleration; }
    float steering() const { return _inputDirection; }
    void SetBoost(float time) { SetBoostTime(time); }
    void Stop() override {
        // Counts the call before handing it to the base class, so the normal stopping behaviour
        // still runs. Stop is virtual, so calls made through a CarControl pointer are counted too,
        // and repeated calls each add one.
        ++stops;
        CarControl::Stop();
    }
    int stops = 0;
};

// A map scene in small: a round track (radius 300, driven clockwise) with checkpoints at a quarter, a half
// and three quarters of the lap, the map with its clock, the game holding it, the player with a kart (a
// kinematic body, so it stays where the tests put it), the camera rig with its two virtual cameras and a
// shake, the screen fade, the countdown and the joystick.
class RaceFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The main input is shared by the whole process, so touches or keys left by an earlier
        // test are dropped before the scene is built.
        engine::Input::Main().Reset();
        engine::DeviceInfo::SetScreenSize(1248, 2688);
        // Components are added first and given their references afterwards, so the whole scene is
        // built inside one batch, which ends once the wiring is complete and the game has its map.
        runtime().BeginCreationBatch();
        engine::GameObject& gameObject = engine::GameObject::Create("Game");
        game = &gameObject.AddComponent<Game>();

        engine::GameObject& mapObject = engine::GameObject::Create("Map");
        map = &mapObject.AddComponent<Map>();
        timer = &mapObject.AddComponent<Timer>();
        map->timer = timer;
        engine::GameObject& trackObject = engine::GameObject::Create("Track", &mapObject.transform());
        line = &trackObject.AddComponent<engine::SplineContainer>();
        std::vector<engine::Vec3> points;
        // Points lie 10 degrees apart, starting at (0, 0, 300); i = 9 gives about (300, 0, 0). The
        // loop ends at 350 degrees, so the starting point is not repeated.
        for (int i = 0; i < 36; ++i) {
            const float a = 2 * 3.14159265f * i / 36;
            points.push_back({300 * std::sin(a), 0, 300 * std::cos(a)});
        }
        line->SetPoints(points, true);
        track = &trackObject.AddComponent<Track>();
        track->splineTrack = line;
        track->nbLaps = 2;
        // Pushed in lap order, so that the list index follows the direction of driving.
        for (double f : {0.25, 0.5, 0.75}) {
            engine::GameObject& cp = engine::GameObject::Create("CheckPoint", &trackObject.transform());
            cp.transform().SetPosition(line->EvaluatePosition(f));
            CheckPoint& checkPoint = cp.AddComponent<CheckPoint>();
            checkPoint.SetEnabled(false);
            track->checkPoints.push_back(checkPoint);
        }
        map->track = track;
        engine::GameObject& spawn = engine::GameObject::Create("Spawn0", &mapObject.transform());
        // One hundredth of a lap before the line, about 19 units on this circle of some 1885, and
        // one unit above the track.
        spawn.transform().SetPosition(line->EvaluatePosition(0.99) + engine::Vec3(0, 1, 0));
        map->tKartSpawns.push_back(&spawn.transform());

        engine::GameObject& playerObject = engine::GameObject::Create("Player");
        player = &playerObject.AddComponent<Player>();
        engine::GameObject& kartObject = engine::GameObject::Create("Blaze", &playerObject.transform());
        body = &kartObject.AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        kartObject.AddComponent<engine::BoxCollider>().SetSize({2, 1, 3});
        control = &kartObject.AddComponent<RecordingControl>();
        kart = &kartObject.AddComponent<Kart>();
        // The kart drives through the recording control, so the tests read the very inputs that
        // reach it.
        kart->kartController = control;
        player->playerKart = kart;

        engine::GameObject& camObject = engine::GameObject::Create("Cam");
        cam = &camObject.AddComponent<Cam>();
        engine::GameObject& playerCamObject = engine::GameObject::Create("PlayerVCam", &camObject.transform());
        playerCam = &playerCamObject.AddComponent<engine::VirtualCamera>();
        playerCam->priority = 20;
        playerCam->fieldOfView = 90;
        noise = &playerCamObject.AddComponent<engine::CameraNoise>();
        shake = &playerCamObject.AddComponent<VCamShake>();
        engine::GameObject& endingCamObject = engine::GameObject::Create("EndingVCam", &camObject.transform());
        endingCam = &endingCamObject.AddComponent<engine::VirtualCamera>();
        endingCam->priority = 10;
        cam->playerVCamera = playerCam;
        cam->endingVCamera = endingCam;

        engine::GameObject& hud = engine::GameObject::Create("HUD");
        engine::GameObject& fadeObject = engine::GameObject::Create("ScreenFade", &hud.transform());
        fade = &fadeObject.AddComponent<ScreenFade>();
        fadeImage = &fadeObject.AddComponent<engine::UiImage>();
        // Starts fully transparent, so an alpha above zero in a test comes from a fade that ran.
        fadeImage->SetAlpha(0);
        fade->iFade = fadeImage;
        engine::GameObject& countdownObject = engine::GameObject::Create("CountDown", &hud.transform());
        countdown = &countdownObject.AddComponent<UICountDown>();
        countdown->tCountdown = &countdownObject.AddComponent<engine::Text>();
        engine::GameObject& joystickObject = engine::GameObject::Create("Joystick", &hud.transform());
        engine::GameObject& bg = engine::GameObject::Create("Bg", &joystickObject.transform());
        engine::GameObject& point = engine::GameObject::Create("Point", &joystickObject.transform());
        joystick = &joystickObject.AddComponent<UiJoystick>();
        joystick->iBg = &bg.AddComponent<engine::UiImage>();
        joystick->iPoint = &point.AddComponent<engine::UiImage>();

        // Comes last because the map must already hold its timer, track, checkpoints and spawn
        // point when the game receives it, and still falls inside the creation batch.
        game->SetMap(map);
        runtime().EndCreationBatch();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        // Input outlives the world that the base class resets, so it is cleared separately and
        // nothing carries over to the next test.
        engine::Input::Main().Reset();
    }

    // Puts the kart on the centre line at `fraction`, facing along it, and lets one frame run.
    void KartAt(double fraction, float frameSeconds = 1.0f / 30) {
        engine::Vec3 position;
        engine::Quat rotation;
        line->Evaluate(fraction, position, rotation);
        // The kart is placed directly, not driven by its inputs. It sits half a unit above the
        // line, which is half the collider's height of 1.
        kart->transform().SetPositionAndRotation(position + engine::Vec3(0, 0.5f, 0), rotation);
        Frames(1, frameSeconds);
    }
    // Drives the kart from `from` to `to` in steps of about `step`.
    void Drive(double from, double to, double step = 0.02) {
        // Rounded up, so that no step is longer than `step`. From 0 to 0.5 with 0.02 gives n = 25
        // and, as both ends are included, 26 frames. The distance is taken without its sign, so a
        // `to` below `from` drives backwards.
        const int n = static_cast<int>(std::ceil(std::abs(to - from) / step));
        for (int i = 0; i <= n; ++i) KartAt(from + (to - from) * i / n);
    }
    // One whole lap from just after the line, ending on the finish line.
    void Lap() {
        // Passes the checkpoints at 0.25, 0.5 and 0.75 in order. The kart itself halts at 0.99;
        // the crossing is reported by the direct call that follows.
        Drive(0.01, 0.99);
        track->FinishLineCrossed();
    }
    // Raises the joystick's event directly, so its listeners get `offset` exactly as given,
    // without a pointer touching the screen.
    void Move(engine::Vec2 offset, UiJoystick::e_Action action) { joystick->onMove.Invoke(offset, action); }

    // None of these pointers own what they point to. They are set in SetUp and refer to objects of
    // the runtime's world, so they must not be used once that world has been reset.
    Game* game = nullptr;
    Map* map = nullptr;
    Timer* timer = nullptr;
    engine::SplineContainer* line = nullptr;
    Track* track = nullptr;
    Player* player = nullptr;
    Kart* kart = nullptr;
    engine::Rigidbody* body = nullptr;
    RecordingControl* control = nullptr;
    Cam* cam = nullptr;
    engine::VirtualCamera* playerCam = nullptr;
    engine::VirtualCamera* endingCam = nullptr;
    engine::CameraNoise* noise = nullptr;
    VCamShake* shake = nullptr;
    ScreenFade* fade = nullptr;
    engine::UiImage* fadeImage = nullptr;
    UICountDown* countdown = nullptr;
    UiJoystick* joystick = nullptr;
};

}  // namespace testsupport
