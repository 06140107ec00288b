// platform/files — every file access of the game, through game paths: the
// level and audio folders named with backslashes and in any case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------------------
// files.cpp
// ---------------------------------------------------------------------------

// Turns a game path ("Levels\Level1.zlv", "levels\Patterns.dat") into a real
// path: backslashes become slashes and every existing component is matched
// case-insensitively against its directory.
std::string ResolvePath(std::string_view GamePath);
bool FileExists(std::string_view GamePath);
bool DirectoryExists(std::string_view GamePath);
// Reads a whole file. False with Error set when it cannot be read.
bool ReadFile(std::string_view GamePath, std::vector<uint8_t>& Data, std::string& Error);
// Creates an empty file if none exists. False with Error set on failure.
bool CreateEmptyFile(std::string_view GamePath, std::string& Error);
// Replaces the file's contents safely: writes a temporary file beside it and
// renames it into place, so a failure leaves the old file untouched.
bool WriteFileAtomic(std::string_view GamePath, const std::vector<uint8_t>& Data, std::string& Error);
// Names of the files in a directory whose extension is Extension (".zmp"),
// ignoring case, sorted; empty when the directory cannot be read.
std::vector<std::string> ListFiles(std::string_view GameDir, std::string_view Extension);
