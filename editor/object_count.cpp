// Counts of objects as the status line says them, and the most a level holds.
#include "editor/editor.h"

std::string ObjectCount(size_t Count) {
    return std::to_string(Count) + (Count == 1 ? " object" : " objects");
}

bool RoomForObjects(TEditorState& Editor, size_t Count, size_t Added, std::string_view Refused) {
    if (Count <= kMaxLevelObjects && Added <= kMaxLevelObjects - Count)
        return true;
    SetEditorStatus(Editor, std::string(Refused) + ": the level would hold more than the " +
                                std::to_string(kMaxLevelObjects) + " objects the game opens");
    return false;
}
