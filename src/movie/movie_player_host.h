#pragma once
// The services the full-screen movie player takes from the rest of the program, as one table so
// that tests can drive frames, pads and the display without a window.
#include <cstddef>
#include <cstdint>

#include "movie/movie_sound_driver.h"

struct DISPENV;
struct RECT;
struct ControllerSample;

struct SovMoviePlayerHost {
    int (*skip_movies)(void);  ///< the skip-movies gameplay switch
    int (*resolve_resource)(int resource, char* path, std::size_t size);
    void (*audio_pause)(void);  ///< the game's own sound output
    void (*audio_unpause)(void);
    SovMovieAudioGains (*audio_gains)(void);
    void (*display)(DISPENV* env);  ///< PutDispEnv
    void (*show)(int on);           ///< SetDispMask
    void (*upload)(RECT* rect, const std::uint16_t* pixels);  ///< LoadImage, then DrawSync(0)
    int (*hd_begin)(int width, int height);
    void (*hd_frame)(const void* rgba);
    void (*hd_end)(void);
    void (*vsync)(void);  ///< VSync(0)
    void (*frame_done)(void);
    void (*update_controllers)(void);
    const ControllerSample* (*pad)(void);  ///< the first port's published sample
    int (*quit_requested)(void);
    /// Installs a quit hook and returns the one it replaces.
    void (*(*swap_quit_hook)(void (*hook)(void)))(void);
};

/// The table in use; never null.
const SovMoviePlayerHost* sov_movie_player_host(void);
/// The program's own services.
const SovMoviePlayerHost* sov_movie_player_default_host(void);
/// Makes `host` the table in use (it must outlive its use); nullptr restores the program's own.
void sov_movie_player_use_host(const SovMoviePlayerHost* host);
