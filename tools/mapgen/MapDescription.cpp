#include "MapDescription.h"

#include <algorithm>

namespace {

template <class T>
void Take(const engine::Json& json, const char* key, T& out, const std::string& source, std::vector<std::string>& errors) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    std::string error;
    if (!engine::FromJson(*it, out, &error)) errors.push_back(source + ": \"" + key + "\": " + error);
}

}  // namespace

std::optional<MapDescription> MapDescription::Parse(const engine::Json& json, const std::string& source,
                                                     std::vector<std::string>& errors) {
    const size_t before = errors.size();
    if (!json.is_object()) {
        errors.push_back(source + ": a map description is a JSON object");
        return std::nullopt;
    }
    static const char* known[] = {"scene",       "mapData",   "nbLaps",       "roadWidth", "wallHeight",
                                  "corners",     "checkpoints", "openEdges",  "routeSpacing", "botCount",
                                  "introCinematic", "pieces"};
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

    // A corner is [x, z, radius] or [x, z, radius, y].
    if (const auto it = json.find("corners"); it != json.end() && it->is_array()) {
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

    // A piece is {"kind": "BoostPad" | "Obstacle", "at": fraction, "side": units}.
    if (const auto it = json.find("pieces"); it != json.end()) {
        if (!it->is_array()) errors.push_back(source + ": \"pieces\" is a list");
        for (size_t i = 0; it->is_array() && i < it->size(); ++i) {
            const engine::Json& p = (*it)[i];
            const std::string where = source + ": piece " + std::to_string(i);
            if (!p.is_object() || !p.contains("kind") || !p["kind"].is_string() || !p.contains("at") ||
                !p["at"].is_number() || (p.contains("side") && !p["side"].is_number())) {
                errors.push_back(where + " is {\"kind\": name, \"at\": fraction, \"side\": units}");
                continue;
            }
            Piece piece{p["kind"].get<std::string>(), p["at"].get<double>(), p.value("side", 0.0)};
            if (piece.kind != "BoostPad" && piece.kind != "Obstacle")
                errors.push_back(where + ": unknown kind \"" + piece.kind + "\"");
            if (piece.at < 0 || piece.at >= 1) errors.push_back(where + ": \"at\" must lie in [0, 1)");
            d.pieces.push_back(piece);
        }
    }

    if (d.scene.empty()) errors.push_back(source + ": \"scene\" is missing");
    if (d.corners.size() < 3) errors.push_back(source + ": a track needs at least 3 corners");
    if (d.checkpoints.size() < 1) errors.push_back(source + ": a track needs at least one checkpoint");
    for (size_t i = 0; i < d.checkpoints.size(); ++i) {
        if (d.checkpoints[i] <= 0 || d.checkpoints[i] >= 1)
            errors.push_back(source + ": checkpoint " + std::to_string(i) + " must lie strictly between 0 and 1");
        if (i > 0 && d.checkpoints[i] <= d.checkpoints[i - 1])
            errors.push_back(source + ": checkpoints must be in driving order");
    }
    for (const auto& [from, to] : d.openEdges)
        if (from < 0 || to > 1 || from >= to) errors.push_back(source + ": an open edge is [from, to] with 0 <= from < to <= 1");
    if (d.nbLaps < 1) errors.push_back(source + ": \"nbLaps\" must be at least 1");
    if (d.roadWidth <= 0 || d.routeSpacing <= 0) errors.push_back(source + ": widths and spacings must be positive");
    if (d.botCount < 0) errors.push_back(source + ": \"botCount\" cannot be negative");
    if (!d.mapData.is_object()) errors.push_back(source + ": \"mapData\" holds the fields of the map's data asset");
    if (errors.size() != before) return std::nullopt;
    return d;
}
