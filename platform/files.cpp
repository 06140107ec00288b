// Files: the path resolver and every file access of the game.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Finds Name in the directory Dir: the exact entry when there is one,
// otherwise the first entry equal to it ignoring case; Name itself when none.
std::string MatchComponent(const std::string& Dir, const std::string& Name) {
    // An empty name comes from a doubled or trailing separator; like the dot names it goes back
    // without a directory scan.
    if (Name.empty() || Name == "." || Name == "..")
        return Name;
    DIR* D = opendir(Dir.empty() ? "." : Dir.c_str());
    // A directory that cannot be opened leaves the name as given, so the caller's own open or stat
    // is what fails.
    if (!D)
        return Name;
    std::string Found;
    while (dirent* E = readdir(D)) {
        // An exact match ends the scan even after a match by case alone was noted, so the exact
        // spelling wins wherever it stands in the directory.
        if (Name == E->d_name) {
            Found = Name;
            break;
        }
        if (Found.empty() && strcasecmp(Name.c_str(), E->d_name) == 0)
            Found = E->d_name;
    }
    closedir(D);
    return Found.empty() ? Name : Found;
}

std::string Quoted(std::string_view GamePath) {
    return "\"" + std::string(GamePath) + "\"";
}

std::string Failure(std::string_view What, std::string_view GamePath, int Errno) {
    return std::string(What) + " " + Quoted(GamePath) + ": " + std::strerror(Errno);
}

// write() may take only part of the data: of 10 bytes it takes 4, and the next call offers the 6
// from offset 4. On failure errno is left for the caller; empty Data succeeds without a write.
bool WriteAll(int Fd, const std::vector<uint8_t>& Data) {
    size_t Done = 0;
    while (Done < Data.size()) {
        ssize_t N = write(Fd, Data.data() + Done, Data.size() - Done);
        if (N < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        Done += static_cast<size_t>(N);
    }
    return true;
}

} // namespace

// Resolves one component at a time, each looked up in the directory as already spelled on disk.
// With audio/jump.WAV on disk, "Audio\Jump.wav" gives "audio/", then "audio/jump.WAV". Components
// without a match keep the spelling given, so a path for a new file comes out too.
std::string ResolvePath(std::string_view GamePath) {
    std::string Path(GamePath);
    for (char& C : Path)
        if (C == '\\')
            C = '/';
    std::string Result;
    size_t Start = 0;
    if (!Path.empty() && Path[0] == '/') {
        Result = "/";
        Start = 1;
    }
    // The directory searched for the next component ("" is the working directory).
    std::string Dir = Result;
    while (Start <= Path.size()) {
        size_t End = Path.find('/', Start);
        if (End == std::string::npos)
            End = Path.size();
        std::string Name = MatchComponent(Dir, Path.substr(Start, End - Start));
        Result += Name;
        if (End < Path.size())
            Result += '/';
        Dir = Result;
        Start = End + 1;
    }
    return Result;
}

