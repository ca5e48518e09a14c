/*
 * Collects the characters the UI needs and builds a Dear ImGui font atlas holding just those. Load
 * reads the font files into memory and must succeed before Build, which hands those bytes to the
 * atlas. Require adds the characters of a text to the set and marks the atlas as out of date when
 * any is new; Build then makes it afresh from the whole set.
 */
#include "engine/ui/UiFonts.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as a failure, so callers never pass on a font of no bytes.
    return !out.empty();
}

// Next code point of UTF-8 text; malformed bytes read as U+FFFD.
unsigned NextCodePoint(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    if (c >= 0x80 && extra == 0) return 0xFFFD;
    while (extra-- > 0) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

UiFonts::UiFonts() {
    // Start with what nearly every screen uses: Latin with its extensions, Greek, Cyrillic, punctuation.
    static const ImWchar kBase[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x2000, 0x206F, 0x20AC, 0x20AC, 0xFFFD, 0xFFFD, 0};
    builder_.AddRanges(kBase);
}

std::string UiFonts::FindFontFile(const std::string& family, const std::string& fallback) {
    const std::string command = "fc-match -f '%{file}' '" + family + "' 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        std::string path;
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) path.append(buffer, n);
        pclose(pipe);
        // fc-match names its closest match even when the family is not installed, so this may be
        // another font. The fallback serves when nothing is printed or the file does not open.
        if (!path.empty() && std::ifstream(path).good()) return path;
    }
    return fallback;
}

bool UiFonts::Load() {
    const std::string latin = FindFontFile("DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!ReadFile(latin, latin_)) {
        Log::Error("UI: cannot read the font " + latin);
        return false;
    }
    const std::string cjk = FindFontFile("WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    // This font is optional: without it cjk_ stays empty and Build skips the merge.
    if (!ReadFile(cjk, cjk_)) Log::Warning("UI: cannot read the font " + cjk + "; Han, kana and Hangul will not show");
    dirty_ = true;
    return true;
}

bool UiFonts::Require(std::string_view utf8) {
    bool added = false;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned cp = NextCodePoint(utf8, i);
        // Skips control characters, code points above U+FFFF and those already in the set, so a
        // repeated text asks for no rebuild.
        if (cp < 0x20 || cp > 0xFFFF || builder_.GetBit(cp)) continue;
        builder_.AddChar(static_cast<ImWchar>(cp));
        added = true;
    }
    dirty_ = dirty_ || added;
    return added;
}

void UiFonts::Build(ImFontAtlas& atlas) {
    atlas.Clear();
    // BuildRanges appends, so old ranges must go first. The atlas keeps a pointer to them, which
    // is why they live in a member and not in a local.
    ranges_.clear();
    builder_.BuildRanges(&ranges_);
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;  // the bytes stay ours, read once for every rebuild
    config.OversampleH = 2;
    config.OversampleV = 1;
    font_ = atlas.AddFontFromMemoryTTF(latin_.data(), static_cast<int>(latin_.size()), kBaseSize, &config, ranges_.Data);
    if (!cjk_.empty()) {
        // Merged: only what the Latin font lacks comes from here.
        config.MergeMode = true;
        config.OversampleH = 1;
        atlas.AddFontFromMemoryTTF(cjk_.data(), static_cast<int>(cjk_.size()), kBaseSize, &config, ranges_.Data);
    }
    atlas.Build();
    dirty_ = false;
}

}  // namespace engine
