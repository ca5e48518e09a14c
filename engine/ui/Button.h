#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A click target: a press and release over it, while interactable, fires `onClick`. Listeners added in
// code can be removed by their id or all at once.
class Button : public Selectable, public PointerClickHandler {
public:
    static void Reflect(TypeBuilder<Button>& type);

    Event<> onClick;

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
