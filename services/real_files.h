// services/real_files — files named by their real path, as they stand: the XDG
// folders (settings, autosaves), a recording's file. Unlike the game paths of
// services/files.h they are never matched case-insensitively; otherwise they
// are read and written the same way (regular files within a size, atomic
// saves that keep links and permissions).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "services/files.h"

// ---------------------------------------------------------------------------
// files.cpp
// ---------------------------------------------------------------------------

// FileExists and DirectoryExists for a real path.
bool RealFileExists(const std::string& Path);
bool RealDirectoryExists(const std::string& Path);
// ReadFile for a real path.
bool ReadRealFile(const std::string& Path, uint64_t MaxBytes, std::vector<uint8_t>& Data, std::string& Error);
bool ReadRealFile(const std::string& Path, uint64_t MaxBytes, std::vector<uint8_t>& Data, TFileStamp& Stamp,
                  std::string& Error);

// ---------------------------------------------------------------------------
// files_write.cpp
// ---------------------------------------------------------------------------

// WriteFileAtomic for a real path.
bool WriteRealFileAtomic(const std::string& Path, std::span<const uint8_t> Data, std::string& Error);
// CreateFileAtomic for a real path.
bool CreateRealFileAtomic(const std::string& Path, std::span<const uint8_t> Data, std::string& Error);
// RemoveStaleTempFiles for a real folder.
void RemoveStaleRealTempFiles(const std::string& Dir);
// Writes all Size bytes at Offset of the open file Fd (short writes and
// interruptions taken care of). False with errno set on failure.
bool WriteAt(int Fd, const uint8_t* Data, size_t Size, uint64_t Offset);

// ---------------------------------------------------------------------------
// files_manage.cpp
// ---------------------------------------------------------------------------

// MakeFolders for a real path: the folder and any missing above it, those
// made private to the user as XDG asks.
bool MakeRealFolders(const std::string& Path, std::string& Error);
// RemoveFile for a real path.
bool RemoveRealFile(const std::string& Path, std::string& Error);
// MoveAside for a real path; NewPath is the real path it was moved to.
bool MoveRealAside(const std::string& Path, std::string_view Suffix, std::string& NewPath, std::string& Error);
