/*
 * Picks a sans-serif font file to load. Find takes fontconfig's answer if that support is built in
 * and the file exists, then tries fixed Linux paths in order, and gives an empty string when
 * nothing is found.
 */
#include "engine/sdl/SdlFontFinder.hpp"

#include <array>
#include <filesystem>
#include <system_error>

#if defined(BOBBLIMO_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

namespace {

#if defined(BOBBLIMO_HAVE_FONTCONFIG)
std::string AskFontconfig(bool bold) {
    // Loads a private configuration, which this function must destroy itself.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return {};
    std::string found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    if (pattern != nullptr) {
        // Both substitutions have to run before the match, since FcFontMatch expects a completed
        // pattern.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        if (match != nullptr) {
            FcChar8* file = nullptr;
            // The string belongs to the match, so it is copied into found before the match is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
                found = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return found;
}
#endif

bool IsFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports an unreadable path as false instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string SdlFontFinder::Find(bool bold) {
#if defined(BOBBLIMO_HAVE_FONTCONFIG)
    // Fontconfig returns its closest match, which may be another family when DejaVu Sans is not
    // installed.
    if (std::string path = AskFontconfig(bold); IsFile(path)) return path;
#endif
    const std::array<const char*, 4> regular{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/freefont/FreeSans.ttf"};
    const std::array<const char*, 4> heavy{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"};
    for (const char* p : bold ? heavy : regular)
        if (IsFile(p)) return p;
    // A regular face is better than none; the second call passes false, so it cannot recurse
    // again.
    if (bold) return Find(false);
    return {};
}

}  // namespace engine
