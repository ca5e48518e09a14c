/*
 * Runs the rating prompt from star choice to completion. Show checks two stored flags, then resets
 * the windows and stars; a star tap goes through SelectStar, which either swaps to the improvement
 * window or completes and opens the store page. Both completing paths meet in Submit, which
 * reports true and stores the done flag that stops later Shows.
 */
#include "velkit/Packages/RatePopup/ZDRatePopup.h"

#include "engine/assets/FieldReader.h"
#include "engine/assets/Sprite.h"
#include "engine/device/DeviceInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "services/UrlOpener.h"
#include "velkit/Abstracts/ADataManager.h"

ENGINE_COMPONENT(ZDRatePopup, 0);

void ZDRatePopup::Reflect(engine::TypeBuilder<ZDRatePopup>& t) {
    engine::DeclareFields(t, engine::Field("_starsWindow", &ZDRatePopup::_starsWindow),
                          engine::Field("_bStars", &ZDRatePopup::_bStars),
                          engine::Field("_bStarClose", &ZDRatePopup::_bStarClose),
                          engine::Field("_improvementWindow", &ZDRatePopup::_improvementWindow),
                          engine::Field("_bImprovementSubmit", &ZDRatePopup::_bImprovementSubmit),
                          engine::Field("_iEmptyStar", &ZDRatePopup::_iEmptyStar),
                          engine::Field("_iStar", &ZDRatePopup::_iStar),
                          engine::Field("initialValue", &ZDRatePopup::initialValue),
                          engine::Field("minValueForRedirect", &ZDRatePopup::minValueForRedirect),
                          engine::Field("showOnce", &ZDRatePopup::showOnce),
                          engine::Field("onComplete", &ZDRatePopup::onComplete));
}

void ZDRatePopup::Awake() {
    InitPopup(-1);
    InitButtons();
}

// Listeners are added without removing earlier ones, so this must run once per popup; a second
// call would make each tap act twice.
void ZDRatePopup::InitButtons() {
    if (_bStarClose) {
        // Closing reports false and leaves the done flag alone, so only showOnce can keep the
        // prompt from returning.
        _bStarClose->onClick.AddListener([this] {
            gameObject().SetActive(false);
            onComplete.Invoke(false);
        });
    }
    if (_bImprovementSubmit) {
        _bImprovementSubmit->onClick.AddListener([this] {
            gameObject().SetActive(false);
            Submit();
        });
    }
    for (size_t i = 0; i < _bStars.size(); ++i) {
        if (engine::Button* button = _bStars[i].button.Get())
            button->onClick.AddListener([this, i] { SelectStar(static_cast<int>(i), true); });
    }
}

void ZDRatePopup::Show(int value) {
    if (GetRatePopupDone()) return;
    if (showOnce && GetRatePopupShown()) return;
    gameObject().SetActive(true);
    // Comes after activation so that the requested value is the last one applied, even if
    // activating the object runs Awake with its default of -1.
    InitPopup(value);
    SetRatePopupShown(true);
}

void ZDRatePopup::InitPopup(int value) {
    if (_starsWindow) _starsWindow->SetActive(true);
    if (_improvementWindow) _improvementWindow->SetActive(false);
    // Any negative value means initialValue; if that is -1 too, every star is empty. The call only
    // paints, since submit is false.
    SelectStar(value < 0 ? initialValue : value, false);
}

// `index` is a position, not a star count: 2 fills positions 0, 1 and 2 and empties the rest.
void ZDRatePopup::SelectStar(int index, bool submit) {
    for (size_t j = 0; j < _bStars.size(); ++j) {
        if (engine::UiImage* image = _bStars[j].image.Get())
            image->sprite = static_cast<int>(j) > index ? _iEmptyStar : _iStar;
    }
    if (!submit) return;
    // Compares a position with a star count, hence the minus one. With a minimum of 4, position 2
    // (three stars) opens the improvement window and position 3 (four stars) goes on to the store.
    if (index < minValueForRedirect - 1) {
        if (_improvementWindow) _improvementWindow->SetActive(true);
        if (_starsWindow) _starsWindow->SetActive(false);
        return;
    }
    Submit();
    gameObject().SetActive(false);
    OpenStorePage();
}

// Listeners run before the done flag is stored, so one that calls GetRatePopupDone() still sees
// the earlier value.
void ZDRatePopup::Submit() {
    if (_starsWindow) _starsWindow->SetActive(false);
    onComplete.Invoke(true);
    SetRatePopupDone(true);
}

void ZDRatePopup::OpenStorePage() {
    // The market scheme is handled by the store application on Android, which looks the game up by
    // its package name.
    services::UrlOpener::Current().OpenURL("market://details?id=" + engine::DeviceInfo::applicationIdentifier());
}

bool ZDRatePopup::GetRatePopupShown() { return ADataManager::GetBool(RATE_POPUP_SHOWN, false); }
bool ZDRatePopup::GetRatePopupDone() { return ADataManager::GetBool(RATE_POPUP_DONE, false); }
void ZDRatePopup::SetRatePopupShown(bool shown) { ADataManager::SetBool(RATE_POPUP_SHOWN, shown); }
void ZDRatePopup::SetRatePopupDone(bool done) { ADataManager::SetBool(RATE_POPUP_DONE, done); }
