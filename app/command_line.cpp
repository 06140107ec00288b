// orv's command line: the options of a run and the settings they make. Each
// option is one row of kOptions; the usage text is made from the same rows.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "app/shell.h"
#include "services/options.h"

namespace {

// Turns orv's arguments into a TOrvCommand and fills in what the environment decides. ParseOrvArgs
// sets the desktop defaults, then gives ReadOptions the table and two callbacks: one passes each
// option's id to Take, which writes the setting or picks help or version, the other handles plain
// words. Errors are put into the command afterwards and override the kind chosen before.
// TakeEnvironment belongs after the parse, because it reads the full-screen choice the options
// left.
enum class EOrv { Editor, Windowed, FullScreen, Scale, Data, Record, Replay, Trace, Help, Version };

// A new option needs an id, a row here and a case in Take; with no case, Take would accept it and
// change nothing.
constexpr TOption kOptions[] = {
    {int(EOrv::Editor), "--editor", "", "start in the level editor, as -editor does"},
    {int(EOrv::Windowed), "--windowed", "", "show the title menu, play and the lives screen in a window"},
    {int(EOrv::FullScreen), "--fullscreen", "", "show them on the whole screen (the default)"},
    {int(EOrv::Scale), "--scale", "N|fit",
     "enlarge the 640 x 480 picture N times (1 to 8) at most, or as\nlarge as the screen allows, smoothly (fit); "
     "by default the\nlargest whole scale that fits"},
    {int(EOrv::Data), "--data", "DIR", "play in the data folder DIR (its Levels and Audio folders)"},
    {int(EOrv::Record), "--record", "FILE",
     "record the session into the new file FILE, to replay it later\n(with orv --replay or orv-sim --replay)"},
    {int(EOrv::Replay), "--replay", "FILE",
     "show the session recorded in FILE at its pace (ESC ends it);\nit plays on a scratch copy of the data folder"},
    {int(EOrv::Trace), "--trace", "FILE", "write the trace of every pass into FILE, as orv-sim --trace does"},
    {int(EOrv::Help), "--help", "", "show this help and exit", "-h"},
    {int(EOrv::Version), "--version", "", "show the version and exit"},
};

using TAnswer = TOptionReader::TAnswer;

// An option naming a file.
TAnswer TakeFile(const std::string& Value, std::string_view Option, std::string& Into, std::string& Error) {
    // An empty path means "not given" to ParseOrvArgs, so an empty name is refused here instead of
    // passing as no option at all.
    if (Value.empty()) {
        Error = std::string(Option) + " wants a file name";
        return TOptionReader::Refuse;
    }
    Into = Value;
    return TOptionReader::Next;
}

// A refused value leaves its setting as it was. Of --windowed and --fullscreen, the one taken last
// stands, as both write the same field.
TAnswer Take(TOrvCommand& C, const TOption& Option, const std::string& V, std::string& Error) {
    TSessionOptions& O = C.Options;
    switch (EOrv(Option.Id)) {
    case EOrv::Editor: O.Editor = true; break;
    case EOrv::Windowed: O.FullScreen = false; break;
    case EOrv::FullScreen: O.FullScreen = true; break;
    case EOrv::Scale: {
        TScale Scale;
        if (!ParseScale(V, Scale)) {
            Error =
                "--scale wants a whole number from 1 to " + std::to_string(kMaxScale) + " or fit, not \"" + V + "\"";
            return TOptionReader::Refuse;
        }
        O.Scale = Scale;
        break;
    }
    case EOrv::Data: {
        struct stat St;
        // The mode is read only once stat has succeeded, since || stops at the first true test.
        // stat follows symbolic links, so a link to a folder is accepted.
        if (V.empty() || stat(V.c_str(), &St) != 0 || !S_ISDIR(St.st_mode)) {
            Error = "the data folder \"" + V + "\" does not exist";
            return TOptionReader::Refuse;
        }
        O.DataDir = V;
        break;
    }
    case EOrv::Record: return TakeFile(V, Option.Name, O.RecordPath, Error);
    case EOrv::Replay: return TakeFile(V, Option.Name, O.ReplayPath, Error);
    case EOrv::Trace: return TakeFile(V, Option.Name, O.TracePath, Error);
    case EOrv::Help: C.Kind = TOrvCommand::Help; return TOptionReader::Stop;
    case EOrv::Version: C.Kind = TOrvCommand::Version; return TOptionReader::Stop;
    }
    return TOptionReader::Next;
}

// Ignores case in Arg only, so kEditorSwitch itself must be lower case. The lengths are compared
// first because std::equal walks Arg's full length and would run past the end of a shorter switch.
bool IsEditorSwitch(const std::string& Arg) {
    return Arg.size() == std::strlen(kEditorSwitch) &&
           std::equal(Arg.begin(), Arg.end(), kEditorSwitch,
                      [](char A, char B) { return std::tolower(static_cast<unsigned char>(A)) == B; });
}

} // namespace

