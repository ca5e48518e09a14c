/*
 * Adds the engine's systems to the runtime once, then those declared by higher layers, and wires
 * the UI into gesture input and rendering. Declarations collect in one shared list that Register
 * walks; a system declared after that goes straight to the runtime.
 */
#include "engine/frame/FrameSystems.h"

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Runtime.h"
#include "engine/input/GestureHost.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

struct Declared {
    std::vector<FrameSystems::Getter> getters;
    bool registered = false;
};

// Built on first use, so static initialisers in other files can declare systems in whatever order
// they run.
Declared& declared() {
    static Declared d;
    return d;
}

}  // namespace

// Before Register only the getter is kept, so the system itself is not asked for during static
// initialisation. The constant result lets a static variable's initialiser make the call.
bool FrameSystems::Declare(Getter system) {
    declared().getters.push_back(system);
    if (declared().registered) Runtime::Get().AddSystem(system());
    return true;
}

void FrameSystems::Register() {
    Declared& d = declared();
    // A second call would add the same systems, and the UI overlay, again.
    if (d.registered) return;
    d.registered = true;
    Runtime& runtime = Runtime::Get();
    runtime.AddSystem(InputSystem::Get());
    runtime.AddSystem(ScriptRunner::Get());
    runtime.AddSystem(HttpClient::Main());
    runtime.AddSystem(PhysicsSystem::Get());
    runtime.AddSystem(SceneManager::frameSystem());
    runtime.AddSystem(UiSystem::Get());
    runtime.AddSystem(NavigationSystem::Get());
    runtime.AddSystem(TweenSystem::Get());
    runtime.AddSystem(CameraRig::Get());
    runtime.AddSystem(AudioSystem::Get());
    runtime.AddSystem(RenderSystem::Get());
    runtime.AddSystem(InputSystem::FrameEnd());
    for (Getter getter : d.getters) runtime.AddSystem(getter());

    // A touch that goes down on a widget is the UI's: gestures (the joystick's pan) do not see it.
    GestureHost::Main().SetPointerClaim(
        [](const PointerEvent& e) { return UiSystem::Get().PressTargetAt(e.position) != nullptr; });
    RenderSystem::Get().AddOverlay(100, [](bool drawing) { UiSystem::Get().DrawOverlay(drawing); });
}

}  // namespace engine
