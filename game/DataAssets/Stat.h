#pragma once

#include "engine/data/JsonFields.h"

// One driving statistic with the bounds its bar is drawn between. Nothing clamps the value to the bounds.
struct Stat {
    float minValue = 0;
    float maxValue = 0;
    float value = 0;

    Stat() = default;
    Stat(float value, float min, float max) : minValue(min), maxValue(max), value(value) {}

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("minValue", &Stat::minValue), engine::Field("maxValue", &Stat::maxValue),
                               engine::Field("value", &Stat::value));
    }
};
