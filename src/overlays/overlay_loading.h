#pragma once
// Streaming overlays into emulated memory, their identity checks and the runners of the field,
// the world map, the native entry points and full-screen movies. Failures stop the game.
#include <cstdint>

struct RenderContext;

/// Streams a resource to a console address; its decompressed size. Never returns on failure.
std::int32_t sov_overlay_load(std::int32_t resource, std::uint32_t address);
/// Waits until the read queue is empty.
void sov_overlay_wait(void);
/// Stops the game unless the last read succeeded and the image's id word is `id`.
void sov_overlay_check(const void* image, std::uint32_t id, const char* name);
/// Stops the game when the disc layer reports an error.
void sov_overlay_check_reads(void);
/// Stops the game with the quit status when the window asked to quit.
void sov_overlay_stop_if_quitting(void);
/// Prints the reason and stops the game with the error status.
[[noreturn]] void sov_overlay_fail(const char* reason);
/// The id word of the image at the secondary overlay area (0 when none is loaded there).
std::uint32_t sov_overlay_secondary_id(void);
/// The check of a secondary overlay that the field opens at 0x80140000 (stops the field).
void sov_overlay_require(std::uint32_t id, const char* name);

/// Runs the title's native entry for the streamed image; the next state.
int sov_overlay_run_title(const void* image, void* menu_buffers);
/// Runs world select's native entry for the streamed image; the next state.
int sov_overlay_run_wsel(const void* image, RenderContext* render);
/// Runs the name entry streamed at 0x80140000; the next state.
int sov_overlay_run_gname(RenderContext* render, const char* initial, char* active, int source_mode, int history_index,
                          const char* custom_name, int allow_empty_cancel);
/// The field's own name entry: streams it, checks it and runs it; the next state.
int sov_overlay_run_name_entry(const char* initial, char* active, int source_mode, int history_index,
                               const char* custom_name);
/// Runs the field with its enter routine inside the field's guard; the next state.
int sov_overlay_run_field(int (*enter)(void));
/// Runs the world map with its enter routine inside the world map's guard; the next state.
int sov_overlay_run_world_map(int (*enter)(void));
/// Plays a full-screen movie; a failure or a quit request stops the game.
void sov_overlay_play_movie(int movie_index);
/// Stops the game on a state that the state machine doesn't handle.
[[noreturn]] void sov_overlay_unsupported_state(std::uint32_t state);

/// Forgets the last announced game start and the last overlay name (tests).
void sov_overlay_reset_state(void);
