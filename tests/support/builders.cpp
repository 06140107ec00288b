// Builders of level objects and catalogue entries for tests and benchmarks.
#include "tests/support/support.h"

TLevelObject Obj(std::string_view Name, double X1, double Y1, double W, double H, uint32_t Collider, uint32_t Special,
                 uint32_t DrawOrder) {
    return MakeLevelObject(0, Name, X1, Y1, W, H, Collider, DrawOrder, Special);
}

std::vector<TLevelObject> Indexed(std::vector<TLevelObject> Objects) {
    for (size_t I = 0; I < Objects.size(); ++I)
        Objects[I].Index = static_cast<int32_t>(I);
    return Objects;
}

TPatternRec Pattern(uint16_t ID, std::string_view Name, uint32_t Collider, uint32_t DrawOrder, uint32_t Special) {
    TPatternRec P{};
    P.ID = ID;
    SetStr(P.Name, Name);
    P.Collider = Collider;
    P.DrawOrder = DrawOrder;
    P.Special = Special;
    return P;
}

TPIDs GameCatalogue() {
    return {Pattern(0, "PlayerStart", 0, 3), Pattern(1, "Ground", 1, 2),  Pattern(2, "Brick", 2, 2),
            Pattern(3, "Brick_Itm_OWorld", 3, 2), Pattern(4, "Block", 4, 2), Pattern(5, "Pipe", 1, 2),
            Pattern(6, "Bush", 0, 1),        Pattern(7, "Hill", 0, 1),    Pattern(8, "Cloud", 0, 1),
            Pattern(9, "Tree", 0, 1),        Pattern(10, "Castle", 0, 1), Pattern(11, "Column", 4, 2),
            Pattern(12, "Enemy1", 100, 3),   Pattern(13, "StandBig", 0, 3), Pattern(14, "Earth", 1, 2)};
}

std::string FileBytes(const std::vector<TLevelObject>& Objects) {
    return std::string(reinterpret_cast<const char*>(Objects.data()), Objects.size() * sizeof(TLevelObject));
}
