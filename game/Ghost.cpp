/*
 * Strips a kart down to its visuals, makes them see-through and can replay a clip on it. Awake
 * does the stripping and fading once, after the base class has had its turn. PlayClip is meant for
 * afterwards: the clip player it adds is itself a behaviour by the test used here, and it stays
 * because the sweep has already run.
 */
#include "game/Ghost.h"

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/Extensions/ZdRendererExtensions.h"
#include "game/Utils/Tools.h"

ENGINE_COMPONENT(Ghost, 0);

namespace {

// The end of the geometry range: the blend set-up has no row for it, so materials keep theirs (a faded
// material draws blended anyway).
constexpr int kGhostBlendMode = 2500;

// What draws or holds a shape rather than acts: transforms, meshes, renderers, particle emitters, the
// physics pieces (the object's own are removed on their own).
bool IsBehaviour(const engine::Component& c) {
    // Whatever isn't listed here counts as a behaviour and is removed, so a new kind of component
    // that draws must be added to the list to survive on a ghost.
    return !dynamic_cast<const engine::Transform*>(&c) && !dynamic_cast<const engine::MeshFilter*>(&c) &&
           !dynamic_cast<const engine::Renderer*>(&c) && !dynamic_cast<const engine::ParticleEmitter*>(&c) &&
           !dynamic_cast<const engine::Collider*>(&c) && !dynamic_cast<const engine::Rigidbody*>(&c);
}

void CollectBehaviours(const engine::GameObject& go, const engine::Component& keep,
                       std::vector<engine::Component*>& out) {
    // `keep` is the ghost component itself, which would otherwise be collected with the rest.
    // Components already destroyed are passed over.
    for (const auto& c : go.components())
        if (c->alive() && c.get() != &keep && IsBehaviour(*c)) out.push_back(c.get());
    // An inactive child is skipped together with everything below it, so its behaviours remain.
    for (engine::Transform* child : go.transform().children())
        if (child->gameObject().activeInHierarchy()) CollectBehaviours(child->gameObject(), keep, out);
}

}  // namespace

void Ghost::Reflect(engine::TypeBuilder<Ghost>& type) {
    type.DerivesFrom<ZDBehaviour>();
}

void Ghost::Awake() {
    ZDBehaviour::Awake();
    VisualsOnly();
    SetTransparent();
}

void Ghost::VisualsOnly() {
    // The components are collected first and destroyed afterwards, so the walk never runs over
    // lists that are being changed.
    std::vector<engine::Component*> behaviours;
    CollectBehaviours(gameObject(), *this, behaviours);
    for (engine::Component* c : behaviours) engine::Destroy(*c);
    // These two calls look at this object only; bodies and colliders on children stay, as
    // IsBehaviour excludes them from the sweep.
    engine::Destroy(GetComponent<engine::Rigidbody>());
    engine::Destroy(GetComponent<engine::Collider>());
}

void Ghost::SetTransparent() {
    std::vector<engine::Renderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers) {
        // The opacity goes to the renderer's own material copies, so other karts that share the
        // materials keep theirs.
        ZdRendererExtensions::SetOpacity(*renderer, kOpacity);
        for (const auto& material : renderer->materials())
            if (material) Tools::SetupMaterialWithBlendMode(*material, kGhostBlendMode);
    }
}

void Ghost::PlayClip(const engine::AnimationClip& clip) {
    engine::Animation& animation = gameObject().AddComponent<engine::Animation>();
    // Each call adds another clip player, and ghostAnimation() then gives the newest.
    _ghostanimation = &animation;
    // Automatic play is switched off before the clip is added, leaving the start to the Play call
    // below, which must use the name given to AddClip.
    animation.playAutomatically = false;
    animation.AddClip(clip, "clip");
    animation.Play("clip");
}

engine::Animation* Ghost::ghostAnimation() const { return _ghostanimation.Get(); }
