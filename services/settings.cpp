// The settings file: its place, its text both ways, reading and writing it.
#include "services/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "services/data_folder.h"
#include "services/real_files.h"

namespace {

// Turns an INI text into TSettings and back, and keeps the file on disk in step. ScanSettings
// splits a text into lines and hands each setting to Apply; loading and editing share this scan,
// so both agree on which line is in force. Saving composes the whole commented text when the file
// is missing, and otherwise edits the text found on disk, then replaces the file atomically. At a
// run's start a missing file is made first and read afterwards. The parsers leave their target
// alone when they fail, so a bad line changes no setting.
constexpr uint64_t kMaxSettingsBytes = 64 << 10; // a settings file is a few hundred bytes
constexpr std::string_view kFileName = "orv.conf";
constexpr const char* kDefaultConfigHome = ".config"; // in $HOME, as XDG says

// Takes '\r' off too, so a file with CR LF line ends reads like one with plain '\n'. The result is
// a view into S and lives no longer than the text behind it.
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
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 0x7F can be.
    std::transform(Out.begin(), Out.end(), Out.begin(), [](unsigned char C) { return char(std::tolower(C)); });
    return Out;
}

// Lowers its own copy, so "Yes" and "ON" count as well. Any other word, the empty one included,
// returns false with Value untouched.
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
    // from_chars skips no blanks and takes no '+', and End shows where it stopped: "50%" stops at
    // the '%', short of the end, and is refused. Empty text and a number too large for int come
    // back as an error in Ec.
    const auto [End, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), V);
    if (Ec != std::errc() || End != Text.data() + Text.size() || V < 0 || V > kMaxVolume)
        return false;
    Value = V;
    return true;
}

// Applies one "Key = Value" of Section. False with Why set when the key is
// unknown or its value is bad; the setting then keeps its default.
bool Apply(TSettings& S, const std::string& Section, const std::string& Key, std::string_view Value, std::string& Why) {
    // Value as the player spelled it, before any lowering, so that the message shows what stands
    // in the file.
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
        // The conditional yields a reference to one of the two fields, so ParseVolume writes
        // straight into the chosen one.
        if (ParseVolume(Value, Key == "music_volume" ? S.MusicVolume : S.EffectsVolume))
            return true;
        Why = Key + " " + Quoted + " is not a whole number from 0 to " + std::to_string(kMaxVolume);
        return false;
    }
    if (Section == "keys" || Section == "pad") {
        const bool Pad = Section == "pad";
        TKeyBindings& B = S.Keys;
        // Both sections use the same four names, so Section picks the half of the bindings and Key
        // the list. An unknown name gives null and falls through to the "unknown setting" message
        // below.
        std::vector<uint16_t>* Keys = Key == "left"    ? (Pad ? &B.PadLeft : &B.Left)
                                      : Key == "right" ? (Pad ? &B.PadRight : &B.Right)
                                      : Key == "jump"  ? (Pad ? &B.PadJump : &B.Jump)
                                      : Key == "run"   ? (Pad ? &B.PadRun : &B.Run)
                                                       : nullptr;
        if (Keys) {
            if ((Pad ? ParsePadList : ParseKeyList)(Value, *Keys, Why))
                return true;
            // The list parser's reason comes last: an empty name in jump = "W,,E" gives jump
            // "W,,E": followed by what is wrong with that name.
            Why = Key + " " + Quoted + ": " + Why;
            return false;
        }
    }
    Why = "unknown setting \"" + Key + "\"" + (Section.empty() ? "" : " in [" + Section + "]");
    return false;
}

// One line of a settings file as read: where it lies and, for a setting
// that was taken, which one.
struct TLineRead {
    // Offsets into the scanned text, valid only until that text is edited. A '\r' before the '\n'
    // is inside the range.
    size_t Begin, End;   // byte range of the line, its '\n' excluded
    std::string Section; // the [section] it stands in, lower case
    std::string Key;     // the setting it set (lower case); empty for any other line
};

