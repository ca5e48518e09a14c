/*
 * Builds the map selection and everything it leans on in code, then checks its pages, banners,
 * dots and race starts. SetUp writes a small assets directory with race scenes and kart templates.
 * MakeHome then creates the main objects, the kart picker and the menu, and opens the menu through
 * the selection screen's Play. A test that needs stored progress or times must save them before
 * MakeHome, because the banners are filled when the menu shows. Races are started through the
 * buttons, and RaceStarted waits for the scene swap and names the map that was loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/data/TempDirectory.h"
#include "engine/assets/AssetsDirectory.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Random.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/KartStats.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/KartPicker.h"
#include "game/Map/Map.h"
#include "game/Menus/LoadingScreen.h"
#include "game/Menus/MapBanner.h"
#include "game/Menus/MenuMapSelection.h"
#include "game/UI/SelectionScreen/SelectionScreen.h"
#include "game/UI/UITime.h"
#include "game/Utils/BestTimeDataManager.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "game/Utils/ZdSceneManager.h"
#include "game/support/MapSceneText.h"
#include "velkit/HubFixture.h"

namespace {

namespace fs = std::filesystem;
using Rank = RankingSystem::Rank;


// The main scene's objects and the home scene's map selection made in code, over an assets directory of
// the test's own: seven small race scenes, two kart templates (Blaze and Dash, told apart by their
// icons) and the game's own banner and page-dot templates.
class MenuMapSelectionTest : public testsupport::HubFixture {
protected:
    // Seven maps make three pages, the largest case tested. The icons member lists its sprites one
    // by one, so it has to change together with this number.
    static constexpr int kMaps = 7;

    void SetUp() override {
        HubFixture::SetUp();
        // A fixed seed makes the maps drawn by the random button the same on every run.
        engine::Random::InitState(7);
        const fs::path source = fs::path(KARTRACE_SOURCE_DIR) / "assets" / "Resources";
        // Copied from the source tree by full path, since the assets directory is about to point
        // at the temporary folder, where nothing exists until it is put there.
        for (const char* file : {"Menus/MapBanner.template.json", "Menus/PageDot.template.json"}) Copy(source / file, file);
        for (const char* folder : {"Sprites/UI", "Sprites/Menus"})
            for (const auto& entry : fs::directory_iterator(source / folder))
                Copy(entry.path(), std::string(folder) + "/" + entry.path().filename().string());
        engine::AssetsDirectory::Set(dir.path());

        // The list is left open here, gains one race per turn of the loop and is closed when
        // written, giving "Main", "Race0" and so on up to "Race6".
        std::string list = R"({"scenes": ["Main")";
        for (int i = 0; i < kMaps; ++i) {
            list += ", \"Race" + std::to_string(i) + "\"";
            // The scene file and the map object in it have different names: Race0 holds Map0.
            // RaceStarted reports the second.
            Write("Scenes/Race" + std::to_string(i) + ".scene.json", testsupport::MapSceneText("Map" + std::to_string(i)));
        }
        Write("Scenes/scenes.json", list + "]}");
        Write("Scenes/Main.scene.json", R"({"objects": []})");
        // The two icons differ so that a test can tell from a sprite which kart a time is credited
        // to.
        for (const auto& [kart, icon] : {std::pair{"Blaze", "Sprites/UI/Circle"}, std::pair{"Dash", "Sprites/UI/Ring"}}) {
            Write(std::string("Resources/Stats/") + kart + ".asset.json",
                  std::string(R"({"type": "KartStats", "fields": {"monsterIcon": ")") + icon + "\"}}");
            // The Kart finds its controller through the id 1 given to the CarControl beside it,
            // and the controller finds its stats by the path of the asset written just above.
            Write(std::string("Resources/Karts/") + kart + ".template.json",
                  std::string(R"({"objects": [{"name": ")") + kart + R"(", "components": [
                     {"id": 1, "type": "CarControl", "enabled": false, "fields": {"kartStats": "Stats/)" + kart + R"("}},
                     {"type": "Kart", "fields": {"kartController": {"component": 1}}}]}]})");
        }
        for (int i = 0; i < kMaps; ++i) {
            auto map = std::make_unique<MapData>();
            map->sceneName = "Race" + std::to_string(i);
            map->mapName = "Map" + std::to_string(i);
            map->defaultBestTime = {90, "Blaze"};
            // With these limits 50 earns Platinum, 60 and 61.5 earn Gold, and 80 earns nothing. No
            // Bronze limit is set.
            map->rankRequiredTimes = {{Rank::Platinum, 55}, {Rank::Gold, 62}, {Rank::Silver, 70}};
            // Each map has a sprite of its own, so comparing addresses tells which map an icon
            // belongs to.
            map->mapIcon = &icons[i];
            maps.push_back(std::move(map));
        }
        StartHub();
    }
    // The loaded objects are torn down before the assets directory goes back to its default.
    void TearDown() override {
        HubFixture::TearDown();
        engine::AssetsDirectory::Set(engine::AssetsDirectory::Default());
    }

    // The path is relative to the assets root, so resources need their "Resources/" prefix here,
    // whereas Copy adds it. Missing folders are created first.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = dir.path() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Copy(const fs::path& from, const std::string& relative) {
        const fs::path to = dir.path() / "Resources" / relative;
        fs::create_directories(to.parent_path());
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }

    // The main scene's objects with the first `mapCount` maps, the kart picker over Blaze and Dash, and
    // the map selection shown for `picked`.
    void MakeHome(int mapCount, const std::string& picked = "Dash") {
        // Every pointer to a component is assigned afresh, so a test may call this again after a
        // runtime reset. The main objects are wired inside a batch, with their references set
        // before it ends.
        runtime().BeginCreationBatch();
        engine::GameObject& cover = engine::GameObject::Create("LoadingScreen");
        auto& loading = cover.AddComponent<LoadingScreen>();
        engine::GameObject::Create("Cover", &cover.transform()).AddComponent<engine::UiImage>();
        engine::GameObject& main = engine::GameObject::Create("Main");
        scenes = &main.AddComponent<ZdSceneManager>();
        scenes->loadingScreen = &loading;
        best = &main.AddComponent<BestTimeDataManager>();
        data = &main.AddComponent<DataManager>();
        data->bestTimeDataManager = best;
        auto& resources = main.AddComponent<ResourcesManager>();
        for (int i = 0; i < mapCount; ++i) resources.mapDatas.push_back(maps[i].get());
        game = &main.AddComponent<Game>();
        game->zdSceneManager = scenes;
        runtime().EndCreationBatch();

        engine::GameObject& stand = engine::GameObject::Create("Stand");
        // The picker takes its karts from the children of this stand, so Blaze is first and Dash
        // second. Their controllers are off, as for karts that are only on display.
        for (const char* name : {"Blaze", "Dash"}) {
            engine::GameObject& go = engine::GameObject::Create(name, &stand.transform());
            auto& control = go.AddComponent<CarControl>();
            control.SetEnabled(false);
            control.kartStats = engine::Resources::Load<KartStats>(std::string("Stats/") + name);
            go.AddComponent<Kart>().kartController = &control;
        }
        engine::GameObject& selectionObject = engine::GameObject::Create("SelectionScreen");
        picker = &selectionObject.AddComponent<KartPicker>();
        picker->unlockedTransform = &stand.transform();
        selection = &selectionObject.AddComponent<SelectionScreen>();

        engine::GameObject& menuObject = engine::GameObject::Create("MapSelection");
        // Inactive before the menu component is added, so the templates, buttons and slots set
        // below are in place by the time Play shows it.
        menuObject.SetActive(false);
        menu = &menuObject.AddComponent<MenuMapSelection>();
        menu->mapBannerTemplate = engine::Resources::Load<engine::ObjectTemplate>("Menus/MapBanner");
        menu->pageDotTemplate = engine::Resources::Load<engine::ObjectTemplate>("Menus/PageDot");
        // Loops over the addresses of the button fields and fills each with a button of its own.
        for (auto* button : {&menu->bBack, &menu->bPrevPage, &menu->bNextPage, &menu->bRandom, &menu->bNext})
            *button = &Widget(menuObject, "Button").gameObject().AddComponent<engine::Button>();
        menu->bNextIcon = &Widget(menu->bNext->gameObject(), "Icon").gameObject().AddComponent<engine::UiImage>();
        engine::GameObject& slots = Widget(menuObject, "Maps").gameObject();
        // The three slots are what makes a page three maps long.
        for (int i = 0; i < 3; ++i) Widget(slots, "Slot" + std::to_string(i)).sizeDelta = {1100, 430};
        menu->mapsTransform = &slots.transform();
        engine::GameObject& dots = Widget(menuObject, "Dots").gameObject();
        // The order of these children matters: the two page buttons take places 0 and 1, so the
        // main dot stands at 2 for the first page and moves up by one per page.
        Widget(dots, "PrevPage");
        Widget(dots, "NextPage");
        menu->mainDot = &Widget(dots, "MainDot").transform();
        menu->dotsTransform = &dots.transform();
        selection->menuMapSelection = menu;
        Frames(2);

        while (picker->_selectedKart->gameObject().name() != picked) picker->NextKart();
        // Opens the menu the way the game does, handing over the kart just picked. Only one frame
        // follows, so the banners are still sliding in when a test takes over.
        selection->Play();
        Frames(1);
    }

    static engine::RectTransform& Widget(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.sizeDelta = {200, 100};
        return rt;
    }

    // A slot the page does not fill holds an empty reference, which converts to false and adds
    // nothing.
    int bannerCount() const {
        int n = 0;
        for (const auto& banner : menu->mapBanners) n += static_cast<bool>(banner);
        return n;
    }
    // Leaves out the two page buttons but counts the main dot as one of the page dots.
    int dotCount() const { return menu->dotsTransform->childCount() - 2; }
    // Frames until the swap under way is over; the name of the map then loaded.
    std::string RaceStarted() {
        // The first loop waits for the swap to begin and the second for it to end; with the second
        // alone, a swap not yet begun would pass for a finished one. Both are capped, and the name
        // is empty if no map was loaded.
        for (int i = 0; i < 300 && !scenes->isLoading(); ++i) Frames(1);
        for (int i = 0; i < 300 && scenes->isLoading(); ++i) Frames(1);
        return game->map() ? game->map()->gameObject().name() : "";
    }
    // Whether the last race spawned a kart of that name in its scene (the test's home objects stay
    // loaded beside it, unlike the game's home scene).
    bool RaceHasKart(const std::string& name) {
        // The stand's karts bear the same names, so only karts in the map's own scene count. Call
        // this after RaceStarted has returned a map, since the map is used without a check.
        for (Kart* kart : engine::FindObjectsOfType<Kart>(true))
            if (kart->gameObject().scene() == game->map()->gameObject().scene() && kart->gameObject().name() == name)
                return true;
        return false;
    }

    enginetest::TempDirectory dir;
    engine::Sprite icons[kMaps] = {engine::Sprite(engine::Image()), engine::Sprite(engine::Image()), engine::Sprite(engine::Image()),
                                   engine::Sprite(engine::Image()), engine::Sprite(engine::Image()), engine::Sprite(engine::Image()),
                                   engine::Sprite(engine::Image())};
    std::vector<std::unique_ptr<MapData>> maps;
    ZdSceneManager* scenes = nullptr;
    BestTimeDataManager* best = nullptr;
    DataManager* data = nullptr;
    Game* game = nullptr;
    KartPicker* picker = nullptr;
    SelectionScreen* selection = nullptr;
    MenuMapSelection* menu = nullptr;
};

// Pages are the map count divided by three, rounded up, with one dot for each. Every case has at
// least three maps, so the first page is full each time.
TEST_F(MenuMapSelectionTest, PagesDotsAndPageButtonsFollowTheMapCount) {
    struct Case {
        int maps, pages, dots;
    };
    for (const Case& c : {Case{3, 1, 1}, Case{4, 2, 2}, Case{7, 3, 3}}) {
        // Clears the objects of the previous case. The map data and the files written by SetUp
        // stay and are used again.
        runtime().Reset();
        MakeHome(c.maps);
        EXPECT_EQ(menu->totalPages(), c.pages) << c.maps;
        EXPECT_EQ(menu->pageNumber(), 0);
        EXPECT_EQ(bannerCount(), 3);
        EXPECT_EQ(dotCount(), c.dots) << c.maps << " maps: one dot per page";
        // On the first page there is nothing to go back to, and going on is possible only with a
        // second page.
        EXPECT_FALSE(menu->bPrevPage->interactable);
        EXPECT_EQ(menu->bNextPage->interactable, c.pages > 1);
    }
    // Four maps: the second page holds one banner and two empty slots.
    runtime().Reset();
    MakeHome(4);
    menu->NextPage();
    // Gives the replaced banners a frame to disappear before the slots' children are counted.
    Frames(1);
    EXPECT_EQ(bannerCount(), 1);
    // The second page begins at index 3, which is the last of the four maps.
    EXPECT_EQ(menu->mapBanners[0]->mapData, maps[3].get());
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(menu->mapsTransform->GetChild(slot)->childCount(), slot == 0 ? 1 : 0) << "the old banners are gone";
    EXPECT_TRUE(menu->bPrevPage->interactable);
    EXPECT_FALSE(menu->bNextPage->interactable);
}

// Positions are read straight after each page change, before any frame runs, to catch the side the
// banners start from. Thirty frames then give them time to reach the centre.
TEST_F(MenuMapSelectionTest, BannersSlideInFromTheRightGoingOnAndFromTheLeftGoingBack) {
    MakeHome(7);
    const float centre = static_cast<float>(engine::Screen::width() / 2);
    const auto bannerX = [this](int slot) { return menu->mapBanners[slot]->transform().position().x; };
    EXPECT_GT(bannerX(0), engine::Screen::width()) << "the first page comes from the right";
    Frames(30);
    for (int slot = 0; slot < 3; ++slot) EXPECT_NEAR(bannerX(slot), centre, 0.5f);

    menu->NextPage();
    EXPECT_GT(bannerX(0), engine::Screen::width());
    // Place 2 belongs to the first page, so the second page puts the main dot at 3.
    EXPECT_EQ(menu->mainDot->GetSiblingIndex(), 3);
    Frames(30);
    menu->PreviousPage();
    EXPECT_LT(bannerX(0), 0.0f) << "back comes from the left";
    EXPECT_EQ(menu->mainDot->GetSiblingIndex(), 2);
    Frames(30);
    EXPECT_NEAR(bannerX(2), centre, 0.5f);

    // Kept to compare identity: a page built again would put a new banner in the slot even though
    // it looked the same.
    const engine::Ref<MapBanner> first = menu->mapBanners[0];
    // From page 0 of 0 to 2, the calls ask for a page before the first, one past the last, and the
    // one already shown.
    menu->PreviousPage();
    menu->SetPage(3);
    menu->SetPage(0);
    EXPECT_EQ(menu->pageNumber(), 0);
    EXPECT_TRUE(menu->mapBanners[0] == first) << "out-of-range and current pages change nothing";
}

// A stored number of 2 opens the maps at index 0 and 1, and Next stands for the newest of them,
// index 1. The number has to be in the store before MakeHome builds the banners.
TEST_F(MenuMapSelectionTest, StoredMapNumberOpensTheMapsBelowItAndPreparesNext) {
    store().SetInt("MAP_NUMBER1", 2);
    MakeHome(4);
    for (int slot = 0; slot < 3; ++slot) {
        const MapBanner& banner = *menu->mapBanners[slot];
        const bool open = slot < 2;
        EXPECT_EQ(banner.unlocked(), open) << slot;
        EXPECT_EQ(banner.mapDatas->activeSelf(), open);
        EXPECT_EQ(banner.lockIcon->activeSelf(), !open);
        EXPECT_FLOAT_EQ(banner.background->alpha(), open ? 1.0f : 0.0f);
        // A locked map keeps its name and icon in view, with the icon tinted to half brightness.
        EXPECT_EQ(banner.iMapIcon->color, open ? engine::Vec4(1) : engine::Vec4(0.5f, 0.5f, 0.5f, 1));
        EXPECT_EQ(banner.tMapName->text, "Map" + std::to_string(slot));
    }
    EXPECT_EQ(menu->bNextIcon->sprite, &icons[1]) << "Next starts the newest open map";
    EXPECT_TRUE(menu->bNext->gameObject().activeSelf());

    runtime().Reset();
    // 9 is beyond the four maps: all of them are open, and with no map at that number the Next
    // button is hidden.
    store().SetInt("MAP_NUMBER1", 9);
    MakeHome(4);
    EXPECT_TRUE(menu->mapBanners[2]->unlocked());
    EXPECT_FALSE(menu->bNext->gameObject().activeSelf()) << "past the table there is no next map";
}

TEST_F(MenuMapSelectionTest, BannerShowsTheBestTimesAndCountsGoldRanksOnly) {
    // Stored before the home scene shows: the data components keep nothing in memory.
    engine::GameObject::Create("Times").AddComponent<BestTimeDataManager>().SaveTimes(
        "Map0", {{50, "Blaze"}, {60, "Dash"}, {61.5f, "Zippy"}, {80, "Bolt"}});
    MakeHome(3, "Dash");
    const MapBanner& stored = *menu->mapBanners[0];
    // The left time is the best of any kart, Blaze's 50; the other is the picked kart's own,
    // Dash's 60.
    EXPECT_EQ(stored.bestTime->tTime->text, "00:50:00");
    EXPECT_EQ(stored.bestTime->spriteIcon->sprite, engine::Resources::Load<engine::Sprite>("Sprites/UI/Circle"))
        << "the icon of the best time's kart template";
    EXPECT_EQ(stored.bestKartTime->tTime->text, "01:00:00");
    EXPECT_EQ(stored.bestKartTime->spriteIcon->sprite, engine::Resources::Load<engine::Sprite>("Sprites/UI/Ring"));
    // 60 and 61.5 are within Gold's 62, which makes two. 50 is Platinum, and 80 is outside every
    // limit.
    EXPECT_EQ(stored.cupAmount->text, "2") << "the platinum time is not counted";
    // The number after the slash is the count of karts in the picker, Blaze and Dash, not of the
    // four karts with stored times.
    EXPECT_EQ(stored.cupMapAmount->text, "/2");

    const MapBanner& none = *menu->mapBanners[1];
    EXPECT_EQ(none.bestTime->tTime->text, "01:30:00") << "the map's default best time";
    EXPECT_EQ(none.bestTime->spriteIcon->sprite, engine::Resources::Load<engine::Sprite>("Sprites/UI/Circle"));
    // Without a time of its own the picked kart shows dashes, but still its own icon.
    EXPECT_EQ(none.bestKartTime->tTime->text, "--:--:--");
    EXPECT_EQ(none.bestKartTime->spriteIcon->sprite, engine::Resources::Load<engine::Sprite>("Sprites/UI/Ring"));
    EXPECT_EQ(none.cupAmount->text, "0") << "the template's own text";
}

TEST_F(MenuMapSelectionTest, KartCountReadsOnlyTheSlashWithoutAPicker) {
    MakeHome(3);
    // The selection screen sits on the same object and goes with it, so neither pointer may be
    // used from here on. The karts belong to the separate stand and survive.
    engine::DestroyImmediate(picker->gameObject());
    // Hidden and shown again so that the banners are filled anew, now with no picker to count
    // karts from.
    menu->Hide();
    menu->DisplayMenu(*engine::FindObjectOfType<Kart>(true));
    Frames(1);
    EXPECT_EQ(menu->mapBanners[0]->cupMapAmount->text, "/");
}

// A stored number of 3 opens the first three of six maps. The menu outlives each race start here,
// so its buttons can be used again for the next one.
TEST_F(MenuMapSelectionTest, GoNextAndRandomStartRacesOfThePickedKart) {
    store().SetInt("MAP_NUMBER1", 3);
    MakeHome(6, "Dash");
    menu->mapBanners[1]->bGo->onClick.Invoke();
    EXPECT_EQ(RaceStarted(), "Map1");
    EXPECT_TRUE(RaceHasKart("Dash"));

    menu->bNext->onClick.Invoke();
    EXPECT_EQ(RaceStarted(), "Map2") << "the newest open map";

    // Several draws, since a single one could land on an open map by luck when three of the six
    // are locked.
    for (int i = 0; i < 6; ++i) {
        menu->bRandom->onClick.Invoke();
        const std::string map = RaceStarted();
        EXPECT_TRUE(map == "Map0" || map == "Map1" || map == "Map2") << map << " is not open";
    }
}

TEST_F(MenuMapSelectionTest, BackReturnsToTheKartSelection) {
    MakeHome(3);
    // Play has to have hidden the kart selection, or finding it active after Back would show
    // nothing.
    ASSERT_FALSE(selection->gameObject().activeSelf());
    menu->bBack->onClick.Invoke();
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_TRUE(selection->gameObject().activeSelf());
    // Shown again: the first page from the right, without a second set of dots.
    selection->Play();
    Frames(1);
    EXPECT_EQ(menu->pageNumber(), 0);
    EXPECT_EQ(dotCount(), 1);
}

}  // namespace
