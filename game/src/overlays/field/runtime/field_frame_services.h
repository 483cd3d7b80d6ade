#pragma once
// Frame services of the actor runtime for the screens over the field: the return-to-title
// prompt's opening and closing fade, and the closing of a dialog screen. The per-frame updates are
// declared with the other frame steps (field_steps.h).
#include <cstdint>

// Globals of the field image: what the game-over screen shows and plays.
extern std::int32_t g_field_gover_image_resource_id;
extern std::int32_t g_field_gover_music_resource_id;
extern std::int32_t g_field_gover_audio_clip_id;

/// Resets the pad repeat and opens the return-to-title prompt.
void field_open_return_to_title_prompt(void);
/// The prompt's windows are closing: fades to black in 8 frames and gives the menus back.
void field_begin_return_to_title_prompt_close(void);
/// Ends a dialog screen: the fade returns, the text windows close and the party plays again.
void field_close_dialog_screen(void);
