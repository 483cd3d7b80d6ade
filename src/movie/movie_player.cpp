// The full-screen movie player's start: the skip switch, the choice between the edition's HD
// movie and the disc's, and the sound output.
#include <unistd.h>

#include <cstring>

#include "movie/movie_player_internal.h"
#include "remaster/remaster_movies.h"

namespace {

constexpr unsigned kMovieCount = 5;
constexpr int kMovieResourceBase = 0x16A0;
constexpr unsigned retail_frame_limits[kMovieCount] = {2098, 2473, 1318, 5368, 898};
constexpr unsigned kAudioRate = 44100;
constexpr unsigned kDiscWidth = 320;
constexpr unsigned kDiscHeight = 240;
constexpr int kHdWidth = 1920;
constexpr int kHdHeight = 1080;
// The output starts with four frames of sound queued, as the console's sound driver primes its stream.
constexpr int kPrimingFrames = 4;
// An HD movie's sound runs on beyond its picture by up to half a minute at 30 frames a second.
constexpr unsigned kHdAudioSlackFrames = 900;

unsigned s_frame_limit = 0;
unsigned s_presented_frames = 0;

void close_hd_sound(MoviePlayback* movie) {
    if (!movie->audio_child) return;
    SovMovieCloseResult closed;
    sov_movie_decoder_close(&closed, movie->audio_file, movie->audio_child, 1);
    movie->audio_file = nullptr;
    movie->audio_child = 0;
}

// The HD sound track: the edition's separate one written to a temporary file, else the movie's own.
// The decoder reads the temporary file through its descriptor, so its name goes as soon as it exists.
void open_hd_sound(MoviePlayback* movie, const char* movie_path) {
    char sound_path[4096];
    std::FILE* file = nullptr;
    bool separate = false;
    if (sov_movie_temp_file(sound_path, sizeof sound_path, &file) == 0) {
        unlink(sound_path);
        const int written = sov_native_remaster_movie_sound(static_cast<int>(movie->index), file);
        separate = written == 1 && std::fflush(file) == 0;
        if (separate)
            movie->audio_file = sov_movie_decoder_open_audio_input(fileno(file), kAudioRate, &movie->audio_child);
        std::fclose(file);
        if (written < 0)
            std::fprintf(stderr, "[sov-native] Could not read the Remaster's sound for its movie %s.\n",
                         sov_native_remaster_movie_file(static_cast<int>(movie->index)));
    }
    if (!separate) movie->audio_file = sov_movie_decoder_open_audio(movie_path, kAudioRate, &movie->audio_child);
    if (!movie->audio_file) movie->audio_child = 0;
}

// 1 when the HD movie is set up to play; 0 to play the disc's.
int start_hd(MoviePlayback* movie) {
    const SovMoviePlayerHost* host = sov_movie_player_host();
    char path[4096];
    if (!sov_native_remaster_movie_path(static_cast<int>(movie->index), path, sizeof path)) return 0;
    movie->hd = 1;
    movie->limit = s_frame_limit * 2;
    movie->frame_bytes = std::size_t(kHdWidth) * kHdHeight * 4;
    movie->audio_bytes = SOV_MOVIE_DISC_AUDIO_BYTES / 2;
    movie->frame_vsyncs = 2;
    movie->video_pipe = sov_movie_decoder_open_hd(path, movie->limit, kHdWidth, kHdHeight, &movie->video_child);
    if (!movie->video_pipe) {
        std::fprintf(stderr, "[sov-native] Could not start ffmpeg for the Remaster's movie %s; playing the disc's.\n",
                     path);
        return 0;
    }
    if (host->hd_begin(kHdWidth, kHdHeight) != 0) {
        SovMovieCloseResult closed;
        sov_movie_decoder_close(&closed, movie->video_pipe, movie->video_child, 1);
        return 0;
    }
    open_hd_sound(movie, path);
    std::fprintf(stderr, "[sov-native] The Remaster's movie %s.\n",
                 sov_native_remaster_movie_file(static_cast<int>(movie->index)));
    return 1;
}

// 0 when the disc movie is prepared and its decoder runs, else -1 (printed, nothing left behind).
int start_disc(MoviePlayback* movie) {
    if (movie->index >= kMovieCount) {
        std::fprintf(stderr, "[sov-native] Unsupported movie index %u.\n", movie->index);
        return -1;
    }
    const unsigned retail = retail_frame_limits[movie->index];
    movie->limit = s_frame_limit != 0 && s_frame_limit < retail ? s_frame_limit : retail;
    const int resource = kMovieResourceBase | static_cast<int>(movie->index);
    char path[4096];
    if (sov_movie_player_host()->resolve_resource(resource, path, sizeof path) != 0) {
        std::fprintf(stderr, "[sov-native] Movie resource 0x%X is not mapped.\n", static_cast<unsigned>(resource));
        return -1;
    }
    if (sov_movie_prepare_file(path, &movie->prepared) != 0) return -1;
    movie->video_pipe = sov_movie_decoder_open_prepared(&movie->prepared, movie->limit, kDiscWidth, kDiscHeight,
                                                        &movie->video_child);
    if (!movie->video_pipe) {
        std::fprintf(stderr, "[sov-native] Could not start ffmpeg for movie video.\n");
        sov_movie_cleanup_source(&movie->prepared);
        return -1;
    }
    movie->audio_file = movie->prepared.audio_pcm;
    movie->frame_bytes = SOV_MOVIE_DISC_PIXELS * 3;
    movie->audio_bytes = SOV_MOVIE_DISC_AUDIO_BYTES;
    movie->frame_vsyncs = 4;
    return 0;
}

SDL_AudioStream* open_stream(void) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && !SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        std::fprintf(stderr, "[sov-native] MOVIE audio init failed: %s\n", SDL_GetError());
        return nullptr;
    }
    const SDL_AudioSpec spec{SDL_AUDIO_S16LE, 2, static_cast<int>(kAudioRate)};
    SDL_AudioStream* stream = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, nullptr, nullptr);
    if (!stream) std::fprintf(stderr, "[sov-native] MOVIE audio stream failed: %s\n", SDL_GetError());
    return stream;
}

