/*
 * Binds the movie player's service table to the program's own functions, directly where the
 * signature fits and otherwise through small adapters that fix an argument or convert a type. The
 * player reaches them through one switchable pointer.
 */
#include "movie/movie_player_host.h"

#include "cd/cd_disc.h"
#include "core/game_loop.h"
#include "gpu/gpu_boundary.h"
#include "gpu/widescreen.h"
#include "libetc.h"
#include "libgpu.h"
#include "main/controller/controller.h"
#include "mods/switches.h"
#include "ruze/audio_output.h"

namespace {

int skip_movies(void) { return sov_native_switch(SOV_SWITCH_SKIP_MOVIES); }
void display(DISPENV* env) { PutDispEnv(env); }
void upload(RECT* rect, const std::uint16_t* pixels) {
    LoadImage(rect, reinterpret_cast<u_long*>(const_cast<std::uint16_t*>(pixels)));
    // Waits for the queued transfer, so the caller may reuse `pixels` on return.
    DrawSync(0);
}
void vsync(void) { VSync(0); }
const ControllerSample* pad(void) { return &sov_input_ports()[0].published_sample; }
int quit_requested(void) { return sov_native_gpu_quit_requested() ? 1 : 0; }
void (*swap_quit_hook(void (*hook)(void)))(void) {
    void (*previous)(void) = sov_native_ruze_quit_hook();
    sov_native_ruze_set_quit_hook(hook);
    return previous;
}

// Filled by position: entries must follow the struct's order, and swapping neighbours of equal
// type, such as pause and unpause, still compiles.
const SovMoviePlayerHost k_program_host{
    skip_movies,
    sov_native_cd_resolve_resource_path,
    Ruze_AudioPause,
    Ruze_AudioUnpause,
    sov_native_zemo_movie_audio_gains,
    display,
    SetDispMask,
    upload,
    sov_hd_movie_begin,
    sov_hd_movie_frame,
    sov_hd_movie_end,
    vsync,
    sov_native_frame_done,
    update_controllers,
    pad,
    quit_requested,
    swap_quit_hook,
};

const SovMoviePlayerHost* s_host = &k_program_host;

}  // namespace

const SovMoviePlayerHost* sov_movie_player_host(void) { return s_host; }
const SovMoviePlayerHost* sov_movie_player_default_host(void) { return &k_program_host; }
// Switch only between movies: playback fetches the table repeatedly, so a change midway would mix
// two hosts.
void sov_movie_player_use_host(const SovMoviePlayerHost* host) { s_host = host ? host : &k_program_host; }
