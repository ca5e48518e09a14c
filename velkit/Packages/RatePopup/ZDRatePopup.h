#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/JsonFields.h"
#include "velkit/BaseManager.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

// The star-rating prompt. A rating of minValueForRedirect stars or more opens the game's store page; a
// lower one turns the prompt into an improvement page whose submit ends it. Either completion ends the
// prompt for good; closing only hides it, so it may come back unless it is shown once per install.
class ZDRatePopup : public BaseManager {
public:
    static inline const std::string RATE_POPUP_SHOWN = "RATE_POPUP_SHOWN";
    static inline const std::string RATE_POPUP_DONE = "RATE_POPUP_DONE";

    struct StarButton {
        engine::Ref<engine::UiImage> image;
        engine::Ref<engine::Button> button;

        static constexpr auto Fields() {
            return std::make_tuple(engine::Field("image", &StarButton::image), engine::Field("button", &StarButton::button));
        }
    };

    static void Reflect(engine::TypeBuilder<ZDRatePopup>& t);

    engine::Ref<engine::GameObject> _starsWindow;
    // Lowest first: position 0 is one star.
    std::vector<StarButton> _bStars;
    engine::Ref<engine::Button> _bStarClose;
    engine::Ref<engine::GameObject> _improvementWindow;
    engine::Ref<engine::Button> _bImprovementSubmit;
    const engine::Sprite* _iEmptyStar = nullptr;
    const engine::Sprite* _iStar = nullptr;
    // The star position pre-selected when the prompt opens with -1.
    int initialValue = -1;
    int minValueForRedirect = 4;
    bool showOnce = false;
    // True when completed (store page or improvement submitted), false when closed.
    engine::Event<bool> onComplete;

    virtual void InitPopup(int initialValue = -1);
    virtual void InitButtons();
    // Shows the prompt unless it was completed, or shown already and meant to show once.
    virtual void Show(int initialValue = -1);
    virtual void SelectStar(int index, bool submit = true);
    virtual void Submit();
    virtual void OpenStorePage();

    static bool GetRatePopupShown();
    static bool GetRatePopupDone();
    static void SetRatePopupShown(bool shown);
    static void SetRatePopupDone(bool done);

protected:
    void Awake() override;
};
