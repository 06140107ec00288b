// Counts of objects as the status line says them.
#include "editor/editor.h"

std::string ObjectCount(size_t Count) {
    return std::to_string(Count) + (Count == 1 ? " object" : " objects");
}
