#pragma once
// The entry routines of the title, world-select, name-entry, game-over, shop, diary and
// add-partner screens, as the host's overlay glue calls them.
#include <cstdint>

struct RenderContext;

int run_title(void* menu_context);
int wsel_main(RenderContext* render);
int gname_run(RenderContext* render, const char* initial, char* active, int source_mode, int history_index,
              const char* custom_name, int allow_empty_cancel);
void gover_show_screen(void* work, int image, int music, int sound);
/// Opens the shop; when not buying, the count, entries and item records are zero or none.
void shop_init(void* work, int buying, int entry_count, void* entries, void* item_records, int title_text_id);
void niki_init(void* work, int mode);
void sov_native_addhero_init(void* work, int mode);

/// The idle countdown of the title (frames until it leaves on its own).
extern std::int32_t g_title_idle_countdown;
/// The state with which world select leaves.
extern std::int32_t g_wsel_exit_state;