std::span<const TOption> OrvOptionTable() {
    return kOptions;
}

// Parses the arguments afresh, and does not look at Kind: a switch read before an error still
// counts.
bool WantsEditor(const std::vector<std::string>& Args) {
    return ParseOrvArgs(Args).Options.Editor;
}

TOrvCommand ParseOrvArgs(const std::vector<std::string>& Args) {
    TOrvCommand C;
    // A game on the desktop: a player started from a menu sees no terminal,
    // the editor's autosaves stay off the frame, and a replay touches none
    // of the player's files.
    C.Options.ErrorBox = true;
    C.Options.AutosaveInBackground = true;
    C.Options.ReplayInScratchCopy = true;
    bool WordSeen = false; // an argument that is none of orv's own options has come
    TOptionReader Reader;
    Reader.Take = [&C](const TOption& Option, const std::string& Value, std::string& Error) {
        return Take(C, Option, Value, Error);
    };
    // The editor switch counts only as the first argument that is not one of
    // orv's own options (nor an option's value), and is no error anywhere
    // else; other words are not read at all.
    Reader.Word = [&](const std::string& Arg, std::string&) {
        // Once true, Editor stays true, so --editor holds whatever words follow. With "foo
        // -editor", foo sets WordSeen and the switch is then ignored; with "--scale 2 -editor" it
        // still counts.
        C.Options.Editor = C.Options.Editor || (!WordSeen && IsEditorSwitch(Arg));
        WordSeen = true;
        return TOptionReader::Next;
    };
    // The switch begins with a dash as options do, so the reader needs this test to treat it as a
    // word.
    Reader.IsWord = IsEditorSwitch;
    const TOptionsRead Read = ReadOptions(Args, kOptions, Reader);
    if (!Read.Error.empty()) {
        C.Kind = TOrvCommand::Invalid;
        C.Error = Read.Error;
        C.ShowUsage = Read.Unknown;
    } else if (C.Kind == TOrvCommand::Run && !C.Options.RecordPath.empty() && !C.Options.ReplayPath.empty()) {
        // Reached only while Kind is still Run, so a request for help or the version is answered
        // even when both files were named.
        C.Kind = TOrvCommand::Invalid;
        C.Error = "--record and --replay do not go together";
    }
    return C;
}

std::string OrvUsage() {
    return "Usage: orv [OPTION]... [-editor]\n"
           "A side-scrolling platform game for one player, with its level editor built in.\n\n"
           "  -editor           as the first argument that is not one of the options\n"
           "                    below (or an option's value): start in the level editor\n" +
           OptionsHelp(kOptions) +
           "\nF11 or Alt+Enter switches between a window and full screen; P pauses play.\n"
           "Settings are kept in $XDG_CONFIG_HOME/orv/orv.conf (by default ~/.config/orv/orv.conf).\n"
           "See orv(6) for the keys, the game controller and the files.\n";
}

// An option always wins. Otherwise "1" or "no" in OrvWindowed gives false, while null, "" and "0"
// leave the result empty, with the choice still open.
std::optional<bool> FullScreenOfRun(std::optional<bool> Option, const char* OrvWindowed) {
    if (!Option && OrvWindowed && *OrvWindowed && std::strcmp(OrvWindowed, "0") != 0)
        return false;
    return Option;
}

void TakeEnvironment(TSessionOptions& Options) {
    const char* ConfigHome = std::getenv("XDG_CONFIG_HOME");
    const char* Home = std::getenv("HOME");
    // getenv returns null for an unset variable, which must not become a string, so it is passed
    // on as empty.
    Options.SettingsPath = SettingsPath(ConfigHome ? ConfigHome : "", Home ? Home : "");
    Options.FullScreen = FullScreenOfRun(Options.FullScreen, std::getenv("ORV_WINDOWED"));
}
