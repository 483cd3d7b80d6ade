#include "movie/movie_player_fixture.h"

#include <cstring>

#include "cd/cd_disc_root.h"
#include "gpu/widescreen.h"
#include "libgpu.h"
#include "movie/movie_test_str.h"
#include "remaster/remaster.h"

namespace movie_test {

namespace {

PlayerRecord s_record;
ControllerSample s_pad;
void (*s_quit_hook)(void) = nullptr;

void pause_audio(void) { ++s_record.pauses; }
void unpause_audio(void) { ++s_record.unpauses; }
SovMovieAudioGains gains(void) {
    ++s_record.gains_asked;
    return {16256, 0, 0, 16256};
}
void display(DISPENV*) {}
void show(int) {}
void upload(RECT* rect, const std::uint16_t* pixels) {
    ++s_record.uploads;
    s_record.upload_pages.push_back(rect->y);
    const std::size_t count = std::size_t(rect->w) * std::size_t(rect->h);
    if (s_record.first_upload.empty()) s_record.first_upload.assign(pixels, pixels + count);
    for (std::size_t i = 0; i < count; ++i) s_record.every_pixel_bit15 = s_record.every_pixel_bit15 && (pixels[i] & 0x8000);
}
int hd_begin(int width, int height) {
    ++s_record.hd_begins;
    return s_record.real_hd_layer ? sov_hd_movie_begin(width, height) : 0;
}
void hd_frame(const void* rgba) {
    ++s_record.hd_frames;
    if (s_record.real_hd_layer) {
        sov_hd_movie_frame(rgba);
        s_record.hd_layer_active = s_record.hd_layer_active && sov_hd_movie_active();
    }
    if (s_record.on_hd_frame) s_record.on_hd_frame(rgba);
}
void hd_end(void) {
    ++s_record.hd_ends;
    if (s_record.real_hd_layer) sov_hd_movie_end();
}
void vsync(void) { ++s_record.vsyncs; }
void frame_done(void) { ++s_record.frames_done; }
// The pad is read after the frame: frame n's presses are those of the n-th frame done.
void update(void) {
    s_pad = ControllerSample{};
    s_pad.device_type = s_record.device_type;
    const auto it = s_record.presses.find(s_record.frames_done);
    if (it != s_record.presses.end()) s_pad.pressed_buttons = it->second;
}
const ControllerSample* pad(void) { return &s_pad; }
int quit(void) { return s_record.quit_at_frame != 0 && s_record.frames_done >= s_record.quit_at_frame; }
int skip(void) { return s_record.skip_switch ? 1 : 0; }
void (*swap_hook(void (*hook)(void)))(void) {
    ++s_record.hook_swaps;
    void (*previous)(void) = s_quit_hook;
    s_quit_hook = hook;
    return previous;
}

SovMoviePlayerHost s_host;

}  // namespace

PlayerRecord& player_record() { return s_record; }

void MoviePlayerTest::SetUp() {
    MovieFolderTest::SetUp();
    s_record = PlayerRecord{};
    s_quit_hook = nullptr;
    s_host = *sov_movie_player_default_host();
    s_host.skip_movies = skip;
    s_host.audio_pause = pause_audio;
    s_host.audio_unpause = unpause_audio;
    s_host.audio_gains = gains;
    s_host.display = display;
    s_host.show = show;
    s_host.upload = upload;
    s_host.hd_begin = hd_begin;
    s_host.hd_frame = hd_frame;
    s_host.hd_end = hd_end;
    s_host.vsync = vsync;
    s_host.frame_done = frame_done;
    s_host.update_controllers = update;
    s_host.pad = pad;
    s_host.quit_requested = quit;
    s_host.swap_quit_hook = swap_hook;
    sov_movie_player_use_host(&s_host);
    sov_native_movie_set_frame_limit(0);
    disc_ = folder_ / "disc";
    std::filesystem::create_directories(disc_ / "MOVIE");
    ASSERT_EQ(sov_native_cd_set_disc_root(disc_.c_str()), 0);
    sov_remaster_set_found(nullptr);
}

void MoviePlayerTest::TearDown() {
    // Every way out resumes the game's sound exactly when it was paused, ends the HD layer it
    // began and gives the window's quit hook back.
    EXPECT_EQ(s_record.unpauses, s_record.pauses);
    EXPECT_LE(s_record.pauses, 1);
    EXPECT_EQ(s_record.hd_ends, s_record.hd_begins);
    EXPECT_EQ(s_quit_hook, nullptr);
    sov_movie_player_use_host(nullptr);
    sov_native_movie_set_frame_limit(0);
    sov_remaster_set_found(nullptr);
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ALL, 0);
    sov_native_remaster_set_hd_movies(0);
    MovieFolderTest::TearDown();
}

void MoviePlayerTest::write_movie(const char* name, const std::vector<std::uint8_t>& bytes) {
    write_file(disc_ / "MOVIE" / name, bytes);
}

void MoviePlayerTest::use_hd_movie(int movie, const std::vector<std::uint8_t>& bytes) {
    static const char* const files[5] = {"opening", "post", "end1", "staff", "fin"};
    const std::filesystem::path root = folder_ / "remaster";
    std::filesystem::create_directories(root / "system" / "movie");
    write_file(root / "system" / "movie" / files[movie], bytes);
    sov_remaster_set_found(root.c_str());
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ALL, 1);
    sov_native_remaster_set_hd_movies(1);
}

SovNativeMovieStatus MoviePlayerTest::play(unsigned movie) {
    testing::internal::CaptureStderr();
    const SovNativeMovieStatus status = sov_native_movie_play(movie);
    err_ = testing::internal::GetCapturedStderr();
    return status;
}

}  // namespace movie_test
