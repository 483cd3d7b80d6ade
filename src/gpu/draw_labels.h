#pragma once
// Draw labels: which packets of a frame's ordering tables belong to which thing, kept for the frame
// being drawn and the one before, with an optional count of each screen's unlabelled packets.
#include <cstdint>

#include "gpu/draw_hooks.h"

/// What a range of packets is: `kind` 5 marks a screen part; the others are the renderers' own.
struct SovDrawLabel {
    int kind;
    int id;
    int detail;
    const char* name;
};

constexpr int SOV_DRAW_LABEL_SCREEN_PART = 5;
constexpr int SOV_DRAW_LABELS_PER_LIST = 4096;

/// Advances the draw labels to the next frame (the frame before stays readable).
void sov_native_draw_labels_next_frame(void);
/// Empties the labels of both frames.
void sov_native_draw_labels_clear(void);
/// Labels the packets from `start` up to, not including, `end` as a thing.
void sov_native_draw_label(int kind, int id, int detail, const void* start, const void* end);
/// Labels the packets from `start` up to `end` as a named screen part.
void sov_native_draw_label_part(const char* name, int id, const void* start, const void* end);
/// The label of the range holding `packet`, or nullptr.
const SovDrawLabel* sov_native_draw_label_find(const void* packet);
/// Counts the screen's packets and unlabelled packets from `ordering_table` on, when
/// SOV_DRAW_LABEL_CHECK is on.
void sov_native_draw_labels_check(const char* screen, OT_TYPE* ordering_table);
/// Prints one coverage line per screen to standard output.
void sov_native_draw_labels_report(void);
/// Forgets every label, the coverage counts and the environment reading; for tests.
void sov_native_draw_labels_reset(void);