// Reads Text into S line by line (later lines win); every damaged line is a
// problem and leaves its default. Lines, when given, gets every line.
void ScanSettings(std::string_view Text, TSettings& S, std::vector<std::string>& Problems,
                  std::vector<TLineRead>* Lines) {
    std::string Section;
    int LineNo = 0;
    for (size_t Begin = 0; Begin < Text.size();) {
        // A last line without '\n' makes find return npos, which min turns into the text's size.
        // Begin then becomes size + 1 and ends the loop. For "a\n" the next Begin equals the size,
        // so no empty extra line is counted.
        const size_t End = std::min(Text.find('\n', Begin), Text.size());
        const std::string_view Line = Trim(Text.substr(Begin, End - Begin));
        ++LineNo;
        TLineRead Read{Begin, End, {}, {}};
        Begin = End + 1;
        const std::string At = "line " + std::to_string(LineNo) + ": ";
        // Blank lines and comments set nothing, but they still reach the end of the loop body and
        // are recorded, since the editing code needs their places.
        if (Line.empty() || Line.front() == '#' || Line.front() == ';') {
        } else if (Line.front() == '[' && Line.back() == ']') {
            // The name is kept even when it is unknown, so the settings below it are reported
            // under that section and not applied to the one before.
            Section = Lower(Trim(Line.substr(1, Line.size() - 2)));
            if (Section != "display" && Section != "sound" && Section != "keys" && Section != "pad")
                Problems.push_back(At + "unknown section [" + Section + "]");
        } else if (const size_t Eq = Line.find('='); Eq == std::string_view::npos) {
            Problems.push_back(At + "not a setting (NAME = VALUE) or a [section]");
        } else {
            std::string Why;
            const std::string Key = Lower(Trim(Line.substr(0, Eq)));
            if (Apply(S, Section, Key, Trim(Line.substr(Eq + 1)), Why))
                Read.Key = Key;
            else
                Problems.push_back(At + Why);
        }
        // Set after the line is handled, so a header line belongs to the section it opens.
        // UpdatedSettingsText can therefore add a setting to a section that has nothing but its
        // header.
        Read.Section = Section;
        if (Lines)
            Lines->push_back(std::move(Read));
    }
}

// Each setting the file holds: its section, its name and its value's text.
struct TSettingItem {
    const char* Section;
    const char* Key;
    std::string (*Text)(const TSettings&);
};

// What UpdatedSettingsText compares and writes. A new setting needs a row here as well as a branch
// in Apply and a line in SettingsText; without the row, a change to it would not reach an existing
// file. Missing settings of one section are added in the order of these rows.
constexpr TSettingItem kSettingItems[] = {
    {"display", "fullscreen", [](const TSettings& S) { return std::string(S.FullScreen ? "true" : "false"); }},
    {"display", "scale", [](const TSettings& S) { return ScaleText(S.Scale); }},
    {"sound", "music_volume", [](const TSettings& S) { return std::to_string(S.MusicVolume); }},
    {"sound", "effects_volume", [](const TSettings& S) { return std::to_string(S.EffectsVolume); }},
    {"keys", "left", [](const TSettings& S) { return KeyListText(S.Keys.Left); }},
    {"keys", "right", [](const TSettings& S) { return KeyListText(S.Keys.Right); }},
    {"keys", "jump", [](const TSettings& S) { return KeyListText(S.Keys.Jump); }},
    {"keys", "run", [](const TSettings& S) { return KeyListText(S.Keys.Run); }},
    {"pad", "left", [](const TSettings& S) { return KeyListText(S.Keys.PadLeft); }},
    {"pad", "right", [](const TSettings& S) { return KeyListText(S.Keys.PadRight); }},
    {"pad", "jump", [](const TSettings& S) { return KeyListText(S.Keys.PadJump); }},
    {"pad", "run", [](const TSettings& S) { return KeyListText(S.Keys.PadRun); }},
};

