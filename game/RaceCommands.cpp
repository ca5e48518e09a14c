/*
 * Lets a script start a race, switch the autopilot and compare simulations. The commands register
 * themselves by name during static initialisation and return a message when they refuse their
 * arguments. Race checks everything before it resets the game, then hooks the scene load and, from
 * there, the end of the track, where ResultText builds the printed lines. Poses condenses the
 * state of the rigid bodies into one number.
 */
#include "game/RaceCommands.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/Autopilot.h"
#include "game/Bots/BotManager.h"
#include "game/Game.h"
#include "game/Map/Map.h"
#include "game/Utils/ResourcesManager.h"
#include "game/Utils/ZdSceneManager.h"

namespace {

// The value is of no interest; initialising it runs the registrations before any command can be
// looked up by name.
const bool registered [[maybe_unused]] = [] {
    engine::ScriptCommands::Add("race", RaceCommands::Race);
    engine::ScriptCommands::Add("autopilot", RaceCommands::AutopilotCommand);
    engine::ScriptCommands::Add("poses", RaceCommands::Poses);
    return true;
}();

std::string Seconds(float time) {
    char text[32];
    // Two decimals are kept, so 61.256 becomes 61.26.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(time));
    return text;
}

}  // namespace

std::string RaceCommands::ResultText(const Map& map, float time) {
    std::string text = "finish " + Seconds(time) + "\n";
    if (const BotManager* bots = map.botManager()) {
        int position = 0;
        // Positions count from 1 in table order, without sorting: a finish at 61.5 with a first
        // row of 59.2 gives "finish 61.50" and then "row 1 59.20".
        for (const BotTime& row : bots->botTimes) text += "row " + std::to_string(++position) + " " + Seconds(row.time) + "\n";
    }
    return text;
}

std::string RaceCommands::Race(const engine::ScriptArgs& args) {
    int index = 0;
    if (args.size() != 2) return "expected race KART INDEX";
    const std::string& number = args[1];
    const auto parsed = std::from_chars(number.data(), number.data() + number.size(), index);
    // from_chars stops at the first character that does not fit, so the end must be checked too:
    // "2x" yields 2 but leaves the x and is refused. A number too large for an int is reported in
    // ec.
    if (parsed.ec != std::errc() || parsed.ptr != number.data() + number.size()) return "expected race KART INDEX";
    Game* game = engine::FindObjectOfType<Game>(true);
    if (!game) return "no game in the loaded scenes";
    const ResourcesManager* resources = engine::FindObjectOfType<ResourcesManager>(true);
    const int count = resources ? static_cast<int>(resources->mapDatas.size()) : 0;
    // With 3 maps the indices 0 to 2 pass. Without a resources manager the count is 0 and every
    // index is refused, which is why resources can be used below without a null check.
    if (index < 0 || index >= count) return "no map at index " + number + " (the map table holds " + std::to_string(count) + ")";
    const ZdSceneManager* scenes = game->zdSceneManager.Get();
    if (scenes && scenes->isLoading()) return "a scene swap is under way";
    if (!resources->GetKart(args[0])) return "no kart named \"" + args[0] + "\" (no file " + ResourcesManager::KartFile(args[0]) + ")";

    game->Reset(args[0], index);
    // After the game's own handler: the map and its time-attack mode are in place by then.
    engine::Ref<Game> gameRef(game);
    // The load finishes after this command has returned, so the handler holds a reference to the
    // game and looks up the map only then.
    ZdSceneManager::OnLoaded += [gameRef] {
        Game* g = gameRef.Get();
        Map* map = g ? g->map() : nullptr;
        if (!map) return;
        engine::Ref<Map> mapRef(map);
        map->onTrackEnded.AddListener([mapRef](float time) {
            if (const Map* m = mapRef.Get()) {
                std::fputs(ResultText(*m, time).c_str(), stdout);
                // Flushed at once, so that a program reading the output sees the result while the
                // game is still running.
                std::fflush(stdout);
            }
        });
    };
    return {};
}

std::string RaceCommands::Poses(const engine::ScriptArgs& args) {
    if (!args.empty()) return "expected poses";
    // FNV-1a over the bits of every value, so that one bit anywhere shows.
    std::uint64_t digest = 1469598103934665603ull;
    // Each step depends on the digest so far, so the order of the values and of the bodies counts
    // as well as their contents.
    const auto mix = [&digest](const float* values, int count) {
        for (int i = 0; i < count; ++i) {
            std::uint32_t bits = 0;
            // Copies the raw bits without converting the number, so even 0.0 and -0.0 give
            // different digests.
            std::memcpy(&bits, &values[i], sizeof bits);
            // Takes the lowest byte first by shifting, whatever the machine's byte order: 1.0 has
            // the bits 0x3f800000 and feeds in 00, 00, 80, 3f.
            for (int b = 0; b < 4; ++b) digest = (digest ^ ((bits >> (8 * b)) & 0xffu)) * 1099511628211ull;
        }
    };
    int bodies = 0;
    for (const engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>()) {
        const engine::Vec3 p = body->transform().position(), v = body->velocity(), w = body->angularVelocity();
        const engine::Quat q = body->transform().rotation();
        // Three values for position, four for rotation and three for each velocity; the count
        // passed to mix must match.
        const float values[13] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z};
        mix(values, 13);
        ++bodies;
    }
    char text[64];
    // The digest is padded with zeros to 16 digits, which keeps its width the same for simple text
    // comparison.
    std::snprintf(text, sizeof text, "poses %d %016llx\n", bodies, static_cast<unsigned long long>(digest));
    std::fputs(text, stdout);
    std::fflush(stdout);
    return {};
}

std::string RaceCommands::AutopilotCommand(const engine::ScriptArgs& args) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return "expected autopilot on|off";
    Autopilot::Engage(args[0] == "on");
    return {};
}
