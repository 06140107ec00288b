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

// One key=value of a record's text line.
struct TField {
    std::string Key;
    std::string Value; // unescaped when quoted
    bool Quoted;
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
// The shortest decimal text that reads back to the same double, or "bits:"
// and its 16 hex digits where none does (NaN, infinities).
std::string ExactNumber(double Value);
// ExactNumber's text back to the double; false for any other text.
bool ParseExactNumber(std::string_view Text, double& Value);
// ", \ and bytes outside printable ASCII escaped as \", \\ and \xNN; and back.
std::string EscapeText(std::string_view Text);
bool UnescapeText(std::string_view Text, std::string& Out, std::string& Error);
// An object's fields as its text line has them, and an object from such
// fields (the required keys in the line's order, then the optional ones).
std::vector<TField> ObjectFields(const TLevelObject& Object);
bool ObjectFromFields(const std::vector<TField>& Fields, TLevelObject& Object, std::string& Error);

// ---------------------------------------------------------------------------
// level_pictures.cpp
// ---------------------------------------------------------------------------

// Draws the whole level as the editor shows it: the level backdrop repeated,
// every object from its catalogue picture in list order, no grid. ByDrawOrder
// stacks them as play's layers are stacked instead: draw order 1, 2, then 3,
// list order within each, other values left out. The width is the level's
// extent (at least one view); Note tells when it had to be cut.
void RenderLevel(const std::vector<TLevelObject>& Objects, const TPIDs& Patterns, TImageLists& Images,
                 bool ByDrawOrder, TBitmap32& Out, std::string& Note);
// Draws every image of every list and every picture, labelled with its list
// and index, on one contact sheet.
void DrawContactSheet(const TImageLists& Images, TBitmap32& Out);

// ---------------------------------------------------------------------------
// xml.cpp
// ---------------------------------------------------------------------------

// One element of an XML file with its attributes and child elements; text
// and comments are not kept.
struct TXmlElement {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attributes; // in file order
    std::vector<TXmlElement> Children;
    int Line = 0; // where it starts in its file
};

// Parses a whole file (at most 32 elements deep). False with Error set.
bool ParseXml(const std::vector<uint8_t>& Bytes, TXmlElement& Root, std::string& Error);
const std::string* FindAttribute(const TXmlElement& Element, std::string_view Name);
// Text for an attribute value in double quotes.
std::string XmlEscape(std::string_view Text);

// ---------------------------------------------------------------------------
// level_tiled.cpp
// ---------------------------------------------------------------------------

// Writes the level as a Tiled map at MapPath and, beside it, the catalogue as
// the tileset "Patterns.tsx" with its pictures in "Patterns/". False with
// Error set when a file cannot be written.
bool ExportTiledMap(const std::vector<TLevelObject>& Objects, const TPIDs& Patterns, const TImageLists& Images,
                    const std::string& MapPath, std::string& Error);
// Reads a Tiled map (and the tilesets it names) back into level objects.
// False with Error set, one line, on the first thing that cannot be taken.
bool ImportTiledMap(const std::string& MapPath, std::vector<TLevelObject>& Objects, std::string& Error);
