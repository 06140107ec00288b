// level_data — the pattern catalogue and the level files: their record files,
// the tool window's catalogue and file operations, and the conversion of typed
// numbers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

struct TfOrv;

// The catalogue file, relative to the working directory.
inline constexpr std::string_view kPatternsPath = "levels\\Patterns.dat";

// ---------------------------------------------------------------------------
// Record files: raw little-endian records back to back, no header. The records
// are laid out in memory exactly as on disk (checked in engine.h), so on a
// little-endian host each record is one copy.
// ---------------------------------------------------------------------------

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

// The complete records of a file; bytes after the last complete one are ignored.
template <class TRecord>
std::vector<TRecord> ReadRecords(const std::vector<uint8_t>& Bytes) {
    std::vector<TRecord> Records(Bytes.size() / sizeof(TRecord));
    if (!Records.empty())
        std::memcpy(Records.data(), Bytes.data(), Records.size() * sizeof(TRecord));
    return Records;
}

template <class TRecord>
std::vector<uint8_t> RecordBytes(const std::vector<TRecord>& Records) {
    std::vector<uint8_t> Bytes(Records.size() * sizeof(TRecord));
    if (!Bytes.empty())
        std::memcpy(Bytes.data(), Records.data(), Bytes.size());
    return Bytes;
}

// ---------------------------------------------------------------------------
// int_convert.cpp
// ---------------------------------------------------------------------------

// The standard conversion of typed numbers: optional leading blanks, an
// optional sign, then decimal digits that fit in int32, or "$" / "0x" and up to
// 32 bits of hex. Anything else (also trailing text) fails.
bool StrToInt32(std::string_view Text, int32_t& Value);
// "'<Text>' is not a valid integer value"
std::string NotValidInteger(std::string_view Text);
// Converts a typed value into an unsigned field, stored bit for bit ("-1" gives
// 4294967295). On failure shows the conversion error box, leaves Field as it
// was and returns false.
bool FieldToUInt32(std::string_view Text, uint32_t& Field);

// ---------------------------------------------------------------------------
// catalogue.cpp
// ---------------------------------------------------------------------------

// Reads the catalogue file into Patterns (creating it empty when missing),
// refills the grid sgPats and clears the pattern choice (SelectedRow -1).
void FillPatternGrid(TfOrv& App);
// Sorts by ID with an exchange sort (not stable), as the catalogue has always
// been ordered.
void SortPatterns(TPIDs& Patterns);
// Sorts Patterns and replaces the catalogue file. On failure the old file is
// untouched, the error box says why, and false is returned.
bool WritePatterns(TfOrv& App);
// Chooses grid row Row (entry Row - 1): fills the pattern fields and the
// preview. The header row and rows past the catalogue choose nothing.
void sgPatsClick(TfOrv& App, int32_t Row);
// "Add/Edit": changes the entry with the typed ID or appends one, writes the
// catalogue and refills the grid. Stops at the first field that is not a number.
void btnAddClick(TfOrv& App);

// ---------------------------------------------------------------------------
// level_file.cpp
// ---------------------------------------------------------------------------

// Loads a level file into a new LevelObjects list (a missing file is created
// empty) and builds the level. False, after the error box, when the file
// cannot be created or read; the current level is then left as it was.
bool LoadLevel(TfOrv& App, std::string_view FileName);
// "Save": replaces the file LevelPath with LevelObjects.
void Button1Click(TfOrv& App);
// "RemoveLast": drops the last object and rebuilds the level.
void btnEditClick(TfOrv& App);
// "Change File": opens the tool window's file dialog.
void Button3Click(TfOrv& App);
// The dialog's answer: accepted sets LevelPath to the chosen file as named
// (a relative name against the working directory); cancel changes nothing.
// Either way the dialog closes.
void ChangeFileResult(TfOrv& App, bool Accepted, std::string_view Path);
