// The orderly end of a full-screen movie: the decoder must stop exactly at the frame limit, and
// the result tells a finished movie from a short, broken or over-running one.
#include <cstring>

#include "movie/movie_player_internal.h"

namespace {

// Whether the video decoder must be killed rather than waited for.
int decide_cancel(MoviePlayback* movie, int* overran) {
    if (movie->audio_error || movie->skipped) return 1;
    if (movie->limit == 0 || movie->frame_count != movie->limit) return 0;
    // Stopped at the limit: the decoder must be exactly at the end of its stream.
    std::uint8_t extra = 0;
    SovMovieReadResult read;
    sov_movie_decoder_read_frame(&read, movie->video_pipe, &extra, 1);
    if (read.bytes == 0 && read.eof && read.error == 0) return 0;
    std::fprintf(stderr,
                 "[sov-native] Movie RGB24 decoder exceeded or failed at frame limit %u: extra bytes=%zu eof=%d read "
                 "error=%d.\n",
                 movie->limit, read.bytes, read.eof, read.error);
    *overran = 1;
    return 1;
}

void print_decode_failed(const SovMovieCloseResult& closed) {
    std::fprintf(stderr, "[sov-native] ffmpeg video decode failed: wait status=0x%X wait error=%d close error=%d.\n",
                 static_cast<unsigned>(closed.wait_status), closed.wait_error, closed.stream_error);
}

}  // namespace

SovNativeMovieStatus finish_movie(MoviePlayback* movie) {
    const SovMoviePlayerHost* host = sov_movie_player_host();
    host->show(0);
    int overran = 0;
    const int cancel = decide_cancel(movie, &overran);
    SovMovieCloseResult closed;
    sov_movie_decoder_close(&closed, movie->video_pipe, movie->video_child, cancel);
    movie->video_pipe = nullptr;
    movie->video_child = 0;
    if (movie->audio_output) {
        if (sov_movie_audio_output_destroy(movie->audio_output) != 0) {
            std::fprintf(stderr, "[sov-native] MOVIE final audio output failed: %s\n", SDL_GetError());
            movie->audio_error = 1;
        }
        movie->audio_output = nullptr;
    }
    // The frame buffers, the game's sound, the HD sound and layer and the disc source.
    abandon_movie(movie);

    const SovMovieReadResult& read = movie->read_result;
    if (movie->bytes_read != 0 && movie->bytes_read < movie->frame_bytes) {
        std::fprintf(stderr,
                     "[sov-native] Movie ended with a partial RGB24 frame (%zu/%zu bytes) after %u frames: eof=%d read "
                     "error=%d (%s), ffmpeg wait status=0x%X wait error=%d close error=%d.\n",
                     movie->bytes_read, movie->frame_bytes, movie->frame_count, read.eof, read.error,
                     read.error ? std::strerror(read.error) : "-", static_cast<unsigned>(closed.wait_status),
                     closed.wait_error, closed.stream_error);
        return SOV_NATIVE_MOVIE_ERROR;
    }
    if (read.error != 0) {
        std::fprintf(stderr, "[sov-native] Movie RGB24 pipe read failed after %u frames: %s (%d).\n", movie->frame_count,
                     std::strerror(read.error), read.error);
        return SOV_NATIVE_MOVIE_ERROR;
    }
    if (movie->audio_error) {
        std::fprintf(stderr, "[sov-native] MOVIE audio output failed after %u frames.\n", movie->frame_count);
        return SOV_NATIVE_MOVIE_ERROR;
    }
    if (overran) {
        print_decode_failed(closed);
        return SOV_NATIVE_MOVIE_ERROR;
    }
    if (movie->skipped) return SOV_NATIVE_MOVIE_SKIPPED;
    if (!sov_movie_decoder_succeeded(&closed)) {
        print_decode_failed(closed);
        return SOV_NATIVE_MOVIE_ERROR;
    }
    if (movie->limit == 0 || movie->frame_count >= movie->limit) return SOV_NATIVE_MOVIE_OK;
    std::fprintf(stderr, "[sov-native] Movie RGB24 stream ended early after %u/%u frames.\n", movie->frame_count,
                 movie->limit);
    return SOV_NATIVE_MOVIE_ERROR;
}
