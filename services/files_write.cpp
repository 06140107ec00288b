// Saves: replacing a file whole, through links and around hard links, and
// clearing away what a killed save left behind.
#include "services/files.h"
#include "services/real_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// A save's temporary files lie in the folder of the file saved, under short
// names of their own (so any name that loads can be saved) that nothing else
// uses: a prefix and kTempSuffixLength lower-case letters or digits. The
// clean-up removes these and nothing else.
constexpr std::string_view kNewPrefix = ".orv-new-"; // new contents, renamed over the file once whole
constexpr std::string_view kOldPrefix = ".orv-old-"; // a hard-linked file's old contents while it is rewritten
constexpr size_t kTempSuffixLength = 8;
constexpr char kSuffixChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kMaxNameTries = 100;
constexpr int kMaxLinkHops = 40;     // as many as the kernel follows
constexpr size_t kCopyChunk = 65536; // bytes

// The copy of a hard-linked file's old contents starts with a header naming
// the file, so that a clean-up after a kill can put them back:
//   magic (8 bytes), inode (8), length of the old contents (8, kUnfinished
//   until all are copied and on disk), length of the name (2), the name.
constexpr char kOldMagic[8] = {'O', 'R', 'V', 'O', 'L', 'D', '0', '1'};
constexpr size_t kLengthAt = 16;    // offset of the contents' length
constexpr size_t kFixedHeader = 26; // bytes before the name
constexpr uint64_t kUnfinished = UINT64_MAX;

std::string CannotWrite(std::string_view GamePath, std::string_view Why) {
    return "Cannot write \"" + std::string(GamePath) + "\": " + std::string(Why);
}

