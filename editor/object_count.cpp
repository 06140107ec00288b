// Counts of objects as the status line says them, and the most a level holds.
#include "editor/editor.h"

// Only a count of exactly 1 takes One, so 0 reads as "0 objects". The result views the caller's
// text and must not outlive it.
std::string_view OneOrMany(size_t Count, std::string_view One, std::string_view Many) {
    return Count == 1 ? One : Many;
}

std::string Counted(size_t Count, std::string_view One, std::string_view Many) {
    return std::to_string(Count) + " " + std::string(OneOrMany(Count, One, Many));
}

std::string ObjectCount(size_t Count) {
    return Counted(Count, "object", "objects");
}

bool RoomForObjects(TEditorState& Editor, size_t Count, size_t Added, std::string_view Refused) {
    // Count is tested first so that the unsigned subtraction can't wrap, and Count + Added, which
    // could overflow, is never formed. Filling the level to exactly kMaxLevelObjects is allowed.
    if (Count <= kMaxLevelObjects && Added <= kMaxLevelObjects - Count)
        return true;
    SetEditorStatus(Editor, std::string(Refused) + ": the level would hold more than the " +
                                std::to_string(kMaxLevelObjects) + " objects the game opens");
    return false;
}
