// Files beside the game's data: absolute names, folders made on demand, and
// removing or renaming aside (the editor's autosaves).
#include "services/files.h"
#include "services/real_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr mode_t kPrivateFolder = 0700; // as XDG asks of the base folders it names
constexpr int kMaxAsideTries = 1000;

std::string Failure(std::string_view What, std::string_view GamePath, int Errno) {
    return std::string(What) + " \"" + std::string(GamePath) + "\": " + std::strerror(Errno);
}

} // namespace

std::string AbsolutePath(std::string_view GamePath) {
    const std::string Path = ResolvePath(GamePath);
    if (!Path.empty() && Path[0] == '/')
        return Path;
    std::error_code Ec;
    const std::filesystem::path Cwd = std::filesystem::current_path(Ec);
    return Ec ? Path : (Cwd / Path).lexically_normal().string();
}

namespace {

// Makes the real path Path, named GamePath in messages.
bool MakeEach(std::string_view GamePath, const std::string& Path, std::string& Error) {
    // Each prefix ending at a slash, then the whole path.
    for (size_t End = Path.find('/', 1);; End = Path.find('/', End + 1)) {
        const std::string Part = Path.substr(0, End);
        struct stat St;
        if (stat(Part.c_str(), &St) == 0) {
            if (!S_ISDIR(St.st_mode)) {
                Error = Failure("Cannot make the folder", GamePath, ENOTDIR);
                return false;
            }
        } else if (mkdir(Part.c_str(), kPrivateFolder) != 0 && errno != EEXIST) {
            Error = Failure("Cannot make the folder", Part, errno);
            return false;
        }
        if (End == std::string::npos)
            return true;
    }
}

} // namespace

bool MakeFolders(std::string_view GamePath, std::string& Error) {
    return MakeEach(GamePath, ResolvePath(GamePath), Error);
}

bool MakeRealFolders(const std::string& Path, std::string& Error) {
    return MakeEach(Path, Path, Error);
}

namespace {

// Removes the real path Path, named GamePath in messages.
bool Remove(std::string_view GamePath, const std::string& Path, std::string& Error) {
    if (unlink(Path.c_str()) == 0 || errno == ENOENT)
        return true;
    Error = Failure("Cannot remove", GamePath, errno);
    return false;
}

// Moves the real path From aside, named GamePath in messages. A hard link
// under the new name, then the old name goes: the link never replaces a file
// that has the new name already.
bool Aside(std::string_view GamePath, const std::string& From, std::string_view Suffix, std::string& NewPath,
           std::string& Error) {
    for (int Try = 1; Try <= kMaxAsideTries; ++Try) {
        std::string To = From + std::string(Suffix);
        if (Try > 1)
            To += "-" + std::to_string(Try);
        if (link(From.c_str(), To.c_str()) == 0) {
            unlink(From.c_str());
            NewPath = To;
            return true;
        }
        if (errno != EEXIST) {
            // Where hard links are not to be had, a rename that replaces nothing.
            if (RenameNoReplace(From.c_str(), To.c_str()) == 0) {
                NewPath = To;
                return true;
            }
            if (errno == EEXIST)
                continue;
            Error = Failure("Cannot rename", GamePath, errno);
            return false;
        }
    }
    Error = Failure("Cannot rename", GamePath, EEXIST);
    return false;
}

} // namespace

bool RemoveFile(std::string_view GamePath, std::string& Error) {
    return Remove(GamePath, ResolvePath(GamePath), Error);
}

bool RemoveRealFile(const std::string& Path, std::string& Error) {
    return Remove(Path, Path, Error);
}

bool MoveAside(std::string_view GamePath, std::string_view Suffix, std::string& NewPath, std::string& Error) {
    return Aside(GamePath, ResolvePath(GamePath), Suffix, NewPath, Error);
}

bool MoveRealAside(const std::string& Path, std::string_view Suffix, std::string& NewPath, std::string& Error) {
    return Aside(Path, Path, Suffix, NewPath, Error);
}
