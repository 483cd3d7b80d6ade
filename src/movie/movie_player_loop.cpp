// The full-screen movie player's frame loop: one decoded frame shown per 4 vertical blanks (2 for
// HD movies), one frame of sound queued beside it, the skip buttons, and the two ways out.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "libgpu.h"
#include "main/controller/controller_types.h"
#include "movie/movie_player_internal.h"

namespace {

// Buttons in the pad layer's raw order: movie 0 skips on any but the directions, movie 1 on L3,
// Start or Cross.
constexpr std::uint16_t kSkipMask[2] = {0xFF0F, 0x400A};
// A fade sets 112, 96 and so on down to 0, one value per shown frame, so eight calls to check_skip
// end the movie. The start must stay a multiple of the step: the end test is for exactly 0, and a
// value that jumped below it would read as "no fade running".
constexpr int kFadeStart = 112;
constexpr int kFadeStep = 16;
constexpr std::uint8_t kLastPadDeviceType = 2;

// The disc decoder's RGB24 as VRAM pixels: 5 bits a component, red lowest, bit 15 set so that
// the movie's black is drawn rather than treated as transparent.
void convert_frame(const std::uint8_t* rgb, std::uint16_t* pixels) {
    for (std::size_t i = 0; i < SOV_MOVIE_DISC_PIXELS; ++i, rgb += 3) {
        // For example, 255, 128, 8 becomes 31, 16, 1 and packs to 0x861F.
        pixels[i] = static_cast<std::uint16_t>(0x8000 | (rgb[0] >> 3) | (rgb[1] >> 3) << 5 | (rgb[2] >> 3) << 10);
    }
}

void free_frames(MoviePlayback* movie) {
    std::free(movie->video_frame);
    std::free(movie->video_pixels);
    movie->video_frame = nullptr;
    movie->video_pixels = nullptr;
}

// Does nothing for a disc movie. The audio decoder is closed before hd_end, and audio_file is only
// forgotten here because the decoder close was handed the stream.
void close_hd(MoviePlayback* movie) {
    if (!movie->hd) return;
    if (movie->audio_child) {
        SovMovieCloseResult closed;
        sov_movie_decoder_close(&closed, movie->audio_file, movie->audio_child, 1);
        movie->audio_child = 0;
    }
    movie->audio_file = nullptr;
    sov_movie_player_host()->hd_end();
}

// 1 when the movie is to end now (skipped, or its fade-out failed or finished).
int check_skip(MoviePlayback* movie, int* fade_volume) {
    const SovMoviePlayerHost* host = sov_movie_player_host();
    host->update_controllers();
    // The mask table has two entries, so a movie with a higher index cannot be skipped by the pad.
    if (movie->index <= 1) {
        const ControllerSample* pad = host->pad();
        if (pad && pad->device_type <= kLastPadDeviceType && (pad->pressed_buttons & kSkipMask[movie->index]) != 0) {
            // Movie 0, or a movie without sound, ends on the press itself. Movie 1 with sound
            // keeps playing while it fades.
            if (movie->index == 0 || !movie->audio_output) {
                movie->skipped = 1;
                return 1;
            }
            // A further press during the fade does not restart it.
            if (*fade_volume < 0) *fade_volume = kFadeStart;
        }
    }
    if (*fade_volume < 0) return 0;
    // A fade starts only when there is an audio output, so the pointer is set whenever this is
    // reached.
    if (sov_movie_audio_output_set_volume(movie->audio_output, *fade_volume) != 0) {
        std::fprintf(stderr, "[sov-native] MOVIE audio matrix update failed: %s\n", SDL_GetError());
        movie->audio_error = 1;
        return 1;
    }
    // Tested before the subtraction, so that volume 0 has been applied before the movie ends.
    if (*fade_volume == 0) {
        movie->skipped = 1;
        return 1;
    }
    *fade_volume -= kFadeStep;
    return 0;
}

// 0 to go on, 1 to end the movie in order, -1 to abandon it.
int present_frame(MoviePlayback* movie, DISPENV* display, RECT* area, int page, int* device_resumed) {
    const SovMoviePlayerHost* host = sov_movie_player_host();
    if (movie->hd) {
        // The HD path takes the decoder's bytes as they are; only the disc path converts them and
        // uploads to a page.
        host->hd_frame(movie->video_frame);
    } else {
        convert_frame(movie->video_frame, movie->video_pixels);
        host->upload(&area[page], movie->video_pixels);
    }
    // The page is switched to only after its new picture has been uploaded.
    host->display(&display[page]);
    host->show(1);
    if (movie->audio_output && movie->audio_file && !movie->audio_ended) {
        const int queued = queue_movie_audio_frame(movie->audio_output, movie->audio_file, movie->audio_chunk,
                                                   movie->audio_bytes, movie->hd);
        if (queued < 0) return -1;
        if (queued == 0) movie->audio_ended = 1;  // the picture goes on without sound
    }
    // The device starts only after the first chunk is queued, so sound begins with the first
    // picture and has data to play. The flag belongs to movie_run_frames, which makes this happen
    // once per movie.
    if (movie->audio_output && !*device_resumed) {
        if (!SDL_ResumeAudioStreamDevice(movie->audio_output->stream)) {
            std::fprintf(stderr, "[sov-native] MOVIE audio resume failed: %s\n", SDL_GetError());
            return -1;
        }
        *device_resumed = 1;
    }
    // These waits pace the whole loop; reading and converting add no delay of their own.
    for (unsigned i = 0; i < movie->frame_vsyncs; ++i) host->vsync();
    host->frame_done();
    movie_set_presented_frames(++movie->frame_count);
    return 0;
}

}  // namespace

