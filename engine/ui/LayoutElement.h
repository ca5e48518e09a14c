#pragma once

#include "engine/core/Component.h"

namespace engine {

// What a layout group makes of this widget: with `ignoreLayout` the group leaves it where it is.
class LayoutElement : public Component {
public:
    static void Reflect(TypeBuilder<LayoutElement>& type);

    bool ignoreLayout = false;
};

}  // namespace engine
