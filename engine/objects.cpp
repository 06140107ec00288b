// The level's object list, shared between Objects and LevelObjects.
#include "engine/engine.h"

TObjects NewObjectList() { return TObjects{std::make_shared<std::vector<TLevelObject>>()}; }
