#pragma once

namespace engine {
class Sprite;
}

// One row of the race's result table: the icon shown beside the time and the time in seconds.
struct BotTime {
    BotTime(const engine::Sprite* sprite, float time);

    const engine::Sprite* botIcon = nullptr;
    float time = 0;
};
