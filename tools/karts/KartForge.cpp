// Makes the karts' art and data from the designs in KartDesign.cpp.
//
//     kartrace_karts RESOURCES            writes every file under the resource folder RESOURCES
//     kartrace_karts --check RESOURCES    exits 1 when a file there differs from what this program makes
//
// The karts' bodies, drivers, steering handles and wheels, each once: KartModels/<first kart showing it>/<part>.
// Per player kart: its template Karts/<kart>, statistics DataAssets/Karts/<kart>Stats, unlock rule
// DataAssets/Karts/<kart>Customization, icons Sprites/Karts/<kart>.png (the kart) and
// Sprites/Monsters/<kart>.png (its driver); the ability icons Sprites/Abilities/<ability>.png (the ability
// assets that the slots name are authored data); per computer kart: its template Bots/<kart>, its statistics
// and its driver icon.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../common/GeneratedFiles.h"
#include "IconPainter.h"
#include "KartDesign.h"
#include "KartFiles.h"
#include "engine/data/Json.h"
#include "engine/graphics/Image.h"

namespace {

using namespace kartforge;

constexpr int kIconSize = 256;
const glm::vec3 kKartView(1.0f, 0.72f, 1.25f);    // from the front right, above
const glm::vec3 kDriverView(0.35f, 0.2f, 1.0f);   // nearly face on
const glm::vec3 kIconView(0.25f, 0.3f, 1.0f);     // ability icons, a little from above

struct Output {
    std::string path;  // under the resource folder
    bool image = false;
    engine::Image picture;
    std::string text;
};

void AddPart(std::vector<IconPainter::Placed>& out, const Part& part, glm::vec3 offset = glm::vec3(0.0f)) {
    for (const Piece& piece : part.pieces) out.push_back({&piece, offset + part.position});
}

engine::Image KartIcon(const KartDesign& k) {
    std::vector<IconPainter::Placed> placed;
    AddPart(placed, k.body);
    AddPart(placed, k.driver);
    AddPart(placed, k.handle);
    for (const Part& wheel : k.wheels) AddPart(placed, wheel);
    return IconPainter::Paint(placed, kKartView, kIconSize);
}

engine::Image DriverIcon(const KartDesign& k) {
    std::vector<IconPainter::Placed> placed;
    for (const Piece& piece : k.driver.pieces)
        if (piece.name != "Torso" && piece.name.rfind("Arm", 0) != 0) placed.push_back({&piece, glm::vec3(0.0f)});
    return IconPainter::Paint(placed, kDriverView, kIconSize);
}

// Indented JSON with short lists (vectors, colours, references) and small records on one line, so a
// template reads as a tree of objects.
void WriteReadable(const engine::Json& json, int depth, std::string& out) {
    const bool flat = (json.is_array() || json.is_object()) && engine::WriteJson(json).size() <= 60 &&
                      std::none_of(json.begin(), json.end(), [](const engine::Json& v) { return v.is_object() && v.size() > 2; });
    if (!(json.is_array() || json.is_object()) || json.empty() || flat) {
        std::string text = engine::WriteJson(json);
        // One space after separators, as the indented form has.
        std::string spaced;
        bool inString = false;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"' && (i == 0 || text[i - 1] != '\\')) inString = !inString;
            spaced += c;
            if (!inString && (c == ',' || c == ':')) spaced += ' ';
        }
        out += spaced;
        return;
    }
    const std::string pad(static_cast<size_t>(depth + 1) * 2, ' ');
    out += json.is_array() ? "[\n" : "{\n";
    size_t i = 0;
    for (auto it = json.begin(); it != json.end(); ++it, ++i) {
        out += pad;
        if (json.is_object()) out += engine::WriteJson(it.key()) + ": ";
        WriteReadable(*it, depth + 1, out);
        out += i + 1 < json.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + (json.is_array() ? "]" : "}");
}

Output Text(std::string path, const engine::Json& json) {
    std::string text;
    WriteReadable(json, 0, text);
    return {std::move(path), false, {}, text + "\n"};
}

std::vector<Output> AllOutputs() {
    std::vector<Output> out;
    const KartModels models(PlayerKarts());
    for (const KartModels::Model& model : models.models())
        out.push_back(Text(model.path + ".template.json", KartFiles::Model(model)));
    for (const KartDesign& k : PlayerKarts()) {
        out.push_back(Text(KartFiles::TemplatePath(k) + ".template.json", KartFiles::Template(k, false, models)));
        out.push_back(Text(KartFiles::StatsPath(k) + ".asset.json", KartFiles::Stats(k)));
        out.push_back(Text(KartFiles::CustomizationPath(k) + ".asset.json", KartFiles::Customization(k)));
        out.push_back({KartFiles::KartSpritePath(k) + ".png", true, KartIcon(k), {}});
        out.push_back({KartFiles::MonsterSpritePath(k) + ".png", true, DriverIcon(k), {}});
    }
    for (const AbilityIcon& icon : AbilityIcons()) {
        std::vector<IconPainter::Placed> placed;
        for (const Piece& piece : icon.pieces) placed.push_back({&piece, glm::vec3(0.0f)});
        out.push_back({KartFiles::AbilitySpritePath(icon.ability) + ".png", true, IconPainter::Paint(placed, kIconView, kIconSize), {}});
    }
    for (const KartDesign& k : EnemyKarts()) {
        out.push_back(Text(KartFiles::BotTemplatePath(k) + ".template.json", KartFiles::Template(k, true, models)));
        out.push_back(Text(KartFiles::StatsPath(k) + ".asset.json", KartFiles::Stats(k)));
        out.push_back({KartFiles::MonsterSpritePath(k) + ".png", true, DriverIcon(k), {}});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    return tools::GeneratorMain(argc, argv, {"RESOURCES"}, [](const auto& dirs, tools::GeneratedFiles& files) {
        for (const Output& o : AllOutputs()) {
            // Pictures may differ by two steps a channel (another libm may round a sine differently).
            if (o.image)
                files.Image(dirs[0] / o.path, o.picture, 2);
            else
                files.Bytes(dirs[0] / o.path, o.text);
            if (!files.checking()) std::printf("%s\n", o.path.c_str());
        }
    });
}
