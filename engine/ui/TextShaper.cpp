/*
 * Turns code points into glyphs placed in ems. Itemise resolves bidirectional levels and picks a
 * face for each code point, then groups neighbours that share both into runs. Shape puts those
 * runs in visual order and places their glyphs along one line, while Advances keeps logical order
 * and adds up widths per code point for line breaking. Both work through the same scratch vectors
 * and the single HarfBuzz buffer, so one shaper can serve only one call at a time, and each run's
 * output must be read before the next is shaped.
 */
#include "engine/ui/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

namespace engine {
namespace {

bool IsKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }
bool IsHangul(char32_t c) { return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); }

// Japanese text has kana, Korean text hangul; other Han text is taken as Chinese.
FontLibrary::Cjk CjkOf(std::u32string_view text) {
    // The first kana or hangul decides, even after Han characters. Text with neither, Latin
    // included, ends as Chinese.
    for (char32_t c : text) {
        if (IsKana(c)) return FontLibrary::Cjk::Japanese;
        if (IsHangul(c)) return FontLibrary::Cjk::Korean;
    }
    return FontLibrary::Cjk::Chinese;
}

// Spaces, punctuation, digits, symbols and marks keep the face of what stands before them when it has them,
// so a word and its marks and punctuation stay one run.
bool TakesFaceOfNeighbour(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_OPEN_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_CLOSE_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_DASH_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_INITIAL_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_FINAL_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_MATH_SYMBOL:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_SYMBOL:
            return true;
        default:
            return false;
    }
}

}  // namespace

TextShaper::TextShaper(FontLibrary& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

void TextShaper::Decode(std::string_view s, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i++]);
        // The lead byte tells how many continuation bytes follow, each adding six bits: E3 81 82
        // starts as 3, becomes 0xC1 and ends as U+3042.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
        bool bad = c >= 0x80 && extra == 0;
        while (!bad && extra-- > 0) {
            // The byte that breaks a sequence is not consumed, so E3 41 gives U+FFFD and then 'A'.
            if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
        }
        out.push_back(bad ? U'\uFFFD' : cp);
    }
}

bool TextShaper::Itemise(std::u32string_view text) {
    runs_.clear();
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    if (n == 0) return false;
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    types_.resize(text.size());
    brackets_.resize(text.size());
    levels_.resize(text.size());
    fribidi_get_bidi_types(chars, n, types_.data());
    fribidi_get_bracket_types(chars, n, types_.data(), brackets_.data());
    // The neutral start value lets the first strong character choose the direction, which FriBidi
    // writes back here.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types_.data(), brackets_.data(), n, &direction, levels_.data()))
        std::fill(levels_.begin(), levels_.end(), 0);
    rightToLeft_ = FRIBIDI_IS_RTL(direction);

    // A face for every code point: its own, or its neighbour's for the neutral ones.
    const FontLibrary::Cjk cjk = CjkOf(text);
    faces_.assign(text.size(), -1);
    int previous = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        int face = -1;
        // A code point with no face leaves `previous` alone, so later neutral ones can still join
        // the last face found.
        if (previous >= 0 && TakesFaceOfNeighbour(c) && fonts_.Covers(previous, c)) face = previous;
        if (face < 0) face = fonts_.FaceFor(c, cjk);
        faces_[i] = face;
        if (face >= 0) previous = face;
    }
    // Characters no face has are drawn as missing in the face next to them (after them, else before).
    if (previous < 0) return false;
    // At least one face was found, so the two passes together leave no -1: {-1, 2, -1} becomes {2,
    // 2, -1} going backward and {2, 2, 2} going forward.
    int next = -1;
    for (size_t i = text.size(); i-- > 0;) {
        if (faces_[i] >= 0) next = faces_[i];
        else faces_[i] = next;
    }
    for (size_t i = 1; i < text.size(); ++i)
        if (faces_[i] < 0) faces_[i] = faces_[i - 1];

    for (uint32_t i = 0; i < text.size(); ++i) {
        if (!runs_.empty() && runs_.back().level == levels_[i] && runs_.back().face == faces_[i]) {
            ++runs_.back().length;
        } else {
            runs_.push_back({i, 1, levels_[i], faces_[i]});
        }
    }
    return true;
}

void TextShaper::ShapeRun(std::u32string_view text, const Run& run) {
    hb_buffer_clear_contents(buffer_);
    // The whole text is passed with the run as a window in it. HarfBuzz then sees the letters
    // around the run, which Arabic joining needs, and counts clusters from the start of the text,
    // as Advances relies on.
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), run.start,
                        static_cast<int>(run.length));
    hb_buffer_set_direction(buffer_, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, so the direction from the level has to be set before
    // this.
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(fonts_.ShapingFont(run.face), buffer_, nullptr, 0);
}

void TextShaper::Shape(std::u32string_view text, ShapedLine& out) {
    out.glyphs.clear();
    out.width = 0;
    out.rightToLeft = false;
    if (!Itemise(text)) return;
    out.rightToLeft = rightToLeft_;

    // The runs in visual order: from the highest level down to the lowest odd one, every stretch of runs at
    // that level or above is reversed.
    order_.resize(runs_.size());
    for (size_t i = 0; i < runs_.size(); ++i) order_[i] = static_cast<int>(i);
    // 1000 is above any level, so text without an odd level skips the reordering loop.
    int highest = 0, lowestOdd = 1000;
    for (const Run& r : runs_) {
        highest = std::max(highest, r.level);
        if (r.level % 2) lowestOdd = std::min(lowestOdd, r.level);
    }
    // Runs A, B, C, D at levels 0, 1, 2, 1: level 2 reverses C alone, level 1 reverses B C D, and
    // the order becomes A, D, C, B.
    for (int level = highest; level >= lowestOdd; --level) {
        for (size_t i = 0; i < order_.size();) {
            if (runs_[order_[i]].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order_.size() && runs_[order_[j]].level >= level) ++j;
            std::reverse(order_.begin() + static_cast<std::ptrdiff_t>(i), order_.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }

    float pen = 0;
    for (int index : order_) {
        const Run& run = runs_[index];
        ShapeRun(text, run);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
        // Dividing by each face's own units per em lets runs from different faces add up on one
        // scale.
        const float em = 1.0f / fonts_.unitsPerEm(run.face);
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph glyph;
            glyph.face = run.face;
            glyph.glyph = info[g].codepoint;
            glyph.cluster = info[g].cluster;
            // The offset shifts this glyph only; the pen moves by the advance alone. HarfBuzz
            // returns right-to-left runs in visual order too, so the pen always goes along the
            // line in one direction.
            glyph.x = pen + static_cast<float>(pos[g].x_offset) * em;
            glyph.y = static_cast<float>(pos[g].y_offset) * em;
            glyph.advance = static_cast<float>(pos[g].x_advance) * em;
            pen += glyph.advance;
            out.glyphs.push_back(glyph);
        }
    }
    out.width = pen;
}

void TextShaper::Advances(std::u32string_view text, std::vector<float>& out) {
    out.assign(text.size(), 0.0f);
    if (!Itemise(text)) return;
    for (const Run& run : runs_) {
        ShapeRun(text, run);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
        const float em = 1.0f / fonts_.unitsPerEm(run.face);
        // Several glyphs may share a cluster, hence the sum. For an "fi" ligature the `f` gets the
        // whole advance and the `i` stays at 0.
        for (unsigned g = 0; g < count; ++g) out[info[g].cluster] += static_cast<float>(pos[g].x_advance) * em;
    }
}

}  // namespace engine
