/*
 * Fits a text into a box by trying line heights and shapes the lines of the height it settles on.
 * Lay decodes the text, splits it at newlines and measures every code point once in ems, so that
 * each trial height only sums stored advances again in Break. Break leaves its result in lines_
 * and widths_, which Fits and the final shaping read, so the last Break must have run at the size
 * they use. Cached keeps finished layouts by text and box, and EndFrame drops those long unused.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include <hb.h>

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

hb_unicode_general_category_t Category(char32_t c) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
}

bool IsMark(char32_t c) {
    const auto k = Category(c);
    return k == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || k == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           k == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Punctuation that may not begin a line (closing brackets, stops, commas, the full-width ones too).
bool NoLineStart(char32_t c) {
    const auto k = Category(c);
    return k == HB_UNICODE_GENERAL_CATEGORY_CLOSE_PUNCTUATION || k == HB_UNICODE_GENERAL_CATEGORY_OTHER_PUNCTUATION ||
           k == HB_UNICODE_GENERAL_CATEGORY_FINAL_PUNCTUATION;
}

bool NoLineEnd(char32_t c) {
    const auto k = Category(c);
    return k == HB_UNICODE_GENERAL_CATEGORY_OPEN_PUNCTUATION || k == HB_UNICODE_GENERAL_CATEGORY_INITIAL_PUNCTUATION;
}

// A line may start at `i`: after spaces, or between CJK characters (not before a stop, nor after an
// opening bracket).
bool CanBreakBefore(const std::u32string& t, uint32_t i) {
    // Reads the code point before `i`, so `i` must be at least 1; BreakParagraph asks only past
    // the start of a line.
    const char32_t before = t[i - 1], at = t[i];
    // With spaces refused here, a run of them allows one break, at its end: in "a  b" only index 3
    // qualifies.
    if (IsSpace(at) || IsMark(at)) return false;
    if (IsSpace(before)) return true;
    return (IsCjk(before) || IsCjk(at)) && !NoLineStart(at) && !NoLineEnd(before);
}

}  // namespace

float LaidOutText::Width() const {
    float width = 0;
    for (const ShapedLine& line : lines) width = std::max(width, line.width * em);
    return width;
}

TextLayout::TextLayout(TextShaper& shaper) : shaper_(shaper) {}

void TextLayout::BreakParagraph(uint32_t start, uint32_t end, float maxWidth, bool anywhere) {
    uint32_t lineStart = start;
    while (lineStart < end) {
        float width = 0, shown = 0;  // shown: without the spaces at the end
        uint32_t lastBreak = 0;      // 0: none yet (a line never breaks before its own start)
        bool over = false;
        uint32_t cut = end;
        for (uint32_t i = lineStart; i < end; ++i) {
            if (i > lineStart && CanBreakBefore(text_, i)) {
                if (over) {
                    cut = i;  // too wide already, with nowhere to break earlier
                    break;
                }
                lastBreak = i;
            }
            width += advances_[i];
            if (!IsSpace(text_[i])) shown = width;
            // The first code point of a line is kept even when it is too wide alone, so each pass
            // moves forward. Testing `shown` lets spaces hang past the limit.
            if (shown > maxWidth && i > lineStart && !over) {
                if (lastBreak) {
                    // With advances of 1 and a limit of 4, "ab cd" overflows at index 4 and is cut
                    // at 3; the trimmed line is 0 to 2, and the next starts at 3.
                    cut = lastBreak;
                    break;
                }
                if (anywhere) {
                    // Cuts before the code point that overflowed, then steps back so that a mark
                    // is not parted from its base, still leaving at least one code point on the
                    // line.
                    cut = i;
                    while (cut > lineStart + 1 && IsMark(text_[cut])) --cut;
                    break;
                }
                // The line runs on to the next permitted break and stays too wide, which makes
                // Fits fail and the caller try a smaller size.
                over = true;
            }
        }
        uint32_t lineEnd = cut;
        while (lineEnd > lineStart && IsSpace(text_[lineEnd - 1])) --lineEnd;
        float lineWidth = 0;
        for (uint32_t i = lineStart; i < lineEnd; ++i) lineWidth += advances_[i];
        lines_.push_back({lineStart, lineEnd});
        widths_.push_back(lineWidth);
        lineStart = cut;
        while (lineStart < end && IsSpace(text_[lineStart])) ++lineStart;
    }
    // An empty paragraph still takes a line, so "a\n\nb" has three.
    if (start == end) {
        lines_.push_back({start, end});
        widths_.push_back(0);
    }
}

bool TextLayout::Break(const TextBox& box, float size, bool wrap, bool anywhere) {
    lines_.clear();
    widths_.clear();
    const float em = size / shaper_.fonts().lineHeight();
    const float maxWidth = wrap && em > 0 ? box.width / em : 1e30f;
    for (const Range& p : paragraphs_) BreakParagraph(p.start, p.end, maxWidth, anywhere);
    return Fits(box, size);
}

bool TextLayout::Fits(const TextBox& box, float size) const {
    const float em = size / shaper_.fonts().lineHeight();
    const float slack = 0.01f * size;
    for (float w : widths_)
        if (w * em > box.width + slack) return false;
    // The height of a single line is not tested. Three lines at size 20 and spacing 1 need 60, and
    // pass in a height of 59.8 thanks to the slack.
    return lines_.size() <= 1 || size * box.lineSpacing * static_cast<float>(lines_.size()) <= box.height + slack;
}

void TextLayout::Lay(std::string_view utf8, const TextBox& box, LaidOutText& out) {
    out.lines.clear();
    out.rightToLeft = false;
    TextShaper::Decode(utf8, text_);
    paragraphs_.clear();
    advances_.assign(text_.size(), 0.0f);
    std::vector<float> advances;
    for (uint32_t start = 0;;) {
        uint32_t end = start;
        while (end < text_.size() && text_[end] != U'\n') ++end;
        paragraphs_.push_back({start, end});
        shaper_.Advances(std::u32string_view(text_).substr(start, end - start), advances);
        std::copy(advances.begin(), advances.end(), advances_.begin() + start);
        if (end >= text_.size()) break;
        start = end + 1;
    }

    // The largest size between `low` and `high` whose lines fit (`low` when none does).
    auto search = [&](float low, float high, bool anywhere) {
        if (Break(box, high, box.wrap || anywhere, anywhere)) return high;
        // `high` is known not to fit and `low` rises to each size that does. From 12 to 20, if 16
        // fits and 18 does not, 17 is tried next.
        for (int i = 0; i < 14 && high - low > 0.002f * high; ++i) {
            const float mid = (low + high) * 0.5f;
            if (Break(box, mid, box.wrap || anywhere, anywhere)) low = mid;
            else high = mid;
        }
        // The last size tried may be one that failed, so the lines are broken again at the size
        // returned.
        Break(box, low, box.wrap || anywhere, anywhere);
        return low;
    };
    float size = box.size;
    if (box.autoSize) {
        const float low = std::max(box.minSize, 0.01f), high = std::max(box.maxSize, low);
        size = search(low, high, false);
    } else if (!Break(box, size, box.wrap, false)) {
        // With 20 asked, this searches from 12 to 20; the pass below it then goes from 4.8 to 12.
        size = search(size * kFloor, size, false);
    }
    if (!Fits(box, size)) {
        // Below the floor: broken anywhere, smaller until the lines stand in the box's height.
        size = search(size * 0.4f, size, true);
    }

    out.size = size;
    out.em = size / shaper_.fonts().lineHeight();
    out.ascender = shaper_.fonts().ascender();
    for (const Range& r : lines_) {
        ShapedLine& line = out.lines.emplace_back();
        line_.assign(text_, r.start, r.end - r.start);
        shaper_.Shape(line_, line);
        out.rightToLeft = out.rightToLeft || line.rightToLeft;
    }
    // Shaped as lines, a text can come out a little wider than its parts added up (joining and kerning
    // across the breaks): such a text shrinks by what it is over.
    const float widest = out.Width();
    if (widest > box.width && widest > 0) {
        // Glyph positions are in ems, so scaling the em narrows the lines without shaping them
        // again.
        const float shrink = box.width / widest;
        out.size *= shrink;
        out.em *= shrink;
    }
}

const LaidOutText& TextLayout::Cached(std::string_view text, const TextBox& box) {
    key_.assign(text);
    key_.push_back('\0');
    // The flags are stored as floats so that the array has no padding bytes, which would make
    // equal boxes give different keys.
    const float fields[] = {box.width, box.height, box.size, box.wrap ? 1.0f : 0.0f, box.autoSize ? 1.0f : 0.0f,
                            box.minSize, box.maxSize, box.lineSpacing};
    key_.append(reinterpret_cast<const char*>(fields), sizeof fields);
    auto it = cache_.find(key_);
    if (it == cache_.end()) {
        it = cache_.emplace(key_, Entry{}).first;
        Lay(text, box, it->second.text);
    }
    it->second.lastUsed = frame_;
    return it->second.text;
}

void TextLayout::EndFrame() {
    constexpr int64_t kKeepFrames = 300;
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Sweeps come every 60 frames, so an entry goes 301 to 360 frames after its last use.
        // References from Cached to it end here.
        if (frame_ - it->second.lastUsed > kKeepFrames) it = cache_.erase(it);
        else ++it;
    }
}

}  // namespace engine
