/*
 * Turns a map's JSON into a MapDescription and checks it, gathering as many messages as it can in
 * one pass. Parse reads the plain members through Take, the corners itself and the pieces through
 * ParsePieces, then checks ranges and order on the filled struct. All of them append to one error
 * list, and Parse hands back a description only if that list did not grow. An absent member keeps
 * its struct default, which goes through the same checks as a written value.
 */
#include "MapDescription.h"

#include <algorithm>
#include <initializer_list>

#include "MapTheme.h"

namespace {

// An absent key leaves `out` as it was, which for Parse means the struct's default. A value that
// does not convert adds a message naming the source and key, and reading goes on.
template <class T>
void Take(const engine::Json& json, const char* key, T& out, const std::string& source, std::vector<std::string>& errors) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    std::string error;
    if (!engine::FromJson(*it, out, &error)) errors.push_back(source + ": \"" + key + "\": " + error);
}


bool OneOf(const std::string& value, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (value == o) return true;
    return false;
}

// A piece is {"kind": name, "at": fraction, "side": units} with the members its kind takes.
void ParsePieces(const engine::Json& list, const std::string& source, std::vector<MapDescription::Piece>& out,
                 std::vector<std::string>& errors) {
    if (!list.is_array()) {
        errors.push_back(source + ": \"pieces\" is a list");
        return;
    }
    int waters = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::Json& p = list[i];
        const std::string where = source + ": piece " + std::to_string(i);
        if (!p.is_object() || !p.contains("kind") || !p["kind"].is_string() || !p.contains("at") || !p["at"].is_number()) {
            errors.push_back(where + " is {\"kind\": name, \"at\": fraction, \"side\": units}");
            continue;
        }
        MapDescription::Piece piece;
        piece.kind = p["kind"].get<std::string>();
        piece.at = p["at"].get<double>();
        // The count tells whether this piece's members added faults. If they did, the piece is
        // dropped before the typed reads below, which expect numbers and names in the right
        // places.
        const size_t before = errors.size();
        for (auto m = p.begin(); m != p.end(); ++m) {
            if (!OneOf(m.key(), {"kind", "at", "side", "look", "push", "walk", "to", "radius"}))
                errors.push_back(where + ": unknown member \"" + m.key() + "\"");
            else if (m.key() != "kind" && m.key() != "look" && m.key() != "walk" && !m->is_number())
                errors.push_back(where + ": \"" + m.key() + "\" is a number");
            else if ((m.key() == "look" || m.key() == "walk") && !m->is_string())
                errors.push_back(where + ": \"" + m.key() + "\" is a name");
        }
        if (errors.size() != before) continue;
        piece.side = p.value("side", 0.0);
        piece.look = p.value("look", std::string());
        piece.push = p.value("push", 0.0);
        piece.walk = p.value("walk", std::string());
        piece.to = p.value("to", 0.0);
        piece.radius = p.value("radius", 0.0);
        const auto& kinds = MapDescription::PieceKinds();
        if (std::find(kinds.begin(), kinds.end(), piece.kind) == kinds.end())
            errors.push_back(where + ": unknown kind \"" + piece.kind + "\"");
        // Faults from here on do not drop the piece, but the added message makes Parse refuse the
        // whole map. The range leaves out 1 because on a closed lap that is the same spot as 0.
        if (piece.at < 0 || piece.at >= 1) errors.push_back(where + ": \"at\" must lie in [0, 1)");
        if (piece.kind == "Obstacle" && !OneOf(piece.look, {"Crate", "Rock"}))
            errors.push_back(where + ": an obstacle's look is \"Crate\" or \"Rock\"");
        const bool monster = piece.kind == "Monster" || piece.kind == "WalkingMonster";
        if (monster && !OneOf(piece.look, {"Troll", "Yeti"}))
            errors.push_back(where + ": a monster's look is \"Troll\" or \"Yeti\"");
        if (piece.kind == "WalkingMonster") {
            if (!OneOf(piece.walk, {"backAndForth", "path", "roam"}))
                errors.push_back(where + ": a walking monster's walk is \"backAndForth\", \"path\" or \"roam\"");
            // An absent `to` or `radius` reads as 0, so these checks also catch a missing member.
            // With `at` 0.3, a path walker needs a `to` such as 0.45; 0, 1 and 0.3 are refused.
            if (piece.walk == "roam" && piece.radius <= 0) errors.push_back(where + ": a roaming monster needs a \"radius\"");
            if (piece.walk != "roam" && (piece.to <= 0 || piece.to >= 1 || piece.to == piece.at))
                errors.push_back(where + ": a walking monster walks \"to\" another lap fraction in (0, 1)");
        }
        // Only pieces that got this far are counted, so a Water piece dropped above for a bad
        // member also brings the message about the count.
        if (piece.kind == "Water") ++waters;
        out.push_back(piece);
    }
    // The water ability raises the map's water body wherever a kart that carries it races.
    if (waters != 1) errors.push_back(source + ": a map has exactly one \"Water\" piece");
}

}  // namespace

