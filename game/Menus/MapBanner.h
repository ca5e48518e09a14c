#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

class Kart;
class MapData;
class UITime;
namespace engine {
class Button;
class GameObject;
class RectTransform;
class TextGraphic;
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

// One map of the map selection: its name and icon, the best time of all karts, the picked kart's own
// best time and the number of karts ranked gold on it; open when its index is below the stored map
// number. Its go button starts the race.
class MapBanner : public ZDBehaviour {
public:
    static constexpr float SLIDE_TIME = 0.35f;
    static constexpr float SLIDE_STAGGER = 0.05f;

    engine::Ref<engine::TextGraphic> tMapName;
    engine::Ref<engine::UiImage> iMapIcon;
    engine::Ref<engine::UiImage> background;
    // The map's times and cups, shown only on an open map.
    engine::Ref<engine::GameObject> mapDatas;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<UITime> bestTime;
    engine::Ref<UITime> bestKartTime;
    engine::Ref<engine::TextGraphic> cupAmount;
    engine::Ref<engine::TextGraphic> cupMapAmount;
    engine::Ref<engine::Button> bGo;
    // Set right after the banner is made.
    const MapData* mapData = nullptr;

    bool unlocked() const { return _unlocked; }

    void Init(int mapIndex, Kart& pickedKart, bool fromLeft);
    // Open exactly when the map's index is below the stored map number.
    void SetUnlock(int mapNumber);
    void BannerAnimation(bool fromLeft, int index);

    static void Reflect(engine::TypeBuilder<MapBanner>& type);

protected:
    void Start() override;

private:
    void Go();

    engine::Ref<Kart> _pickedKart;
    bool _unlocked = false;
    engine::Ref<engine::RectTransform> rTransform;
};
