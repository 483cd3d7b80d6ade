// In-scene movies: the external decoder turns the prepared movie into RGB frames at the
// rectangle's size, and each due frame goes into the VRAM buffer the field shows next. Frames come
// at most every fourth vertical blank (15 a second) and never before the field showed the last one.
#include "movie/movie_scene.h"

#include <cstdio>
#include <memory>
#include <new>

#include "cd/cd_disc.h"
#include "field/field_host.h"
#include "libetc.h"
#include "libpress.h"
#include "mods/switches.h"
#include "movie/movie.h"
#include "movie/movie_decoder.h"
#include "movie/movie_source.h"

MovieState g_movie_state = {};

namespace {

// With the evenness test in movie_init, this range admits six resources: 0x16A6, 0x16A8 and so on
// to 0x16B0.
constexpr int kFirstMovie = 0x16A6;
constexpr int kLastMovie = 0x16B0;
constexpr std::uint32_t kBlanksPerFrame = 4;

// The decoder's side of the playing movie, kept between calls of movie_update. It is separate from
// g_movie_state, which the field also writes.
struct SceneDecoder {
    SovPreparedMovie source{};
    // Non-null exactly while a decoder is open; movie_update and the shutdown go by this.
    std::FILE* pipe = nullptr;
    pid_t child = 0;
    std::unique_ptr<std::uint8_t[]> rgb;
    std::unique_ptr<std::uint16_t[]> pixels;
    std::uint32_t frame_count = 0;
    std::uint32_t total_frames = 0;
    std::uint32_t resource = 0;
    std::uint32_t last_vblank = 0;
};

SceneDecoder s_scene;

// Drops the top bit of a rectangle's size, so 0x8140 counts as 320.
int extent(short v) { return v & 0x7FFF; }

bool inside_vram(const RECT& r) {
    const int w = extent(r.w), h = extent(r.h);
    // The right and bottom edges are exclusive: x 704 with width 320 reaches 1024 and fits, x 705
    // does not.
    return r.x >= 0 && r.y >= 0 && w > 0 && h > 0 && r.x + w <= 1024 && r.y + h <= 512;
}

std::size_t frame_pixels() { return std::size_t{s_scene.source.width} * s_scene.source.height; }

// Leaves the pipe alone, so the decoder has to be closed before this is called.
void release() {
    sov_movie_cleanup_source(&s_scene.source);
    s_scene.rgb.reset();
    s_scene.pixels.reset();
}

void to_vram_pixels() {
    const std::uint8_t* rgb = s_scene.rgb.get();
    for (std::size_t i = 0; i < frame_pixels(); ++i, rgb += 3) {
        // Bit 15 stays clear here, unlike in the full-screen player, so black becomes 0x0000.
        s_scene.pixels[i] = static_cast<std::uint16_t>(rgb[0] >> 3 | (rgb[1] >> 3) << 5 | (rgb[2] >> 3) << 10);
    }
}

// After the last frame the decoder must be at the end of its stream and exit cleanly.
void finish() {
    std::uint8_t extra = 0;
    SovMovieReadResult read;
    // Asks for one byte beyond the last frame. Getting it means the decoder produced more than the
    // expected number of frames, which counts as a failure below.
    sov_movie_decoder_read_frame(&read, s_scene.pipe, &extra, 1);
    SovMovieCloseResult closed;
    sov_movie_decoder_close(&closed, s_scene.pipe, s_scene.child, 0);
    // Cleared before fail_movie can run, since its shutdown would otherwise close the same decoder
    // a second time.
    s_scene.pipe = nullptr;
    if (read.bytes == 0 && read.error == 0 && read.eof && sov_movie_decoder_succeeded(&closed)) {
        release();
        g_movie_state.end_of_stream = 1;
        // From 2 on, movie_update does nothing more. The last frame is still marked ready, so the
        // field can show it.
        g_movie_state.end_state = 2;
        return;
    }
    std::fprintf(stderr,
                 "[sov-native] FIELD movie %04X decoder termination failed: wait status=0x%X wait error=%d close error=%d.\n",
                 s_scene.resource, static_cast<unsigned>(closed.wait_status), closed.wait_error, closed.stream_error);
    fail_movie("in-scene movie decoder termination failed");
}

}  // namespace

// With no movie running this only releases what is left, so movie_init can call it
// unconditionally. It does not change g_movie_state.
void sov_native_field_movie_shutdown(void) {
    if (s_scene.pipe) {
        SovMovieCloseResult closed;
        sov_movie_decoder_close(&closed, s_scene.pipe, s_scene.child, 1);
        s_scene.pipe = nullptr;
    }
    release();
}

// Does not return, which is why the checks in movie_init and movie_update simply go on after it.
// The decoder is closed first, because nothing after the failure call would run.
void fail_movie(const char* reason) {
    sov_native_field_movie_shutdown();
    sov_native_field_fail(reason);
}

