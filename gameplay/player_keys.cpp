#include "gameplay/gameplay.h"

#include "app/orv.h"

// Filled in by the gameplay work; empty so the program links meanwhile.
void HandlePlayerKeys(TfOrv&) {}
