// orv_level — the level designer's tool: the readable text form of level
// files, the pattern catalogue and the level list, and pictures of levels and
// of the built-in art.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

enum class TDataKind : uint8_t { Level, Patterns, Levels };

// The contents of one data file; only the table of its Kind is used.
struct TDataFile {
    TDataKind Kind = TDataKind::Level;
    std::vector<TLevelObject> Objects; // a level file's records
    TPIDs Patterns;                    // the catalogue's records
    TLevelList Levels;                 // the level list's entries
};

// ---------------------------------------------------------------------------
// level_text.cpp
// ---------------------------------------------------------------------------

// "level", "patterns" or "levels".
bool KindFromName(std::string_view Name, TDataKind& Kind);
// By extension: .zlv and .zmp levels, .dat the catalogue, .cfg the level list.
bool KindFromPath(std::string_view Path, TDataKind& Kind);
// Reads a file's bytes. Notes what could not be kept (trailing bytes of a
// partial record, a level-list number that does not convert) and level-list
// names the game refuses (empty, absolute or with "..") in Warning.
TDataFile DecodeDataFile(TDataKind Kind, const std::vector<uint8_t>& Bytes, std::string& Warning);
// The file's bytes: records back to back, or the level list as CR LF lines.
std::vector<uint8_t> EncodeDataFile(const TDataFile& File);
// The text form: the type line, then one record a line. Every byte of a
// record file is shown, so parsing the text gives the same bytes back.
std::string DumpText(const TDataFile& File);
// Parses the text form. False with Error "line N: ..." on the first fault.
bool ParseText(std::string_view Text, TDataFile& File, std::string& Error);

// ---------------------------------------------------------------------------
// level_pictures.cpp
// ---------------------------------------------------------------------------

// Draws the whole level as the editor shows it: the level backdrop repeated,
// every object from its catalogue picture in list order, no grid. The width is
// the level's extent (at least one view); Note tells when it had to be cut.
void RenderLevel(const std::vector<TLevelObject>& Objects, const TPIDs& Patterns, TImageLists& Images,
                 TBitmap32& Out, std::string& Note);
// Draws every image of every list and every picture, labelled with its list
// and index, on one contact sheet.
void DrawContactSheet(const TImageLists& Images, TBitmap32& Out);
