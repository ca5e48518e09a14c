#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ui/TextShaper.h"

namespace engine {

// What a text must fit: its box, the size asked for (the height of one line) and how it may give way, all
// in one unit (canvas units or pixels).
struct TextBox {
    float width = 0;
    float height = 0;
    float size = 0;
    bool wrap = true;
    // Any size from minSize to maxSize, the largest that fits, in place of `size`.
    bool autoSize = false;
    float minSize = 0;
    float maxSize = 0;
    float lineSpacing = 1.0f;
};

// A text laid out in its box: the line height chosen, the size of an em and the lines, in the box's unit.
struct LaidOutText {
    float size = 0;
    float em = 0;
    // Where the baseline stands below a line's top, in ems.
    float ascender = 0;
    std::vector<ShapedLine> lines;
    bool rightToLeft = false;
    float Width() const;
    float Height(float lineSpacing) const { return size * lineSpacing * static_cast<float>(lines.size()); }
};

// Fits texts in their boxes. A text at the asked size that runs wider than its box (or, broken into lines,
// taller) shrinks until it fits, down to a floor; below the floor it is broken into lines anywhere it must
// and shrinks on until the lines fit the box's height. Lines break after spaces and between CJK
// characters. Width always fits unless one character alone is wider than the box.
class TextLayout {
public:
    // The smallest share of the asked size that a text shrinks to before it is broken anywhere.
    static constexpr float kFloor = 0.6f;

    explicit TextLayout(TextShaper& shaper);

    void Lay(std::string_view text, const TextBox& box, LaidOutText& out);
    // The same, kept from an earlier frame when text and box are unchanged.
    const LaidOutText& Cached(std::string_view text, const TextBox& box);
    // Forgets the layouts that were not asked for during the last few hundred frames.
    void EndFrame();

    TextShaper& shaper() { return shaper_; }

private:
    struct Range {
        uint32_t start;
        uint32_t end;
    };
    // Breaks every paragraph into lines at `size` (with a width limit when `wrap`); true when they fit.
    bool Break(const TextBox& box, float size, bool wrap, bool anywhere);
    void BreakParagraph(uint32_t start, uint32_t end, float maxWidth, bool anywhere);
    bool Fits(const TextBox& box, float size) const;

    struct Entry {
        LaidOutText text;
        int64_t lastUsed = 0;
    };

    TextShaper& shaper_;
    std::u32string text_;
    std::vector<float> advances_;
    std::vector<Range> paragraphs_;
    std::vector<Range> lines_;
    std::vector<float> widths_;  // in ems, of lines_
    std::u32string line_;
    std::unordered_map<std::string, Entry> cache_;
    std::string key_;
    int64_t frame_ = 0;
};

}  // namespace engine
