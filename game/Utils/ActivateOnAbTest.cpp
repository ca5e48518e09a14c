/*
 * Sets the active state of its own object once, in Start, by comparing the player's membership of
 * the named sample with the wanted state.
 */
#include "game/Utils/ActivateOnAbTest.h"

#include <stdexcept>

#include "engine/assets/FieldReader.h"
#include "velkit/ABTestingManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(ActivateOnAbTest, 0);

void ActivateOnAbTest::Reflect(engine::TypeBuilder<ActivateOnAbTest>& type) {
    engine::DeclareFields(type, engine::Field("abTestName", &ActivateOnAbTest::abTestName),
                          engine::Field("enableOnAbActive", &ActivateOnAbTest::enableOnAbActive));
}

void ActivateOnAbTest::Start() {
    if (abTestName.empty()) return;
    ZDManager* hub = zdManager();
    ABTestingManager* ab = hub ? hub->abTestingManager() : nullptr;
    if (!ab) throw std::runtime_error("[Velkit] ZDManager : abTestingManager is not registered");
    // Equality covers both directions: with enableOnAbActive false, a player outside the sample
    // gives false == false, so the object is on.
    gameObject().SetActive(ab->IsPlayerSample(abTestName) == enableOnAbActive);
}
