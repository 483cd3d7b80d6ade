#pragma once

/// Looks for the user's remastered edition; later calls do nothing.
void sov_native_remaster_initialize(void);
/// Starts the remastered music when the edition was found.
void sov_native_remaster_start_music(void);
/// The remastered edition's root folder, or nullptr when it was not found.
const char* sov_native_remaster_root(void);
/// Whether the remastered layout of the title, hero-select or world-select screen is wide.
int sov_remaster_title_wide(void);
int sov_remaster_hero_select_wide(void);
int sov_remaster_wsel_wide(void);
/// The frame-width decision of the name-entry screen.
int sov_remaster_gname_layout(void);
/// Bracket a name-entry screen for the remastered art.
void sov_remaster_gname_begin(void);
void sov_remaster_gname_end(void);
