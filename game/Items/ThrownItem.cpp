/*
 * Stateless helpers that arm a thrown item and spawn its effect, passing over whatever the item
 * lacks.
 */
#include "game/Items/ThrownItem.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/Game.h"
#include "game/Map/Map.h"
#include "game/ZDBehaviour.h"

void ThrownItem::Enable(ZDBehaviour& item) {
    if (engine::Collider* own = item.GetComponent<engine::Collider>()) own->SetEnabled(true);
    engine::Transform& t = item.transform();
    // A collider on a second child or deeper down is not touched.
    engine::Transform* first = t.childCount() > 0 ? t.GetChild(0) : nullptr;
    if (engine::Collider* child = first ? first->gameObject().GetComponent<engine::Collider>() : nullptr)
        child->SetEnabled(true);
}

void ThrownItem::Puff(ZDBehaviour& item, const engine::ObjectTemplate* fxPuff) {
    if (!fxPuff) return;
    const Game* game = item.game();
    Map* map = game ? game->map() : nullptr;
    const engine::Transform& t = item.transform();
    // The parent is the map and not the item, so the puff is not tied to an object its callers
    // destroy next.
    fxPuff->Instantiate(t.position(), t.rotation(), map ? &map->transform() : nullptr);
}
