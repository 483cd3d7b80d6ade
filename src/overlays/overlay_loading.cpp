// Streaming overlays, their identity checks, the stop messages and the runners of the field, the
// world map and full-screen movies.
#include "overlays/overlay_loading.h"

#include <cstdio>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "core/game_lifecycle.h"
#include "core/ps1_memory.h"
#include "core/unit.h"
#include "field/field_host.h"
#include "gpu/gpu_boundary.h"
#include "main/main_globals.h"
#include "main/saved_game_fields.h"
#include "mods/mods_host.h"
#include "movie/movie.h"
#include "overlays/overlay_entries.h"
#include "overlays/wmap_host.h"

namespace {

// Brings overlays into emulated memory, checks them and runs the game's larger states, stopping
// the game when a step fails. Reads go through a queue, so a caller loads, waits and only then
// checks the id word. Secondary overlays share one fixed area, and their checks look at whatever
// image is there at that moment. A small static record keeps the last required name and the last
// announced game start between calls.
constexpr std::uint32_t k_secondary_overlay_base = 0x80140000;
constexpr std::uint32_t k_name_entry_render = 0x80160000;

struct OverlayState {
    char last_name[96] = "";
    bool game_started = false;
    std::uint16_t started_game_id = 0;
};

OverlayState s_overlays;

std::uint32_t read_id_word(const void* image) {
    // Building the word from single bytes works at any alignment: bytes 05 00 00 00 give 5.
    const auto* p = static_cast<const std::uint8_t*>(image);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The id word of the image at the secondary overlay area, as the loaded units see it.
std::uint32_t secondary_id_word(void) {
    const void* image = sov_unit_host_address(k_secondary_overlay_base, "secondary overlay id");
    // With no image the word is 0, which matches none of the known ids 16, 13 and 5.
    return image ? read_id_word(image) : 0;
}

bool read_failed(void) { return sov_native_cd_get_last_error() != SOV_NATIVE_CD_ERROR_NONE; }

// The text is copied, so the caller's string needn't outlive the call; names longer than 95
// characters are cut.
void remember_name(const char* name) { std::snprintf(s_overlays.last_name, sizeof s_overlays.last_name, "%s", name); }

// An image that failed its identity check must not stay loaded as if it were the overlay.
void drop_image(const void* image) {
    // An address of 0 means there is nothing to unload.
    if (const std::uint32_t address = sov_native_fixed_ps1_address(image)) sov_unit_unload_at(address);
}

[[noreturn]] void stop_field_unavailable(const char* name) {
    char reason[96];
    std::snprintf(reason, sizeof reason, "%s overlay unavailable or invalid", name);
    sov_native_field_fail(reason);
}

// 32-bit FNV-1a over the game id (low byte first) and the hero's 24 name bytes.
std::uint32_t game_start_hash(std::uint16_t id, const char* name) {
    std::uint32_t hash = 0x811C9DC5u;
    auto mix = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 0x01000193u;
    };
    mix(static_cast<std::uint8_t>(id & 0xFF));
    mix(static_cast<std::uint8_t>(id >> 8));
    // The loop doesn't stop at a terminator, so bytes left behind a short name change the hash
    // too.
    for (std::size_t i = 0; i < saved_game::character_name_bytes; ++i) mix(static_cast<std::uint8_t>(name[i]));
    return hash;
}

}  // namespace

std::int32_t sov_overlay_load(std::int32_t resource, std::uint32_t address) {
    const std::int32_t size = sov_native_cd_stream(resource, sov_native_fixed_address(address));
    // A negative size is the failure; a size of 0 still counts as success.
    if (size >= 0) return size;
    std::fprintf(stderr, "[sov-native] Failed to stream resource %d (CD error %d).\n", resource,
                 static_cast<int>(sov_native_cd_get_last_error()));
    sov_native_game_stop(SOV_NATIVE_GAME_ERROR);
}

void sov_overlay_wait(void) { sov_native_cd_wait(); }

void sov_overlay_check(const void* image, std::uint32_t id, const char* name) {
    // The read error and the null pointer are tested before the image's bytes are touched. The
    // queue must have been waited for, or the word may still be that of an earlier image.
    if (!read_failed() && image && read_id_word(image) == id) return;
    if (image) drop_image(image);
    std::fprintf(stderr, "[sov-native] %s overlay unavailable or invalid.\n", name);
    sov_native_game_stop(SOV_NATIVE_GAME_ERROR);
}

void sov_overlay_check_reads(void) {
    if (!read_failed()) return;
    std::fprintf(stderr, "[sov-native] A disc read failed (CD error %d).\n", static_cast<int>(sov_native_cd_get_last_error()));
    sov_native_game_stop(SOV_NATIVE_GAME_ERROR);
}