// 0 with the sound output primed (or the movie made silent), -1 when the movie must fail.
int start_audio(MoviePlayback* movie) {
    const SovMoviePlayerHost* host = sov_movie_player_host();
    host->audio_pause();
    movie->game_audio_paused = 1;
    movie->audio_stream = open_stream();
    if (!movie->audio_stream) {
        movie_resume_game_audio(movie);
        close_hd_sound(movie);
        movie->audio_file = nullptr;
        return 0;
    }
    const std::size_t frames_ahead =
        movie->hd ? std::size_t(retail_frame_limits[movie->index]) * 2 + kHdAudioSlackFrames : movie->limit;
    movie->audio_output =
        sov_movie_audio_output_create(movie->audio_stream, movie->audio_bytes / 4 * (frames_ahead + 4), host->audio_gains());
    if (!movie->audio_output) {
        std::fprintf(stderr, "[sov-native] MOVIE raw audio buffer setup failed.\n");
        SDL_DestroyAudioStream(movie->audio_stream);
        movie->audio_stream = nullptr;
        return -1;
    }
    movie->audio_stream = nullptr;  // the output owns it now
    for (int i = 0; i < kPrimingFrames; ++i) {
        if (queue_movie_audio_frame(movie->audio_output, movie->audio_file, movie->audio_chunk, movie->audio_bytes,
                                    movie->hd) != 1) {
            std::fprintf(stderr,
                         "[sov-native] Movie does not contain the %u audio frames required for ZEMO-style priming.\n",
                         static_cast<unsigned>(kPrimingFrames));
            return -1;
        }
    }
    return 0;
}

// Stands in for the window's own quit handling while a movie plays: the player sees the quit
// after the frame and ends the movie itself.
void quit_during_movie(void) {}

SovNativeMovieStatus play(MoviePlayback* movie) {
    if (!start_hd(movie)) {
        const unsigned index = movie->index;
        std::memset(movie, 0, sizeof *movie);
        movie->index = index;
        if (start_disc(movie) != 0) return SOV_NATIVE_MOVIE_ERROR;
    }
    if (movie->audio_file && start_audio(movie) != 0) {
        abandon_movie(movie);
        return SOV_NATIVE_MOVIE_ERROR;
    }
    return movie_run_frames(movie);
}

}  // namespace

void movie_set_presented_frames(unsigned frames) { s_presented_frames = frames; }

SovNativeMovieStatus sov_native_movie_play(unsigned movie_index) {
    MoviePlayback movie{};
    movie.index = movie_index;
    s_presented_frames = 0;
    const SovMoviePlayerHost* host = sov_movie_player_host();
    if (host->skip_movies()) return SOV_NATIVE_MOVIE_SKIPPED;
    void (*previous_hook)(void) = host->swap_quit_hook(quit_during_movie);
    const SovNativeMovieStatus status = play(&movie);
    host->swap_quit_hook(previous_hook);
    return status;
}

void movie_play(std::uint16_t movie_index) { sov_native_movie_play(movie_index); }

void sov_native_movie_set_frame_limit(unsigned frame_limit) { s_frame_limit = frame_limit; }

unsigned sov_native_movie_presented_frames(void) { return s_presented_frames; }
