// orv's command line: the options of a run and the settings they make. Each
// option is one row of kOptions; the usage text is made from the same rows.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "app/shell.h"

namespace {

struct TOption {
    std::string_view Name;  // "--scale"
    std::string_view Value; // what follows it ("N|fit"); empty: the option takes no value
    std::string_view Help;  // the usage text's lines, joined by '\n'
    // Takes the option into the command; false with Command.Error set when
    // its value is bad.
    bool (*Apply)(TOrvCommand& Command, const std::string& Value);
};

bool Fail(TOrvCommand& C, std::string Why) {
    C.Error = std::move(Why);
    return false;
}

// An option naming a file.
bool TakeFile(TOrvCommand& C, const std::string& Value, std::string_view Option, std::string& Into) {
    if (Value.empty())
        return Fail(C, std::string(Option) + " wants a file name");
    Into = Value;
    return true;
}

const TOption kOptions[] = {
    {"--editor", "", "start in the level editor, as -editor does",
     [](TOrvCommand& C, const std::string&) {
         C.Options.Editor = true;
         return true;
     }},
    {"--windowed", "", "show the title menu, play and the lives screen in a window",
     [](TOrvCommand& C, const std::string&) {
         C.Options.FullScreen = false;
         return true;
     }},
    {"--fullscreen", "", "show them on the whole screen (the default)",
     [](TOrvCommand& C, const std::string&) {
         C.Options.FullScreen = true;
         return true;
     }},
    {"--scale", "N|fit",
     "enlarge the 640 x 480 picture N times (1 to 8) at most, or as\nlarge as the screen allows, smoothly (fit); "
     "by default the\nlargest whole scale that fits",
     [](TOrvCommand& C, const std::string& V) {
         TScale Scale;
         if (!ParseScale(V, Scale))
             return Fail(C, "--scale wants a whole number from 1 to " + std::to_string(kMaxScale) + " or fit, not \"" +
                                V + "\"");
         C.Options.Scale = Scale;
         return true;
     }},
    {"--data", "DIR", "play in the data folder DIR (its Levels and Audio folders)",
     [](TOrvCommand& C, const std::string& V) {
         struct stat St;
         if (V.empty() || stat(V.c_str(), &St) != 0 || !S_ISDIR(St.st_mode))
             return Fail(C, "the data folder \"" + V + "\" does not exist");
         C.Options.DataDir = V;
         return true;
     }},
    {"--record", "FILE",
     "record the session into the new file FILE, to replay it later\n(with orv --replay or orv-sim --replay)",
     [](TOrvCommand& C, const std::string& V) { return TakeFile(C, V, "--record", C.Options.RecordPath); }},
    {"--replay", "FILE",
     "show the session recorded in FILE at its pace (ESC ends it);\nit plays on a scratch copy of the data folder",
     [](TOrvCommand& C, const std::string& V) { return TakeFile(C, V, "--replay", C.Options.ReplayPath); }},
    {"--trace", "FILE", "write the trace of every pass into FILE, as orv-sim --trace does",
     [](TOrvCommand& C, const std::string& V) { return TakeFile(C, V, "--trace", C.Options.TracePath); }},
    {"--help", "", "show this help and exit",
     [](TOrvCommand& C, const std::string&) {
         C.Kind = TOrvCommand::Help;
         return true;
     }},
    {"--version", "", "show the version and exit",
     [](TOrvCommand& C, const std::string&) {
         C.Kind = TOrvCommand::Version;
         return true;
     }},
};

bool IsEditorSwitch(const std::string& Arg) {
    return Arg.size() == std::strlen(kEditorSwitch) &&
           std::equal(Arg.begin(), Arg.end(), kEditorSwitch,
                      [](char A, char B) { return std::tolower(static_cast<unsigned char>(A)) == B; });
}

const TOption* FindOption(std::string_view Name) {
    for (const TOption& O : kOptions)
        if (O.Name == Name)
            return &O;
    return nullptr;
}

} // namespace

bool WantsEditor(const std::vector<std::string>& Args) {
    return ParseOrvArgs(Args).Options.Editor;
}

