#pragma once

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/DataAsset.h"
#include "engine/data/JsonFields.h"

// A recorded ghost lap: an animation clip of the kart that drove it.
class GhostData : public engine::DataAsset {
public:
    std::string kartName = "Kart7";
    const engine::AnimationClip* ghostRecord = nullptr;

    // The length in seconds of the recording.
    float bestTime() const { return ghostRecord ? ghostRecord->length : 0.0f; }

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("kartName", &GhostData::kartName),
                               engine::Field("ghostRecord", &GhostData::ghostRecord),
                               engine::Field("defaultKartName", &GhostData::defaultKartName),
                               engine::Field("_defaultGhostRecord", &GhostData::_defaultGhostRecord));
    }

private:
    std::string defaultKartName;
    const engine::AnimationClip* _defaultGhostRecord = nullptr;
};
