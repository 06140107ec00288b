// services/files — every file access of the game, through game paths: the
// level and audio folders named with backslashes and in any case. Reads take
// only regular files within a size and never block; saves are atomic, go
// through links, keep hard links and permissions, and refuse what the user
// may not write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <span>
#include <vector>

// What a read saw of a file: enough to tell later whether the file on disk is
// still the one read (another program or a second instance may have replaced
// it since). Kept by whoever read the file, until it reads or writes it again.
struct TFileStamp {
    bool Read = false;        // the whole file was read (or written); false before and after a failed read
    uint64_t Size = 0;        // bytes
    int64_t ModifiedSec = 0;  // s since the epoch, the last modification
    int64_t ModifiedNsec = 0; // ns within that second
    uint64_t Hash = 0;        // HashWords of the contents
};

// The most the game reads of its files, in bytes; a larger file is refused
// with its size rather than filling the memory.
inline constexpr uint64_t kMaxRecordFileBytes = 256ull << 20; // a level (millions of objects) or the pattern catalogue
inline constexpr uint64_t kMaxLevelListBytes = 1ull << 20;    // thousands of four-line groups
inline constexpr uint64_t kMaxMusicBytes = 256ull << 20;      // hours of MP3

// ---------------------------------------------------------------------------
// files.cpp
// ---------------------------------------------------------------------------

// Turns a game path ("Levels\Level1.zlv", "levels\Patterns.dat") into a real
// path: backslashes become slashes and every existing component is matched
// case-insensitively against its directory.
std::string ResolvePath(std::string_view GamePath);
// Finds Name in the directory Dir ("" is the working directory): the exact
// entry when there is one, otherwise the first entry equal to it ignoring
// case; Name itself when none.
std::string MatchComponent(const std::string& Dir, const std::string& Name);
// Where a file name read from a file (the level list's level and music names)
// leads, joined to its folder in the data folder ("Levels\"): the folder and
// the name as they stand, or where the name has "." or ".." to work out, the
// place it leads to ("Audio\Level1.mp3" for "sub/../Level1.mp3"). False,
// with Path empty, when it leads outside the data folder (absolute, or
// climbing above it), is empty or holds a NUL byte: only names that lead
// inside are used. An empty Folder judges the name against the folder it
// is joined to itself. The user's own choices (Change File, orv-level's
// arguments) are not held to it.
bool DataFolderPath(std::string_view Folder, std::string_view Name, std::string& Path);
bool FileExists(std::string_view GamePath); // a regular file (or a link to one)
bool PathExists(std::string_view GamePath); // anything of that name (a dangling link is nothing)
bool DirectoryExists(std::string_view GamePath);
// Opens a regular file (or a link to one) of at most MaxBytes for reading,
// without ever blocking: a FIFO, a device, a directory or a larger file is
// refused. The descriptor (blocking again) or -1 with Error set. The caller
// closes it.
int OpenRegularFile(std::string_view GamePath, uint64_t MaxBytes, std::string& Error);
// Whether OpenRegularFile would open the file; false with Error set when not.
bool FileReadable(std::string_view GamePath, uint64_t MaxBytes, std::string& Error);
// Reads a whole regular file of at most MaxBytes. False with Error set (and
// Data empty) when it cannot be read.
bool ReadFile(std::string_view GamePath, uint64_t MaxBytes, std::vector<uint8_t>& Data, std::string& Error);
// The same, and stamps what was read (a cleared stamp on failure).
bool ReadFile(std::string_view GamePath, uint64_t MaxBytes, std::vector<uint8_t>& Data, TFileStamp& Stamp,
              std::string& Error);
// Where a read puts what it reads: Room(Bytes) gives a place for at least
// Bytes bytes that keeps, at its start, the bytes it held (a resized vector
// of records, so that a file of records is read with no copy).
using TReadRoom = std::function<uint8_t*(size_t Bytes)>;
// Reads a whole regular file of at most MaxBytes into Room and stamps it:
// Size bytes read. False with Error set (and a cleared stamp) when it cannot
// be read; what Room holds then is of no use.
bool ReadFileInto(std::string_view GamePath, uint64_t MaxBytes, const TReadRoom& Room, size_t& Size,
                  TFileStamp& Stamp, std::string& Error);
