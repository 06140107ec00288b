// The page's fonts: DejaVu Sans and DejaVu Sans Mono (regular and bold),
// packaged with the page under kFontFolder, stand in for the faces that
// fontconfig finds on Linux (its DejaVu fallbacks there).
#include <strings.h>

#include "gfx/gfx.h"

namespace {

constexpr const char* kFontFolder = "/fonts/";
constexpr std::string_view kMonospace = "monospace";

bool SameName(std::string_view A, std::string_view B) {
    return A.size() == B.size() && strncasecmp(A.data(), B.data(), A.size()) == 0;
}

} // namespace

TFontFile FindFontFile(std::string_view Name, bool Bold, std::string_view Fallback) {
    const bool HasName = SameName(Name, "DejaVu Sans") || SameName(Name, "DejaVu Sans Mono");
    const std::string_view Family = HasName ? Name : Fallback;
    const bool Mono = SameName(Family, kMonospace) || SameName(Family, "DejaVu Sans Mono");
    std::string File = Mono ? "DejaVuSansMono" : "DejaVuSans";
    if (Bold)
        File += "-Bold";
    return {kFontFolder + File + ".ttf", 0};
}
