// orv_level — the level designer's tool: pictures of levels and of the
// built-in art. The readable text form of the data files it dumps and builds
// is the editor's (editor/level_text.cpp), which its clipboard uses too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"
#include "services/options.h"

// orv-level's commands, and the options they take.
enum class ELevelCommand { Dump, Build, Render, ExportTmx, ImportTmx, Sheet };
enum class ELevelOption { Type, Patterns, DrawOrder, Help };

// One of orv-level's commands: "orv-level NAME WORDS [OPTIONS]".
struct TLevelCommand {
    ELevelCommand Id;
    std::string_view Name;            // "render"
    std::string_view Words;           // its other arguments, as the usage shows them
    size_t WordCount;                 // how many they are
    std::string_view Help;            // the usage's lines, joined by '\n'
    std::span<const TOption> Options; // the options it takes
};

// A command line as orv-level reads it.
struct TLevelArgs {
    enum { Run, Help, UnknownCommand, Invalid } Kind = Run;
    const TLevelCommand* Command = nullptr; // Run, Invalid: the command named
    std::vector<std::string> Words;         // its arguments that are not options
    std::string Type;                       // --type; empty: not given
    std::string PatternsPath;               // --patterns; empty: not given
    bool DrawOrder = false;                 // --draw-order
    std::string Error;                      // Invalid: one line, or empty when no command was named
};

// ---------------------------------------------------------------------------
// level_command_line.cpp
// ---------------------------------------------------------------------------

std::span<const TLevelCommand> LevelCommands();
// The options of orv-level itself (--help).
std::span<const TOption> LevelOwnOptions();
// Reads the arguments after the program name: a command and its arguments.
TLevelArgs ParseLevelArgs(const std::vector<std::string>& Args);
// The --help text, made from the commands and their option tables.
std::string LevelUsage();

// ---------------------------------------------------------------------------
// level_pictures.cpp
// ---------------------------------------------------------------------------

// Draws the whole level as the editor shows it: the level backdrop repeated,
// every object from its catalogue picture in list order, no grid. ByDrawOrder
// stacks them as play's layers are stacked instead: draw order 1, 2, then 3,
// list order within each, other values left out. The width is the level's
// extent (at least one view); Note tells when it had to be cut.
void RenderLevel(const std::vector<TLevelObject>& Objects, const TPIDs& Patterns, TImageLists& Images, bool ByDrawOrder,
                 TBitmap32& Out, std::string& Note);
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
