/*
 * Keeps a movie's sound in a ring of stereo frames and mixes it through the gain matrix on the way
 * out. Put writes behind the newest frame, and pull copies from the oldest and then scales the
 * copy, so new gains also affect frames already waiting. There is no locking here; callers must
 * hold the stream's lock.
 */
#include <algorithm>
#include <cstring>

#include "movie/movie_audio.h"

namespace {

// The driver's 15-bit volume doubled into 16 bits: 16,384 and above wrap to negative factors.
std::int32_t factor(std::int16_t gain) {
    // A gain of 8192 becomes 16384, which term treats as one half.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint16_t>(gain) << 1));
}

// floor(sample x factor / 32,768), as the console's arithmetic shift rounds.
std::int32_t term(std::int32_t sample, std::int32_t gain) { return (sample * gain) >> 15; }

std::int16_t saturate(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

}  // namespace

int sov_movie_audio_fifo_put(SovMovieAudioFifo* fifo, const std::int16_t* frames_data, std::size_t frames) {
    // queued never exceeds capacity, so the subtraction can't wrap.
    if (fifo->capacity - fifo->queued < frames) return -1;
    if (frames == 0) return 0;
    if (!frames_data) return -1;
    std::size_t at = (fifo->read + fifo->queued) % fifo->capacity;
    std::size_t left = frames;
    while (left != 0) {
        // Copies up to the end of the ring, then goes on at its start. With capacity 10 and at 9,
        // four frames are copied as one and three.
        const std::size_t run = std::min(left, fifo->capacity - at);
        std::memcpy(fifo->raw + at * 2, frames_data, run * 4);
        frames_data += run * 2;
        left -= run;
        at = (at + run) % fifo->capacity;
    }
    fifo->queued += frames;
    return 0;
}

std::size_t sov_movie_audio_fifo_pull(SovMovieAudioFifo* fifo, std::int16_t* out, std::size_t frames) {
    const std::size_t n = std::min(frames, fifo->queued);
    std::size_t left = n;
    std::int16_t* to = out;
    while (left != 0) {
        const std::size_t run = std::min(left, fifo->capacity - fifo->read);
        std::memcpy(to, fifo->raw + fifo->read * 2, run * 4);
        to += run * 2;
        left -= run;
        fifo->read = (fifo->read + run) % fifo->capacity;
    }
    fifo->queued -= n;
    sov_movie_audio_apply(out, n, fifo->gains);
    return n;
}

void sov_movie_audio_apply(std::int16_t* pcm, std::size_t frames, SovMovieAudioGains gains) {
    const std::int32_t ll = factor(gains.left_to_left), lr = factor(gains.left_to_right);
    const std::int32_t rl = factor(gains.right_to_left), rr = factor(gains.right_to_right);
    auto one = [&](std::int16_t* frame) {
        const std::int32_t l = frame[0], r = frame[1];
        frame[0] = saturate(term(l, ll) + term(r, rl));
        frame[1] = saturate(term(l, lr) + term(r, rr));
    };
    // Four frames a pass leave the compiler free to keep them in vector registers.
    std::size_t i = 0;
    for (; i + 4 <= frames; i += 4) {
        std::int32_t out[8];
        for (std::size_t k = 0; k < 4; ++k) {
            const std::int32_t l = pcm[(i + k) * 2], r = pcm[(i + k) * 2 + 1];
            out[k * 2] = term(l, ll) + term(r, rl);
            out[k * 2 + 1] = term(l, lr) + term(r, rr);
        }
        // Clamped only after both terms are added, so opposite signs can cancel first.
        for (std::size_t k = 0; k < 8; ++k) pcm[i * 2 + k] = saturate(out[k]);
    }
    for (; i < frames; ++i) one(pcm + i * 2);
}
