/*
 * Both methods only switch the active state of the menu's own object.
 */
#include "game/Menus/AMenu.h"

#include "engine/core/GameObject.h"

void AMenu::Display() { gameObject().SetActive(true); }

void AMenu::Hide() { gameObject().SetActive(false); }
