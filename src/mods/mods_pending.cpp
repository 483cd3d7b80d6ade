// The mods' lifecycle is not built yet: no mods load.
#include "core/pending.h"
#include "mods/mods_host.h"

void sov_native_mods_start(const char*) { sov_native_not_built("mods"); }
// With a count of 0, a caller that walks the mods by index has nothing to ask for.
int sov_native_mods_count(void) { return 0; }
const char* sov_native_mods_id(int) { return nullptr; }
const char* sov_native_mods_version(int) { return nullptr; }
const char* sov_native_mods_digest(int) { return nullptr; }
int sov_native_mods_refused_count(void) { return 0; }
const char* sov_native_mods_refused(int) { return nullptr; }
// 0 means that no seed was written, so the caller's variable keeps its value.
int sov_native_mods_seed_setting(std::uint32_t*) { return 0; }

// The file's bytes stay as they were read.
int sov_native_mods_file_load(const char*, void*, std::size_t) { return 0; }

const char* sov_native_mods_cards_name(void) { return nullptr; }
int sov_native_mods_save_seed(std::uint32_t, std::uint32_t*) { return 0; }
// Zero bytes written, with the caller's buffer left untouched.
int sov_native_mods_save_choices(std::uint32_t, char*, int) { return 0; }
void sov_native_mods_save_loaded(std::uint32_t, std::uint32_t) {}
void sov_native_mods_choices_loaded(std::uint32_t, const char*, int) {}
