#pragma once
// The world map's host wrapper: its guarded run, CD hook, frame wrappers and matrix composition.
#include <cstdint>

#include "libgpu.h"
#include "libgte.h"

/// Runs the world map's enter routine inside its guard; stores the next state and returns a
/// `SovNativeGameStatus` (-1 without `enter` or `next_state`, or while a run is active).
int sov_native_wmap_run_entry(int (*enter)(void), int* next_state);
/// The CD layer's after hook of a world-map run (call, resource, result).
void wmap_cd_after(std::int32_t call, std::int32_t resource, std::int32_t result);
/// Clears a frame's ordering table and starts the frame, wide when widescreen is enabled.
void sov_native_wmap_ClearOTagR(OT_TYPE* ot, int count);
/// Checks the frame's packets, extends the transition mesh into the margins, draws, presents
/// and ends the host step.
void sov_native_wmap_DrawOTag(OT_TYPE* ot);
/// left × right with the geometry engine's arithmetic; output may be left or right.
MATRIX* sov_native_wmap_CompMatrix(MATRIX* left, MATRIX* right, MATRIX* output);
/// The side-fill quads of a frame (0 or 1) and side (0 left, 1 right), for tests.
const POLY_G4* sov_wmap_side_quads(int frame, int side);
/// The blending triangle of a frame's side fill, for tests.
const POLY_FT3* sov_wmap_side_blend(int frame);
