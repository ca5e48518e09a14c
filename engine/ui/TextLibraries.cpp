// The functions of the text libraries (shaping, bidirectional order, font matching, rasterising) that the UI
// calls, each opening its library on the first call: a headless run, which draws no text, loads none of them
// nor the libraries they stand on.
#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include "engine/device/SharedLibrary.h"

namespace {

// The static is built when this function is first entered, and each later call returns the same
// object. C++ makes that first construction happen once even when several threads arrive together.
// Being local, it also does not depend on the order in which globals of other source files are
// initialised. The file name carries the number of the library's binary interface, so it must
// agree with the headers included above.
engine::SharedLibrary& HarfBuzz() {
    static engine::SharedLibrary library("libharfbuzz.so.0");
    return library;
}

// TextShaper::Itemise reaches this through three calls that build on each other: character types,
// then bracket types, then embedding levels. Since every library has its own accessor and its own
// static, using one of them does not construct the object of another.
engine::SharedLibrary& FriBidi() {
    static engine::SharedLibrary library("libfribidi.so.0");
    return library;
}

// Serves the calls that build a pattern, complete it, match it and read the result. Fontconfig
// hands out strings that belong to the pattern, so a file name read with FcPatternGetString must
// be copied before FcPatternDestroy is called on that pattern.
engine::SharedLibrary& Fontconfig() {
    static engine::SharedLibrary library("libfontconfig.so.1");
    return library;
}

// Serves the FreeType calls from opening the library to loading a glyph. FT_Done_FreeType also
// destroys the faces still open in that library object, so a face must be released with
// FT_Done_Face before it, not after.
engine::SharedLibrary& FreeType() {
    static engine::SharedLibrary library("libfreetype.so.6");
    return library;
}

}  // namespace

extern "C" {
// Each row names the accessor of the library, the return type, the function, its parameters and
// the same parameters as call arguments. The last two are in parentheses so that their commas do
// not split them into further macro arguments; a function without parameters passes `()`. The rows
// stand at global scope with C linkage, so code that includes the library's own header calls them
// by their usual names. Every signature must agree with that header, or the declarations conflict.
// A library function that the UI starts to use needs a row here, under the library that exports
// it.
ENGINE_LIBRARY_FUNCTION(HarfBuzz, hb_blob_t *, hb_blob_create_from_file_or_fail, (const char *file_name), (file_name))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, void, hb_blob_destroy, (hb_blob_t * blob), (blob))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, void, hb_buffer_add_utf32, (hb_buffer_t * buffer, const uint32_t *text, int text_length, unsigned int item_offset, int item_length), (buffer, text, text_length, item_offset, item_length))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, void, hb_buffer_clear_contents, (hb_buffer_t * buffer), (buffer))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, hb_buffer_t *, hb_buffer_create, (void), ())
ENGINE_LIBRARY_FUNCTION(HarfBuzz, void, hb_buffer_destroy, (hb_buffer_t * buffer), (buffer))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, hb_glyph_info_t *, hb_buffer_get_glyph_infos, (hb_buffer_t * buffer, unsigned int *length), (buffer, length))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, hb_glyph_position_t *, hb_buffer_get_glyph_positions, (hb_buffer_t * buffer, unsigned int *length), (buffer, length))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, void, hb_buffer_guess_segment_properties, (hb_buffer_t * buffer), (buffer))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, void, hb_buffer_set_direction, (hb_buffer_t * buffer, hb_direction_t direction), (buffer, direction))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, hb_face_t *, hb_face_create, (hb_blob_t * blob, unsigned int index), (blob, index))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, void, hb_face_destroy, (hb_face_t * face), (face))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, unsigned int, hb_face_get_upem, (const hb_face_t *face), (face))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, hb_font_t *, hb_font_create, (hb_face_t * face), (face))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, void, hb_font_destroy, (hb_font_t * font), (font))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, hb_bool_t, hb_font_get_h_extents, (hb_font_t * font, hb_font_extents_t *extents), (font, extents))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, hb_bool_t, hb_font_get_nominal_glyph, (hb_font_t * font, hb_codepoint_t unicode, hb_codepoint_t *glyph), (font, unicode, glyph))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, void, hb_font_set_scale, (hb_font_t * font, int x_scale, int y_scale), (font, x_scale, y_scale))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, void, hb_ot_font_set_funcs, (hb_font_t * font), (font))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, void, hb_shape, (hb_font_t * font, hb_buffer_t *buffer, const hb_feature_t *features, unsigned int num_features), (font, buffer, features, num_features))
ENGINE_LIBRARY_FUNCTION(HarfBuzz, hb_unicode_funcs_t *, hb_unicode_funcs_get_default, (void), ())
ENGINE_LIBRARY_FUNCTION(HarfBuzz, hb_unicode_general_category_t, hb_unicode_general_category, (hb_unicode_funcs_t * ufuncs, hb_codepoint_t unicode), (ufuncs, unicode))

