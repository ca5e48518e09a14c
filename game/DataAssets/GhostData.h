#pragma once

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Maths.h"
#include "engine/data/JsonFields.h"

// A recorded ghost lap: the kart's pose over time.
class GhostData : public engine::DataAsset {
public:
    struct Frame {
        float time = 0;  // seconds from the start of the lap
        engine::Vec3 position{0.0f};
        engine::Quat rotation{1, 0, 0, 0};

        static constexpr auto Fields() {
            return std::make_tuple(engine::Field("time", &Frame::time), engine::Field("position", &Frame::position),
                                   engine::Field("rotation", &Frame::rotation));
        }
    };

    std::string kartName = "Kart7";
    std::vector<Frame> ghostRecord;

    // The length in seconds of the recording.
    float bestTime() const { return ghostRecord.empty() ? 0.0f : ghostRecord.back().time; }

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("kartName", &GhostData::kartName),
                               engine::Field("ghostRecord", &GhostData::ghostRecord),
                               engine::Field("defaultKartName", &GhostData::defaultKartName),
                               engine::Field("_defaultGhostRecord", &GhostData::_defaultGhostRecord));
    }

private:
    std::string defaultKartName;
    std::vector<Frame> _defaultGhostRecord;
};
