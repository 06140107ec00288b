// services/settings — what the player chose and the program remembers: window
// or full screen, the scale, the volumes and the keys of the four moves. Kept
// in $XDG_CONFIG_HOME/orv/orv.conf (by default ~/.config/orv/orv.conf), a
// small INI file made with every default on the first start, read at start,
// and written line by line when the player changes a setting in the game. The
// running program reads the settings in force from here; orv-sim and the
// tests use the defaults unless they say otherwise.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/keys.h"

// How the frame is enlarged: by whole pixels (nearest neighbour, black bars)
// or, with Fit, as large as the output allows with its shape kept, smoothly.
struct TScale {
    bool Fit = false;
    int Factor = 0; // whole scale 1..kMaxScale; 0: the largest that fits
};

inline constexpr int kMaxScale = 8;

inline constexpr int kMaxVolume = 100; // percent

struct TSettings {
    bool FullScreen = true;         // the title menu, play and the lives screen take the whole screen
    TScale Scale;                   // how the 640 x 480 frame is enlarged
    int MusicVolume = kMaxVolume;   // percent, 0..kMaxVolume
    int EffectsVolume = kMaxVolume; // percent, 0..kMaxVolume; for the sound effects
    TKeyBindings Keys;
};

// A settings file as read.
struct TSettingsFile {
    TSettings Settings;                // the file's settings, defaults where it had none or a bad one
    std::vector<std::string> Problems; // one line each ("line 3: ..."), in file order
    std::string ReadError;             // why a file that exists could not be read; it is then never written over
};

// ---------------------------------------------------------------------------
// settings.cpp
// ---------------------------------------------------------------------------

// The settings file's path: $XDG_CONFIG_HOME/orv/orv.conf, or
// $HOME/.config/orv/orv.conf when XDG_CONFIG_HOME is unset, empty or relative
// (as XDG says); empty when neither is an absolute path.
std::string SettingsPath(std::string_view XdgConfigHome, std::string_view Home);
// "Tab, Left Ctrl, W": known key names, none reserved, at least one; false
// with Why set otherwise.
bool ParseKeyList(std::string_view Text, std::vector<uint16_t>& Keys, std::string& Why);
// The same for pad buttons: "West, East".
bool ParsePadList(std::string_view Text, std::vector<uint16_t>& Buttons, std::string& Why);
// The text ParseKeyList (or ParsePadList) reads back as Keys.
std::string KeyListText(const std::vector<uint16_t>& Keys);
// The settings a text gives: defaults for what it lacks, and for every line
// that is damaged or out of range a problem and the default.
TSettings ParseSettings(std::string_view Text, std::vector<std::string>& Problems);
// The file's text for Settings, which ParseSettings reads back unchanged.
std::string SettingsText(const TSettings& Settings);
// Old with the lines of the values that differ from Settings rewritten, and
// those it lacks added to their section (or a new one at the end); every
// other line (comments, unknown sections and keys, damaged lines) stays.
std::string UpdatedSettingsText(std::string_view Old, const TSettings& Settings);
// Reads the file; a missing one gives the defaults and no problem.
TSettingsFile ReadSettingsFile(const std::string& Path);
// Writes Settings into the file atomically: a missing file (and its folder)
// is made whole, an existing one has only the lines of the values that
// changed rewritten (UpdatedSettingsText), and one that cannot be read is
// never written. False with Error set on failure, the old file untouched.
bool WriteSettingsFile(const std::string& Path, const TSettings& Settings, std::string& Error);
// On the first start: the commented file of every default, made atomically
// where nothing of that name exists (never over anything). False with Error.
bool WriteFirstSettingsFile(const std::string& Path, std::string& Error);
// The file at a run's start: made with every default when there is none
// (WriteFirstSettingsFile), then read; a failure and the file's problems are
// said on stderr in one line each, after Program's name.
TSettingsFile StartSettingsFile(const std::string& Path, const char* Program);
// One line for stderr about what was wrong with a file ("PATH: line 3: ...
// (and 2 more); the defaults are used for them"); empty when nothing was.
std::string SettingsProblemLine(const std::string& Path, const TSettingsFile& File);

// "auto", "fit" or a whole number from 1 to kMaxScale; false for anything else.
bool ParseScale(std::string_view Text, TScale& Scale);
// The text ParseScale reads back as Scale.
std::string ScaleText(TScale Scale);

// ---------------------------------------------------------------------------
// settings_in_force.cpp
// ---------------------------------------------------------------------------

// The settings of this run: InForce as the program uses them (the file's with
// the command line's choices over them), Saved as the file holds them. The
// file at SavePath is written when the player changes a setting in the game;
// an empty SavePath writes nothing (orv-sim, tests, or a file
// that could not be read).
void UseSettings(const TSettings& InForce, const TSettings& Saved, const std::string& SavePath);
const TSettings& SettingsInForce();
// The player changed settings in the game: Change is made to the settings in
// force and to the saved ones, and the file's lines of what changed are
// written (a failure to write is said on stderr; the change still holds).
void ChangeSettings(const std::function<void(TSettings&)>& Change);
// Whether changes reach the settings file (false: orv-sim, the tests, or a
// file that could not be read).
bool SettingsKept();
// The player chose a window or full screen: ChangeSettings, traced.
void ChooseFullScreen(bool FullScreen);
