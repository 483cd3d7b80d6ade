#pragma once
// The HD art of the in-game screens: the world map's status art, the field's message windows, the
// shop's menu windows, the encyclopedia, the memory-card screens and the ring menu. The hooks
// themselves are declared with the other drawing hooks; these are the helpers and tables they are
// built from.
#include <cstddef>
#include <cstdint>

#include "remaster/remaster_cards.h"
#include "remaster/remaster_screens.h"

struct SovPsb;

// World map.

/// The status sprites a world-map status hook receives.
enum SovRemasterWmapPart {
    SOV_REMASTER_WMAP_SHELL = 0,
    SOV_REMASTER_WMAP_DAY_ICON = 1,
    SOV_REMASTER_WMAP_DAY_NAME = 2,
};
/// The spirit sprites a world-map spirit hook receives.
enum SovRemasterWmapSpirit { SOV_REMASTER_WMAP_SPIRIT_ICON = 0, SOV_REMASTER_WMAP_SPIRIT_LEVEL = 1 };

/// The "kameo.psb.m" part of a shell (shell 1) or day-icon sprite at rect; 0, or -1 off the sheet.
int sov_remaster_kameo_part(int shell, int u, int v, const int* rect, SovRemasterPart* part);
/// The day-name part of language index 0 to 8 for a sprite at rect; 0, or -1.
int sov_remaster_day_name_part(int language, int u, int v, const int* rect, SovRemasterPart* part);
/// The label file of a land (selection 0 to 63) or artifact (64 to 127) for language 1 to 8; 0, or -1.
int sov_remaster_land_name_file(int language, int selection, int clut_row, char* file, std::size_t size);
/// The corners of a w x h HD label centred on the visible text box {x, y, w, h}.
void sov_remaster_land_name_xy(const int* text, int w, int h, int* xy);
/// The part of a spirit icon (kind 0) or level orb (kind 1) sprite at rect and its shade; 0, or -1.
int sov_remaster_spirit_part(int spirit, int kind, int u, int v, const int* rect, SovRemasterPart* part, int* shade);

// Message windows and the shop.

/// A nine-slice box: its picture, the box art's area in it and the corner sizes on screen and in HD.
struct SovRemasterBox {
    const char* file;
    const char* label;
    int area[4];
    int corner;
    int hd_corner;
};

/// The 0 to 3 parts (left corner, middle, right corner) of band `row` of a box over (x, y, w, h).
int sov_remaster_box_slices(const SovRemasterBox* box, int x, int y, int w, int h, int row, SovRemasterPart* parts);
/// Draws a box over `count` primitives of `words` words, one band each; those past the third are blanked.
void draw_box(const SovRemasterBox* box, std::uint32_t* code, int words, int stride, int count, int x, int y, int w,
              int h);

/// The encyclopedia's HD pictures.
enum SovZukanPicture {
    SOV_ZUKAN_BOOK = 0,
    SOV_ZUKAN_ARROW_PREVIOUS = 1,
    SOV_ZUKAN_ARROW_NEXT = 2,
    SOV_ZUKAN_SCROLL_UP = 3,
    SOV_ZUKAN_SCROLL_DOWN = 4,
    SOV_ZUKAN_HIGHLIGHT = 5,
};

// Card screens and the ring menu.

/// The ring menu's key-top captions.
enum SovMenuPrompt {
    SOV_MENU_PROMPT_STATUS_VIEW = 0,
    SOV_MENU_PROMPT_WEAPON = 1,
    SOV_MENU_PROMPT_ARMOR = 2,
    SOV_MENU_PROMPT_INSTRUMENT = 3,
};

/// Draws area {u0, top, w, height} of a wide background, u0 and w following the current margin,
/// over (-margin, y0)-(320 + margin, y1) in the first of `count` sprites and blanks the others.
void art_wide_background(const char* file, const char* label, int top, int height, int y0, int y1,
                         std::uint32_t* code, int stride, int count);
/// The ring-menu icon part of `icon` at rect; its row in the icon table counted from 1, or 0.
int sov_remaster_menu_icon_part(int icon, int mirror, const int* rect, SovRemasterPart* part);
#if !SOV_JP
/// Reads the four key-top captions from the `menucapt` strings of an opened text container; 1, or 0.
int read_prompts(const SovPsb* psb);
#endif

/// Forget the state of each screen's art, as at start.
void remaster_world_map_art_reset(void);
void remaster_dialog_art_reset(void);
void remaster_zukan_art_reset(void);
void remaster_card_art_reset(void);
void remaster_menu_art_reset(void);
