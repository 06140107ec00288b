// Files: the path resolver and every file access of the game.
#include "services/files.h"
#include "services/real_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

std::string MatchComponent(const std::string& Dir, const std::string& Name) {
    if (Name.empty() || Name == "." || Name == "..")
        return Name;
    DIR* D = opendir(Dir.empty() ? "." : Dir.c_str());
    if (!D)
        return Name;
    std::string Found;
    while (dirent* E = readdir(D)) {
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

namespace {

std::string Quoted(std::string_view GamePath) {
    return "\"" + std::string(GamePath) + "\"";
}

std::string Failure(std::string_view What, std::string_view GamePath, int Errno) {
    return std::string(What) + " " + Quoted(GamePath) + ": " + std::strerror(Errno);
}

// What a file that is not a regular one is, for the message.
std::string KindOf(mode_t Mode) {
    if (S_ISDIR(Mode))
        return "a folder";
    if (S_ISFIFO(Mode))
        return "a FIFO";
    if (S_ISCHR(Mode) || S_ISBLK(Mode))
        return "a device";
    if (S_ISSOCK(Mode))
        return "a socket";
    return "a special file";
}

// "3 GiB", "1.5 MiB", "200 bytes".
std::string SizeText(uint64_t Bytes) {
    static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
    if (Bytes < 1024)
        return std::to_string(Bytes) + " bytes";
    double Value = static_cast<double>(Bytes) / 1024;
    size_t Unit = 0;
    while (Value >= 1024 && Unit + 1 < std::size(kUnits)) {
        Value /= 1024;
        ++Unit;
    }
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f", Value);
    std::string Number = Text;
    if (Number.ends_with(".0"))
        Number.resize(Number.size() - 2);
    return Number + " " + kUnits[Unit];
}

// The parts of a path between its slashes and backslashes, empty ones too.
std::vector<std::string_view> PathParts(std::string_view Path) {
    std::vector<std::string_view> Parts;
    for (size_t Start = 0; Start <= Path.size();) {
        const size_t End = std::min(Path.find_first_of("/\\", Start), Path.size());
        Parts.push_back(Path.substr(Start, End - Start));
        Start = End + 1;
    }
    return Parts;
}

bool PlainPart(std::string_view Part) {
    return !Part.empty() && Part != "." && Part != "..";
}

std::string TooLarge(std::string_view GamePath, uint64_t Size, uint64_t MaxBytes) {
    const std::string Exact = Size < 1024 ? "" : " (" + std::to_string(Size) + " bytes)";
    return "Cannot read " + Quoted(GamePath) + ": it is " + SizeText(Size) + Exact + ", more than the " +
           SizeText(MaxBytes) + " allowed";
}

} // namespace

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

bool DataFolderPath(std::string_view Folder, std::string_view Name, std::string& Path) {
    Path.clear();
    // A NUL would end the name early where the system takes it.
    if (Name.empty() || Name[0] == '/' || Name[0] == '\\' || Name.find('\0') != std::string_view::npos)
        return false;
    const std::string Joined = std::string(Folder) + std::string(Name);
    const std::vector<std::string_view> NameParts = PathParts(Name);
    // A plain name stays as the game names it, after its folder.
    if (std::all_of(NameParts.begin(), NameParts.end(), PlainPart)) {
        Path = Joined;
        return true;
    }
    // Worked out by the words of the name, not through the file system: a
    // link inside the folder cannot turn "link/.." into a way out.
    std::vector<std::string_view> Parts;
    for (const std::string_view Part : PathParts(Joined)) {
        if (Part == "..") {
            if (Parts.empty())
                return false; // above the data folder
            Parts.pop_back();
        } else if (PlainPart(Part)) {
            Parts.push_back(Part);
        }
    }
    for (const std::string_view Part : Parts)
        Path += (Path.empty() ? "" : "\\") + std::string(Part);
    if (Path.empty())
        Path = "."; // the data folder itself, which no file read takes
    return true;
}

bool RealFileExists(const std::string& Path) {
    struct stat St;
    return stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

bool FileExists(std::string_view GamePath) {
    return RealFileExists(ResolvePath(GamePath));
}

bool PathExists(std::string_view GamePath) {
    struct stat St;
    return stat(ResolvePath(GamePath).c_str(), &St) == 0;
}

bool RealDirectoryExists(const std::string& Path) {
    struct stat St;
    return stat(Path.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

bool DirectoryExists(std::string_view GamePath) {
    return RealDirectoryExists(ResolvePath(GamePath));
}

namespace {

// The file at the real path Path, named GamePath in messages.
int OpenRegular(std::string_view GamePath, const std::string& Path, uint64_t MaxBytes, std::string& Error) {
    // O_NONBLOCK: opening a FIFO without a writer, or some devices, would
    // otherwise wait forever before fstat could tell what it is.
    const int Fd = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0) {
        Error = Failure("Cannot open", GamePath, errno);
        return -1;
    }
    struct stat St;
    if (fstat(Fd, &St) != 0)
        Error = Failure("Cannot read", GamePath, errno);
    else if (!S_ISREG(St.st_mode))
        Error = "Cannot read " + Quoted(GamePath) + ": it is " + KindOf(St.st_mode) + ", not a regular file";
    else if ((St.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0)
        Error = Failure("Cannot open", GamePath, EACCES); // root too: a file nobody may read is not read
    else if (static_cast<uint64_t>(St.st_size) > MaxBytes)
        Error = TooLarge(GamePath, static_cast<uint64_t>(St.st_size), MaxBytes);
    else if (fcntl(Fd, F_SETFL, fcntl(Fd, F_GETFL) & ~O_NONBLOCK) != 0)
        Error = Failure("Cannot read", GamePath, errno);
    else
        return Fd;
    close(Fd);
    return -1;
}

bool ReadInto(std::string_view GamePath, const std::string& Path, uint64_t MaxBytes, const TReadRoom& Room,
              size_t& Size, TFileStamp& Stamp, std::string& Error) {
    Size = 0;
    Stamp = TFileStamp{};
    const int Fd = OpenRegular(GamePath, Path, MaxBytes, Error);
    if (Fd < 0)
        return false;
    // Room for the size the file has (OpenRegular held it to MaxBytes), read
    // into where the caller keeps it.
    struct stat St;
    size_t Capacity = fstat(Fd, &St) == 0 ? static_cast<size_t>(St.st_size) : 0;
    uint8_t* Data = Capacity ? Room(Capacity) : nullptr;
    // The file may grow while it is read (or be one whose size says nothing):
    // what comes past the room is read aside and the room grown for it, and
    // never more than MaxBytes are kept.
    uint8_t Beyond[65536];
    for (;;) {
        const bool Inside = Size < Capacity;
        const ssize_t N = Inside ? read(Fd, Data + Size, Capacity - Size) : read(Fd, Beyond, sizeof Beyond);
        if (N == 0)
            break;
        if (N < 0 && errno == EINTR)
            continue;
        if (N < 0 || Size + static_cast<size_t>(N) > MaxBytes) {
            Error = N < 0 ? Failure("Cannot read", GamePath, errno)
                          : TooLarge(GamePath, Size + static_cast<size_t>(N), MaxBytes);
            close(Fd);
            return false;
        }
        if (!Inside) {
            Capacity = std::max(Size + static_cast<size_t>(N), std::min<size_t>(MaxBytes, 2 * Capacity));
            Data = Room(Capacity);
            std::memcpy(Data + Size, Beyond, static_cast<size_t>(N));
        }
        Size += static_cast<size_t>(N);
    }
    Stamp = StampOpenFile(Fd, HashWords(Data, Size));
    close(Fd);
    return true;
}

bool ReadWhole(std::string_view GamePath, const std::string& Path, uint64_t MaxBytes, std::vector<uint8_t>& Data,
               TFileStamp& Stamp, std::string& Error) {
    Data.clear();
    size_t Size = 0;
    const bool Read = ReadInto(
        GamePath, Path, MaxBytes,
        [&Data](size_t Bytes) {
            Data.resize(Bytes);
            return Data.data();
        },
        Size, Stamp, Error);
    Data.resize(Read ? Size : 0);
    if (!Read)
        Data.shrink_to_fit();
    return Read;
}

} // namespace

int OpenRegularFile(std::string_view GamePath, uint64_t MaxBytes, std::string& Error) {
    return OpenRegular(GamePath, ResolvePath(GamePath), MaxBytes, Error);
}

bool FileReadable(std::string_view GamePath, uint64_t MaxBytes, std::string& Error) {
    const int Fd = OpenRegularFile(GamePath, MaxBytes, Error);
    if (Fd < 0)
        return false;
    close(Fd);
    return true;
}

bool ReadFile(std::string_view GamePath, uint64_t MaxBytes, std::vector<uint8_t>& Data, TFileStamp& Stamp,
              std::string& Error) {
    return ReadWhole(GamePath, ResolvePath(GamePath), MaxBytes, Data, Stamp, Error);
}

bool ReadFileInto(std::string_view GamePath, uint64_t MaxBytes, const TReadRoom& Room, size_t& Size,
                  TFileStamp& Stamp, std::string& Error) {
    return ReadInto(GamePath, ResolvePath(GamePath), MaxBytes, Room, Size, Stamp, Error);
}

bool ReadFile(std::string_view GamePath, uint64_t MaxBytes, std::vector<uint8_t>& Data, std::string& Error) {
    TFileStamp Unused;
    return ReadFile(GamePath, MaxBytes, Data, Unused, Error);
}

bool ReadRealFile(const std::string& Path, uint64_t MaxBytes, std::vector<uint8_t>& Data, TFileStamp& Stamp,
                  std::string& Error) {
    return ReadWhole(Path, Path, MaxBytes, Data, Stamp, Error);
}

bool ReadRealFile(const std::string& Path, uint64_t MaxBytes, std::vector<uint8_t>& Data, std::string& Error) {
    TFileStamp Unused;
    return ReadRealFile(Path, MaxBytes, Data, Unused, Error);
}

bool CreateEmptyFile(std::string_view GamePath, std::string& Error) {
    // O_EXCL: whatever already has the name (a FIFO, a link to a file
    // elsewhere) is neither opened nor created through.
    const int Fd = open(ResolvePath(GamePath).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
    if (Fd < 0 && errno != EEXIST) {
        Error = Failure("Cannot create", GamePath, errno);
        return false;
    }
    if (Fd >= 0)
        close(Fd);
    return true;
}

std::vector<std::string> ListFiles(std::string_view GameDir, std::string_view Extension) {
    std::vector<std::string> Names;
    const std::string Dir = ResolvePath(GameDir);
    DIR* D = opendir(Dir.empty() ? "." : Dir.c_str());
    if (!D)
        return Names;
    while (dirent* E = readdir(D)) {
        const std::string Name = E->d_name;
        struct stat St;
        if (Name.size() <= Extension.size() ||
            strcasecmp(Name.c_str() + Name.size() - Extension.size(), std::string(Extension).c_str()) != 0 ||
            stat((Dir.empty() ? Name : Dir + "/" + Name).c_str(), &St) != 0 || !S_ISREG(St.st_mode))
            continue;
        Names.push_back(Name);
    }
    closedir(D);
    std::sort(Names.begin(), Names.end());
    return Names;
}