ENGINE_LIBRARY_FUNCTION(FriBidi, void, fribidi_get_bidi_types, (const FriBidiChar *str, const FriBidiStrIndex len, FriBidiCharType *btypes), (str, len, btypes))
ENGINE_LIBRARY_FUNCTION(FriBidi, void, fribidi_get_bracket_types, (const FriBidiChar *str, const FriBidiStrIndex len, const FriBidiCharType *types, FriBidiBracketType *btypes), (str, len, types, btypes))
ENGINE_LIBRARY_FUNCTION(FriBidi, FriBidiLevel, fribidi_get_par_embedding_levels_ex, (const FriBidiCharType *bidi_types, const FriBidiBracketType *bracket_types, const FriBidiStrIndex len, FriBidiParType *pbase_dir, FriBidiLevel *embedding_levels), (bidi_types, bracket_types, len, pbase_dir, embedding_levels))

ENGINE_LIBRARY_FUNCTION(Fontconfig, FcBool, FcConfigSubstitute, (FcConfig * config, FcPattern *p, FcMatchKind kind), (config, p, kind))
ENGINE_LIBRARY_FUNCTION(Fontconfig, void, FcDefaultSubstitute, (FcPattern * pattern), (pattern))
ENGINE_LIBRARY_FUNCTION(Fontconfig, FcPattern *, FcFontMatch, (FcConfig * config, FcPattern *p, FcResult *result), (config, p, result))
ENGINE_LIBRARY_FUNCTION(Fontconfig, FcBool, FcInit, (void), ())
ENGINE_LIBRARY_FUNCTION(Fontconfig, FcBool, FcPatternAddInteger, (FcPattern * p, const char *object, int i), (p, object, i))
ENGINE_LIBRARY_FUNCTION(Fontconfig, FcBool, FcPatternAddString, (FcPattern * p, const char *object, const FcChar8 *s), (p, object, s))
ENGINE_LIBRARY_FUNCTION(Fontconfig, FcPattern *, FcPatternCreate, (void), ())
ENGINE_LIBRARY_FUNCTION(Fontconfig, void, FcPatternDestroy, (FcPattern * p), (p))
ENGINE_LIBRARY_FUNCTION(Fontconfig, FcResult, FcPatternGetInteger, (const FcPattern *p, const char *object, int n, int *i), (p, object, n, i))
ENGINE_LIBRARY_FUNCTION(Fontconfig, FcResult, FcPatternGetString, (const FcPattern *p, const char *object, int n, FcChar8 **s), (p, object, n, s))

ENGINE_LIBRARY_FUNCTION(FreeType, FT_Error, FT_Done_Face, (FT_Face face), (face))
ENGINE_LIBRARY_FUNCTION(FreeType, FT_Error, FT_Done_FreeType, (FT_Library library), (library))
ENGINE_LIBRARY_FUNCTION(FreeType, FT_UInt, FT_Get_Char_Index, (FT_Face face, FT_ULong charcode), (face, charcode))
ENGINE_LIBRARY_FUNCTION(FreeType, FT_Error, FT_Init_FreeType, (FT_Library * alibrary), (alibrary))
ENGINE_LIBRARY_FUNCTION(FreeType, FT_Error, FT_Load_Glyph, (FT_Face face, FT_UInt glyph_index, FT_Int32 load_flags), (face, glyph_index, load_flags))
ENGINE_LIBRARY_FUNCTION(FreeType, FT_Error, FT_New_Face, (FT_Library library, const char *filepathname, FT_Long face_index, FT_Face *aface), (library, filepathname, face_index, aface))
ENGINE_LIBRARY_FUNCTION(FreeType, FT_Error, FT_Set_Pixel_Sizes, (FT_Face face, FT_UInt pixel_width, FT_UInt pixel_height), (face, pixel_width, pixel_height))
}