// Returns 1 when a chunk was queued, 0 at the end of the sound, and -1 on a failure, which
// present_frame turns into abandoning the movie.
int queue_movie_audio_frame(SovMovieAudioOutput* output, std::FILE* audio_file, std::uint8_t* audio_chunk,
                            std::size_t frame_bytes, int pad_last) {
    if (sov_movie_audio_output_failed(output)) {
        std::fprintf(stderr, "[sov-native] MOVIE audio output callback failed: %s\n", SDL_GetError());
        return -1;
    }
    const std::size_t got = std::fread(audio_chunk, 1, frame_bytes, audio_file);
    if (got == 0) return std::ferror(audio_file) ? -1 : 0;
    if (got < frame_bytes) {
        // present_frame passes the HD flag here: the last chunk of an HD track may be short and is
        // filled up with silence, while a short chunk of a disc movie is an error.
        if (!pad_last) {
            std::fprintf(stderr, "[sov-native] Movie ended with a partial PCM audio frame (%zu/%zu bytes).\n", got,
                         frame_bytes);
            return -1;
        }
        std::memset(audio_chunk + got, 0, frame_bytes - got);
    }
    // The count is in stereo pairs of 16-bit samples, 4 bytes each: 11,760 bytes would be 2,940
    // pairs. A padded chunk is published at full length.
    if (sov_movie_audio_output_publish(output, reinterpret_cast<const std::int16_t*>(audio_chunk), frame_bytes / 4) !=
        0) {
        std::fprintf(stderr, "[sov-native] MOVIE audio queue failed: %s\n", SDL_GetError());
        return -1;
    }
    return 1;
}

SovNativeMovieStatus movie_run_frames(MoviePlayback* movie) {
    const SovMoviePlayerHost* host = sov_movie_player_host();
    // convert_frame reads three bytes for each of SOV_MOVIE_DISC_PIXELS, so for a disc movie
    // frame_bytes must cover that many.
    movie->video_frame = static_cast<std::uint8_t*>(std::malloc(movie->frame_bytes));
    movie->video_pixels = static_cast<std::uint16_t*>(std::malloc(SOV_MOVIE_DISC_PIXELS * 2));
    if (!movie->video_frame || !movie->video_pixels) {
        abandon_movie(movie);
        return SOV_NATIVE_MOVIE_ERROR;
    }
    // Two pages, flipped each frame as the console's player double-buffered its picture.
    DISPENV display[2];
    SetDefDispEnv(&display[0], 0, 0, 320, 240);
    SetDefDispEnv(&display[1], 0, 240, 320, 240);
    RECT area[2] = {{0, 0, 320, 240}, {0, 240, 320, 240}};
    // The display stays off until present_frame has a first picture to show, so old VRAM contents
    // are not seen.
    host->show(0);
    int page = 0;
    int fade_volume = -1;
    int device_resumed = 0;
    for (;;) {
        sov_movie_decoder_read_frame(&movie->read_result, movie->video_pipe, movie->video_frame, movie->frame_bytes);
        movie->bytes_read = movie->read_result.bytes;
        // The ordinary end of the movie arrives here too, as a short read. An incomplete frame is
        // never shown.
        if (movie->bytes_read < movie->frame_bytes || movie->read_result.error != 0) return finish_movie(movie);
        const int presented = present_frame(movie, display, area, page, &device_resumed);
        if (presented < 0) {
            abandon_movie(movie);
            return SOV_NATIVE_MOVIE_ERROR;
        }
        // A request to quit the program counts as a skip and takes the orderly way out.
        if (host->quit_requested()) {
            movie->skipped = 1;
            return finish_movie(movie);
        }
        if (check_skip(movie, &fade_volume)) return finish_movie(movie);
        page = 1 - page;
        // A limit of 0 means that the movie plays to its end.
        if (movie->limit != 0 && movie->frame_count >= movie->limit) return finish_movie(movie);
    }
}

// The flag is cleared first, so a second call does not unpause the game's audio again.
void movie_resume_game_audio(MoviePlayback* movie) {
    if (!movie->game_audio_paused) return;
    movie->game_audio_paused = 0;
    sov_movie_player_host()->audio_unpause();
}

// Can be called with the movie only partly set up: each resource is tested, released and then
// cleared, so a repeated call finds nothing left to release. The prepared source goes last, after
// the decoders are closed.
void abandon_movie(MoviePlayback* movie) {
    free_frames(movie);
    if (movie->audio_output) {
        sov_movie_audio_output_destroy(movie->audio_output);
        movie->audio_output = nullptr;
    }
    if (movie->audio_stream) {
        SDL_DestroyAudioStream(movie->audio_stream);
        movie->audio_stream = nullptr;
    }
    movie_resume_game_audio(movie);
    close_hd(movie);
    if (movie->video_child) {
        SovMovieCloseResult closed;
        sov_movie_decoder_close(&closed, movie->video_pipe, movie->video_child, 1);
        movie->video_pipe = nullptr;
        movie->video_child = 0;
    }
    sov_movie_cleanup_source(&movie->prepared);
}