// Names of one kind (CodeOf's, a What) separated by commas: known, none
// reserved, at least one.
bool ParseCodeList(std::string_view Text, std::vector<uint16_t>& Keys, std::string& Why,
                   uint16_t (*CodeOf)(std::string_view), const char* What) {
    // Collected apart from Keys, which is assigned only once the whole list has passed, so a bad
    // third name does not leave the first two behind.
    std::vector<uint16_t> Parsed;
    while (true) {
        const size_t Comma = Text.find(',');
        // With no comma left, Comma is npos and substr takes the rest of the text as the last
        // name.
        const std::string_view Name = Trim(Text.substr(0, Comma));
        const uint16_t Code = CodeOf(Name);
        // Code 0 stands for "no such name", and the message tells a missing name from an unknown
        // one.
        if (Code == 0) {
            Why = Name.empty() ? std::string("a ") + What + " name is missing"
                               : std::string("there is no ") + What + " named \"" + std::string(Name) + "\"";
            return false;
        }
        if (KeyReserved(Code)) {
            Why = std::string(KeyName(Code)) + " has a role of its own";
            return false;
        }
        // A repeated name is dropped without complaint: "W, E, W" gives the codes of W and E, in
        // the order they first appear.
        if (std::find(Parsed.begin(), Parsed.end(), Code) == Parsed.end())
            Parsed.push_back(Code);
        if (Comma == std::string_view::npos)
            break;
        Text.remove_prefix(Comma + 1);
    }
    Keys = std::move(Parsed);
    return true;
}

} // namespace

bool ParseKeyList(std::string_view Text, std::vector<uint16_t>& Keys, std::string& Why) {
    return ParseCodeList(Text, Keys, Why, KeyCodeOf, "key");
}

bool ParsePadList(std::string_view Text, std::vector<uint16_t>& Buttons, std::string& Why) {
    return ParseCodeList(Text, Buttons, Why, PadCodeOf, "button");
}

// Joins the names with ", "; ParseCodeList trims the blank after each comma when it reads them
// back.
std::string KeyListText(const std::vector<uint16_t>& Keys) {
    std::string Out;
    for (uint16_t Code : Keys)
        Out += (Out.empty() ? "" : ", ") + std::string(KeyName(Code));
    return Out;
}

std::string SettingsPath(std::string_view XdgConfigHome, std::string_view Home) {
    const std::string Folder = XdgFolder(std::string(XdgConfigHome), std::string(Home), kDefaultConfigHome);
    // An empty folder stays an empty path. Adding the name to it would give "/orv.conf", a file in
    // the root folder.
    return Folder.empty() ? Folder : Folder + "/" + std::string(kFileName);
}

// Starts from a default TSettings, so whatever the text does not set keeps its default. Problems
// is appended to, not cleared.
TSettings ParseSettings(std::string_view Text, std::vector<std::string>& Problems) {
    TSettings S;
    ScanSettings(Text, S, Problems, nullptr);
    return S;
}

namespace {

std::string SettingLine(std::string_view Key, const std::string& Value) {
    return std::string(Key) + " = " + Value + "\n";
}

// The four moves' lines of the [keys] and the [pad] sections.
std::string MoveLines(const std::vector<uint16_t>& Left, const std::vector<uint16_t>& Right,
                      const std::vector<uint16_t>& Jump, const std::vector<uint16_t>& Run) {
    return SettingLine("left", KeyListText(Left)) + SettingLine("right", KeyListText(Right)) +
           SettingLine("jump", KeyListText(Jump)) + SettingLine("run", KeyListText(Run));
}

} // namespace

// clang-format off
std::string SettingsText(const TSettings& S) {
    const TKeyBindings& K = S.Keys;
    // The comment lines are fixed text. Limits such as "1 to 8" and "0 to 100" do not follow
    // kMaxScale and kMaxVolume, so a change to those constants has to be made here too.
    return "# Orv's settings, every one at its default until you change it. A change made in\n"
           "# the game (its pause menu, F11 or Alt+Enter) rewrites only the line of that value;\n"
           "# comments and every other line stay as you wrote them.\n"
           "\n"
           "[display]\n"
           "# true: the title menu, play and the lives screen take the whole screen; false: a window\n"
           + SettingLine("fullscreen", S.FullScreen ? "true" : "false") +
           "# auto: the largest whole scale that fits; 1 to 8: that scale at most;\n"
           "# fit: as large as the screen allows, smoothly\n"
           + SettingLine("scale", ScaleText(S.Scale)) +
           "\n"
           "[sound]\n"
           "# percent, 0 to 100\n"
           + SettingLine("music_volume", std::to_string(S.MusicVolume))
           + SettingLine("effects_volume", std::to_string(S.EffectsVolume)) +
           "\n"
           "[keys]\n"
           "# Key names separated by commas: A to Z but P, 1 to 9, F1 to F10, F12, Left, Right, Up, Down,\n"
           "# Space, Tab, Backspace, Insert, Delete, Home, End, Page Up, Page Down, Left Ctrl,\n"
           "# Right Ctrl, Left Shift, Right Shift, Left Alt, Right Alt, Keypad 0 to Keypad 9,\n"
           "# Keypad +, Keypad -, Keypad *, Keypad /, Keypad .\n"
           + MoveLines(K.Left, K.Right, K.Jump, K.Run) +
           "\n"
           "[pad]\n"
           "# A game controller's buttons by their place, separated by commas: South, East, West,\n"
           "# North, Left Shoulder, Right Shoulder, and Left, Right, Up, Down (the d-pad or the left stick)\n"
           + MoveLines(K.PadLeft, K.PadRight, K.PadJump, K.PadRun);
}
// clang-format on

