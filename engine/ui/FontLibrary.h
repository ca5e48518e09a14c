#pragma once

#include <string>
#include <vector>

struct hb_blob_t;
struct hb_font_t;
struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

// The UI's fonts, found through fontconfig: Noto Sans for Latin, Greek and Cyrillic, then Noto Sans Arabic,
// Hebrew and Thai, and the three faces of Noto Sans CJK (Japanese, Korean, Simplified Chinese), with DejaVu
// Sans last for anything they lack. Shaping reads the files mapped in memory; a face is opened for
// rasterising only when one of its glyphs is drawn.
class FontLibrary {
public:
    // Which face of the collection draws Han characters, which differ between the three languages.
    enum class Cjk { Japanese, Korean, Chinese };

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds and maps the font files; false, logged, when not even one face is found.
    bool Load();

    int faceCount() const { return static_cast<int>(faces_.size()); }
    // The first face that has a glyph for `codePoint`, the collection's `cjk` face before the other two; -1
    // when none has.
    int FaceFor(char32_t codePoint, Cjk cjk) const;
    bool Covers(int face, char32_t codePoint) const;
    // The shaping font of a face, scaled in the face's own units.
    hb_font_t* ShapingFont(int face) const { return faces_[face].font; }
    float unitsPerEm(int face) const { return faces_[face].unitsPerEm; }
    // The first face's line from ascender to descender, in ems.
    float ascender() const { return ascender_; }
    float lineHeight() const { return ascender_ - descender_; }
    // The face opened for rasterising (null when it cannot be); opened on first use.
    FT_FaceRec_* RasterFace(int face);

    // The font file and face index fontconfig matches for a family and weight; empty when it has none of
    // that family.
    static bool Find(const std::string& family, bool bold, std::string& file, int& index);

private:
    struct Face {
        std::string family;
        std::string file;
        int index = 0;
        hb_font_t* font = nullptr;
        float unitsPerEm = 1000.0f;
        FT_FaceRec_* raster = nullptr;
        bool rasterFailed = false;
    };
    struct Blob {
        std::string file;
        hb_blob_t* blob = nullptr;
    };
    hb_blob_t* BlobOf(const std::string& file);

    std::vector<Face> faces_;
    std::vector<Blob> blobs_;
    int cjkFirst_ = -1;  // the Japanese face; Korean and Chinese follow it
    float ascender_ = 0.8f;
    float descender_ = -0.2f;
    FT_LibraryRec_* freetype_ = nullptr;
};

}  // namespace engine