bool FileExists(std::string_view GamePath) {
    struct stat St;
    return stat(ResolvePath(GamePath).c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

bool DirectoryExists(std::string_view GamePath) {
    struct stat St;
    return stat(ResolvePath(GamePath).c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

// Data is empty after any failure, but also after reading an empty file: only the result tells the
// two apart.
bool ReadFile(std::string_view GamePath, std::vector<uint8_t>& Data, std::string& Error) {
    Data.clear();
    int Fd = open(ResolvePath(GamePath).c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0) {
        Error = Failure("Cannot open", GamePath, errno);
        return false;
    }
    struct stat St;
    // A directory can be opened read-only, so it is turned away here, with the descriptor closed
    // first.
    if (fstat(Fd, &St) == 0 && S_ISDIR(St.st_mode)) {
        close(Fd);
        Error = Failure("Cannot read", GamePath, EISDIR);
        return false;
    }
    uint8_t Buf[65536];
    for (;;) {
        ssize_t N = read(Fd, Buf, sizeof Buf);
        if (N == 0)
            break;
        if (N < 0) {
            if (errno == EINTR)
                continue;
            // The message is built before close(), which may change errno.
            Error = Failure("Cannot read", GamePath, errno);
            close(Fd);
            Data.clear();
            return false;
        }
        Data.insert(Data.end(), Buf, Buf + N);
    }
    close(Fd);
    return true;
}

// Without O_TRUNC or O_EXCL, a file that exists keeps its contents and counts as success.
bool CreateEmptyFile(std::string_view GamePath, std::string& Error) {
    int Fd = open(ResolvePath(GamePath).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (Fd < 0) {
        Error = Failure("Cannot create", GamePath, errno);
        return false;
    }
    close(Fd);
    return true;
}

// Writes a temporary file in full, then renames it over the target, so a failure on the way leaves
// the old file as it was.
bool WriteFileAtomic(std::string_view GamePath, const std::vector<uint8_t>& Data, std::string& Error) {
    const std::string Target = ResolvePath(GamePath);
    struct stat St;
    const bool Exists = stat(Target.c_str(), &St) == 0;
    if (Exists && S_ISDIR(St.st_mode)) {
        Error = Failure("Cannot write", GamePath, EISDIR);
        return false;
    }
    // The replacement keeps the old file's permissions; a new file gets the
    // usual ones (mkstemp alone would leave it readable by its owner only).
    mode_t Mode = Exists ? (St.st_mode & 07777) : 0666;
    if (!Exists) {
        // umask() can be read only by setting it, hence the second call to restore it. fchmod
        // ignores the mask, so it is applied by hand: 0666 under 022 becomes 0644.
        const mode_t Mask = umask(0);
        umask(Mask);
        Mode &= ~Mask;
    }
    // The temporary file lives in the target's directory so that rename() stays
    // on one file system and replaces the old file in a single step.
    std::string Temp = Target + ".XXXXXX";
    // mkstemp writes the name it chose into Temp, which rename and unlink use below.
    int Fd = mkstemp(Temp.data());
    if (Fd < 0) {
        Error = Failure("Cannot write", GamePath, errno);
        return false;
    }
    int Err = 0;
    // The first failing step ends the chain and its errno is kept. fsync comes before the rename,
    // so the target's name does not pass to data still unwritten.
    if (!WriteAll(Fd, Data) || fchmod(Fd, Mode) != 0 || fsync(Fd) != 0)
        Err = errno;
    if (close(Fd) != 0 && Err == 0)
        Err = errno;
    if (Err == 0 && rename(Temp.c_str(), Target.c_str()) != 0)
        Err = errno;
    if (Err != 0) {
        Error = Failure("Cannot write", GamePath, Err);
        unlink(Temp.c_str());
        return false;
    }
    return true;
}

// Returns bare names without the directory; one that cannot be opened gives an empty list, as one
// without matches does.
std::vector<std::string> ListFiles(std::string_view GameDir, std::string_view Extension) {
    std::vector<std::string> Names;
    const std::string Dir = ResolvePath(GameDir);
    DIR* D = opendir(Dir.empty() ? "." : Dir.c_str());
    if (!D)
        return Names;
    while (dirent* E = readdir(D)) {
        const std::string Name = E->d_name;
        struct stat St;
        // The name must be longer than the extension, which also keeps the suffix offset inside
        // it: "Map.LEV" against ".lev" compares from index 3.
        if (Name.size() <= Extension.size() ||
            strcasecmp(Name.c_str() + Name.size() - Extension.size(), std::string(Extension).c_str()) != 0 ||
            stat((Dir.empty() ? Name : Dir + "/" + Name).c_str(), &St) != 0 || !S_ISREG(St.st_mode))
            continue;
        Names.push_back(Name);
    }
    closedir(D);
    // readdir has no set order; sorting by bytes gives a stable one, capitals before small
    // letters.
    std::sort(Names.begin(), Names.end());
    return Names;
}