std::string UpdatedSettingsText(std::string_view Old, const TSettings& Settings) {
    std::string Text(Old);
    // One edit at a time, the text read again after each: a file is a few
    // hundred bytes.
    for (const TSettingItem& Item : kSettingItems) {
        // Scanned afresh for each item, because an edit moves the byte ranges of the lines behind
        // it.
        TSettings Was;
        std::vector<std::string> Problems;
        std::vector<TLineRead> Lines;
        ScanSettings(Text, Was, Problems, &Lines);
        const std::string Value = Item.Text(Settings);
        // Compared as text, the form in which the value would be written. A setting the file lacks
        // reads as its default, so it is added only when the wanted value is something else.
        if (Value == Item.Text(Was))
            continue;
        const std::string Line = std::string(Item.Key) + " = " + Value;
        // The section must match as well as the key, since "left" and its fellows stand in both
        // [keys] and [pad].
        const auto In = [&](const TLineRead& L) { return L.Section == Item.Section; };
        // The line in force (the last one taken) is rewritten, keeping its end.
        const auto Taken =
            std::find_if(Lines.rbegin(), Lines.rend(), [&](const TLineRead& L) { return In(L) && L.Key == Item.Key; });
        if (Taken != Lines.rend()) {
            // The '\r' lies inside the line's range and would be lost with the old text, so it is
            // put back.
            const bool CrLf = Taken->End > Taken->Begin && Text[Taken->End - 1] == '\r';
            Text.replace(Taken->Begin, Taken->End - Taken->Begin, Line + (CrLf ? "\r" : ""));
            continue;
        }
        // A missing one goes after the last line of its section that is not
        // blank, or into a new section at the end.
        const auto Last = std::find_if(Lines.rbegin(), Lines.rend(), [&](const TLineRead& L) {
            return In(L) && !Trim(std::string_view(Text).substr(L.Begin, L.End - L.Begin)).empty();
        });
        // Example: in "[sound]\nmusic_volume = 50\n" the last line ends at 25 and the size is 26,
        // so effects_volume goes in at 26, right behind the '\n'. A last line without '\n' has End
        // equal to the size and takes the appending path below.
        if (Last != Lines.rend() && Last->End < Text.size()) {
            Text.insert(Last->End + 1, Line + "\n");
            continue;
        }
        // Without this the new text would run on from an unfinished last line.
        if (!Text.empty() && Text.back() != '\n')
            Text += '\n';
        // The header is needed only when no line of the section was found. Otherwise the section's
        // last line was also the end of the text, and the setting simply follows it.
        if (Last == Lines.rend())
            Text += "[" + std::string(Item.Section) + "]\n";
        Text += Line + "\n";
    }
    return Text;
}

TSettingsFile ReadSettingsFile(const std::string& Path) {
    TSettingsFile F;
    struct stat St;
    // lstat does not follow links, so a dangling link counts as present. Errors other than ENOENT
    // go on to ReadRealFile too, so that they are not mistaken for a missing file.
    if (Path.empty() || (lstat(Path.c_str(), &St) != 0 && errno == ENOENT))
        return F; // no file yet: the defaults
    std::vector<uint8_t> Data;
    // F.Settings still holds the defaults here, and SettingsProblemLine reports ReadError ahead of
    // any line problems.
    if (!ReadRealFile(Path, kMaxSettingsBytes, Data, F.ReadError))
        return F;
    F.Settings = ParseSettings(std::string_view(reinterpret_cast<const char*>(Data.data()), Data.size()), F.Problems);
    return F;
}

