// The settings file: its place, its text both ways, reading and writing it.
#include "services/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "services/data_folder.h"
#include "services/files.h"

namespace {

constexpr uint64_t kMaxSettingsBytes = 64 << 10; // a settings file is a few hundred bytes
constexpr std::string_view kFileName = "orv.conf";
constexpr const char* kDefaultConfigHome = ".config"; // in $HOME, as XDG says

std::string_view Trim(std::string_view S) {
    const auto Space = [](char C) { return C == ' ' || C == '\t' || C == '\r'; };
    while (!S.empty() && Space(S.front()))
        S.remove_prefix(1);
    while (!S.empty() && Space(S.back()))
        S.remove_suffix(1);
    return S;
}

std::string Lower(std::string_view S) {
    std::string Out(S);
    std::transform(Out.begin(), Out.end(), Out.begin(), [](unsigned char C) { return char(std::tolower(C)); });
    return Out;
}

bool ParseFlag(std::string_view Text, bool& Value) {
    const std::string L = Lower(Text);
    if (L == "true" || L == "yes" || L == "on" || L == "1") {
        Value = true;
        return true;
    }
    if (L == "false" || L == "no" || L == "off" || L == "0") {
        Value = false;
        return true;
    }
    return false;
}

bool ParseVolume(std::string_view Text, int& Value) {
    int V = 0;
    const auto [End, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), V);
    if (Ec != std::errc() || End != Text.data() + Text.size() || V < 0 || V > kMaxVolume)
        return false;
    Value = V;
    return true;
}

// "Tab, Left Ctrl, W": known key names, none reserved, at least one.
bool ParseKeys(std::string_view Text, std::vector<uint16_t>& Keys, std::string& Why) {
    std::vector<uint16_t> Parsed;
    while (true) {
        const size_t Comma = Text.find(',');
        const std::string_view Name = Trim(Text.substr(0, Comma));
        const uint16_t Code = KeyCodeOf(Name);
        if (Code == 0) {
            Why = Name.empty() ? "a key name is missing" : "there is no key named \"" + std::string(Name) + "\"";
            return false;
        }
        if (KeyReserved(Code)) {
            Why = std::string(KeyName(Code)) + " has a role of its own";
            return false;
        }
        if (std::find(Parsed.begin(), Parsed.end(), Code) == Parsed.end())
            Parsed.push_back(Code);
        if (Comma == std::string_view::npos)
            break;
        Text.remove_prefix(Comma + 1);
    }
    Keys = std::move(Parsed);
    return true;
}

std::string KeysText(const std::vector<uint16_t>& Keys) {
    std::string Out;
    for (uint16_t Code : Keys)
        Out += (Out.empty() ? "" : ", ") + std::string(KeyName(Code));
    return Out;
}

// Applies one "Key = Value" of Section. False with Why set when the key is
// unknown or its value is bad; the setting then keeps its default.
bool Apply(TSettings& S, const std::string& Section, const std::string& Key, std::string_view Value,
           std::string& Why) {
    const std::string Quoted = "\"" + std::string(Value) + "\"";
    if (Section == "display" && Key == "fullscreen") {
        if (ParseFlag(Value, S.FullScreen))
            return true;
        Why = "fullscreen " + Quoted + " is neither true nor false";
        return false;
    }
    if (Section == "display" && Key == "scale") {
        if (ParseScale(Lower(Value), S.Scale))
            return true;
        Why = "scale " + Quoted + " is not auto, fit or a whole number from 1 to " + std::to_string(kMaxScale);
        return false;
    }
    if (Section == "sound" && (Key == "music_volume" || Key == "effects_volume")) {
        if (ParseVolume(Value, Key == "music_volume" ? S.MusicVolume : S.EffectsVolume))
            return true;
        Why = Key + " " + Quoted + " is not a whole number from 0 to " + std::to_string(kMaxVolume);
        return false;
    }
    if (Section == "keys") {
        std::vector<uint16_t>* Keys = Key == "left"    ? &S.Keys.Left
                                      : Key == "right" ? &S.Keys.Right
                                      : Key == "jump"  ? &S.Keys.Jump
                                      : Key == "run"   ? &S.Keys.Run
                                                       : nullptr;
        if (Keys) {
            if (ParseKeys(Value, *Keys, Why))
                return true;
            Why = Key + " " + Quoted + ": " + Why;
            return false;
        }
    }
    Why = "unknown setting \"" + Key + "\"" + (Section.empty() ? "" : " in [" + Section + "]");
    return false;
}

// Makes every missing folder of Dir, private to the user as XDG asks.
bool MakeFolders(const std::string& Dir, std::string& Error) {
    for (size_t Slash = Dir.find('/', 1);; Slash = Dir.find('/', Slash + 1)) {
        const std::string Part = Dir.substr(0, Slash);
        if (!Part.empty() && mkdir(Part.c_str(), 0700) != 0 && errno != EEXIST) {
            Error = "cannot create " + Part + ": " + std::strerror(errno);
            return false;
        }
        if (Slash == std::string::npos)
            return true;
    }
}

} // namespace

