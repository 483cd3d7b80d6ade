/*
 * Checks how volume settings travel from the host's audio functions to their targets. Category
 * levels for music and effects go to a sink function, here a recorder, and once the driver has
 * started, to the sound processor's control word. The master level becomes the gain of two SDL
 * streams, one for game output and one for movies. Settings, sink and stream registrations are
 * global, so each fixture resets the settings first and unregisters its own objects at the end.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <utility>
#include <vector>

#include "main/audio/sound_host.h"
#include "ruze/spu.h"
#include "settings/settings_menu.h"
#include "settings/settings_service.h"

namespace {

// One pair per delivery, music first, so tests can check the number of deliveries as well as the
// levels.
std::vector<std::pair<unsigned, unsigned>> g_sink_calls;
void record_sink(unsigned music, unsigned effects) { g_sink_calls.emplace_back(music, effects); }

// Refers to the live settings, so tests can both inspect what was stored and plant values
// directly.
sov::settings::AudioSettings& audio() { return sov::settings::settings().values().audio; }

class SoundCategoriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio() = {};
        sov_native_audio_set_category_sink(record_sink);
        // Cleared after the sink is installed, because installing it can deliver a change left
        // pending by an earlier test.
        g_sink_calls.clear();
    }
    void TearDown() override { sov_native_audio_set_category_sink(nullptr); }
};

TEST_F(SoundCategoriesTest, LevelsReachTheSinkWithMutedCategoriesAtZero) {
    sov_native_audio_category_set(0, 40, 0);
    sov_native_audio_category_set(1, 70, 1);
    // Each change sends both levels. The first carries the effects' default of 100; the second
    // sends 0 for the muted effects, while their stored level stays 70.
    EXPECT_EQ(g_sink_calls, (std::vector<std::pair<unsigned, unsigned>>{{40, 100}, {40, 0}}));
    EXPECT_EQ(sov_native_audio_category_volume(1), 70);
    EXPECT_EQ(sov_native_audio_category_muted(1), 1);
    EXPECT_EQ(audio().categories[1], (sov::settings::AudioLevel{70, true}));
}

TEST_F(SoundCategoriesTest, RefusedRequestsChangeNothing) {
    const sov::settings::AudioSettings before = audio();
    // Two unknown categories, then two levels outside 0 to 100. The last request also asks for
    // mute, which must be refused together with its level.
    sov_native_audio_category_set(2, 50, 0);
    sov_native_audio_category_set(-1, 50, 0);
    sov_native_audio_category_set(0, 101, 0);
    sov_native_audio_category_set(1, -5, 1);
    EXPECT_EQ(audio(), before);
    EXPECT_TRUE(g_sink_calls.empty());
    // Categories outside music and effects read as full and unmuted.
    audio().categories[0] = {10, true};
    EXPECT_EQ(sov_native_audio_category_volume(2), 100);
    EXPECT_EQ(sov_native_audio_category_muted(2), 0);
    EXPECT_EQ(sov_native_audio_category_muted(0), 1);
}

TEST_F(SoundCategoriesTest, LevelsSetBeforeTheDriverStartsWaitForTheSink) {
    sov_native_audio_set_category_sink(nullptr);
    sov_native_audio_category_set(0, 30, 0);
    sov_native_audio_category_set(1, 60, 0);
    // Installing the sink delivers the pending change once; a later sink owes nothing.
    sov_native_audio_set_category_sink(record_sink);
    sov_native_audio_set_category_sink(record_sink);
    // Two changes made without a sink arrive as one call with the final levels, not as one call
    // per change.
    EXPECT_EQ(g_sink_calls, (std::vector<std::pair<unsigned, unsigned>>{{30, 60}}));
}

TEST_F(SoundCategoriesTest, StartedDriverHandsTheLevelsToTheSoundProcessor) {
    sov_native_audio_set_category_sink(nullptr);
    sov_native_audio_category_set(0, 25, 0);
    sov_native_audio_category_set(1, 90, 0);
    // Puts the control word back to its default, so the value checked below must come from
    // starting the driver.
    ruze_spu().category_controls = RUZE_SPU_CATEGORY_DEFAULT;
    sov_native_sound_started();
    // Music sits in the low byte and effects in the next: 25 + 90 * 256 = 23065, plus the in-use
    // flag.
    EXPECT_EQ(ruze_spu().category_controls, 25u + 90u * 256u + RUZE_SPU_CATEGORIES_IN_USE);
}

class SoundMasterVolumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
        const SDL_AudioSpec spec{SDL_AUDIO_S16, 2, 44100};
        output_ = SDL_CreateAudioStream(&spec, &spec);
        // The movie stream is opened on a playback device because pausing and resuming act on a
        // device. The output stream needs only a gain, so it has none.
        movie_ = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, nullptr, nullptr);
        ASSERT_NE(output_, nullptr);
        ASSERT_NE(movie_, nullptr) << SDL_GetError();
        // Reset before the streams are registered, since registration applies the current level to
        // them.
        audio() = {};
        sov_native_menu_audio_stream(output_);
        sov_native_menu_movie_stream(movie_);
    }
    void TearDown() override {
        // Both registrations are cleared before the streams are destroyed, so the host keeps no
        // pointer to a freed stream.
        sov_native_menu_audio_stream(nullptr);
        sov_native_menu_movie_stream(nullptr);
        SDL_DestroyAudioStream(output_);
        SDL_DestroyAudioStream(movie_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_AudioStream* output_ = nullptr;
    SDL_AudioStream* movie_ = nullptr;
};

TEST_F(SoundMasterVolumeTest, VolumeAndMuteSetBothStreamGains) {
    sov_native_audio_set(60, false);
    // The percentage is divided by 100: 60 becomes 0.6. Muting sets the gain to 0 but keeps 60
    // stored for when sound returns.
    EXPECT_FLOAT_EQ(SDL_GetAudioStreamGain(output_), 0.6f);
    EXPECT_FLOAT_EQ(SDL_GetAudioStreamGain(movie_), 0.6f);
    sov_native_audio_set(60, true);
    EXPECT_FLOAT_EQ(SDL_GetAudioStreamGain(output_), 0.0f);
    EXPECT_FLOAT_EQ(SDL_GetAudioStreamGain(movie_), 0.0f);
    EXPECT_EQ(sov_native_audio_volume(), 60);
    EXPECT_EQ(sov_native_audio_muted(), 1);
    EXPECT_EQ(audio().master, (sov::settings::AudioLevel{60, true}));
}

TEST_F(SoundMasterVolumeTest, OutOfRangeVolumesAreIgnored) {
    sov_native_audio_set(40, false);
    sov_native_audio_set(101, true);
    sov_native_audio_set(-1, true);
    // The refused calls asked for mute too, so an unmuted 40 shows that no part of them was
    // applied.
    EXPECT_EQ(audio().master, (sov::settings::AudioLevel{40, false}));
    EXPECT_FLOAT_EQ(SDL_GetAudioStreamGain(output_), 0.4f);
}

TEST_F(SoundMasterVolumeTest, StreamsRegisteredLaterTakeTheLevelAtOnce) {
    sov_native_audio_set(25, false);
    const SDL_AudioSpec spec{SDL_AUDIO_S16, 2, 44100};
    SDL_AudioStream* next = SDL_CreateAudioStream(&spec, &spec);
    // Takes the place of movie_ as the registered movie stream; TearDown still destroys movie_
    // through the fixture's own pointer.
    sov_native_menu_movie_stream(next);
    EXPECT_FLOAT_EQ(SDL_GetAudioStreamGain(next), 0.25f);
    // A stream that is gone is no longer touched.
    sov_native_menu_movie_stream(nullptr);
    sov_native_audio_set(80, false);
    // Still 0.25 after the change to 80, because the stream was unregistered first.
    EXPECT_FLOAT_EQ(SDL_GetAudioStreamGain(next), 0.25f);
    SDL_DestroyAudioStream(next);
}

TEST_F(SoundMasterVolumeTest, MenuPauseResumesOnlyAMovieThatWasPlaying) {
    // SDL opens a device stream paused, so it has to be resumed to stand for a playing movie.
    SDL_ResumeAudioStreamDevice(movie_);
    sov_native_menu_pause_movie(true);
    EXPECT_TRUE(SDL_AudioStreamDevicePaused(movie_));
    sov_native_menu_pause_movie(false);
    EXPECT_FALSE(SDL_AudioStreamDevicePaused(movie_));

    // Second half: the movie is already paused when the menu opens, so closing the menu must leave
    // it paused.
    SDL_PauseAudioStreamDevice(movie_);
    sov_native_menu_pause_movie(true);
    sov_native_menu_pause_movie(false);
    EXPECT_TRUE(SDL_AudioStreamDevicePaused(movie_));
}

}  // namespace
