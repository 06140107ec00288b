// Levels as Tiled maps. The catalogue is an image-collection tileset (one tile
// per entry, its name as the tile's type); the objects are tile objects,
// top-left aligned, in one object layer per draw order, their ids their places
// in the list. Tiled keeps six significant digits of a coordinate when it
// saves a map, so a value those digits do not give back is also kept exactly
// in a property, which is taken as long as the object was not moved.
#include "tools/orv_level/orv_level.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "editor/editor.h"
#include "services/real_files.h"

namespace {

namespace fs = std::filesystem;

// Written beside the map and named in it as the tileset's source, a path relative to the map, so
// the two files have to be moved together.
constexpr const char* kTilesetFile = "Patterns.tsx";
constexpr const char* kPictureFolder = "Patterns";
constexpr const char* kNoPicture = "none.png"; // a clear 1 x 1 picture for an ID with none of its own
constexpr const char* kOtherLayerName = "Other draw orders";
constexpr uint32_t kGidFlags = 0xF0000000;                       // the flip and rotation bits of a Tiled gid
constexpr uint64_t kMaxTiledFileBytes = 4 * kMaxRecordFileBytes; // a map of the largest level the game reads

using TProperties = std::map<std::string, std::string>; // name to value

// ---- numbers as Tiled keeps them ----------------------------------------------

// The text Tiled writes for a coordinate (six significant digits); 0 for a
// value it cannot hold.
std::string TiledNumber(double Value) {
    // The test also catches -0.0, which equals 0 and is written without its sign; ObjectText then
    // notices the difference by its bits.
    if (!std::isfinite(Value) || Value == 0)
        return "0";
    char Buf[32];
    // "%g" gives six significant digits by default: 100.1234567 becomes "100.123" and 1234567
    // becomes "1.23457e+06".
    std::snprintf(Buf, sizeof Buf, "%g", Value);
    return Buf;
}

// The value as it comes back after a trip through Tiled's digits. ObjectText uses it to decide
// whether an exact copy is needed, and Coordinate to decide whether that copy still applies, so
// both sides must round in the same way.
double Shown(double Value) {
    return std::strtod(TiledNumber(Value).c_str(), nullptr);
}

// Compares bits because == would call -0.0 and 0.0 the same and a NaN different from itself.
bool SameBits(double A, double B) {
    return std::bit_cast<uint64_t>(A) == std::bit_cast<uint64_t>(B);
}

// A 32-bit field as a Tiled int property, which is signed: 4294967295 shows as -1.
std::string TiledInt(uint32_t Value) {
    return std::to_string(static_cast<int32_t>(Value));
}

// A Tiled int (either sign) back to the field's decimal text; other text stays
// as it is, for the field's own check to refuse.
std::string FieldInt(const std::string& Text) {
    // Read into 64 bits so that both the signed and the unsigned form fit: "-1" and "4294967295"
    // both give "4294967295". Text with anything left over, such as "12x", or out of both ranges
    // is returned unchanged.
    int64_t Value = 0;
    const auto [End, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Ec != std::errc() || End != Text.data() + Text.size() || Value < INT32_MIN || Value > UINT32_MAX)
        return Text;
    return std::to_string(static_cast<uint32_t>(Value));
}

// ---- writing ------------------------------------------------------------------

struct TProperty {
    std::string Name, Type, Value; // Type "int" or "" (a string)
};

// Takes its own copy of the list in order to sort it. Values are XML-escaped here, but names and
// types are written as they stand, so they must be plain words. An empty list writes no element at
// all.
void AppendProperties(std::string& Out, std::vector<TProperty> Properties, const std::string& Indent) {
    if (Properties.empty())
        return;
    // Tiled keeps them sorted by name; writing them so makes its re-save alike.
    std::sort(Properties.begin(), Properties.end(),
              [](const TProperty& A, const TProperty& B) { return A.Name < B.Name; });
    Out += Indent + "<properties>\n";
    for (const TProperty& P : Properties)
        Out += Indent + " <property name=\"" + P.Name + "\"" + (P.Type.empty() ? "" : " type=\"" + P.Type + "\"") +
               " value=\"" + XmlEscape(P.Value) + "\"/>\n";
    Out += Indent + "</properties>\n";
}

// The catalogue position whose picture an object shows: the last entry of its name.
std::optional<size_t> TileOf(const TPIDs& Patterns, std::string_view Name) {
    // Counts down from the end, testing K before lowering it, so an empty catalogue ends at once
    // without wrapping below 0. When two entries share a name, the later one is found.
    for (size_t K = Patterns.size(); K-- > 0;)
        if (SameStr(Patterns[K].Name, Name))
            return K;
    return std::nullopt;
}

// An ID past the end of the picture list maps to none.png. ExportTiledMap writes its files under
// the names made here, so tileset and folder agree.
std::string PicturePath(const TPatternRec& Pattern, const TImageLists& Images) {
    return std::string(kPictureFolder) + "/" +
           (Pattern.ID < Images.Tiles.Bitmaps.size() ? std::to_string(Pattern.ID) + ".png" : kNoPicture);
}

std::string TilesetText(const TPIDs& Patterns, const TImageLists& Images) {
    // The tileset states the largest picture's width and height. Starting from 1 keeps the size
    // valid when there are no pictures.
    int TileWidth = 1, TileHeight = 1;
    for (const TBitmap32& Picture : Images.Tiles.Bitmaps) {
        TileWidth = std::max(TileWidth, Picture.Width);
        TileHeight = std::max(TileHeight, Picture.Height);
    }
    std::string Out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<tileset version=\"1.8\" name=\"Patterns\" tilewidth=\"" +
                      std::to_string(TileWidth) + "\" tileheight=\"" + std::to_string(TileHeight) + "\" tilecount=\"" +
                      std::to_string(Patterns.size()) +
                      "\" columns=\"0\" objectalignment=\"topleft\">\n"
                      " <grid orientation=\"orthogonal\" width=\"1\" height=\"1\"/>\n";
    // The tile id is the entry's place in the catalogue, not its picture ID, so entries that share
    // a picture remain separate tiles.
    for (size_t K = 0; K < Patterns.size(); ++K) {
        const TPatternRec& P = Patterns[K];
        const bool HasPicture = P.ID < Images.Tiles.Bitmaps.size();
        const TBitmap32* Picture = HasPicture ? &Images.Tiles.Bitmaps[P.ID] : nullptr;
        // The name is escaped twice: EscapeText makes it printable text, XmlEscape makes that fit
        // an attribute. ReadObject undoes the first with UnescapeText once the XML has been
        // parsed.
        Out += " <tile id=\"" + std::to_string(K) + "\" type=\"" + XmlEscape(EscapeText(StrView(P.Name))) + "\">\n";
        // Collider, draw and special act as defaults: ReadObject falls back on them for an object
        // that has none of its own, such as one newly placed in Tiled. The picture number is not
        // read back.
        AppendProperties(Out,
                         {{"picture", "int", std::to_string(P.ID)},
                          {"collider", "int", TiledInt(P.Collider)},
                          {"draw", "int", TiledInt(P.DrawOrder)},
                          {"special", "int", TiledInt(P.Special)}},
                         "  ");
        // The 1 x 1 size for an entry without a picture matches the none.png that ExportTiledMap
        // writes.
        Out += "  <image width=\"" + std::to_string(Picture ? Picture->Width : 1) + "\" height=\"" +
               std::to_string(Picture ? Picture->Height : 1) + "\" source=\"" + PicturePath(P, Images) + "\"/>\n";
        Out += " </tile>\n";
    }
    return Out + "</tileset>\n";
}

// The value of a field of an object's text line.
const std::string* FieldValue(const std::vector<TField>& Fields, std::string_view Key) {
    for (const TField& F : Fields)
        if (F.Key == Key)
            return &F.Value;
    return nullptr;
}

// Writes one object so that ReadObject can rebuild it exactly: rounded coordinates for Tiled to
// show, and extra properties wherever rounding or the object's place would lose something.
// Position is the place in the whole list, not within the layer.
std::string ObjectText(const TLevelObject& O, size_t Position, const TPIDs& Patterns, bool InOtherLayer) {
    const std::string_view Name = StrView(O.Name);
    const std::optional<size_t> Tile = TileOf(Patterns, Name);
    const double Width = O.X2 - O.X1, Height = O.Y2 - O.Y1;
    // Written for every object, even when equal to the tile's values, so that a later change to
    // the catalogue does not alter the object on import.
    std::vector<TProperty> Properties = {{"collider", "int", TiledInt(O.Collider)},
                                         {"special", "int", TiledInt(O.Special)}};
    // The layer for other draw orders has no draw property of its own, so each object in it must
    // carry its value. In the other layers the layer supplies it.
    if (InOtherLayer)
        Properties.push_back({"draw", "int", TiledInt(O.DrawOrder)});
    // The usual index equals the position and is left out; ImportTiledMap then fills in the
    // position.
    if (static_cast<size_t>(O.Index) != Position)
        Properties.push_back({"index", "int", std::to_string(O.Index)});
    // What Tiled's digits do not give back, kept exactly.
    const std::pair<const char*, bool> Exact[] = {{"x1", !SameBits(Shown(O.X1), O.X1)},
                                                  {"y1", !SameBits(Shown(O.Y1), O.Y1)},
                                                  {"x2", !SameBits(O.X1 + Shown(Width), O.X2)},
                                                  {"y2", !SameBits(O.Y1 + Shown(Height), O.Y2)}};
    // The exact texts come from the same fields as the text form, and ObjectFields has to supply
    // these four keys because the lookup's result is dereferenced directly.
    const std::vector<TField> Fields = ObjectFields(O);
    for (const auto& [Key, Needed] : Exact)
        if (Needed)
            Properties.push_back({Key, "", *FieldValue(Fields, Key)});
    // These are copied when ObjectFields gives them, and otherwise leave no trace in the map.
    for (const char* Key : {"namelen", "nametail", "pad"})
        if (const std::string* Value = FieldValue(Fields, Key))
            Properties.push_back({Key, std::string_view(Key) == "namelen" ? "int" : "", *Value});

    // Ids start at 1 because ReadObject refuses 0: the first object has id 1. They carry the list
    // order through Tiled, whatever layer the object is in.
    std::string Out = "  <object id=\"" + std::to_string(Position + 1) + "\"";
    // A name the catalogue does not know has no tile to show, so the object becomes a plain one
    // that keeps the name as text. Otherwise the tile's type holds the name; position 4 is gid 5,
    // as the tileset starts at gid 1.
    if (!Tile)
        Out += " name=\"" + XmlEscape(EscapeText(Name)) + "\"";
    else
        Out += " gid=\"" + std::to_string(*Tile + 1) + "\"";
    Out += " x=\"" + TiledNumber(O.X1) + "\" y=\"" + TiledNumber(O.Y1) + "\"";
    // A size that shows as 0 is left out, and ParseNumber reads the absent attribute as 0 again.
    if (Shown(Width) != 0)
        Out += " width=\"" + TiledNumber(Width) + "\"";
    if (Shown(Height) != 0)
        Out += " height=\"" + TiledNumber(Height) + "\"";
    Out += ">\n";
    AppendProperties(Out, Properties, "   ");
    return Out + "  </object>\n";
}

// Puts every object into exactly one layer: one layer for each play draw order, and a hidden one
// for the rest when there are any.
std::string MapText(const std::vector<TLevelObject>& Objects, const TPIDs& Patterns) {
    double Right = kViewWidth;
    bool HaveOthers = false;
    for (const TLevelObject& O : Objects) {
        if (std::isfinite(O.X2))
            Right = std::max(Right, O.X2);
        HaveOthers |= O.DrawOrder < kFirstPass || O.DrawOrder > kLastPass;
    }
    // The cap of 1e9 keeps the cast within range for a wild coordinate, and values that are not
    // finite were skipped above. Rounding up lets a partly covered cell count as a whole column.
    const int64_t Columns = static_cast<int64_t>(std::ceil(std::min(Right, 1e9) / kGridPitch));
    const int64_t Rows = (kViewHeight + kGridPitch - 1) / kGridPitch;
    const int LayerCount = kLastPass - kFirstPass + 1 + (HaveOthers ? 1 : 0);
    std::string Out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
                      "renderorder=\"right-down\" width=\"" +
                      std::to_string(Columns) + "\" height=\"" + std::to_string(Rows) + "\" tilewidth=\"" +
                      std::to_string(kGridPitch) + "\" tileheight=\"" + std::to_string(kGridPitch) +
                      "\" infinite=\"0\" nextlayerid=\"" + std::to_string(LayerCount + 1) + "\" nextobjectid=\"" +
                      std::to_string(Objects.size() + 1) + "\">\n <tileset firstgid=\"1\" source=\"" + kTilesetFile +
                      "\"/>\n";
    for (int Layer = 1; Layer <= LayerCount; ++Layer) {
        const bool Others = Layer > static_cast<int>(kLastPass - kFirstPass + 1);
        const uint32_t Draw = kFirstPass + Layer - 1;
        // The string for the hidden layer closes the name attribute itself and opens visible="0"
        // without its last quote, which the common ending then supplies.
        Out += " <objectgroup id=\"" + std::to_string(Layer) + "\" name=\"" +
               (Others ? std::string(kOtherLayerName) + "\" visible=\"0" : "Draw order " + std::to_string(Draw)) +
               "\">\n";
        if (!Others)
            AppendProperties(Out, {{"draw", "int", std::to_string(Draw)}}, "  ");
        // Goes through the whole list for each layer, which keeps the list order inside a layer
        // and hands ObjectText the position in the full list.
        for (size_t P = 0; P < Objects.size(); ++P) {
            const uint32_t D = Objects[P].DrawOrder;
            if (Others ? D < kFirstPass || D > kLastPass : D == Draw)
                Out += ObjectText(Objects[P], P, Patterns, Others);
        }
        Out += " </objectgroup>\n";
    }
    return Out + "</map>\n";
}

bool WriteText(const fs::path& Path, const std::string& Text, std::string& Error) {
    return WriteRealFileAtomic(Path.string(), std::vector<uint8_t>(Text.begin(), Text.end()), Error);
}

// ---- reading ------------------------------------------------------------------

struct TTile {
    std::optional<std::string> Type; // escaped, as in the file
    TProperties Properties;
};

// The tiles are held by id rather than in a vector, since the ids of a tileset may have gaps.
struct TTileset {
    uint32_t FirstGid;
    std::string Name;                // for messages
    std::map<uint32_t, TTile> Tiles; // by tile id
};

struct TTiledObject {
    uint32_t Id;
    int Line;
    std::vector<TField> Fields; // as for the text form, the index left to fill
    // Kept apart from Fields because the default, the position in the list, is not known until all
    // objects are read and sorted.
    std::optional<std::string> Index;
};

// The whole text must be digits: an absent attribute, "", "-1", "12a" and "4294967296" are all
// refused. Value may have been changed even when the result is false, so it should not be used
// then.
bool ParseUnsigned(const std::string* Text, uint32_t& Value) {
    if (!Text)
        return false;
    const auto [End, Ec] = std::from_chars(Text->data(), Text->data() + Text->size(), Value);
    return Ec == std::errc() && End == Text->data() + Text->size() && !Text->empty();
}

// Unlike ParseUnsigned, an absent attribute counts as 0, since Tiled leaves out zero sizes and
// rotations. The isfinite test is needed because from_chars also accepts "inf" and "nan".
bool ParseNumber(const std::string* Text, double& Value) {
    if (!Text) {
        Value = 0;
        return true;
    }
    const auto [End, Ec] = std::from_chars(Text->data(), Text->data() + Text->size(), Value);
    return Ec == std::errc() && End == Text->data() + Text->size() && !Text->empty() && std::isfinite(Value);
}

// Looks at the element's direct children, so a layer does not pick up its objects' properties. A
// property without a value attribute gives "", and of two with the same name the later one counts.
TProperties PropertiesOf(const TXmlElement& Element) {
    TProperties Out;
    for (const TXmlElement& Child : Element.Children)
        if (Child.Name == "properties")
            for (const TXmlElement& P : Child.Children)
                if (const std::string* Name = FindAttribute(P, "name"); Name && P.Name == "property") {
                    const std::string* Value = FindAttribute(P, "value");
                    Out[*Name] = Value ? *Value : "";
                }
    return Out;
}

bool ReadXmlFile(const fs::path& Path, TXmlElement& Root, std::string& Error) {
    std::vector<uint8_t> Bytes;
    if (!ReadRealFile(Path.string(), kMaxTiledFileBytes, Bytes, Error))
        return false;
    return ParseXml(Bytes, Root, Error);
}

// Reads a tileset that is either written inside the map or named by a source attribute. The
// firstgid comes from the map's own element in both cases, as it belongs to the map and not to the
// tileset file.
bool ReadTileset(const TXmlElement& Ref, const fs::path& Folder, TTileset& Set, std::string& Error) {
    if (!ParseUnsigned(FindAttribute(Ref, "firstgid"), Set.FirstGid) || Set.FirstGid == 0) {
        Error = "line " + std::to_string(Ref.Line) + ": a tileset without a firstgid of 1 or more";
        return false;
    }
    TXmlElement File;
    // Element points at whichever element holds the tiles. File is declared outside the branch so
    // that the parsed tree lives until the loop is done.
    const TXmlElement* Element = &Ref;
    Set.Name = "the tileset of line " + std::to_string(Ref.Line);
    if (const std::string* Source = FindAttribute(Ref, "source")) {
        Set.Name = *Source;
        std::string Inside, Why; // the name judged against the map's folder itself
        // A source that leads out of the map's folder is refused before anything is opened. The
        // accepted name is then joined to the folder.
        if (!DataFolderPath("", *Source, Inside)) {
            Error = "the tileset \"" + *Source + "\" is not inside the map's folder";
            return false;
        }
        if (!ReadXmlFile(Folder / Inside, File, Why)) {
            Error = "the tileset \"" + *Source + "\" cannot be read: " + Why;
            return false;
        }
        if (File.Name != "tileset") {
            Error = "\"" + *Source + "\" is not a Tiled tileset";
            return false;
        }
        Element = &File;
    }
    for (const TXmlElement& Child : Element->Children) {
        // Other children, such as the grid that TilesetText writes, are passed over, and so is a
        // tile without a usable id; an object using that tile is refused later by ReadObject.
        uint32_t Id;
        if (Child.Name != "tile" || !ParseUnsigned(FindAttribute(Child, "id"), Id))
            continue;
        TTile& Tile = Set.Tiles[Id];
        const std::string* Type = FindAttribute(Child, "type");
        if (!Type) // the name Tiled gives it from 1.9 on
            Type = FindAttribute(Child, "class");
        if (Type)
            Tile.Type = *Type;
        Tile.Properties = PropertiesOf(Child);
    }
    return true;
}

// Names the layers an import refuses. It gives null for everything else, object layers and
// non-layers alike, so the caller still has to pick out "objectgroup".
const char* LayerKind(const std::string& Element) {
    if (Element == "layer")
        return "a tile layer";
    if (Element == "imagelayer")
        return "an image layer";
    if (Element == "group")
        return "a group layer";
    return nullptr;
}

// Base + Attribute (the left edge and the width, say), or the exact value kept
// in Key while it still shows as Attribute (the object was not moved or
// resized in Tiled since).
double Coordinate(const TProperties& Own, const char* Key, double Attribute, double Base, std::string& Bad) {
    // With a left edge of 100, an exact x2 of 150.1234567 and a width still showing 50.1235, the
    // exact value is returned. If the width was changed to 60, the result is 160. A moved object
    // has another Base, so its old x2 normally no longer matches the width and is dropped.
    const auto It = Own.find(Key);
    double Exact;
    if (It == Own.end())
        return Base + Attribute;
    // An unreadable number is reported through Bad, not through the result, so the caller can work
    // out all four edges first and test once.
    if (!ParseExactNumber(It->second, Exact)) {
        Bad = Key;
        return 0;
    }
    return Shown(Exact - Base) == Attribute ? Exact : Base + Attribute;
}

// An object of a layer into its text-form fields.
bool ReadObject(const TXmlElement& E, const std::optional<std::string>& LayerDraw,
                const std::vector<TTileset>& Tilesets, TTiledObject& Out, std::string& Error) {
    // Puts the object's id and line before the reason and returns false, so that each check can
    // end with "return Fail(...)".
    const auto Fail = [&](const std::string& What) {
        Error = "object " + (FindAttribute(E, "id") ? *FindAttribute(E, "id") : "without an id") + " (line " +
                std::to_string(E.Line) + "): " + What;
        return false;
    };
    Out.Line = E.Line;
    if (!ParseUnsigned(FindAttribute(E, "id"), Out.Id) || Out.Id == 0)
        return Fail("its id is not a whole number from 1 up");
    if (FindAttribute(E, "template"))
        return Fail("it comes from a template; detach it in Tiled first");
    // An ellipse, polygon or text shows itself by a child element. A plain rectangle has none and
    // is accepted, which is the form ObjectText writes for a name outside the catalogue.
    for (const TXmlElement& Child : E.Children)
        if (Child.Name != "properties")
            return Fail("it is a shape (" + Child.Name + "), not a tile");
    double Rotation = 0;
    if (!ParseNumber(FindAttribute(E, "rotation"), Rotation) || Rotation != 0)
        return Fail("it is rotated; Orv's objects cannot be");

    // Stays null for a plain object, which then has no tile to supply a name or properties.
    const TTile* Tile = nullptr;
    if (const std::string* GidText = FindAttribute(E, "gid")) {
        uint32_t Gid;
        if (!ParseUnsigned(GidText, Gid))
            return Fail("its gid '" + *GidText + "' is not a number");
        // Must be tested before the tileset lookup, since the flag bits are part of the number:
        // 0x80000005 is tile gid 5 flipped sideways, not a very high gid.
        if (Gid & kGidFlags)
            return Fail("it is flipped or rotated; Orv's objects cannot be");
        const TTileset* Set = nullptr;
        // The owner is the tileset with the highest firstgid not above the gid, whatever their
        // order in the map. With tilesets starting at 1 and 101, gid 105 is tile 4 of the second.
        // A gid of 0 belongs to none.
        for (const TTileset& S : Tilesets)
            if (S.FirstGid <= Gid && (!Set || S.FirstGid > Set->FirstGid))
                Set = &S;
        if (!Set)
            return Fail("its tile (gid " + *GidText + ") is in no tileset");
        const auto It = Set->Tiles.find(Gid - Set->FirstGid);
        if (It == Set->Tiles.end())
            return Fail("its tile " + std::to_string(Gid - Set->FirstGid) + " is not in " + Set->Name);
        Tile = &It->second;
    }

    // Tiled leaves an empty name out: a plain object without one has the
    // empty name. A tile object's name is its tile's type, which every tile
    // of the catalogue's tileset has (a tile from another tileset may not).
    const std::string* NameAttribute = FindAttribute(E, "name");
    // A name given to the object itself goes before its tile's type, so renaming a tile object in
    // Tiled changes its pattern.
    std::string EscapedName;
    if (NameAttribute && !NameAttribute->empty())
        EscapedName = *NameAttribute;
    else if (Tile && !Tile->Type)
        return Fail("its tile has no type, which names the pattern");
    else if (Tile)
        EscapedName = *Tile->Type;
    std::string Name;
    // The message is put together before Fail overwrites Error, so the reason from UnescapeText is
    // kept in it.
    if (!UnescapeText(EscapedName, Name, Error))
        return Fail("its name \"" + EscapedName + "\": " + Error);

    // The object's own properties, then its layer's draw order, then its tile's.
    const TProperties Own = PropertiesOf(E);
    // Because objects in the ordinary layers carry no draw of their own, dragging one to another
    // such layer changes its draw order. One with its own draw property keeps it wherever it is
    // put. The layer goes before the tile, whose value is just the catalogue's default.
    const auto Property = [&](const std::string& Key, bool FromLayer) -> std::optional<std::string> {
        if (const auto It = Own.find(Key); It != Own.end())
            return It->second;
        if (FromLayer && LayerDraw)
            return LayerDraw;
        if (Tile)
            if (const auto It = Tile->Properties.find(Key); It != Tile->Properties.end())
                return It->second;
        return std::nullopt;
    };
    double X, Y, Width, Height;
    // An absent attribute passes as 0, so when ParseNumber fails the attribute exists and can be
    // quoted in the message.
    for (const auto& [Key, Value] : {std::pair{"x", &X}, {"y", &Y}, {"width", &Width}, {"height", &Height}})
        if (!ParseNumber(FindAttribute(E, Key), *Value))
            return Fail(std::string("its ") + Key + " '" + *FindAttribute(E, Key) + "' is not a number");
    std::string Bad;
    // The left and top edges come first, since they are the base from which the right and bottom
    // are worked out.
    const double X1 = Coordinate(Own, "x1", X, 0, Bad), Y1 = Coordinate(Own, "y1", Y, 0, Bad);
    const double X2 = Coordinate(Own, "x2", Width, X1, Bad), Y2 = Coordinate(Own, "y2", Height, Y1, Bad);
    if (!Bad.empty())
        return Fail("its property '" + Bad + "' must be a number, found '" + Own.at(Bad) + "'");

    // The index must stay the first field: ImportTiledMap fills it in as Fields[0].
    Out.Fields = {{"index", "", false}, {"name", Name, true}};
    for (const auto& [Key, Value] : {std::pair{"x1", X1}, {"y1", Y1}, {"x2", X2}, {"y2", Y2}})
        Out.Fields.push_back({Key, ExactNumber(Value), false});
    // All three are required, and just draw may come from the layer. A plain object therefore
    // needs its own collider and special. FieldInt turns Tiled's signed form back, so "-1" becomes
    // "4294967295".
    for (const auto& [Key, FromLayer] : {std::pair{"collider", false}, {"draw", true}, {"special", false}}) {
        const std::optional<std::string> Value = Property(Key, FromLayer);
        if (!Value)
            return Fail(std::string("no '") + Key + "' property (on the object, its layer or its tile)");
        Out.Fields.push_back({Key, FieldInt(*Value), false});
    }
    // Taken over as they are and from the object alone; a wrong value is left for ObjectFromFields
    // to refuse.
    for (const char* Key : {"namelen", "nametail", "pad"})
        if (const auto It = Own.find(Key); It != Own.end())
            Out.Fields.push_back({Key, It->second, false});
    if (const auto It = Own.find("index"); It != Own.end())
        Out.Index = It->second;
    return true;
}

} // namespace

