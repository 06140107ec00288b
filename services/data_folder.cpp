// Choosing the data folder, and filling the user's folder from the installed data.
#include "services/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "services/files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLevelsFolder = "Levels";            // matched ignoring case, as every game path
constexpr const char* kInstalledData = ORV_INSTALLED_DATA; // from the program's folder ("../share/orv")
constexpr const char* kUserDataName = "orv";               // in $XDG_DATA_HOME and $XDG_STATE_HOME
constexpr const char* kDefaultDataHome = ".local/share";   // in $HOME, as XDG says
constexpr const char* kDefaultStateHome = ".local/state";
constexpr size_t kTempTail = 6;   // the characters mkstemp and mkdtemp put for XXXXXX
constexpr int kMaxTempTries = 10; // names tried for a temporary entry

bool IsDirectory(const std::string& Path) {
    struct stat St;
    return stat(Path.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

// A data folder is one that has a Levels folder.
bool HasLevels(const std::string& Dir) {
    return IsDirectory(Dir + "/" + MatchComponent(Dir, kLevelsFolder));
}

std::string Failure(const std::string& What, const std::string& Path, int Errno) {
    return What + " " + Path + ": " + std::strerror(Errno);
}

mode_t Umask() {
    const mode_t Mask = umask(0);
    umask(Mask);
    return Mask;
}

// Installed files may be read-only; the user's copies are the user's to edit.
mode_t UserMode(mode_t Installed, bool Directory) {
    return ((Installed & 0777) | (Directory ? 0700 : 0600)) & ~Umask();
}

// Moves the finished temporary entry Temp to Target unless something is there
// already: another start of the game may have made it meanwhile, and the
// user's own files are never replaced.
bool RenameIntoPlace(const std::string& Temp, const std::string& Target, std::string& Error) {
    int Result = RenameNoReplace(Temp.c_str(), Target.c_str());
    if (Result != 0 && errno == EINVAL) // a file system without RENAME_NOREPLACE
        Result = rename(Temp.c_str(), Target.c_str());
    if (Result == 0)
        return true;
    const int Err = errno;
    std::error_code Ec;
    fs::remove_all(Temp, Ec);
    if (Err == EEXIST || Err == ENOTEMPTY)
        return true;
    Error = Failure("cannot create", Target, Err);
    return false;
}

// A new temporary folder or file beside Dir/Name, ".Name.XXXXXX", held under
// a lock for as long as its descriptor is open: the clean-up of a later start
// removes only such entries that nobody holds, what a killed start left. The
// descriptor (the file open for writing) or -1 with errno set.
int MakeHeldTemp(const std::string& Dir, const std::string& Name, bool Folder, std::string& Temp) {
    for (int Try = 0; Try < kMaxTempTries; ++Try) {
        Temp = Dir + "/." + Name + "." + std::string(kTempTail, 'X');
        int Fd = -1;
        if (!Folder)
            Fd = mkostemp(Temp.data(), O_CLOEXEC);
        else if (mkdtemp(Temp.data()))
            Fd = open(Temp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (Fd < 0)
            return -1;
        // A clean-up that locked the entry between its making and our lock
        // has removed it: make another.
        struct stat Open, Named;
        if (flock(Fd, LOCK_EX) == 0 && fstat(Fd, &Open) == 0 && lstat(Temp.c_str(), &Named) == 0 &&
            Open.st_dev == Named.st_dev && Open.st_ino == Named.st_ino)
            return Fd;
        close(Fd);
    }
    errno = EEXIST;
    return -1;
}

// Whether an entry's name is that of a temporary entry beside Name.
bool IsTempOf(std::string_view Entry, std::string_view Name) {
    const size_t Head = 1 + Name.size() + 1;
    if (Entry.size() != Head + kTempTail || Entry[0] != '.' || Entry.substr(1, Name.size()) != Name ||
        Entry[Head - 1] != '.')
        return false;
    const std::string_view Tail = Entry.substr(Head);
    return std::all_of(Tail.begin(), Tail.end(), [](char C) { return std::isalnum(static_cast<unsigned char>(C)); });
}

// Removes what a start killed while copying left in Dir: the temporary
// entries beside any of Names that no running start holds.
void RemoveLeftovers(const std::string& Dir, const std::vector<std::string>& Names) {
    DIR* D = opendir(Dir.c_str());
    if (!D)
        return;
    std::vector<std::string> Found;
    while (dirent* E = readdir(D))
        if (std::any_of(Names.begin(), Names.end(), [&](const std::string& N) { return IsTempOf(E->d_name, N); }))
            Found.push_back(E->d_name);
    closedir(D);
    for (const std::string& Entry : Found) {
        const std::string Path = Dir + "/" + Entry;
        const int Fd = open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (Fd < 0)
            continue;
        if (flock(Fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code Ec;
            fs::remove_all(Path, Ec);
        }
        close(Fd);
    }
}

// Copies the first Size bytes of In to Out: 0, or the errno of the failure.
// A file that gets shorter while being copied is copied as far as it goes.
int CopyBytes(int In, int Out, off_t Size) {
    char Buffer[64 * 1024];
    for (off_t Left = Size; Left > 0;) {
        const ssize_t N = read(In, Buffer, static_cast<size_t>(std::min<off_t>(Left, sizeof Buffer)));
        if (N == 0)
            return 0;
        if (N < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t Done = 0; Done < N;) {
            const ssize_t W = write(Out, Buffer + Done, static_cast<size_t>(N - Done));
            if (W < 0 && errno != EINTR)
                return errno;
            Done += W > 0 ? W : 0;
        }
        Left -= N;
    }
    return 0;
}

// Copies the regular file Source into the folder Dir as Name: a temporary
// file beside the target, written and synced, then renamed into place.
bool CopyFileInto(const std::string& Source, const std::string& Dir, const std::string& Name, std::string& Error) {
    // Non-blocking, so that a FIFO put in place of a file cannot hang the start.
    const int In = open(Source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (In < 0) {
        Error = Failure("cannot read", Source, errno);
        return false;
    }
    struct stat St;
    if (fstat(In, &St) != 0 || !S_ISREG(St.st_mode)) {
        close(In);
        return true; // only files and folders are data
    }
    std::string Temp;
    const int Out = MakeHeldTemp(Dir, Name, false, Temp);
    if (Out < 0) {
        Error = Failure("cannot write in", Dir, errno);
        close(In);
        return false;
    }
    int Err = CopyBytes(In, Out, St.st_size);
    if (Err == 0 && (fchmod(Out, UserMode(St.st_mode, false)) != 0 || fsync(Out) != 0))
        Err = errno;
    close(In);
    if (Err != 0) {
        Error = Failure("cannot copy", Source, Err);
        unlink(Temp.c_str());
        close(Out);
        return false;
    }
    // Held until it has its name: unnamed, a clean-up could take it.
    const bool Placed = RenameIntoPlace(Temp, Dir + "/" + Name, Error);
    close(Out);
    return Placed;
}

bool CopyMissing(const std::string& Source, const std::string& Dest, std::string& Error);

// Copies the folder Source into Dir as Name: a temporary folder beside the
// target, filled, then renamed into place.
bool CopyFolderInto(const std::string& Source, const std::string& Dir, const std::string& Name, mode_t Mode,
                    std::string& Error) {
    std::string Temp;
    const int Held = MakeHeldTemp(Dir, Name, true, Temp);
    if (Held < 0) {
        Error = Failure("cannot write in", Dir, errno);
        return false;
    }
    if (!CopyMissing(Source, Temp, Error) || chmod(Temp.c_str(), UserMode(Mode, true)) != 0) {
        if (Error.empty())
            Error = Failure("cannot write", Temp, errno);
        std::error_code Ec;
        fs::remove_all(Temp, Ec);
        close(Held);
        return false;
    }
    const bool Placed = RenameIntoPlace(Temp, Dir + "/" + Name, Error);
    close(Held);
    return Placed;
}

// Copies every file and folder of Source that the folder Dest lacks (names
// matched ignoring case, as the game matches them). What Dest has stays.
bool CopyMissing(const std::string& Source, const std::string& Dest, std::string& Error) {
    DIR* D = opendir(Source.c_str());
    if (!D) {
        Error = Failure("cannot read", Source, errno);
        return false;
    }
    std::vector<std::string> Names;
    while (dirent* E = readdir(D))
        if (std::strcmp(E->d_name, ".") != 0 && std::strcmp(E->d_name, "..") != 0)
            Names.push_back(E->d_name);
    closedir(D);
    RemoveLeftovers(Dest, Names);
    bool Ok = true;
    for (const std::string& Name : Names) {
        const std::string From = Source + "/" + Name;
        struct stat St;
        if (stat(From.c_str(), &St) != 0 || !(S_ISDIR(St.st_mode) || S_ISREG(St.st_mode)))
            continue; // a broken link or a special file is not data
        const std::string Have = Dest + "/" + MatchComponent(Dest, Name);
        struct stat HaveSt;
        if (stat(Have.c_str(), &HaveSt) == 0) {
            if (S_ISDIR(St.st_mode) && S_ISDIR(HaveSt.st_mode))
                Ok = CopyMissing(From, Have, Error);
        } else if (S_ISDIR(St.st_mode)) {
            Ok = CopyFolderInto(From, Dest, Name, St.st_mode, Error);
        } else {
            Ok = CopyFileInto(From, Dest, Name, Error);
        }
        if (!Ok)
            break;
    }
    return Ok;
}

// The user's data folder: $XDG_DATA_HOME/orv, by default ~/.local/share/orv.
std::string UserDataFolder(const TDataFolderInputs& In) {
    return XdgFolder(In.XdgDataHome, In.Home, kDefaultDataHome);
}

// Makes the user's folder as a complete copy of the installed data, or adds
// what it lacks when it is there.
bool FillUserFolder(const std::string& Installed, const std::string& User, std::string& Error) {
    const fs::path Target(User);
    const std::string Parent = Target.parent_path().string();
    RemoveLeftovers(Parent, {Target.filename().string()});
    struct stat St;
    if (stat(User.c_str(), &St) == 0) {
        if (!S_ISDIR(St.st_mode)) {
            Error = Failure("cannot use", User, ENOTDIR);
            return false;
        }
        return CopyMissing(Installed, User, Error);
    }
    if (!IsDirectory(Parent)) {
        // XDG: a missing base directory is made readable by its owner only.
        std::error_code Ec;
        fs::create_directories(Parent, Ec);
        if (Ec) {
            Error = "cannot create " + Parent + ": " + Ec.message();
            return false;
        }
        chmod(Parent.c_str(), 0700);
    }
    if (stat(Installed.c_str(), &St) != 0) {
        Error = Failure("cannot read", Installed, errno);
        return false;
    }
    return CopyFolderInto(Installed, Parent, Target.filename().string(), St.st_mode, Error);
}

} // namespace

TDataFolder ChooseDataFolder(const TDataFolderInputs& In) {
    if (!In.Explicit.empty()) {
        if (IsDirectory(In.Explicit))
            return {In.Explicit, {}};
        return {{}, "the data folder " + In.Explicit + " does not exist"};
    }
    if (HasLevels(In.Cwd) || In.ExePath.empty())
        return {In.Cwd, {}};
    const std::string Installed = (fs::path(In.ExePath).parent_path() / kInstalledData).lexically_normal().string();
    if (!HasLevels(Installed))
        return {In.Cwd, {}}; // not installed: runs where it starts, as from the source tree
    const std::string User = UserDataFolder(In);
    if (User.empty())
        return {{}, "no folder for the game's data: neither XDG_DATA_HOME nor HOME is an absolute path"};
    std::string Error;
    if (!FillUserFolder(Installed, User, Error))
        return {{}, "cannot set up the data folder " + User + " (" + Error + ")"};
    return {User, {}};
}

TDataFolderInputs DataFolderInputsOfProcess(const std::string& Explicit) {
    TDataFolderInputs In;
    In.Explicit = Explicit;
    std::error_code Ec;
    In.Cwd = fs::current_path(Ec).string();
    if (Ec)
        In.Cwd = "."; // the working directory was removed; it is still where the game runs
    In.ExePath = fs::read_symlink("/proc/self/exe", Ec).string();
    if (Ec)
        In.ExePath.clear();
    if (const char* V = std::getenv("XDG_DATA_HOME"))
        In.XdgDataHome = V;
    if (const char* V = std::getenv("XDG_STATE_HOME"))
        In.XdgStateHome = V;
    if (const char* V = std::getenv("HOME"); V && *V)
        In.Home = V;
    else if (const passwd* Pw = getpwuid(getuid()); Pw && Pw->pw_dir)
        In.Home = Pw->pw_dir;
    return In;
}

std::string XdgFolder(const std::string& XdgHome, const std::string& Home, const char* DefaultInHome) {
    if (!XdgHome.empty() && XdgHome[0] == '/')
        return XdgHome + "/" + kUserDataName;
    if (!Home.empty() && Home[0] == '/')
        return Home + "/" + DefaultInHome + "/" + kUserDataName;
    return {};
}

std::string UserStateFolder(const TDataFolderInputs& In) {
    return XdgFolder(In.XdgStateHome, In.Home, kDefaultStateHome);
}

bool EnterDataFolder(const std::string& Explicit, std::string& Error) {
    const TDataFolder Folder = ChooseDataFolder(DataFolderInputsOfProcess(Explicit));
    if (!Folder.Error.empty()) {
        Error = Folder.Error;
        return false;
    }
    if (chdir(Folder.Dir.c_str()) != 0) {
        Error = Failure("cannot enter the data folder", Folder.Dir, errno);
        return false;
    }
    return true;
}
