// The sound effects bank: every effect of the game, loaded from Audio\ at
// start. A bad file costs only its own effect, and says so once.
#include "output/output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

constexpr const char* EffectNames[] = {
    "Jump",      "Stomp",    "Bump",         "BrickBreak", "ItemRise", "Spirit",   "Grow",
    "FirePower", "FireBall", "FireBallWall", "ExtraLife",  "Death",    "MenuMove", "MenuChoice",
};
static_assert(std::size(EffectNames) == kSoundEffectCount);

constexpr int MaxPercent = 100;

int Index(TSoundEffect Effect) {
    return static_cast<int>(Effect);
}

} // namespace

const char* SoundEffectName(TSoundEffect Effect) {
    return Index(Effect) < kSoundEffectCount ? EffectNames[Index(Effect)] : "";
}

void LoadSoundEffects(TSoundEffects& Bank) {
    FreeSoundEffects(Bank);
    if (!SoundOpen()) {
        std::fprintf(stderr, "%s: no sound device could be opened; the game plays silent\n",
                     program_invocation_short_name);
        return;
    }
    // Each damaged file is said on a line of its own; the missing ones on one
    // line together, so that a data folder without its sound files says so
    // once rather than for every effect.
    std::vector<std::string> Lines;
    size_t MissingLine = 0;
    int Missing = 0;
    for (int I = 0; I < kSoundEffectCount; ++I) {
        const std::string Path = std::string("Audio\\") + EffectNames[I] + ".wav";
        std::string Error;
        Bank.Clips[I] = SoundLoad(Path, EffectNames[I], Error);
        if (Bank.Clips[I])
            continue;
        const bool Absent = !PathExists(Path);
        if (Absent && Missing++ > 0)
            continue;
        if (Absent)
            MissingLine = Lines.size();
        Lines.push_back(std::string(EffectNames[I]) + " is silent: " + Error);
    }
    if (Missing > 1)
        Lines[MissingLine] += " (and " + std::to_string(Missing - 1) + " more)";
    for (const std::string& Line : Lines)
        std::fprintf(stderr, "%s: sound effect %s\n", program_invocation_short_name, Line.c_str());
}

void FreeSoundEffects(TSoundEffects& Bank) {
    SoundClose();
    for (TSoundClip*& Clip : Bank.Clips) {
        SoundFree(Clip);
        // Nulled so that the next call, such as the one LoadSoundEffects makes, does not free the
        // same clip twice.
        Clip = nullptr;
    }
}

void PlaySoundEffect(const TSoundEffects& Bank, TSoundEffect Effect) {
    if (Index(Effect) >= kSoundEffectCount)
        return;
    const int Percent = std::clamp(Bank.Volume, 0, MaxPercent);
    // Adding 50 before dividing by 100 rounds to the nearest step: 0 percent gives 50 / 100 = 0,
    // and 100 percent gives exactly kSoundMaxVolume.
    SoundPlay(Bank.Clips[Index(Effect)], (Percent * kSoundMaxVolume + MaxPercent / 2) / MaxPercent);
}
