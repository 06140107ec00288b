// gameplay — one game step of play and the drawing of the play view: player
// control, the player against level objects, enemies and sprite motion,
// power-ups, fire balls, scrolling and drawing.
#pragma once

struct TfOrv;

// ---------------------------------------------------------------------------
// player_keys.cpp
// ---------------------------------------------------------------------------

// The player keys, read on every pass in every mode.
void HandlePlayerKeys(TfOrv& App);

// ---------------------------------------------------------------------------
// game_step.cpp
// ---------------------------------------------------------------------------

// The game step after the per-second bookkeeping and a pending level
// (re)start: left edge, waking, throw, tests, moves, removal, lives, scroll.
void RunGameStep(TfOrv& App);

// ---------------------------------------------------------------------------
// play_view.cpp
// ---------------------------------------------------------------------------

// On every pass of play: the player's walking animation, then the backdrop,
// objects, player with its trail and sprites onto the frame layer's bitmap.
void DrawPlayView(TfOrv& App);
