#pragma once
#include <cstdint>

struct FieldRenderHalf;
struct SovNativeCdHooks;

/// Installs (nullptr removes) the hook the field calls once per frame.
void sov_native_field_set_frame_hook(void (*hook)(void));
/// Stops the field because of `service` (a short reason); never returns.
[[noreturn]] void sov_native_field_fail(const char* service);
/// Runs the field's entry `enter` inside the field's guard and stores the next state; returns a
/// `SovNativeGameStatus` (0 when enter returned normally).
int sov_native_field_run_entry(int (*enter)(void), int* next_state);
/// Runs the game's field entry until `stop` answers non-zero at a frame's end (0) or `limit`
/// frames have passed (-1; also without a condition or with a zero limit).
int sov_native_field_checkpoint_until(int (*stop)(void), std::uint32_t limit);
/// The entry that `sov_native_field_checkpoint_until` runs in place of the game's (tests; none
/// restores the game's).
void sov_field_use_checkpoint_entry(int (*entry)(void));
/// The CD hooks installed for the length of a field run.
const SovNativeCdHooks* sov_native_field_cd_hooks(void);
/// The frame counter of the current or last field run.
std::uint32_t sov_native_field_draw_count(void);
/// Called by the field's frame loop at the start and the end of every frame.
void sov_native_field_frame_begin(void);
void sov_native_field_frame_end(void);
/// Presents one finished field frame from a render half.
void sov_native_field_show_frame(FieldRenderHalf* render_half, int half);
/// Starts the field's widescreen frame; the margin it will use (53 or 0).
int sov_native_field_widescreen_begin_frame(void);
/// Ends the field's widescreen frame.
void sov_native_field_widescreen_end(void);
