#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontLibrary.h"

struct hb_buffer_t;

namespace engine {

// One glyph of a shaped line: its face and glyph id, where its pen stands (x from the line's left edge, y
// up from the baseline, both in ems) and its advance.
struct ShapedGlyph {
    int face = 0;
    uint32_t glyph = 0;
    float x = 0;
    float y = 0;
    float advance = 0;
    // The code point index of the glyph's cluster in the shaped text.
    uint32_t cluster = 0;
};

// A line of text as it is drawn: its glyphs from left to right and its width in ems.
struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;
    float width = 0;
    // The paragraph runs right to left (its first strong character is Arabic or Hebrew).
    bool rightToLeft = false;
};

// Turns text into positioned glyphs: the bidirectional algorithm (FriBidi) orders the runs, each run in one
// face, and HarfBuzz shapes it (Arabic joining, Thai and other marks, ligatures, kerning, mirrored brackets).
class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // The code points of UTF-8 text (malformed bytes read as U+FFFD).
    static void Decode(std::string_view utf8, std::u32string& out);

    // One line, in visual order.
    void Shape(std::u32string_view text, ShapedLine& out);
    // The advance (ems) that each code point adds in logical order: a cluster's whole advance goes to its
    // first code point. Lines are broken with these.
    void Advances(std::u32string_view text, std::vector<float>& out);

    FontLibrary& fonts() { return fonts_; }

private:
    struct Run {
        uint32_t start = 0;
        uint32_t length = 0;
        int level = 0;
        int face = 0;
    };
    // Splits `text` into runs of one embedding level and one face, in logical order; false when no face can
    // draw any of it. Sets `rightToLeft_` to the paragraph's direction.
    bool Itemise(std::u32string_view text);
    // Shapes one run into `buffer_`.
    void ShapeRun(std::u32string_view text, const Run& run);

    FontLibrary& fonts_;
    hb_buffer_t* buffer_;
    std::vector<Run> runs_;
    std::vector<int> order_;
    std::vector<uint32_t> types_;
    std::vector<uint32_t> brackets_;
    std::vector<int8_t> levels_;
    std::vector<int> faces_;
    bool rightToLeft_ = false;
};

}  // namespace engine
