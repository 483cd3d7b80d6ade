/*
 * Gives the declared hooks bodies that do nothing: notifications discard their arguments, the root
 * is null, and the filter and layout queries answer 0. No state is kept, so calls may come in any
 * order.
 */
#include "remaster/remaster.h"
#include "remaster/remaster_gpu.h"

void sov_native_remaster_initialize(void) {}
void sov_native_remaster_start_music(void) {}
const char* sov_native_remaster_root(void) { return nullptr; }
void sov_gpu_image_loaded(int, int, int, int, const std::uint16_t*) {}
void sov_gpu_image_moved(int, int, int, int, int, int) {}
int sov_gpu_prim_filter(const std::uint32_t*, int, std::uint32_t) { return 0; }
int sov_remaster_title_wide(void) { return 0; }
int sov_remaster_hero_select_wide(void) { return 0; }
int sov_remaster_wsel_wide(void) { return 0; }
int sov_remaster_gname_layout(void) { return 0; }
void sov_remaster_gname_begin(void) {}
void sov_remaster_gname_end(void) {}
