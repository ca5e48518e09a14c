#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class TextGraphic;

// A choice among text options. A click opens the list below it, over everything else, with a screen-wide
// blocker that closes it; choosing an entry sets the value. Setting the value from code fires
// `onValueChanged` only when it changes, as a choice does.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    static void Reflect(TypeBuilder<Dropdown>& type);

    std::vector<std::string> options;
    int value = 0;
    Ref<TextGraphic> captionText;
    Vec4 listColor{0.95f, 0.95f, 0.95f, 1.0f};
    Vec4 itemTextColor{0.1f, 0.1f, 0.1f, 1.0f};
    Event<int> onValueChanged;

    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();
    void Show();
    void Hide();
    bool isShown() const { return static_cast<bool>(list_); }
    // The open list's root object (null when closed): a canvas with "Blocker" and "List/Item N".
    GameObject* list() const { return list_.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEventData& event) override;

private:
    int Clamp(int v) const;
    Ref<GameObject> list_;
};

}  // namespace engine