// Writes the pictures, then the tileset, then the map, so each file is in place before the one
// that refers to it. The first failure stops the export, and files already written remain.
bool ExportTiledMap(const std::vector<TLevelObject>& Objects, const TPIDs& Patterns, const TImageLists& Images,
                    const std::string& MapPath, std::string& Error) {
    const fs::path Folder = fs::path(MapPath).parent_path();
    std::error_code Ec;
    // A folder that already exists is no error, so exporting again into the same place works.
    fs::create_directories(Folder / kPictureFolder, Ec);
    if (Ec) {
        Error = (Folder / kPictureFolder).string() + ": " + Ec.message();
        return false;
    }
    std::vector<bool> Written(Images.Tiles.Bitmaps.size() + 1); // by picture ID; the last for none.png
    for (const TPatternRec& P : Patterns) {
        // All IDs past the end share the last slot: with 40 pictures, IDs 40 and 900 both give
        // slot 40, and none.png is written once. Entries sharing a picture likewise write it once.
        const size_t Slot = std::min<size_t>(P.ID, Images.Tiles.Bitmaps.size());
        if (Written[Slot])
            continue;
        Written[Slot] = true;
        TBitmap32 Clear;
        SetSize(Clear, 1, 1);
        const TBitmap32& Picture = Slot < Images.Tiles.Bitmaps.size() ? Images.Tiles.Bitmaps[Slot] : Clear;
        if (!WriteRealFileAtomic((Folder / PicturePath(P, Images)).string(), EncodePng(Picture, false), Error))
            return false;
    }
    return WriteText(Folder / kTilesetFile, TilesetText(Patterns, Images), Error) &&
           WriteText(MapPath, MapText(Objects, Patterns), Error);
}

