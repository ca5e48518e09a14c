/*
 * Holds the one journal shared by the probes, and registers the components, EarlySceneProbe with
 * priority -5.
 */
#include "SceneProbe.h"

namespace scenetest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace scenetest

using scenetest::EarlySceneProbe;
using scenetest::SceneOther;
using scenetest::SceneProbe;
ENGINE_COMPONENT(SceneProbe, 0);
ENGINE_COMPONENT(EarlySceneProbe, -5);
ENGINE_COMPONENT(SceneOther, 0);
