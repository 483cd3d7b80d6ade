#pragma once
// The user's remastered PC edition: finding it, and the switches that decide which of its assets
// take the place of the disc's own. Every reader of an edition asset asks these first.

enum SovRemasterSwitch {
    SOV_REMASTER_SWITCH_ALL = 0,  ///< master switch: every feature below needs it
    SOV_REMASTER_SWITCH_BACKGROUNDS = 1,
    SOV_REMASTER_SWITCH_FACES = 2,
    SOV_REMASTER_SWITCH_ENCYCLOPEDIA = 3,
    SOV_REMASTER_SWITCH_TITLE = 4,
    SOV_REMASTER_SWITCH_NAME_ENTRY = 5,
    SOV_REMASTER_SWITCH_WORLD_SELECT = 6,
    SOV_REMASTER_SWITCH_WORLD_MAP = 7,
    SOV_REMASTER_SWITCH_MOVIES = 8,
    SOV_REMASTER_SWITCH_MUSIC = 9,
    SOV_REMASTER_SWITCH_ARRANGED = 10,  ///< arranged instead of remastered music; needs switch 9
    SOV_REMASTER_SWITCH_EFFECTS = 11,
    SOV_REMASTER_SWITCH_TEXT = 12,
    SOV_REMASTER_SWITCH_MENU = 13,
    SOV_REMASTER_SWITCH_SAVES = 14,
    SOV_REMASTER_SWITCH_HERO_SELECT = 15,
    SOV_REMASTER_SWITCH_DIALOG = 16,
    SOV_REMASTER_SWITCH_SHOP = 17,
    SOV_REMASTER_SWITCH_COUNT = 18,
};

enum SovRemasterTextLanguage {
    SOV_REMASTER_TEXT_PS1 = 0,  ///< the disc's own text
    SOV_REMASTER_TEXT_ENGLISH = 1,
    SOV_REMASTER_TEXT_GERMAN = 2,
    SOV_REMASTER_TEXT_FRENCH = 3,
    SOV_REMASTER_TEXT_SPANISH = 4,
    SOV_REMASTER_TEXT_JAPANESE = 5,
    SOV_REMASTER_TEXT_KOREAN = 6,
    SOV_REMASTER_TEXT_CHINESE_SIMPLIFIED = 7,
    SOV_REMASTER_TEXT_CHINESE_TRADITIONAL = 8,
    SOV_REMASTER_TEXT_COUNT = 9,
};

enum SovRemasterMusic {
    SOV_REMASTER_MUSIC_PS1 = 0,       ///< the disc's music
    SOV_REMASTER_MUSIC_ORIGINAL = 1,  ///< the remastered music
    SOV_REMASTER_MUSIC_ARRANGED = 2,
    SOV_REMASTER_MUSIC_COUNT = 3,
};

/// Looks for the edition's data folder; 1 when found (now or earlier), else 0. On success applies
/// the SOV_REMASTER_* overrides and installs the disc and GPU hooks, once per run.
int sov_native_remaster_initialize(void);
/// Starts the edition's music loader and effect mixer when the edition was found.
void sov_native_remaster_start_music(void);
/// Records the data folder; nullptr records "not found".
void sov_remaster_set_found(const char* root);
/// 1 when the edition's data folder was found.
int sov_native_remaster_found(void);
/// The data folder; empty when not found.
const char* sov_native_remaster_root(void);

/// Stores a switch (0 to 17; others are ignored).
void sov_native_remaster_set_switch(int which, int on);
/// The stored switch, whatever the master switch and the found flag say; 0 outside 0 to 17.
int sov_native_remaster_switch(int which);
/// 1 when feature 1 to 17 is in use: edition found, master switch and its own switch on.
int sov_native_remaster_uses(int which);
void sov_native_remaster_set_hd_backgrounds(int enabled);
void sov_native_remaster_set_effects(int enabled);
void sov_native_remaster_set_hd_movies(int enabled);
int sov_native_remaster_hd_backgrounds(void);
int sov_native_remaster_effects(void);
int sov_native_remaster_hd_movies(void);
/// Sets the eleven interface switches (2 to 7 and 13 to 17) together.
void sov_native_remaster_set_hd_ui(int enabled);
/// Chooses the music source (SovRemasterMusic); other values turn the edition's music off.
void sov_native_remaster_set_music(int source);
/// The music source in use (SovRemasterMusic).
int sov_native_remaster_music(void);
/// Turns the revised text on in language 1 to 8; other values turn it off and keep the language.
void sov_native_remaster_set_text(int language);
/// The text language in use, 0 when the revised text is not.
int sov_native_remaster_text(void);
/// Stores language 1 to 8; other values are ignored.
void sov_native_remaster_set_text_language(int language);
/// The stored text language, whatever the switches say.
int sov_native_remaster_text_language(void);
void sov_native_remaster_set_text_supported(int supported);
int sov_native_remaster_text_supported(void);
/// As sov_native_remaster_text, and 0 while this program can't use the revised text.
int sov_native_remaster_text_in_use(void);

/// 1 when the HD renderer can draw HD backgrounds.
int sov_native_remaster_hd_supported(void);
/// 1 when it can also draw HD interface art (mipmapped pictures).
int sov_native_remaster_hd_ui_supported(void);
/// 1: the HD movie layer is always present.
int sov_native_remaster_hd_movies_supported(void);

/// Whether the remastered layout of the title, hero-select or world-select screen is wide.
int sov_remaster_title_wide(void);
int sov_remaster_hero_select_wide(void);
int sov_remaster_wsel_wide(void);
/// The frame-width decision of the name-entry screen.
int sov_remaster_gname_layout(void);
/// Bracket a name-entry screen for the remastered art; begin answers 1 when the HD layout is used.
int sov_remaster_gname_begin(void);
void sov_remaster_gname_end(void);
