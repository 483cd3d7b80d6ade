// What the edition's audio modules use of the game program, for the ThreadSanitizer build that
// compiles them without it: emulated RAM, the disc's files and the driver state they read.
#include <cstdlib>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "core/ps1_memory.h"
#include "main/audio/zemo_state.h"

namespace {
alignas(16) std::uint8_t s_ram[sov_ps1_ram_bytes * 4];
void* no_read(void*, const char*, std::size_t*) { return nullptr; }
int no_file(void*, const char*) { return 0; }
long long no_size(void*, const char*) { return -1; }
const SovDiscFilesProvider s_none = {no_read, no_file, no_size, nullptr};
}  // namespace

std::uint8_t* const sov_native_ram = s_ram;
const SovDiscFilesProvider* sov_disc_files_provider(void) { return &s_none; }
const SovDiscFilesProvider* sov_disc_host_files_provider(void) { return &s_none; }
const char* sov_native_cd_get_disc_root(void) { return "disc"; }

ZemoChannelState g_sfx_channels[12];
ZemoSongState g_zemo_seq_master_state;
ZemoSongState g_zemo_suspended_song;
ZemoSongState* g_zemo_seq_channel1;
SfxControl g_zemo_sfx_control;
