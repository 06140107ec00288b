// Builders of level objects and catalogue entries for tests and benchmarks.
#include "tests/support/support.h"

// Builds fixed, repeatable objects, catalogue entries and whole levels, so callers know their
// input exactly. Obj takes Special before DrawOrder, while MakeLevelObject and Pattern take them
// the other way round.
TLevelObject Obj(std::string_view Name, double X1, double Y1, double W, double H, uint32_t Collider, uint32_t Special,
                 uint32_t DrawOrder) {
    return MakeLevelObject(0, Name, X1, Y1, W, H, Collider, DrawOrder, Special);
}

std::vector<TLevelObject> Indexed(std::vector<TLevelObject> Objects) {
    // The index is the position in the list, so number the objects only once their order is final.
    for (size_t I = 0; I < Objects.size(); ++I)
        Objects[I].Index = static_cast<int32_t>(I);
    return Objects;
}

TPatternRec Pattern(uint16_t ID, std::string_view Name, uint32_t Collider, uint32_t DrawOrder, uint32_t Special) {
    // The braces clear the fields that are not set below.
    TPatternRec P{};
    P.ID = ID;
    SetStr(P.Name, Name);
    P.Collider = Collider;
    P.DrawOrder = DrawOrder;
    P.Special = Special;
    return P;
}

TPIDs GameCatalogue() {
    return {Pattern(0, "PlayerStart", 0, 3), Pattern(1, "Ground", 1, 2),
            Pattern(2, "Brick", 2, 2),       Pattern(3, "Brick_Itm_OWorld", 3, 2),
            Pattern(4, "Block", 4, 2),       Pattern(5, "Pipe", 1, 2),
            Pattern(6, "Bush", 0, 1),        Pattern(7, "Hill", 0, 1),
            Pattern(8, "Cloud", 0, 1),       Pattern(9, "Tree", 0, 1),
            Pattern(10, "Castle", 0, 1),     Pattern(11, "Column", 4, 2),
            Pattern(12, "Enemy1", 100, 3),   Pattern(13, "StandBig", 0, 3),
            Pattern(14, "Earth", 1, 2)};
}

std::string FileBytes(const std::vector<TLevelObject>& Objects) {
    // Copies the objects' memory as it stands; the explicit length keeps zero bytes.
    return std::string(reinterpret_cast<const char*>(Objects.data()), Objects.size() * sizeof(TLevelObject));
}

std::vector<TLevelObject> GeneratedLevel(size_t Count) {
    std::vector<TLevelObject> Level = {Obj("PlayerStart", 0, 340, 35, 70, 0)};
    // The size is checked once per column, so a column can overshoot: for a Count of 2, column 0
    // adds Ground and Cloud, making 3.
    for (int Column = 0; Level.size() < Count; ++Column) {
        const double X = Column * 35.0;
        Level.push_back(Obj("Ground", X, kGroundY, 35, 35, 1));
        // Cloud heights run from 40 to 120 in steps of 20.
        if (Column % 3 == 0)
            Level.push_back(Obj("Cloud", X, 40 + Column % 5 * 20, 105, 70, 0));
        if (Column % 5 == 1)
            Level.push_back(Obj("Brick", X, 270, 35, 35, 2));
        if (Column % 7 == 2)
            Level.push_back(Obj("Brick_Itm_OWorld", X, 270, 35, 35, 3, Column % 2));
        if (Column % 11 == 4)
            Level.push_back(Obj("Block", X, kGroundY - 35, 35, 35, 4));
        if (Column % 13 == 6)
            Level.push_back(Obj("Enemy1", X, kGroundY - 35, 35, 35, 100));
    }
    // Cuts the overshoot; a Count of 0 drops even PlayerStart.
    Level.resize(Count);
    return Level;
}
