#pragma once

#include "engine/ui/Toggle.h"

// A toggle whose check graphic shows while it is off (a "muted" mark over a sound switch, say).
class ZDInvertedToggle : public engine::Toggle {
public:
    // Check graphic alpha 0 while `value` is on, 1 while off.
    void InvertGraphic(bool value);

    static void Reflect(engine::TypeBuilder<ZDInvertedToggle>& type);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
};