bool WriteSettingsFile(const std::string& Path, const TSettings& Settings, std::string& Error) {
    const size_t Slash = Path.rfind('/');
    // A bare file name has no folder to make, and a slash at position 0 means the root folder,
    // which is there already.
    if (Slash != std::string::npos && Slash > 0 && !MakeRealFolders(Path.substr(0, Slash), Error))
        return false;
    struct stat St;
    std::string Text;
    if (lstat(Path.c_str(), &St) != 0 && errno == ENOENT) {
        Text = SettingsText(Settings);
    } else {
        // The file as it stands now (the player may have edited it since the
        // start): only the lines of what differs from it are written.
        std::vector<uint8_t> Data;
        if (!ReadRealFile(Path, kMaxSettingsBytes, Data, Error))
            return false; // never written over unread
        const std::string_view Old(reinterpret_cast<const char*>(Data.data()), Data.size());
        Text = UpdatedSettingsText(Old, Settings);
        // No value differs from the file's, so the file is not replaced at all.
        if (Text == Old)
            return true;
    }
    return WriteRealFileAtomic(Path, std::vector<uint8_t>(Text.begin(), Text.end()), Error);
}

bool WriteFirstSettingsFile(const std::string& Path, std::string& Error) {
    struct stat St;
    // Errors other than ENOENT also end here with true: nothing is created, and
    // StartSettingsFile's read that follows deals with the path.
    if (Path.empty() || lstat(Path.c_str(), &St) == 0 || errno != ENOENT)
        return true; // there is one (or something else by that name): it stays
    const size_t Slash = Path.rfind('/');
    if (Slash != std::string::npos && Slash > 0 && !MakeRealFolders(Path.substr(0, Slash), Error))
        return false;
    const std::string Text = SettingsText(TSettings{});
    std::string Why;
    // If creating fails but something now stands at Path, another process may have made it in
    // between. That counts as success, and Error is set only when there is still nothing there.
    if (CreateRealFileAtomic(Path, std::vector<uint8_t>(Text.begin(), Text.end()), Why) ||
        lstat(Path.c_str(), &St) == 0)
        return true;
    Error = Why;
    return false;
}

TSettingsFile StartSettingsFile(const std::string& Path, const char* Program) {
    std::string Error;
    // A failure here does not stop the run: the read below then finds no file and gives the
    // defaults, or reports its own error.
    if (!WriteFirstSettingsFile(Path, Error))
        std::fprintf(stderr, "%s: cannot make the settings file: %s\n", Program, Error.c_str());
    TSettingsFile File = ReadSettingsFile(Path);
    if (const std::string Line = SettingsProblemLine(Path, File); !Line.empty())
        std::fprintf(stderr, "%s: %s\n", Program, Line.c_str());
    return File;
}

std::string SettingsProblemLine(const std::string& Path, const TSettingsFile& File) {
    // When the file could not be read there are no line problems to list, so this message stands
    // alone.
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

// Compares in lower case only; Apply lowers the file's value before calling. Scale is left as it
// was on failure.
bool ParseScale(std::string_view Text, TScale& Scale) {
    if (Text == "auto") {
        Scale = {};
        return true;
    }
    if (Text == "fit") {
        Scale = {true, 0};
        return true;
    }
    int Factor = 0;
    const auto [End, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Factor);
    // 0 is refused although TScale uses it inside for "auto", so that choice has to be written as
    // the word.
    if (Ec != std::errc() || End != Text.data() + Text.size() || Factor < 1 || Factor > kMaxScale)
        return false;
    Scale = {false, Factor};
    return true;
}

std::string ScaleText(TScale Scale) {
    // Fit is tested first because ParseScale stores "fit" with Factor 0, which would otherwise
    // come out as "auto".
    if (Scale.Fit)
        return "fit";
    return Scale.Factor <= 0 ? "auto" : std::to_string(Scale.Factor);
}