TOrvCommand ParseOrvArgs(const std::vector<std::string>& Args) {
    TOrvCommand C;
    bool PlainSeen = false; // an argument that is none of orv's own options has come
    for (size_t I = 0; I < Args.size(); ++I) {
        const std::string& A = Args[I];
        // The editor switch counts only as the first argument that is not
        // one of orv's own options (nor an option's value), and is no error
        // anywhere else; other words are not read at all.
        if (IsEditorSwitch(A) || !A.starts_with('-') || A == "-") {
            C.Options.Editor = C.Options.Editor || (!PlainSeen && IsEditorSwitch(A));
            PlainSeen = true;
            continue;
        }
        const size_t Eq = A.starts_with("--") ? A.find('=') : std::string::npos;
        const std::string Name = A.substr(0, Eq);
        const TOption* Option = A == "-h" ? FindOption("--help") : FindOption(Name);
        if (!Option) {
            C.Kind = TOrvCommand::Invalid;
            C.Error = "unknown option " + A;
            C.ShowUsage = true;
            return C;
        }
        std::string Value;
        if (Option->Value.empty()) {
            if (Eq != std::string::npos) {
                C.Kind = TOrvCommand::Invalid;
                C.Error = Name + " takes no value";
                return C;
            }
        } else if (Eq != std::string::npos) {
            Value = A.substr(Eq + 1);
        } else if (I + 1 < Args.size()) {
            Value = Args[++I];
        } else {
            C.Kind = TOrvCommand::Invalid;
            C.Error = Name + " needs a value (" + std::string(Option->Value) + ")";
            return C;
        }
        if (!Option->Apply(C, Value)) {
            C.Kind = TOrvCommand::Invalid;
            return C;
        }
        if (C.Kind != TOrvCommand::Run)
            return C; // --help and --version end the reading
    }
    if (!C.Options.RecordPath.empty() && !C.Options.ReplayPath.empty()) {
        C.Kind = TOrvCommand::Invalid;
        C.Error = "--record and --replay do not go together";
    }
    return C;
}

std::string OrvUsage() {
    constexpr size_t kHelpColumn = 20;
    std::string Text = "Usage: orv [OPTION]... [-editor]\n"
                       "A side-scrolling platform game for one player, with its level editor built in.\n\n"
                       "  -editor           as the first argument that is not one of the options\n"
                       "                    below (or an option's value): start in the level editor\n";
    for (const TOption& O : kOptions) {
        std::string Head = "  " + std::string(O.Name) + (O.Value.empty() ? "" : " " + std::string(O.Value));
        Head.resize(std::max(Head.size() + 1, kHelpColumn), ' ');
        std::string Help(O.Help);
        for (size_t At = Help.find('\n'); At != std::string::npos; At = Help.find('\n', At + 1))
            Help.insert(At + 1, std::string(kHelpColumn, ' '));
        Text += Head + Help + "\n";
    }
    Text += "\nF11 or Alt+Enter switches between a window and full screen; P pauses play.\n"
            "Settings are kept in $XDG_CONFIG_HOME/orv/orv.conf (by default ~/.config/orv/orv.conf).\n"
            "See orv(6) for the keys, the game controller and the files.\n";
    return Text;
}

TSettings SettingsForRun(const TSettings& FromFile, const TOrvOptions& Options, const char* OrvWindowed) {
    TSettings S = FromFile;
    if (OrvWindowed && *OrvWindowed && std::strcmp(OrvWindowed, "0") != 0)
        S.FullScreen = false;
    if (Options.FullScreen)
        S.FullScreen = *Options.FullScreen;
    if (Options.Scale)
        S.Scale = *Options.Scale;
    return S;
}

void UseSettingsOfRun(const TOrvOptions& Options) {
    const char* ConfigHome = std::getenv("XDG_CONFIG_HOME");
    const char* Home = std::getenv("HOME");
    const std::string Path = SettingsPath(ConfigHome ? ConfigHome : "", Home ? Home : "");
    const TSettingsFile File = StartSettingsFile(Path, "orv");
    // A file that could not be read is never written over.
    UseSettings(SettingsForRun(File.Settings, Options, std::getenv("ORV_WINDOWED")), File.Settings,
                File.ReadError.empty() ? Path : std::string());
}
