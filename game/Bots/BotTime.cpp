/*
 * Fills one result row; the icon is a plain pointer that the row never frees.
 */
#include "game/Bots/BotTime.h"

BotTime::BotTime(const engine::Sprite* sprite, float time) : botIcon(sprite), time(time) {}