// Objects is emptied at the start and filled at the very end, so after any failure it is empty,
// never half a level.
bool ImportTiledMap(const std::string& MapPath, std::vector<TLevelObject>& Objects, std::string& Error) {
    Objects.clear();
    TXmlElement Map;
    if (!ReadXmlFile(MapPath, Map, Error))
        return false;
    if (Map.Name != "map") {
        Error = "not a Tiled map (its first element is <" + Map.Name + ">)";
        return false;
    }
    const fs::path Folder = fs::path(MapPath).parent_path();
    // All tilesets are read before any layer, because ReadObject needs the full set to tell which
    // one a gid belongs to.
    std::vector<TTileset> Tilesets;
    for (const TXmlElement& Child : Map.Children)
        if (Child.Name == "tileset" && !ReadTileset(Child, Folder, Tilesets.emplace_back(), Error))
            return false;

    std::vector<TTiledObject> Found;
    for (const TXmlElement& Layer : Map.Children) {
        const std::string* LayerName = FindAttribute(Layer, "name");
        // Such layers end the import instead of being skipped, so that nothing drawn in Tiled is
        // lost unnoticed. Other elements, such as the tilesets already read, are passed over
        // below.
        if (const char* Kind = LayerKind(Layer.Name)) {
            Error = "the layer \"" + (LayerName ? *LayerName : "") + "\" (line " + std::to_string(Layer.Line) +
                    ") is " + Kind + "; only object layers can be taken";
            return false;
        }
        if (Layer.Name != "objectgroup")
            continue;
        const TProperties LayerProperties = PropertiesOf(Layer);
        // The draw order comes from the layer's property, not from its name, so a renamed layer
        // still works. In a layer without the property, objects fall back on their tile's draw.
        const auto Draw = LayerProperties.find("draw");
        const std::optional<std::string> LayerDraw =
            Draw == LayerProperties.end() ? std::nullopt : std::optional(Draw->second);
        for (const TXmlElement& Object : Layer.Children)
            if (Object.Name == "object" && !ReadObject(Object, LayerDraw, Tilesets, Found.emplace_back(), Error))
                return false;
    }

    // The list in id order: Tiled gives objects added to the map the next ids.
    std::sort(Found.begin(), Found.end(), [](const TTiledObject& A, const TTiledObject& B) { return A.Id < B.Id; });
    // Built in a separate list that replaces Objects once every object has been accepted. Ids may
    // have gaps: 1, 2 and 7 become positions 0, 1 and 2.
    std::vector<TLevelObject> Level(Found.size());
    for (size_t P = 0; P < Found.size(); ++P) {
        TTiledObject& F = Found[P];
        const std::string Where = "object " + std::to_string(F.Id) + " (line " + std::to_string(F.Line) + "): ";
        // After sorting, equal ids stand next to each other, so comparing with the one before
        // finds every duplicate. They are refused because their order in the list would be
        // undecided.
        if (P > 0 && Found[P - 1].Id == F.Id) {
            Error = Where + "another object has the same id";
            return false;
        }
        // An index kept by the export is used as it is; otherwise the object gets its position in
        // the sorted list.
        F.Fields[0].Value = F.Index ? *F.Index : std::to_string(P);
        // The same conversion as for the text form does the final checks, and its reason is put
        // after the object's id and line.
        if (!ObjectFromFields(F.Fields, Level[P], Error)) {
            Error = Where + Error;
            return false;
        }
    }
    Objects = std::move(Level);
    return true;
}