void sov_overlay_stop_if_quitting(void) {
    if (sov_native_gpu_quit_requested()) sov_native_game_stop(SOV_NATIVE_GAME_QUIT);
}

void sov_overlay_fail(const char* reason) {
    std::fprintf(stderr, "[sov-native] %s\n", reason);
    sov_native_game_stop(SOV_NATIVE_GAME_ERROR);
}

void sov_overlay_require(std::uint32_t id, const char* name) {
    // The name is stored before the check, so it is also up to date when the check fails.
    remember_name(name);
    if (read_failed() || secondary_id_word() != id) stop_field_unavailable(name);
}

std::uint32_t sov_overlay_secondary_id(void) { return secondary_id_word(); }

const char* sov_native_overlay_last_name(void) { return s_overlays.last_name; }

int sov_overlay_run_gname(RenderContext* render, const char* initial, char* active, int source_mode, int history_index,
                          const char* custom_name, int allow_empty_cancel) {
    const SovNativeOverlayInfo info{SOV_NATIVE_OVERLAY_GNAME, CD_RES_GNAME_BIN,
                                    static_cast<std::int32_t>(secondary_id_word()), "GNAME.BIN"};
    int result = 0;
    // The info above is filled by hand with the name-entry kind, and the dispatch tests only that
    // kind, so the id word has to be compared here.
    if (info.overlay_id == static_cast<std::int32_t>(g_gname_overlay_id) &&
        sov_native_overlay_run_gname(&info, render, initial, active, source_mode, history_index, custom_name,
                                     allow_empty_cancel, &result) == SOV_NATIVE_OVERLAY_DISPATCH_OK)
        return result;
    std::fprintf(stderr, "[sov-native] GNAME native dispatch failed.\n");
    sov_native_game_stop(SOV_NATIVE_GAME_ERROR);
}

int sov_overlay_run_name_entry(const char* initial, char* active, int source_mode, int history_index,
                               const char* custom_name) {
    sov_native_cd_stream(CD_RES_GNAME_BIN, sov_native_fixed_address(k_secondary_overlay_base));
    // The id word may be read only after this wait. The stream's own result isn't used; the CD
    // error and the id word decide below.
    sov_native_cd_wait();
    remember_name("GNAME");
    if (read_failed() || secondary_id_word() != g_gname_overlay_id) stop_field_unavailable("GNAME");
    auto* render = static_cast<RenderContext*>(sov_native_fixed_address(k_name_entry_render));
    // This calls the native entry directly instead of going through the registry, and the closing
    // 0 disallows the empty cancel.
    return sov_native_run_gname(render, initial, active, source_mode, history_index, custom_name, 0);
}

int sov_overlay_run_field(int (*enter)(void)) {
    const auto id = static_cast<std::uint16_t>(saved_game::read<std::uint16_t>(saved_game::identity));
    const bool from_field_or_map = g_previous_game_state == 0 || g_previous_game_state == 1;
    // A game start is announced on the first run, on arrival from a state other than 0 or 1, or
    // when the id changes. Going from the map (state 1) back to the field with the same id
    // announces nothing; entering from state 4 with that id announces it again.
    if (!s_overlays.game_started || !from_field_or_map || id != s_overlays.started_game_id) {
        const std::uint32_t hash = game_start_hash(id, saved_game::character_name(0));
        s_overlays.game_started = true;
        s_overlays.started_game_id = id;
        sov_native_mods_game_start(id, hash);
    }
    int next_state = 0;
    const int status = sov_native_field_run_entry(enter, &next_state);
    // A non-zero status becomes the game's stop status, so the next state is returned only after a
    // run that ended with 0.
    if (status != 0) sov_native_game_stop(status);
    return next_state;
}

int sov_overlay_run_world_map(int (*enter)(void)) {
    int next_state = 0;
    const int status = sov_native_wmap_run_entry(enter, &next_state);
    if (status != 0) sov_native_game_stop(status);
    return next_state;
}

void sov_overlay_play_movie(int movie_index) {
    // Only -1 is a failure; any other result goes on to the quit check, which ends the game if the
    // window was closed during the movie.
    if (sov_native_movie_play(movie_index) == -1) {
        std::fprintf(stderr, "[sov-native] Movie %d playback failed.\n", movie_index);
        sov_native_game_stop(SOV_NATIVE_GAME_ERROR);
    }
    sov_overlay_stop_if_quitting();
}

void sov_overlay_unsupported_state(std::uint32_t state) {
    std::fprintf(stderr, "[sov-native] Game state %u isn't supported yet, so the game stops here.\n", state);
    sov_native_game_stop(SOV_NATIVE_GAME_UNSUPPORTED_STATE);
}

// Assigning a fresh record also clears the started flag, so the next field run announces its game
// again.
void sov_overlay_reset_state(void) { s_overlays = OverlayState{}; }