// The list is built on the first call and shared from then on. ParsePieces accepts exactly these
// spellings, so a new kind has to be added here to be read.
const std::vector<std::string>& MapDescription::PieceKinds() {
    static const std::vector<std::string> kinds = {"BoostPad", "Ramp",    "SnowBlock",      "Tank",
                                                   "Obstacle", "Monster", "WalkingMonster", "Water"};
    return kinds;
}

std::optional<MapDescription> MapDescription::Parse(const engine::Json& json, const std::string& source,
                                                     std::vector<std::string>& errors) {
    // The caller may pass a list that already holds messages, so success is judged by growth, not
    // by emptiness.
    const size_t before = errors.size();
    if (!json.is_object()) {
        errors.push_back(source + ": a map description is a JSON object");
        return std::nullopt;
    }
    static const char* known[] = {"scene",       "mapData",   "nbLaps",       "roadWidth", "wallHeight",
                                  "corners",     "checkpoints", "openEdges",  "routeSpacing", "botCount",
                                  "introCinematic", "pieces",    "theme"};
    // A misspelled optional member would otherwise go unnoticed and leave its default in force. A
    // member added to the struct needs its name in this list as well as a read below.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            errors.push_back(source + ": unknown member \"" + it.key() + "\"");

    MapDescription d;
    Take(json, "scene", d.scene, source, errors);
    if (json.contains("mapData")) d.mapData = json["mapData"];
    Take(json, "nbLaps", d.nbLaps, source, errors);
    Take(json, "roadWidth", d.roadWidth, source, errors);
    Take(json, "wallHeight", d.wallHeight, source, errors);
    Take(json, "checkpoints", d.checkpoints, source, errors);
    Take(json, "openEdges", d.openEdges, source, errors);
    Take(json, "routeSpacing", d.routeSpacing, source, errors);
    Take(json, "botCount", d.botCount, source, errors);
    Take(json, "introCinematic", d.introCinematic, source, errors);
    Take(json, "theme", d.theme, source, errors);

    // A corner is [x, z, radius] or [x, z, radius, y].
    if (const auto it = json.find("corners"); it != json.end() && it->is_array()) {
        // A malformed corner is skipped, so it can also bring the message about too few corners:
        // of three corners with one bad, two remain.
        for (size_t i = 0; i < it->size(); ++i) {
            const engine::Json& c = (*it)[i];
            if (!c.is_array() || c.size() < 3 || c.size() > 4) {
                errors.push_back(source + ": corner " + std::to_string(i) + " is [x, z, radius] or [x, z, radius, y]");
                continue;
            }
            Corner corner{c[0].get<double>(), c[1].get<double>(), c[2].get<double>(), c.size() > 3 ? c[3].get<double>() : 0};
            d.corners.push_back(corner);
        }
    }

    // Leaving out the pieces is read as an empty list, which still fails on the one required Water
    // piece.
    ParsePieces(json.contains("pieces") ? json["pieces"] : engine::Json::array(), source, d.pieces, errors);
    if (d.scene.empty()) errors.push_back(source + ": \"scene\" is missing");
    if (!MapTheme::Find(d.theme)) errors.push_back(source + ": unknown theme \"" + d.theme + "\"");
    if (d.corners.size() < 3) errors.push_back(source + ": a track needs at least 3 corners");
    if (d.checkpoints.size() < 1) errors.push_back(source + ": a track needs at least one checkpoint");
    // Equal neighbours are refused too: 0.25, 0.5, 0.5 fails at checkpoint 2.
    for (size_t i = 0; i < d.checkpoints.size(); ++i) {
        if (d.checkpoints[i] <= 0 || d.checkpoints[i] >= 1)
            errors.push_back(source + ": checkpoint " + std::to_string(i) + " must lie strictly between 0 and 1");
        if (i > 0 && d.checkpoints[i] <= d.checkpoints[i - 1])
            errors.push_back(source + ": checkpoints must be in driving order");
    }
    // An opening across the finish line takes two entries, such as [0.9, 1] and [0, 0.1], since
    // [0.9, 0.1] fails from < to.
    for (const auto& [from, to] : d.openEdges)
        if (from < 0 || to > 1 || from >= to) errors.push_back(source + ": an open edge is [from, to] with 0 <= from < to <= 1");
    if (d.nbLaps < 1) errors.push_back(source + ": \"nbLaps\" must be at least 1");
    if (d.roadWidth <= 0 || d.routeSpacing <= 0) errors.push_back(source + ": widths and spacings must be positive");
    if (d.botCount < 0) errors.push_back(source + ": \"botCount\" cannot be negative");
    if (!d.mapData.is_object()) errors.push_back(source + ": \"mapData\" holds the fields of the map's data asset");
    if (errors.size() != before) return std::nullopt;
    return d;
}
