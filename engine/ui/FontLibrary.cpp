/*
 * Finds the font files, prepares them for shaping and picks a face for each character. Load has to
 * succeed first: it fills `faces_` in order of preference, and the face numbers that the other
 * methods take and return are positions in that list. HarfBuzz fonts are made for all faces during
 * Load, while FreeType and its faces are opened by RasterFace on first request. The library owns
 * all these handles and releases them in its destructor, so callers must not free or outlive them.
 */
#include "engine/ui/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <strings.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// In the order a character looks for its glyph; the three CJK faces stand together.
constexpr const char* kFamilies[] = {
    "Noto Sans",        "Noto Sans Arabic", "Noto Sans Hebrew", "Noto Sans Thai",
    "Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC", "DejaVu Sans",
};

}  // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    for (Face& face : faces_) {
        hb_font_destroy(face.font);
        // Each raster face is closed before FreeType itself, which would otherwise destroy the
        // faces still open and leave these pointers dangling.
        if (face.raster) FT_Done_Face(face.raster);
    }
    for (Blob& blob : blobs_) hb_blob_destroy(blob.blob);
    if (freetype_) FT_Done_FreeType(freetype_);
}

bool FontLibrary::Find(const std::string& family, bool bold, std::string& file, int& index) {
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // FcFontMatch expects a pattern that has been through both substitutions.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    if (match) {
        // Fontconfig answers every question with some font: keep it only when it is of the family asked for.
        FcChar8* matchedFamily = nullptr;
        FcChar8* path = nullptr;
        int faceIndex = 0;
        // A font can carry several family names, for instance in different languages; a match on
        // one of them is enough, whatever its case.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i) {
            if (strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) == 0) {
                found = true;
                break;
            }
        }
        if (found && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
            // The path belongs to `match`, so it is copied before the pattern is destroyed.
            file = reinterpret_cast<const char*>(path);
            index = faceIndex;
        } else {
            found = false;
        }
        FcPatternDestroy(match);
    }
    return found;
}

// Faces from the same collection file share one blob. A file that fails to open is not remembered
// and gives null.
hb_blob_t* FontLibrary::BlobOf(const std::string& file) {
    for (const Blob& b : blobs_)
        if (b.file == file) return b.blob;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (blob) blobs_.push_back({file, blob});
    return blob;
}

bool FontLibrary::Load() {
    for (const char* family : kFamilies) {
        Face face;
        face.family = family;
        // Each family is asked for in bold. One that is missing is skipped, so positions in
        // `faces_` can differ from those in kFamilies.
        if (!Find(face.family, true, face.file, face.index)) {
            Log::Warning(std::string("UI: no font of the family ") + family + "; its scripts come from the others");
            continue;
        }
        hb_blob_t* blob = BlobOf(face.file);
        if (!blob) {
            Log::Warning("UI: cannot read the font " + face.file);
            continue;
        }
        hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(face.index));
        face.unitsPerEm = static_cast<float>(hb_face_get_upem(hbFace));
        face.font = hb_font_create(hbFace);
        // The font keeps its own reference to the face, and the face one to the blob, so only the
        // local reference ends here.
        hb_face_destroy(hbFace);
        hb_ot_font_set_funcs(face.font);
        const int upem = static_cast<int>(face.unitsPerEm);
        // With the scale equal to the units per em, shaping results come in font units; dividing
        // by unitsPerEm gives ems.
        hb_font_set_scale(face.font, upem, upem);
        // Taken before the push, so the size is the position this face is about to get.
        if (face.family == "Noto Sans CJK JP") cjkFirst_ = static_cast<int>(faces_.size());
        faces_.push_back(std::move(face));
    }
    if (faces_.empty()) {
        Log::Error("UI: no font found for the widgets' texts");
        return false;
    }
    // Only a complete collection is chosen from by language; otherwise its faces stand in the list as any other.
    if (cjkFirst_ >= 0 && (cjkFirst_ + 2 >= faceCount() || faces_[cjkFirst_ + 1].family != "Noto Sans CJK KR" ||
                           faces_[cjkFirst_ + 2].family != "Noto Sans CJK SC"))
        cjkFirst_ = -1;
    hb_font_extents_t extents{};
    // If the font gives no extents, the defaults of 0.8 and -0.2 stay. The descender is negative
    // below the baseline: 1000 units per em with 1069 and -293 give 1.069 and -0.293, a line
    // height of 1.362.
    if (hb_font_get_h_extents(faces_[0].font, &extents)) {
        ascender_ = static_cast<float>(extents.ascender) / faces_[0].unitsPerEm;
        descender_ = static_cast<float>(extents.descender) / faces_[0].unitsPerEm;
    }
    return true;
}

bool FontLibrary::Covers(int face, char32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's missing-glyph box and does not count as covered. A face of -1 is
    // simply not covered.
    return face >= 0 && face < faceCount() && hb_font_get_nominal_glyph(faces_[face].font, codePoint, &glyph) && glyph != 0;
}

int FontLibrary::FaceFor(char32_t codePoint, Cjk cjk) const {
    for (int i = 0; i < faceCount(); ++i) {
        if (cjkFirst_ >= 0 && i == cjkFirst_) {
            // The collection's face for the language first, then its other two.
            const int preferred = cjkFirst_ + static_cast<int>(cjk);
            if (Covers(preferred, codePoint)) return preferred;
            for (int face = cjkFirst_; face < cjkFirst_ + 3; ++face)
                if (face != preferred && Covers(face, codePoint)) return face;
            // Skips the rest of the collection, already tried: from 4 this sets 6, and the loop's
            // increment goes on to 7.
            i = cjkFirst_ + 2;
            continue;
        }
        if (Covers(i, codePoint)) return i;
    }
    return -1;
}

FT_FaceRec_* FontLibrary::RasterFace(int face) {
    Face& f = faces_[face];
    // A failure is remembered, so a face that cannot be opened is tried and logged once, not at
    // every glyph.
    if (f.raster || f.rasterFailed) return f.raster;
    if (!freetype_ && FT_Init_FreeType(&freetype_) != 0) {
        freetype_ = nullptr;
        f.rasterFailed = true;
        Log::Error("UI: cannot start the font rasteriser");
        return nullptr;
    }
    // Opens the same file and index that shaping uses, so the glyph numbers from shaping are valid
    // here.
    if (FT_New_Face(freetype_, f.file.c_str(), f.index, &f.raster) != 0) {
        f.raster = nullptr;
        f.rasterFailed = true;
        Log::Error("UI: cannot open the font " + f.file);
    }
    return f.raster;
}

}  // namespace engine