bool SameFile(const struct stat& A, const struct stat& B) {
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Follows the links at the end of Path, as the kernel would when opening it:
// a relative link is taken against the link's own folder. Nothing is made
// absolute, so a path that is short relative to a deep folder stays short.
bool FollowLinks(std::string& Path, int& Err) {
    for (int Hop = 0; Hop < kMaxLinkHops; ++Hop) {
        char Buf[PATH_MAX];
        const ssize_t N = readlink(Path.c_str(), Buf, sizeof Buf);
        if (N < 0)
            return true; // not a link (or missing): the file is where it is named
        if (static_cast<size_t>(N) == sizeof Buf) {
            Err = ENAMETOOLONG;
            return false;
        }
        std::string Link(Buf, static_cast<size_t>(N));
        const size_t Slash = Path.rfind('/');
        if (Link[0] != '/' && Slash != std::string::npos)
            Link = Path.substr(0, Slash + 1) + Link;
        Path = std::move(Link);
    }
    Err = ELOOP;
    return false;
}

// Whether the user may write Name in DirFd: the system's answer (ACLs,
// read-only mounts), and the write bits, which root would otherwise pass by.
bool MayWrite(int DirFd, const char* Name, const struct stat& St, int Access) {
    return faccessat(DirFd, Name, Access, AT_EACCESS) == 0 && (St.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Copies From (from InAt to its end) into To at OutAt; Copied is the length.
bool CopyContents(int From, uint64_t InAt, int To, uint64_t OutAt, uint64_t& Copied) {
    uint8_t Buf[kCopyChunk];
    for (Copied = 0;;) {
        const ssize_t N = pread(From, Buf, sizeof Buf, static_cast<off_t>(InAt + Copied));
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            return N == 0;
        if (!WriteAt(To, Buf, static_cast<size_t>(N), OutAt + Copied))
            return false;
        Copied += static_cast<uint64_t>(N);
    }
}

std::string TempName(std::string_view Prefix) {
    uint8_t Bytes[kTempSuffixLength];
    if (getentropy(Bytes, sizeof Bytes) != 0) {
        static uint32_t Counter = 0; // no randomness: the process and a count still differ from name to name
        const uint64_t Seed = (static_cast<uint64_t>(getpid()) << 20) + ++Counter;
        for (size_t I = 0; I < sizeof Bytes; ++I)
            Bytes[I] = static_cast<uint8_t>(Seed >> (I * 5));
    }
    std::string Name(Prefix);
    for (uint8_t B : Bytes)
        Name += kSuffixChars[B % (sizeof kSuffixChars - 1)];
    return Name;
}

bool IsTempName(std::string_view Name) {
    if (!Name.starts_with(kNewPrefix) && !Name.starts_with(kOldPrefix))
        return false;
    const std::string_view Suffix = Name.substr(kNewPrefix.size());
    return Suffix.size() == kTempSuffixLength &&
           Suffix.find_first_not_of(std::string_view(kSuffixChars, sizeof kSuffixChars - 1)) == std::string_view::npos;
}

// A new temporary file in DirFd, locked for as long as it is open, so that the
// clean-up of a second instance leaves it alone. -1 with errno set.
int CreateTemp(int DirFd, std::string_view Prefix, mode_t Mode, std::string& Name) {
    for (int Try = 0; Try < kMaxNameTries; ++Try) {
        Name = TempName(Prefix);
        const int Fd = openat(DirFd, Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
        if (Fd < 0 && errno == EEXIST)
            continue;
        if (Fd < 0)
            return -1;
        if (flock(Fd, LOCK_EX) != 0) {
            const int Err = errno;
            unlinkat(DirFd, Name.c_str(), 0);
            close(Fd);
            errno = Err;
            return -1;
        }
        // A clean-up that locked the file between its creation and our lock
        // has removed it: take another name.
        struct stat Open, Named;
        if (fstat(Fd, &Open) == 0 && fstatat(DirFd, Name.c_str(), &Named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(Open, Named))
            return Fd;
        close(Fd);
    }
    errno = EEXIST;
    return -1;
}

// Puts the old contents a copy holds (from Offset, Length bytes) back into Fd.
bool PutBack(int CopyFd, uint64_t Offset, uint64_t Length, int Fd) {
    uint64_t Copied;
    return CopyContents(CopyFd, Offset, Fd, 0, Copied) && Copied == Length &&
           ftruncate(Fd, static_cast<off_t>(Length)) == 0 && fsync(Fd) == 0;
}

// The clean-up's part for a copy of old contents whose save was killed: puts
// them back into the file it names when the copy is whole and that file is
// still the one copied. False only when it should have but could not (the
// copy is then kept for the next try).
bool RestoreFromCopy(int DirFd, int CopyFd) {
    struct stat Copy;
    uint8_t Fixed[kFixedHeader];
    if (fstat(CopyFd, &Copy) != 0 || pread(CopyFd, Fixed, sizeof Fixed, 0) != static_cast<ssize_t>(sizeof Fixed) ||
        std::memcmp(Fixed, kOldMagic, sizeof kOldMagic) != 0)
        return true;
    uint64_t Inode, Length;
    uint16_t NameLength;
    std::memcpy(&Inode, Fixed + 8, 8);
    std::memcpy(&Length, Fixed + kLengthAt, 8);
    std::memcpy(&NameLength, Fixed + 24, 2);
    const uint64_t Offset = kFixedHeader + NameLength;
    std::string Name(NameLength, '\0');
    if (Length == kUnfinished || static_cast<uint64_t>(Copy.st_size) != Offset + Length || NameLength == 0 ||
        pread(CopyFd, Name.data(), NameLength, kFixedHeader) != static_cast<ssize_t>(NameLength) ||
        Name.find('/') != std::string::npos)
        return true; // unfinished: the file itself was not touched yet
    const int Fd = openat(DirFd, Name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0)
        return errno == ENOENT || errno == ELOOP; // gone, or no longer the file copied
    struct stat St;
    const bool Restored =
        fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode) || St.st_ino != Inode || PutBack(CopyFd, Offset, Length, Fd);
    close(Fd);
    return Restored;
}

// Removes the temporary files of killed saves in DirFd, putting back the old
// contents of a hard-linked file whose rewrite was cut short. A file some save
// still holds (its lock) is left alone.
void SweepTempFiles(int DirFd) {
    const int ListFd = dup(DirFd);
    DIR* D = ListFd < 0 ? nullptr : fdopendir(ListFd);
    if (!D) {
        if (ListFd >= 0)
            close(ListFd);
        return;
    }
    rewinddir(D);
    std::vector<std::string> Names;
    while (dirent* E = readdir(D))
        if (IsTempName(E->d_name))
            Names.push_back(E->d_name);
    closedir(D);
    bool Removed = false;
    for (const std::string& Name : Names) {
        const int Fd = openat(DirFd, Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (Fd < 0)
            continue;
        struct stat Open, Named;
        if (fstat(Fd, &Open) == 0 && S_ISREG(Open.st_mode) && flock(Fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(DirFd, Name.c_str(), &Named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(Open, Named) &&
            (!Name.starts_with(kOldPrefix) || RestoreFromCopy(DirFd, Fd)))
            Removed |= unlinkat(DirFd, Name.c_str(), 0) == 0;
        close(Fd);
    }
    if (Removed)
        fsync(DirFd);
}

// The replacement belongs to the old file's owner where the user may give it
// away (root may); anyone else's save is their own file.
void KeepOwner(int Fd, const struct stat& Old) {
    if (fchown(Fd, Old.st_uid, Old.st_gid) != 0)
        return; // not allowed: nothing else to do
}

// Writes a new file beside Name and renames it over Name: the old file stays
// whole until the new one is complete and on disk. Old is the file replaced,
// nullptr when there is none; with Replace false the new file is linked to
// Name instead, which fails (EEXIST) when a file of that name appeared
// meanwhile. 0 or an errno.
int ReplaceByRename(int DirFd, const std::string& Name, const struct stat* Old, std::span<const uint8_t> Data,
                    TFileStamp* Written, bool Replace = true) {
    std::string Temp;
    // A new file gets the usual permissions (0666 less the umask); a
    // replacement the old file's owner and bits, set before it has a name.
    const int Fd = CreateTemp(DirFd, kNewPrefix, Old ? 0600 : 0666, Temp);
    if (Fd < 0)
        return errno;
    if (Old)
        KeepOwner(Fd, *Old);
    int Err = 0;
    if (!WriteAt(Fd, Data.data(), Data.size(), 0) || (Old && fchmod(Fd, Old->st_mode & 07777) != 0) || fsync(Fd) != 0 ||
        (Replace ? renameat(DirFd, Temp.c_str(), DirFd, Name.c_str())
                 : linkat(DirFd, Temp.c_str(), DirFd, Name.c_str(), 0)) != 0) {
        Err = errno;
        unlinkat(DirFd, Temp.c_str(), 0);
    } else {
        if (!Replace)
            unlinkat(DirFd, Temp.c_str(), 0);
        fsync(DirFd); // the rename itself on disk
        if (Written)
            *Written = StampOpenFile(Fd, HashWords(Data.data(), Data.size()));
    }
    close(Fd);
    return Err;
}

// Rewrites a file with several hard links in place, so that every link sees
// the new contents. Its old contents are first copied aside, whole and on
// disk; a failed write puts them back, and a kill leaves the copy for the
// clean-up to put back. 0 or an errno.
int RewriteInPlace(int DirFd, const std::string& Name, std::span<const uint8_t> Data, TFileStamp* Written) {
    const int Fd = openat(DirFd, Name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0)
        return errno;
    errno = 0;
    struct stat St;
    std::string Copy;
    int CopyFd = -1;
    if (fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode) || (CopyFd = CreateTemp(DirFd, kOldPrefix, 0600, Copy)) < 0) {
        const int Err = errno != 0 ? errno : EINVAL;
        close(Fd);
        return Err;
    }
    uint8_t Header[kFixedHeader];
    const uint64_t Inode = St.st_ino;
    const uint16_t NameLength = static_cast<uint16_t>(Name.size());
    std::memcpy(Header, kOldMagic, sizeof kOldMagic);
    std::memcpy(Header + 8, &Inode, 8);
    std::memcpy(Header + kLengthAt, &kUnfinished, 8);
    std::memcpy(Header + 24, &NameLength, 2);
    const uint64_t Offset = kFixedHeader + Name.size();
    uint64_t Length = 0;
    int Err = 0;
    if (!WriteAt(CopyFd, Header, sizeof Header, 0) ||
        !WriteAt(CopyFd, reinterpret_cast<const uint8_t*>(Name.data()), Name.size(), kFixedHeader) ||
        !CopyContents(Fd, 0, CopyFd, Offset, Length) || fsync(CopyFd) != 0 ||
        !WriteAt(CopyFd, reinterpret_cast<const uint8_t*>(&Length), 8, kLengthAt) || fsync(CopyFd) != 0 ||
        fsync(DirFd) != 0) {
        Err = errno;
    } else if (!WriteAt(Fd, Data.data(), Data.size(), 0) || ftruncate(Fd, static_cast<off_t>(Data.size())) != 0 ||
               fsync(Fd) != 0) {
        Err = errno;
        if (!PutBack(CopyFd, Offset, Length, Fd))
            Copy.clear(); // kept: the clean-up puts it back at the next start
    } else if (Written) {
        *Written = StampOpenFile(Fd, HashWords(Data.data(), Data.size()));
    }
    if (!Copy.empty() && unlinkat(DirFd, Copy.c_str(), 0) == 0)
        fsync(DirFd);
    close(CopyFd);
    close(Fd);
    return Err;
}

// Writes the file at the real path Target, named GamePath in messages; with
// Replace false only where none is. The contents are hashed for the stamp
// only when one is wanted (Written not nullptr).
bool WriteAtomic(std::string_view GamePath, std::string Target, std::span<const uint8_t> Data, TFileStamp* Written,
                 std::string& Error, bool Replace) {
    int Err = 0;
    if (!FollowLinks(Target, Err)) {
        Error = CannotWrite(GamePath, std::strerror(Err));
        return false;
    }
    const size_t Slash = Target.rfind('/');
    const std::string Dir = Slash == std::string::npos ? "." : Slash == 0 ? "/" : Target.substr(0, Slash);
    const std::string Name = Slash == std::string::npos ? Target : Target.substr(Slash + 1);
    if (Name.empty() || Name == "." || Name == "..") {
        Error = CannotWrite(GamePath, std::strerror(EISDIR));
        return false;
    }
    const int DirFd = open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DirFd < 0) {
        Error = CannotWrite(GamePath, std::strerror(errno));
        return false;
    }
    struct stat St, DirSt;
    const bool Exists = fstatat(DirFd, Name.c_str(), &St, 0) == 0;
    std::string Why;
    if (!Exists && errno != ENOENT)
        Why = std::strerror(errno);
    else if (Exists && !Replace)
        Why = std::strerror(EEXIST);
    else if (Exists && S_ISDIR(St.st_mode))
        Why = std::strerror(EISDIR);
    else if (Exists && !S_ISREG(St.st_mode))
        Why = "it is not a regular file";
    else if (Exists && !MayWrite(DirFd, Name.c_str(), St, W_OK))
        Why = "the file is read-only";
    else if (fstat(DirFd, &DirSt) != 0 || !MayWrite(DirFd, ".", DirSt, W_OK | X_OK))
        Why = "its folder is not writable";
    TFileStamp Stamp;
    TFileStamp* Wanted = Written ? &Stamp : nullptr;
    if (Why.empty()) {
        SweepTempFiles(DirFd);
        Err = Exists && St.st_nlink > 1 ? RewriteInPlace(DirFd, Name, Data, Wanted)
                                        : ReplaceByRename(DirFd, Name, Exists ? &St : nullptr, Data, Wanted, Replace);
        if (Err != 0)
            Why = std::strerror(Err);
    }
    close(DirFd);
    if (!Why.empty()) {
        Error = CannotWrite(GamePath, Why);
        return false;
    }
    if (Written)
        *Written = Stamp;
    return true;
}

} // namespace

bool WriteFileAtomic(std::string_view GamePath, std::span<const uint8_t> Data, TFileStamp& Written,
                     std::string& Error) {
    return WriteAtomic(GamePath, ResolvePath(GamePath), Data, &Written, Error, true);
}

bool WriteFileAtomic(std::string_view GamePath, std::span<const uint8_t> Data, std::string& Error) {
    return WriteAtomic(GamePath, ResolvePath(GamePath), Data, nullptr, Error, true);
}

bool CreateFileAtomic(std::string_view GamePath, std::span<const uint8_t> Data, std::string& Error) {
    return WriteAtomic(GamePath, ResolvePath(GamePath), Data, nullptr, Error, false);
}

bool WriteRealFileAtomic(const std::string& Path, std::span<const uint8_t> Data, std::string& Error) {
    return WriteAtomic(Path, Path, Data, nullptr, Error, true);
}

bool CreateRealFileAtomic(const std::string& Path, std::span<const uint8_t> Data, std::string& Error) {
    return WriteAtomic(Path, Path, Data, nullptr, Error, false);
}

bool WriteAt(int Fd, const uint8_t* Data, size_t Size, uint64_t Offset) {
    size_t Done = 0;
    while (Done < Size) {
        const ssize_t N = pwrite(Fd, Data + Done, Size - Done, static_cast<off_t>(Offset + Done));
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0) {
            if (N == 0)
                errno = EIO; // nothing written and no reason given: never loop on it
            return false;
        }
        Done += static_cast<size_t>(N);
    }
    return true;
}

void RemoveStaleRealTempFiles(const std::string& Dir) {
    const int DirFd = open(Dir.empty() ? "." : Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DirFd < 0)
        return;
    SweepTempFiles(DirFd);
    close(DirFd);
}

void RemoveStaleTempFiles(std::string_view GameDir) {
    RemoveStaleRealTempFiles(ResolvePath(GameDir));
}
