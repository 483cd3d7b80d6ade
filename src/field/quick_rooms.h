#pragma once
// Quick room changes (a gameplay switch): shorter fades between rooms when the player walks
// through an exit, with the cross-fade holding the old room's picture while the new one loads.

/// The player touched a room exit by walking.
void sov_quick_rooms_walked_in(void);
/// A script, an interaction or a text took over: this exit is not a room change.
void sov_quick_rooms_not_a_room_change(void);
/// The length of the exit fade of `frames` frames.
int sov_quick_rooms_exit_fade(int frames);
/// The countdown before the room is left.
int sov_quick_rooms_exit_countdown(int frames);
/// Non-zero when the room may be left without waiting for the fade.
int sov_quick_rooms_leave_now(void);
/// The new room's scene is loaded.
void sov_quick_rooms_scene_loaded(void);
/// The length of the entry fade towards (red, green, blue) over `frames` frames.
int sov_quick_rooms_entry_fade(int red, int green, int blue, int frames);
/// Clears every flag (tests).
void sov_quick_rooms_reset(void);
