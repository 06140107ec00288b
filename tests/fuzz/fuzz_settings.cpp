// Settings files of any bytes, changed as the game changes them: the reader
// takes any text, and a change rewritten into it reads back as the settings
// changed, with the text around the changed lines kept.
#include <cstdlib>

#include "services/settings.h"

namespace {

bool Same(const TSettings& A, const TSettings& B) {
    const TKeyBindings &K = A.Keys, &L = B.Keys;
    return A.FullScreen == B.FullScreen && A.Scale.Fit == B.Scale.Fit && A.Scale.Factor == B.Scale.Factor &&
           A.MusicVolume == B.MusicVolume && A.EffectsVolume == B.EffectsVolume && K.Left == L.Left &&
           K.Right == L.Right && K.Jump == L.Jump && K.Run == L.Run && K.PadLeft == L.PadLeft &&
           K.PadRight == L.PadRight && K.PadJump == L.PadJump && K.PadRun == L.PadRun;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size == 0)
        return 0;
    // The first byte chooses the change; the rest is the file.
    const uint8_t Choice = Data[0];
    const std::string_view Old(reinterpret_cast<const char*>(Data + 1), Size - 1);
    std::vector<std::string> Problems;
    TSettings S = ParseSettings(Old, Problems);
    S.FullScreen ^= (Choice & 1) != 0;
    if (Choice & 2)
        S.MusicVolume = Choice % (kMaxVolume + 1);
    if (Choice & 4)
        S.Scale = {false, 1 + Choice % kMaxScale};
    if (Choice & 8)
        S.Keys.Jump = {'J'};
    if (Choice & 16)
        S.Keys.PadRun = {kPadNorth, kPadSouth};
    const std::string New = UpdatedSettingsText(Old, S);
    Problems.clear();
    if (!Same(ParseSettings(New, Problems), S))
        std::abort();
    if (UpdatedSettingsText(New, S) != New) // a second write of the same settings changes nothing
        std::abort();
    return 0;
}
