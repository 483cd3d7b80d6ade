// The decoders' command lines, frame reads from their pipes, and closing them.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "movie/movie_decoder.h"
#include "movie/movie_source.h"

namespace {

// One argument vector, ended by a null entry; the longest (disc video with a limit) has 30.
struct Arguments {
    const char* items[32];
    int count = 0;

    void add(std::initializer_list<const char*> tokens) {
        for (const char* token : tokens) items[count++] = token;
    }
    // "-frames:v" N when there is a limit, then the standard output.
    const char* const* finish(unsigned limit, char (&number)[16]) {
        if (limit != 0) {
            std::snprintf(number, sizeof(number), "%u", limit);
            add({"-frames:v", number});
        }
        add({"-", nullptr});
        return items;
    }
};

// Names the input file so that the decoder never reads it as a protocol ("http:", "pipe:"),
// standard input ("-") or an option: absolute paths stay as they are, others go behind "file:".
std::string input_name(const char* path) { return path[0] == '/' ? std::string(path) : "file:" + std::string(path); }

void add_prologue(Arguments& args) { args.add({"ffmpeg", "-nostdin", "-loglevel", "error"}); }

// A picture size the decoder may be asked for; EINVAL otherwise.
bool size_allowed(const char* path, unsigned width, unsigned height, unsigned max_width, unsigned max_height) {
    if (path && width >= 1 && width <= max_width && height >= 1 && height <= max_height) return true;
    errno = EINVAL;
    return false;
}

// The video decoders: the first video stream of the input as raw frames of `pixel_format`; the
// input is the named file, or the open file `input` when that is not negative.
std::FILE* start_video(const char* path, int input, unsigned limit, std::initializer_list<const char*> input_options,
                       std::initializer_list<const char*> filtering, const char* pixel_format, pid_t* child) {
    const std::string name = input_name(path);
    char number[16];
    Arguments args;
    add_prologue(args);
    args.add(input_options);
    args.add({"-i", name.c_str(), "-map", "0:v:0", "-an"});
    args.add(filtering);
    args.add({"-pix_fmt", pixel_format, "-f", "rawvideo"});
    return sov_movie_process_start_reading(args.finish(limit, number), input, child);
}

std::FILE* start_disc_video(const char* path, int input, unsigned limit, unsigned width, unsigned height,
                            pid_t* child) {
    char scale[32];
    std::snprintf(scale, sizeof(scale), "scale=%u:%u", width, height);
    // One decoding thread: a frame-threaded decoder reads frames ahead, and at the movie's last frame
    // that reaches the end of the file, which ffmpeg's STR reader reports as an input/output error
    // (one line for each read tried there) although every frame came out.
    return start_video(path, input, limit, {"-flags", "+bitexact", "-idct", "simple", "-threads", "1", "-f", "psxstr"},
                       {"-sws_flags", "bicubic+accurate_rnd+bitexact", "-vf", scale, "-r", "15"}, "rgb24", child);
}

std::FILE* start_audio(const char* path, int input, unsigned rate, pid_t* child) {
    const std::string name = input_name(path);
    char rate_text[16];
    std::snprintf(rate_text, sizeof(rate_text), "%u", rate);
    Arguments args;
    add_prologue(args);
    args.add({"-i", name.c_str(), "-map", "0:a:0", "-vn", "-ac", "2", "-ar", rate_text, "-f", "s16le", "-", nullptr});
    return sov_movie_process_start_reading(args.items, input, child);
}

}  // namespace

std::FILE* sov_movie_decoder_open_sized(const char* path, unsigned limit, unsigned width, unsigned height, pid_t* child) {
    if (!size_allowed(path, width, height, 1024, 512)) return nullptr;
    return start_disc_video(path, -1, limit, width, height, child);
}

std::FILE* sov_movie_decoder_open_prepared(SovPreparedMovie* prepared, unsigned limit, unsigned width, unsigned height,
                                           pid_t* child) {
    if (!prepared || !prepared->video) {
        errno = EINVAL;
        return nullptr;
    }
    if (!size_allowed(SOV_MOVIE_INPUT_PATH, width, height, 1024, 512)) return nullptr;
    // The decoder holds the only other reference to the nameless file, which goes when both let go.
    std::FILE* video = prepared->video;
    prepared->video = nullptr;
    std::FILE* stream = start_disc_video(SOV_MOVIE_INPUT_PATH, fileno(video), limit, width, height, child);
    const int error = errno;
    std::fclose(video);
    errno = error;
    return stream;
}

std::FILE* sov_movie_decoder_open(const char* path, unsigned limit, pid_t* child) {
    return sov_movie_decoder_open_sized(path, limit, 320, 240, child);
}

std::FILE* sov_movie_decoder_open_hd(const char* path, unsigned limit, unsigned width, unsigned height, pid_t* child) {
    if (!size_allowed(path, width, height, 4096, 4096)) return nullptr;
    char filter[64];
    std::snprintf(filter, sizeof(filter), "fps=%u,scale=%u:%u:flags=bicubic", 30u, width, height);
    return start_video(path, -1, limit, {}, {"-vf", filter}, "rgba", child);
}

std::FILE* sov_movie_decoder_open_audio(const char* path, unsigned rate, pid_t* child) {
    if (!path) {
        errno = EINVAL;
        return nullptr;
    }
    return start_audio(path, -1, rate, child);
}

std::FILE* sov_movie_decoder_open_audio_input(int input, unsigned rate, pid_t* child) {
    if (input < 0) {
        errno = EINVAL;
        return nullptr;
    }
    return start_audio(SOV_MOVIE_INPUT_PATH, input, rate, child);
}

SovMovieReadResult* sov_movie_decoder_read_frame(SovMovieReadResult* result, std::FILE* stream, void* buffer,
                                                 std::size_t bytes) {
    *result = {};
    auto* out = static_cast<uint8_t*>(buffer);
    while (result->bytes < bytes) {
        errno = 0;
        result->bytes += std::fread(out + result->bytes, 1, bytes - result->bytes, stream);
        if (result->bytes == bytes) break;
        if (std::ferror(stream)) {
            if (errno == EINTR) {
                std::clearerr(stream);
                continue;
            }
            result->error = errno != 0 ? errno : EIO;
            break;
        }
        if (std::feof(stream)) {
            result->eof = 1;
            break;
        }
    }
    return result;
}

SovMovieCloseResult* sov_movie_decoder_close(SovMovieCloseResult* result, std::FILE* stream, pid_t child, int cancel) {
    *result = {};
    if (cancel) {
        sov_movie_process_cancel(child);
        if (stream) {
            // The killed child's last output is drained so that the pipe closes empty.
            uint8_t drain[8192];
            SovMovieReadResult read;
            do {
                sov_movie_decoder_read_frame(&read, stream, drain, sizeof(drain));
            } while (read.bytes == sizeof(drain));
            result->stream_error = read.error;
        }
    }
    if (stream) {
        errno = 0;
        if (std::fclose(stream) != 0 && result->stream_error == 0) result->stream_error = errno != 0 ? errno : EIO;
    }
    sov_movie_process_wait(child, result);
    return result;
}

int sov_movie_decoder_succeeded(const SovMovieCloseResult* result) {
    return result && result->wait_error == 0 && result->stream_error == 0 &&
                   sov_movie_process_exited_cleanly(result->wait_status)
               ? 1
               : 0;
}