void movie_init(int resource, int mode, int frames, int visible) {
    sov_native_field_movie_shutdown();
    s_scene.resource = static_cast<std::uint32_t>(resource);
    s_scene.frame_count = 0;
    MovieState& m = g_movie_state;
    // A skipped movie is reported as already played to its last frame. No pipe is opened, so
    // movie_update stays idle, and frame_ready stays 0 because nothing was uploaded.
    if (sov_native_switch(SOV_SWITCH_SKIP_MOVIES) && frames > 0) {
        m.resource_index = static_cast<std::uint32_t>(resource);
        m.current_frame = m.total_frames = static_cast<std::uint32_t>(frames);
        m.frame_ready = 0;
        m.end_of_stream = 1;
        m.end_state = 2;
        return;
    }
    if (mode != 1 || (visible != 0 && visible != 1) || resource % 2 != 0 || resource < kFirstMovie ||
        resource > kLastMovie || frames <= 0) {
        fail_movie("invalid in-scene movie configuration");
    }
    char path[4096];
    if (sov_native_cd_resolve_resource_path(resource, path, sizeof path) != 0 ||
        sov_movie_prepare_file(path, &s_scene.source) != 0) {
        fail_movie("in-scene movie resource preparation failed");
    }
    const SovPreparedMovie& source = s_scene.source;
    // The caller must have filled rects[0] before this call. Its size has to equal the movie's, as
    // frames are not scaled here, and a movie with sound is refused.
    if (source.audio_frame_count != 0 || static_cast<int>(source.width) != m.rects[0].w ||
        static_cast<int>(source.height) != m.rects[0].h) {
        fail_movie("in-scene movie dimensions or audio unsupported");
    }
    m.rects[1] = m.rects[0];
    // The second buffer sits directly to the right of the first: x 320 with width 160 puts it at
    // 480. From x 768 on it goes to (512, 0) instead.
    if (m.rects[0].x < 768) {
        if (m.rects[0].x < 0) fail_movie("in-scene movie rectangle outside VRAM");
        m.rects[1].x = static_cast<short>(m.rects[0].x + m.rects[0].w);
    } else {
        m.rects[1].x = 512;
        m.rects[1].y = 0;
    }
    if (!inside_vram(m.rects[0]) || !inside_vram(m.rects[1])) fail_movie("in-scene movie rectangle outside VRAM");
    // The non-throwing form gives null on failure, so running out of memory also ends in
    // fail_movie.
    s_scene.rgb.reset(new (std::nothrow) std::uint8_t[frame_pixels() * 3]);
    s_scene.pixels.reset(new (std::nothrow) std::uint16_t[frame_pixels()]);
    if (!s_scene.rgb || !s_scene.pixels) fail_movie("in-scene movie allocation failed");
    s_scene.pipe = sov_movie_decoder_open_prepared(&s_scene.source, static_cast<unsigned>(frames), source.width,
                                                   source.height, &s_scene.child);
    if (!s_scene.pipe) fail_movie("in-scene movie decoder spawn failed");

    s_scene.total_frames = static_cast<std::uint32_t>(frames);
    // VSync(-1) returns the blank count without waiting. The first frame is therefore due four
    // blanks after this.
    s_scene.last_vblank = static_cast<std::uint32_t>(VSync(-1));
    m.resource_index = static_cast<std::uint32_t>(resource);
    m.current_frame = 0;
    m.total_frames = static_cast<std::uint32_t>(frames);
    m.gpu_mode = 1;
    m.use_cd_audio = 0;
    // Despite its name, `visible` selects the buffer that is filled first.
    m.chunk_idx = static_cast<std::uint8_t>(visible);
    m.pending_vram_upload = m.pending_mdec_decode = 0;
    m.mdec_busy = 0;
    m.frame_ready = m.end_of_stream = m.end_state = 0;
    m.rects[2] = m.rects[visible];
}

void movie_update(void) {
    MovieState& m = g_movie_state;
    // Waiting for frame_ready to be cleared keeps a frame from being replaced before the field has
    // shown it.
    if (!s_scene.pipe || m.end_state > 1 || m.frame_ready) return;
    const auto now = static_cast<std::uint32_t>(VSync(-1));
    // The unsigned difference holds when the counter wraps: from 0xFFFFFFFE to 2 is 4 blanks.
    if (now - s_scene.last_vblank < kBlanksPerFrame) return;
    // Counts from now and not from the due time, so a late frame delays the ones after it and no
    // burst follows to catch up.
    s_scene.last_vblank = now;

    const std::size_t wanted = frame_pixels() * 3;
    SovMovieReadResult read;
    sov_movie_decoder_read_frame(&read, s_scene.pipe, s_scene.rgb.get(), wanted);
    if (read.bytes != wanted || read.error != 0) {
        std::fprintf(stderr, "[sov-native] FIELD movie %04X stopped after %u/%u frames: RGB24 bytes=%zu/%zu eof=%d error=%d.\n",
                     s_scene.resource, s_scene.frame_count, s_scene.total_frames, read.bytes, wanted, read.eof, read.error);
        fail_movie("in-scene movie decoder read failed");
    }
    to_vram_pixels();
    // rects has a third entry that is not a buffer of its own, so an index of 2 must not get
    // through.
    if (m.chunk_idx > 1) fail_movie("in-scene movie buffer index invalid");
    RECT target = m.rects[m.chunk_idx];
    // Checked again for each frame because the field can write this record. The pixel buffer has
    // the source's size, and a larger rectangle would make LoadImage read past its end.
    if (!inside_vram(target) || target.w != static_cast<int>(s_scene.source.width) ||
        target.h != static_cast<int>(s_scene.source.height)) {
        fail_movie("in-scene movie rectangle changed during playback");
    }
    LoadImage(&target, reinterpret_cast<u_long*>(s_scene.pixels.get()));
    // Waits for the upload to complete: frame_ready is set below, and finish may free the pixels
    // within this same call.
    DrawSync(0);

    ++s_scene.frame_count;
    m.current_frame = s_scene.frame_count;
    // From here on chunk_idx names the buffer to fill next, so the frame just uploaded is in the
    // other one.
    m.chunk_idx = static_cast<std::uint8_t>(1 - m.chunk_idx);
    m.rects[2] = m.rects[m.chunk_idx];
    m.frame_ready = 1;
    if (s_scene.frame_count == s_scene.total_frames) finish();
}

void movie_service_video_ops(void) {}

void DecDCTvlcBuild(std::uint16_t*) {}

void sov_movie_prepare_decoder(void*) { DecDCTReset(0); }
