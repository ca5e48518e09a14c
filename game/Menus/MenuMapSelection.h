#pragma once

#include <array>

#include "engine/core/Object.h"
#include "game/Menus/AMenu.h"

class Kart;
class MapBanner;
class SelectionScreen;
namespace engine {
class Button;
class ObjectTemplate;
class Transform;
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

// The map selection of the home scene: the maps of the map table three to a page as banners that slide
// in, page buttons and dots, Random (an open map by chance), Next (the newest open map) and Back to the
// kart selection. Every race starts through Game::Reset with the picked kart's name.
class MenuMapSelection : public AMenu {
public:
    static constexpr int BANNERS_PER_PAGE = 3;

    engine::Ref<engine::Button> bBack;
    engine::Ref<engine::Button> bPrevPage;
    engine::Ref<engine::Button> bNextPage;
    engine::Ref<engine::Button> bRandom;
    engine::Ref<engine::Button> bNext;
    // The icon of the map the Next button starts.
    engine::Ref<engine::UiImage> bNextIcon;
    // Its first three children are the banner slots of a page.
    engine::Ref<engine::Transform> mapsTransform;
    const engine::ObjectTemplate* mapBannerTemplate = nullptr;
    engine::Ref<engine::Transform> dotsTransform;
    // Marks the current page; a child of dotsTransform.
    engine::Ref<engine::Transform> mainDot;
    const engine::ObjectTemplate* pageDotTemplate = nullptr;
    // The kart selection to go back to; set by its Play.
    engine::Ref<SelectionScreen> selectionScreen;
    // The banners of the page on show; an entry stays empty on a short last page.
    std::array<engine::Ref<MapBanner>, BANNERS_PER_PAGE> mapBanners;

    int pageNumber() const { return _pageNumber; }
    int totalPages() const { return _totalPages; }
    Kart* pickedKart() const;

    // Shows the menu on its first page for the kart picked.
    void DisplayMenu(Kart& pickedKart);
    // Replaces the banners by those of the page; out-of-range and current pages are ignored.
    void SetPage(int page);
    void InstantiateBanner(int index, bool fromLeft);
    // One dot per page, built once.
    void InitPagesDots();
    void SetDot(int page);
    void PreviousPage();
    void NextPage();
    void SetNextIcon();
    void Hide() override;

    // A race of the picked kart on an open map drawn by chance.
    void PlayRandom();
    // A race of the picked kart on the newest open map.
    void PlayNext();

    static void Reflect(engine::TypeBuilder<MenuMapSelection>& type);

protected:
    void Start() override;

private:
    int MapCount() const;
    int StoredMapNumber() const;
    void StartRace(int mapIndex);

    int _pageNumber = -1;
    int _totalPages = 0;
    engine::Ref<Kart> _pickedKart;
};
