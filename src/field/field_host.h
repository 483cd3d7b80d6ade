#pragma once

struct FieldRenderHalf;

/// Installs (nullptr removes) the hook the field calls once per frame.
void sov_native_field_set_frame_hook(void (*hook)(void));
/// Stops the field because of `service` (a short reason); never returns.
[[noreturn]] void sov_native_field_fail(const char* service);
/// Runs the field's entry `enter` inside the field's guard and stores the next state; returns a
/// `SovNativeGameStatus` (0 when enter returned normally).
int sov_native_field_run_entry(int (*enter)(void), int* next_state);
/// Called by the field's frame loop at the start and the end of every frame.
void sov_native_field_frame_begin(void);
void sov_native_field_frame_end(void);
/// Presents one finished field frame from a render half.
void sov_native_field_show_frame(FieldRenderHalf* render_half, int half);
/// Starts the field's widescreen frame; the margin it will use (53 or 0).
int sov_native_field_widescreen_begin_frame(void);
/// Ends the field's widescreen frame.
void sov_native_field_widescreen_end(void);
