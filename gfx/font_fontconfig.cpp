// Font files found through fontconfig, by face name with the system's fallback.
#include "gfx/gfx.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace {

// Starts fontconfig once and releases its configuration at exit, which leak
// checkers would otherwise report.
bool FontconfigReady() {
    static const struct TFontconfig {
        bool Ok = FcInit() == FcTrue;
        ~TFontconfig() {
            if (Ok)
                FcFini();
        }
    } Fontconfig;
    return Fontconfig.Ok;
}

bool FamilyMatches(FcPattern* Font, std::string_view Name) {
    FcChar8* Family = nullptr;
    for (int I = 0; FcPatternGetString(Font, FC_FAMILY, I, &Family) == FcResultMatch; ++I)
        if (std::string_view(reinterpret_cast<const char*>(Family)).size() == Name.size() &&
            strncasecmp(reinterpret_cast<const char*>(Family), Name.data(), Name.size()) == 0)
            return true;
    return false;
}

// Asks fontconfig for the best font of Family (the default face when Family is
// empty) at the weight; nullptr when it has none at all.
FcPattern* MatchFont(std::string_view Family, bool Bold) {
    FcPattern* Want = FcPatternCreate();
    if (!Family.empty())
        FcPatternAddString(Want, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(Family).c_str()));
    FcPatternAddInteger(Want, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(Want, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, Want, FcMatchPattern);
    FcDefaultSubstitute(Want);
    FcResult Result;
    FcPattern* Font = FcFontMatch(nullptr, Want, &Result);
    FcPatternDestroy(Want);
    return Font;
}

} // namespace

TFontFile FindFontFile(std::string_view Name, bool Bold, std::string_view Fallback) {
    if (!FontconfigReady())
        return {};
    // fontconfig always answers with some font; a different family means the
    // asked one is not installed, and then the fallback family's best face
    // (a generic family names no face of its own, so any answer is taken).
    FcPattern* Match = MatchFont(Name, Bold);
    if (Match && !FamilyMatches(Match, Name)) {
        FcPatternDestroy(Match);
        Match = MatchFont(Fallback, Bold);
    }
    if (!Match)
        return {};
    TFontFile File;
    FcChar8* Path = nullptr;
    if (FcPatternGetString(Match, FC_FILE, 0, &Path) == FcResultMatch) {
        File.Path = reinterpret_cast<const char*>(Path);
        FcPatternGetInteger(Match, FC_INDEX, 0, &File.Index);
    }
    FcPatternDestroy(Match);
    return File;
}