std::string SettingsPath(std::string_view XdgConfigHome, std::string_view Home) {
    const std::string Folder = XdgFolder(std::string(XdgConfigHome), std::string(Home), kDefaultConfigHome);
    return Folder.empty() ? Folder : Folder + "/" + std::string(kFileName);
}

TSettings ParseSettings(std::string_view Text, std::vector<std::string>& Problems) {
    TSettings S;
    std::string Section;
    int LineNo = 0;
    while (!Text.empty()) {
        const size_t End = std::min(Text.find('\n'), Text.size());
        const std::string_view Line = Trim(Text.substr(0, End));
        Text.remove_prefix(std::min(End + 1, Text.size()));
        ++LineNo;
        const std::string At = "line " + std::to_string(LineNo) + ": ";
        if (Line.empty() || Line.front() == '#' || Line.front() == ';')
            continue;
        if (Line.front() == '[' && Line.back() == ']') {
            Section = Lower(Trim(Line.substr(1, Line.size() - 2)));
            if (Section != "display" && Section != "sound" && Section != "keys")
                Problems.push_back(At + "unknown section [" + Section + "]");
            continue;
        }
        const size_t Eq = Line.find('=');
        if (Eq == std::string_view::npos) {
            Problems.push_back(At + "not a setting (NAME = VALUE) or a [section]");
            continue;
        }
        std::string Why;
        if (!Apply(S, Section, Lower(Trim(Line.substr(0, Eq))), Trim(Line.substr(Eq + 1)), Why))
            Problems.push_back(At + Why);
    }
    return S;
}

std::string SettingsText(const TSettings& S) {
    return "# Orv's settings. The game writes this file when you switch between a window and\n"
           "# full screen (F11 or Alt+Enter); you may edit it while the game is not running.\n"
           "\n"
           "[display]\n"
           "# true: the title menu, play and the lives screen take the whole screen; false: a window\n"
           "fullscreen = " + std::string(S.FullScreen ? "true" : "false") + "\n"
           "# auto: the largest whole scale that fits; 1 to 8: that scale at most;\n"
           "# fit: as large as the screen allows, smoothly\n"
           "scale = " + ScaleText(S.Scale) + "\n"
           "\n"
           "[sound]\n"
           "# percent, 0 to 100\n"
           "music_volume = " + std::to_string(S.MusicVolume) + "\n"
           "effects_volume = " + std::to_string(S.EffectsVolume) + "\n"
           "\n"
           "[keys]\n"
           "# Key names separated by commas: A to Z but P, 1 to 9, F1 to F10, F12, Left, Right, Up, Down,\n"
           "# Space, Tab, Backspace, Insert, Delete, Home, End, Page Up, Page Down, Left Ctrl,\n"
           "# Right Ctrl, Left Shift, Right Shift, Left Alt, Right Alt, Keypad 0 to Keypad 9,\n"
           "# Keypad +, Keypad -, Keypad *, Keypad /, Keypad .\n"
           "left = " + KeysText(S.Keys.Left) + "\n"
           "right = " + KeysText(S.Keys.Right) + "\n"
           "jump = " + KeysText(S.Keys.Jump) + "\n"
           "run = " + KeysText(S.Keys.Run) + "\n";
}

TSettingsFile ReadSettingsFile(const std::string& Path) {
    TSettingsFile F;
    struct stat St;
    if (Path.empty() || (lstat(Path.c_str(), &St) != 0 && errno == ENOENT))
        return F; // no file yet: the defaults
    std::vector<uint8_t> Data;
    if (!ReadFile(Path, kMaxSettingsBytes, Data, F.ReadError))
        return F;
    F.Settings = ParseSettings(std::string_view(reinterpret_cast<const char*>(Data.data()), Data.size()),
                               F.Problems);
    return F;
}

bool WriteSettingsFile(const std::string& Path, const TSettings& Settings, std::string& Error) {
    const size_t Slash = Path.rfind('/');
    if (Slash != std::string::npos && Slash > 0 && !MakeFolders(Path.substr(0, Slash), Error))
        return false;
    const std::string Text = SettingsText(Settings);
    return WriteFileAtomic(Path, std::vector<uint8_t>(Text.begin(), Text.end()), Error);
}

std::string SettingsProblemLine(const std::string& Path, const TSettingsFile& File) {
    if (!File.ReadError.empty())
        return File.ReadError + "; the default settings are used";
    const std::vector<std::string>& Problems = File.Problems;
    if (Problems.empty())
        return {};
    std::string Line = Path + ": " + Problems.front();
    if (Problems.size() > 1)
        Line += " (and " + std::to_string(Problems.size() - 1) + " more)";
    return Line + "; the defaults are used for " + (Problems.size() > 1 ? "them" : "it");
}
