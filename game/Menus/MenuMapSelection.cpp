/*
 * Pages through the map table three maps at a time and starts races on them. DisplayMenu stores
 * the picked kart, counts the pages and then builds the first one through SetPage, which the page
 * buttons use as well. SetPage replaces the banners by way of InstantiateBanner and brings the dot
 * and the page buttons into line. Random and Next both end in StartRace with a zero-based map
 * index. The stored map number counts from one, so the newest open map sits at that number minus
 * one.
 */
#include "game/Menus/MenuMapSelection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Kart/Kart.h"
#include "game/Menus/MapBanner.h"
#include "game/UI/SelectionScreen/SelectionScreen.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(MenuMapSelection, 0);

namespace {

// Plays nothing when the hub or its sound manager is absent, so callers need no check of their
// own.
void PlayEffect(ZDManager* hub, const std::string& name) {
    if (SoundManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayEffect(name, 1, "", 0.03f);
}

}  // namespace

void MenuMapSelection::Reflect(engine::TypeBuilder<MenuMapSelection>& type) {
    type.DerivesFrom<AMenu>();
    engine::DeclareFields(type, engine::Field("bBack", &MenuMapSelection::bBack),
                          engine::Field("bPrevPage", &MenuMapSelection::bPrevPage),
                          engine::Field("bNextPage", &MenuMapSelection::bNextPage),
                          engine::Field("bRandom", &MenuMapSelection::bRandom),
                          engine::Field("bNext", &MenuMapSelection::bNext),
                          engine::Field("bNextIcon", &MenuMapSelection::bNextIcon),
                          engine::Field("mapsTransform", &MenuMapSelection::mapsTransform),
                          engine::Field("mapBannerTemplate", &MenuMapSelection::mapBannerTemplate),
                          engine::Field("dotsTransform", &MenuMapSelection::dotsTransform),
                          engine::Field("mainDot", &MenuMapSelection::mainDot),
                          engine::Field("pageDotTemplate", &MenuMapSelection::pageDotTemplate),
                          engine::Field("selectionScreen", &MenuMapSelection::selectionScreen));
    type.Method("PreviousPage", &MenuMapSelection::PreviousPage)
        .Method("NextPage", &MenuMapSelection::NextPage)
        .Method("PlayRandom", &MenuMapSelection::PlayRandom)
        .Method("PlayNext", &MenuMapSelection::PlayNext)
        .Method("Hide", &MenuMapSelection::Hide);
}

Kart* MenuMapSelection::pickedKart() const { return _pickedKart.Get(); }

// Zero without a resources manager; that gives zero pages, and SetPage then refuses every page.
int MenuMapSelection::MapCount() const {
    const ResourcesManager* resources = resourcesManager();
    return resources ? static_cast<int>(resources->mapDatas.size()) : 0;
}

int MenuMapSelection::StoredMapNumber() const {
    const DataManager* data = dataManager();
    return data ? data->GetMapNumber() : DataManager::DEFAULT_MAP_NUMBER;
}

void MenuMapSelection::DisplayMenu(Kart& pickedKart) {
    Display();
    _pickedKart = &pickedKart;
    // Marks no page as current. Without this, showing the menu again while page 0 is current would
    // make SetPage(0) return early and keep the banners made for the previous kart.
    _pageNumber = -1;
    // Divided as floats so that a partly filled page counts: 7 maps give 7 / 3 = 2.33, rounded up
    // to 3 pages.
    _totalPages = static_cast<int>(std::ceil(static_cast<float>(MapCount()) / BANNERS_PER_PAGE));
    SetPage(0);
    SetNextIcon();
}

void MenuMapSelection::SetPage(int page) {
    if (page < 0 || page == _pageNumber || page >= _totalPages) return;
    if (engine::Transform* slots = mapsTransform.Get()) {
        // Only the first child of a slot is destroyed, so a slot must hold nothing but its banner.
        for (engine::Transform* slot : slots->children())
            if (slot->childCount() > 0) engine::Destroy(slot->GetChild(0)->gameObject());
    }
    mapBanners = {};
    const int oldPage = _pageNumber;
    // Has to change before the banners are made, because InstantiateBanner works out its map index
    // from it. The old value is kept above for the slide direction.
    _pageNumber = page;
    // Going back a page the banners come from the left; on, and on first showing, from the right.
    const bool fromLeft = oldPage > page;
    // With 7 maps, page 2 fills only slot 0 with map 6; indexes 7 and 8 fail the test.
    for (int i = 0; i < BANNERS_PER_PAGE; ++i)
        if (i + BANNERS_PER_PAGE * page < MapCount()) InstantiateBanner(i, fromLeft);
    SetDot(page);
    // On a single page both tests fail and both buttons are disabled.
    if (bPrevPage) bPrevPage->SetInteractable(page != 0);
    if (bNextPage) bNextPage->SetInteractable(page < _totalPages - 1);
}

void MenuMapSelection::InstantiateBanner(int index, bool fromLeft) {
    engine::Transform* slots = mapsTransform.Get();
    const ResourcesManager* resources = resourcesManager();
    Kart* kart = _pickedKart.Get();
    // If a needed piece is missing the slot stays empty and the other slots are still tried.
    if (!slots || index >= slots->childCount() || !mapBannerTemplate || !resources || !kart) return;
    engine::GameObject* go = mapBannerTemplate->Instantiate(slots->GetChild(index));
    MapBanner* banner = go ? go->GetComponent<MapBanner>() : nullptr;
    if (!banner) return;
    // Slot 1 on page 2 shows map 1 + 3 * 2 = 7.
    const int mapIndex = index + BANNERS_PER_PAGE * _pageNumber;
    // Init is not handed the map data, so the field is set before it runs.
    banner->mapData = resources->mapDatas[mapIndex];
    banner->Init(mapIndex, *kart, fromLeft);
    mapBanners[index] = banner;
}

// Makes one dot fewer than there are pages, as the main dot stands for the current one. The page
// count must be known by the time Start calls this; with a count below 2 no dots are made.
void MenuMapSelection::InitPagesDots() {
    engine::Transform* dots = dotsTransform.Get();
    if (_totalPages < 2 || !dots || !pageDotTemplate) return;
    for (int i = 0; i < _totalPages - 1; ++i)
        if (engine::GameObject* dot = pageDotTemplate->Instantiate(dots)) dot->transform().SetSiblingIndex(3 + i);
}

void MenuMapSelection::SetDot(int page) {
    // Moving the main dot shifts its siblings around it. With 3 pages it sits at index 2 on page
    // 0, before the plain dots at 3 and 4; on page 1 it takes index 3, between them.
    if (engine::Transform* dot = mainDot.Get()) dot->SetSiblingIndex(page + 2);
}

void MenuMapSelection::Start() {
    if (bBack)
        bBack->onClick.AddListener([this] {
            Hide();
            if (SelectionScreen* screen = selectionScreen.Get()) screen->gameObject().SetActive(true);
        });
    if (bPrevPage) bPrevPage->onClick.AddListener([this] { PreviousPage(); });
    if (bNextPage) bNextPage->onClick.AddListener([this] { NextPage(); });
    if (bRandom) bRandom->onClick.AddListener([this] { PlayRandom(); });
    if (bNext) bNext->onClick.AddListener([this] { PlayNext(); });
    InitPagesDots();
}

void MenuMapSelection::PreviousPage() {
    // SetPage ignores a page out of range, so there is no check here; the sound plays either way.
    SetPage(_pageNumber - 1);
    PlayEffect(zdManager(), "Select11");
}

void MenuMapSelection::NextPage() {
    SetPage(_pageNumber + 1);
    PlayEffect(zdManager(), "Select11");
}

void MenuMapSelection::SetNextIcon() {
    const int number = StoredMapNumber();
    const ResourcesManager* resources = resourcesManager();
    // With 9 maps, number 9 still leads to index 8, while number 10 means no newer map is left and
    // the Next button is hidden.
    if (number - 1 >= MapCount() || !resources) {
        if (bNext) bNext->gameObject().SetActive(false);
        return;
    }
    const MapData* map = resources->mapDatas[number - 1];
    if (bNextIcon) bNextIcon->sprite = map ? map->mapIcon : nullptr;
}

void MenuMapSelection::Hide() { AMenu::Hide(); }

void MenuMapSelection::PlayRandom() {
    PlayEffect(zdManager(), "Select1");
    // The stored number can run past the table once the last map is open: number 12 with 9 maps
    // gives 9 open maps.
    const int open = std::min(StoredMapNumber(), MapCount());
    if (open <= 0) return;
    StartRace(engine::Random::Range(0, open));
}

void MenuMapSelection::PlayNext() {
    PlayEffect(zdManager(), "Select1");
    // SetNextIcon hides the Next button when this index would lie past the last map.
    StartRace(StoredMapNumber() - 1);
}

void MenuMapSelection::StartRace(int mapIndex) {
    Game* game = this->game();
    Kart* kart = _pickedKart.Get();
    // The kart is identified by the name of its game object, so renaming that object changes what
    // Reset receives.
    if (game && kart) game->Reset(kart->gameObject().name(), mapIndex);
}