// Creates an empty file when nothing of that name exists (a FIFO or a dangling
// link is left alone for the reader to refuse). False with Error set on failure.
bool CreateEmptyFile(std::string_view GamePath, std::string& Error);
// Names of the files in a directory whose extension is Extension (".zmp"),
// ignoring case, sorted; empty when the directory cannot be read.
std::vector<std::string> ListFiles(std::string_view GameDir, std::string_view Extension);

// ---------------------------------------------------------------------------
// files_write.cpp
// ---------------------------------------------------------------------------

// Replaces the file's contents safely. Refuses a file or folder the user may
// not write (read-only bits count even for root), and anything but a regular
// file. A symlink is written through: its target is replaced and the link
// stays. A file with one name is replaced by renaming a new file over it, so a
// failure or a kill leaves the old file whole; a file with several hard links
// is rewritten in place after its old contents are copied aside, and restored
// from that copy when the write fails, so no link breaks. The file keeps its
// permission bits. False with Error set on failure, the old file untouched.
bool WriteFileAtomic(std::string_view GamePath, std::span<const uint8_t> Data, std::string& Error);
// The same, and stamps what was written, as a read of it would (Written is
// left as it was when the write fails).
bool WriteFileAtomic(std::string_view GamePath, std::span<const uint8_t> Data, TFileStamp& Written, std::string& Error);
// Makes a new file with Data, whole or not at all, never over a file (or a
// link) of that name: one that exists, or appears meanwhile, is an error.
bool CreateFileAtomic(std::string_view GamePath, std::span<const uint8_t> Data, std::string& Error);
// Removes what saves killed in the middle left in a directory (the temporary
// files of this program only, never one a running save holds) and puts back
// the old contents of a hard-linked file whose rewrite was cut short.
void RemoveStaleTempFiles(std::string_view GameDir);

// ---------------------------------------------------------------------------
// files_manage.cpp
// ---------------------------------------------------------------------------

// The game path as an absolute real path: resolved, and taken against the
// working directory when relative. Names a file for others to recognise
// (the editor's autosave records which level it holds).
std::string AbsolutePath(std::string_view GamePath);
// Makes a folder and any missing folders above it; those made are readable
// by their owner only. False with Error set when one cannot be made, or a
// name on the way is not a folder.
bool MakeFolders(std::string_view GamePath, std::string& Error);
// Removes a file; a file that is not there is no failure. False with Error set.
bool RemoveFile(std::string_view GamePath, std::string& Error);
// Renames a file aside, to its name followed by Suffix (then "-2", "-3"...
// until a name is free; nothing is ever replaced). The new game path in
// NewPath; false with Error set when it cannot be renamed.
bool MoveAside(std::string_view GamePath, std::string_view Suffix, std::string& NewPath, std::string& Error);

// ---------------------------------------------------------------------------
// rename_no_replace.cpp (Linux), platform/web/rename_no_replace_web.cpp (the browser)
// ---------------------------------------------------------------------------

// Renames From to To unless To exists, in one step: 0, or -1 with errno
// (EEXIST when To is there; EINVAL where the file system cannot tell).
int RenameNoReplace(const char* From, const char* To);

// ---------------------------------------------------------------------------
// files_stamp.cpp
// ---------------------------------------------------------------------------

// FNV-1a (64-bit), continued from Hash (start with kHashStart).
inline constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;
uint64_t HashBytes(const uint8_t* Bytes, size_t Size, uint64_t Hash = kHashStart);
// A 64-bit hash of Size bytes as fast as memory gives them, for big buffers.
uint64_t HashWords(const uint8_t* Bytes, size_t Size);
// The stamp of the open file Fd whose contents hash to Hash.
TFileStamp StampOpenFile(int Fd, uint64_t Hash);
// True when Stamp is of a file read whole and the file on disk still has its
// size, modification time and contents.
bool FileUnchanged(std::string_view GamePath, const TFileStamp& Stamp);
