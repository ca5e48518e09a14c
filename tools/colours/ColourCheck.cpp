// Measures how varied and how distinct screenshots are, over their middle band (the middle third of the
// rows): how many colours each shows, and how much any two colour histograms overlap (the sum over
// colours, 4 bits a channel, of the smaller share of the two pictures).
//
//     kartrace_colour_check [--min-colours N] [--max-overlap F] PICTURE...
//
// Prints one line per picture and one per pair; exits 1 when a picture shows fewer than N colours or a
// pair overlaps by F or more (defaults: 400 and 0.7).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/graphics/Image.h"

namespace {

struct Measure {
    std::string path;
    size_t colours = 0;
    std::vector<double> histogram;  // 4096 bins, shares summing to 1
};

bool Read(const std::string& path, Measure& out) {
    const engine::Image image = engine::Image::Load(path);
    if (image.empty()) return false;
    out.path = path;
    out.histogram.assign(4096, 0.0);
    std::set<uint32_t> colours;
    const int top = image.height() / 3, bottom = image.height() * 2 / 3;
    size_t pixels = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const glm::u8vec4 c = image.At(x, y);
            colours.insert(static_cast<uint32_t>(c.x) << 16 | static_cast<uint32_t>(c.y) << 8 | c.z);
            out.histogram[(c.x >> 4) << 8 | (c.y >> 4) << 4 | (c.z >> 4)] += 1;
            ++pixels;
        }
    for (double& share : out.histogram) share /= std::max<size_t>(pixels, 1);
    out.colours = colours.size();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    size_t minColours = 400;
    double maxOverlap = 0.7;
    std::vector<Measure> pictures;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--min-colours" && i + 1 < argc) {
            minColours = std::strtoul(argv[++i], nullptr, 10);
        } else if (arg == "--max-overlap" && i + 1 < argc) {
            maxOverlap = std::strtod(argv[++i], nullptr);
        } else {
            Measure m;
            if (!Read(arg, m)) {
                std::fprintf(stderr, "%s: not a picture\n", arg.c_str());
                return 2;
            }
            pictures.push_back(std::move(m));
        }
    }
    if (pictures.empty()) {
        std::fprintf(stderr, "usage: %s [--min-colours N] [--max-overlap F] PICTURE...\n", argv[0]);
        return 2;
    }
    bool ok = true;
    for (const Measure& m : pictures) {
        const bool enough = m.colours >= minColours;
        ok &= enough;
        std::printf("%s: %zu colours in the middle band%s\n", m.path.c_str(), m.colours, enough ? "" : " (too few)");
    }
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            double overlap = 0;
            for (size_t i = 0; i < 4096; ++i) overlap += std::min(pictures[a].histogram[i], pictures[b].histogram[i]);
            const bool distinct = overlap < maxOverlap;
            ok &= distinct;
            std::printf("%s ~ %s: overlap %.2f%s\n", pictures[a].path.c_str(), pictures[b].path.c_str(), overlap,
                        distinct ? "" : " (too alike)");
        }
    return ok ? 0 : 1;
}
