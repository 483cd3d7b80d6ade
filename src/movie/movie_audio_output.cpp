/*
 * Connects the sound ring to an SDL audio stream: the movie's side publishes frames, and SDL's
 * audio thread collects them through the get callback. Both sides share the ring, the gains and
 * the failure state under the stream's lock. The first failure is kept with its text, stops
 * further queueing and playback, and is reported by later calls until the output is destroyed.
 */
#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "movie/movie_audio.h"

namespace {

constexpr const char* kQueueError = "Raw movie audio queue overflow or invalid source.";
// Scales 0 to 127 up to 0 to 16256, just below the 16384 at which the doubled gain would turn
// negative.
constexpr int kVolumeShift = 7;
// Below 2^62 frames, the size of capacity * 4 bytes can't overflow a 64-bit size_t.
constexpr std::size_t kCapacityLimit = std::size_t(1) << 62;

void fail(SovMovieAudioOutput* output, const char* text) {
    output->failed = 1;
    SDL_strlcpy(output->error, text, sizeof output->error);
}

}  // namespace

SovMovieAudioOutput* sov_movie_audio_output_create(SDL_AudioStream* stream, std::size_t capacity,
                                                   SovMovieAudioGains gains) {
    if (!stream || capacity == 0 || capacity >= kCapacityLimit) return nullptr;
    auto* output = static_cast<SovMovieAudioOutput*>(std::calloc(1, sizeof(SovMovieAudioOutput)));
    if (!output) return nullptr;
    output->fifo.raw = static_cast<std::int16_t*>(std::malloc(capacity * 4));
    if (!output->fifo.raw) {
        std::free(output);
        return nullptr;
    }
    output->stream = stream;
    output->fifo.capacity = capacity;
    output->fifo.gains = gains;
    // Installed once the ring is ready, because the audio thread may call it at once.
    if (!SDL_SetAudioStreamGetCallback(stream, movie_audio_output_get, output)) {
        std::free(output->fifo.raw);
        std::free(output);
        return nullptr;
    }
    sov_native_menu_movie_stream(stream);
    return output;
}

int sov_movie_audio_output_publish(SovMovieAudioOutput* output, const std::int16_t* frames_data, std::size_t frames) {
    if (!SDL_LockAudioStream(output->stream)) return -1;
    int result = 0;
    // After a failure nothing more is queued, and the first error text is kept.
    if (!output->failed && sov_movie_audio_fifo_put(&output->fifo, frames_data, frames) != 0) fail(output, kQueueError);
    if (output->failed) {
        SDL_SetError("%s", output->error);
        result = -1;
    }
    SDL_UnlockAudioStream(output->stream);
    return result;
}

int sov_movie_audio_output_set_volume(SovMovieAudioOutput* output, int volume) {
    if (volume < 0 || volume > SOV_MOVIE_MAXIMUM_VOLUME) return -1;
    if (!SDL_LockAudioStream(output->stream)) return -1;
    const auto gain = static_cast<std::int16_t>(volume << kVolumeShift);
    output->fifo.gains = {gain, 0, 0, gain};
    int result = 0;
    if (output->failed) {
        SDL_SetError("%s", output->error);
        result = -1;
    }
    SDL_UnlockAudioStream(output->stream);
    return result;
}

int sov_movie_audio_output_failed(SovMovieAudioOutput* output) {
    if (!SDL_LockAudioStream(output->stream)) return 1;
    const int failed = output->failed;
    if (failed) SDL_SetError("%s", output->error);
    SDL_UnlockAudioStream(output->stream);
    return failed;
}

int sov_movie_audio_output_destroy(SovMovieAudioOutput* output) {
    if (!output) return 0;
    // The menu drops the stream before it is destroyed.
    sov_native_menu_movie_stream(nullptr);
    int result = 0;
    if (SDL_LockAudioStream(output->stream)) {
        if (!SDL_SetAudioStreamGetCallback(output->stream, nullptr, nullptr)) result = -1;
        SDL_UnlockAudioStream(output->stream);
    } else {
        result = -1;
    }
    const bool failed = output->failed != 0;
    char error[sizeof output->error];
    // Copied out because the output is freed before the error is set, which comes last so that the
    // SDL calls in between can't replace it.
    std::memcpy(error, output->error, sizeof error);
    SDL_DestroyAudioStream(output->stream);
    std::free(output->fifo.raw);
    std::free(output);
    if (failed) {
        SDL_SetError("%s", error);
        result = -1;
    }
    return result;
}

void movie_audio_output_get(void* userdata, SDL_AudioStream* stream, int additional_amount, int) {
    auto* output = static_cast<SovMovieAudioOutput*>(userdata);
    if (additional_amount <= 0 || output->failed) return;
    // Bytes are rounded up to whole four-byte frames: a request for 10 bytes takes 3 frames. No
    // more than the queued frames are given, so an empty ring adds nothing.
    std::size_t wanted = std::min(output->fifo.queued, (static_cast<std::size_t>(additional_amount) + 3) / 4);
    while (wanted != 0) {
        // Larger requests go through the scratch buffer in batches, so the audio thread never
        // allocates here.
        const std::size_t n = sov_movie_audio_fifo_pull(&output->fifo, output->scratch,
                                                        std::min(wanted, SOV_MOVIE_AUDIO_SCRATCH_FRAMES));
        if (!SDL_PutAudioStreamData(stream, output->scratch, static_cast<int>(n * 4))) {
            fail(output, SDL_GetError());
            return;
        }
        wanted -= n;
    }
}
