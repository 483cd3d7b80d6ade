// The movie's sound ring and gain matrix, and the output on an SDL audio stream (no device: the
// test pulls the stream itself, which runs the get callback as the device would).
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "movie/movie_audio.h"

namespace {

std::vector<std::int16_t> frames_of(std::initializer_list<std::int16_t> samples) { return samples; }

// The per-frame formula, written out plainly.
void reference_apply(std::int16_t* pcm, std::size_t frames, SovMovieAudioGains g) {
    auto f = [](std::int16_t gain) { return std::int32_t(std::int16_t(std::uint16_t(gain) * 2)); };
    for (std::size_t i = 0; i < frames; ++i) {
        const std::int64_t l = pcm[i * 2], r = pcm[i * 2 + 1];
        auto term = [](std::int64_t s, std::int32_t gain) {
            const std::int64_t p = s * gain;
            return p >= 0 ? p / 32768 : -((-p + 32767) / 32768);  // floor division
        };
        const std::int64_t out_l = term(l, f(g.left_to_left)) + term(r, f(g.right_to_left));
        const std::int64_t out_r = term(l, f(g.left_to_right)) + term(r, f(g.right_to_right));
        pcm[i * 2] = std::int16_t(std::clamp<std::int64_t>(out_l, -32768, 32767));
        pcm[i * 2 + 1] = std::int16_t(std::clamp<std::int64_t>(out_r, -32768, 32767));
    }
}

struct Ring {
    explicit Ring(std::size_t capacity) : raw(capacity * 2) {
        fifo.raw = raw.data();
        fifo.capacity = capacity;
        fifo.gains = {0, 0, 0, 0};
    }
    std::vector<std::int16_t> raw;
    SovMovieAudioFifo fifo{};
};

TEST(MovieAudioFifo, BatchesGoInWholeOrNotAtAllAndWrapAround) {
    Ring ring(6);
    // No gain passes samples unchanged (16,384 wraps), so the order is read from the raw ring.
    const auto first = frames_of({1, -1, 2, -2, 3, -3, 4, -4});
    ASSERT_EQ(sov_movie_audio_fifo_put(&ring.fifo, first.data(), 4), 0);
    std::int16_t out[16];
    ASSERT_EQ(sov_movie_audio_fifo_pull(&ring.fifo, out, 2), 2u);
    // Two free at the end and two at the start: five don't fit and change nothing.
    const std::vector<std::int16_t> five(10, 7);
    const std::vector<std::int16_t> before = ring.raw;
    EXPECT_EQ(sov_movie_audio_fifo_put(&ring.fifo, five.data(), 5), -1);
    EXPECT_EQ(ring.raw, before);
    EXPECT_EQ(ring.fifo.queued, 2u);
    EXPECT_EQ(ring.fifo.read, 2u);
    // Four fit, across the end.
    const auto second = frames_of({5, -5, 6, -6, 7, -7, 8, -8});
    ASSERT_EQ(sov_movie_audio_fifo_put(&ring.fifo, second.data(), 4), 0);
    EXPECT_EQ(ring.raw[0], 7);  // frames 7 and 8 wrapped to the start
    EXPECT_EQ(ring.raw[2], 8);
    EXPECT_EQ(sov_movie_audio_fifo_put(&ring.fifo, nullptr, 0), 0);
    EXPECT_EQ(sov_movie_audio_fifo_put(&ring.fifo, nullptr, 1), -1);  // full and no data
    EXPECT_EQ(sov_movie_audio_fifo_pull(&ring.fifo, out, 8), 6u);
    EXPECT_EQ(sov_movie_audio_fifo_pull(&ring.fifo, out, 8), 0u);
    Ring roomy(4);
    EXPECT_EQ(sov_movie_audio_fifo_put(&roomy.fifo, nullptr, 1), -1);  // room but no data
}

TEST(MovieAudioGains, ConsoleVolumesScaleAsTheDriverDoes) {
    struct Case {
        SovMovieAudioGains gains;
        std::vector<std::int16_t> in, out;
    } cases[] = {
        // 16,256 is 32,512/32,768: rounded down, -1 stays -1 and 1 becomes 0.
        {{16256, 0, 0, 16256}, {-1, 1, 32767, -32768}, {-1, 0, 32511, -32512}},
        // 16,384 wraps to -32,768: the sample is inverted (and -32,768 saturates).
        {{16384, 0, 0, 16384}, {1000, -32768, -1, 1}, {-1000, 32767, 1, -1}},
        // Mono: both sides the sum of half of each, saturated.
        {{8192, 8192, 8192, 8192}, {32767, 32767, -32768, -32768}, {32766, 32766, -32768, -32768}},
        {{0, 0, 0, 0}, {123, -456}, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> pcm = c.in;
        sov_movie_audio_apply(pcm.data(), pcm.size() / 2, c.gains);
        EXPECT_EQ(pcm, c.out) << c.gains.left_to_left;
    }
}

TEST(MovieAudioGains, FourFramePathEqualsThePerFrameFormula) {
    std::mt19937 random(95);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    for (int round = 0; round < 200; ++round) {
        const SovMovieAudioGains gains{std::int16_t(sample(random)), std::int16_t(sample(random)),
                                       std::int16_t(sample(random)), std::int16_t(sample(random))};
        const std::size_t frames = std::size_t(round % 11);
        std::vector<std::int16_t> pcm(frames * 2);
        for (auto& s : pcm) s = std::int16_t(sample(random));
        std::vector<std::int16_t> expected = pcm;
        reference_apply(expected.data(), frames, gains);
        sov_movie_audio_apply(pcm.data(), frames, gains);
        ASSERT_EQ(pcm, expected) << "round " << round;
    }
}

class MovieAudioOutput : public ::testing::Test {
protected:
    void SetUp() override {
        const SDL_AudioSpec spec{SDL_AUDIO_S16LE, 2, 44100};
        stream_ = SDL_CreateAudioStream(&spec, &spec);
        ASSERT_NE(stream_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (output_) sov_movie_audio_output_destroy(output_);
    }
    SDL_AudioStream* stream_ = nullptr;
    SovMovieAudioOutput* output_ = nullptr;
};

TEST_F(MovieAudioOutput, CreateRefusesBadArguments) {
    const SovMovieAudioGains gains{16256, 0, 0, 16256};
    EXPECT_EQ(sov_movie_audio_output_create(nullptr, 4, gains), nullptr);
    EXPECT_EQ(sov_movie_audio_output_create(stream_, 0, gains), nullptr);
    EXPECT_EQ(sov_movie_audio_output_create(stream_, std::size_t(1) << 62, gains), nullptr);
    SDL_DestroyAudioStream(stream_);  // still the test's after every refusal
}

TEST_F(MovieAudioOutput, CallbackDrainsWithGainsAndTakesWholeFrames) {
    output_ = sov_movie_audio_output_create(stream_, 8, {16256, 0, 0, 16256});
    ASSERT_NE(output_, nullptr);
    const auto pcm = frames_of({1, -1, 100, 200, 300, 400, 500, 600, 700, 800});
    ASSERT_EQ(sov_movie_audio_output_publish(output_, pcm.data(), 5), 0);
    // Ten bytes asked take three frames (rounded up to whole frames).
    movie_audio_output_get(output_, stream_, 10, 10);
    EXPECT_EQ(output_->fifo.queued, 2u);
    std::int16_t got[6] = {};
    ASSERT_EQ(SDL_GetAudioStreamData(stream_, got, sizeof got), int(sizeof got));
    const std::int16_t expected[6] = {0, -1, 99, 198, 297, 396};
    EXPECT_EQ(std::memcmp(got, expected, sizeof got), 0);
    movie_audio_output_get(output_, stream_, 0, 0);
    EXPECT_EQ(output_->fifo.queued, 2u);
    // The stream pulls through the callback by itself.
    std::int16_t rest[4] = {};
    EXPECT_EQ(SDL_GetAudioStreamData(stream_, rest, sizeof rest), int(sizeof rest));
    EXPECT_EQ(output_->fifo.queued, 0u);
}

TEST_F(MovieAudioOutput, OverflowFailsTheOutputForGood) {
    output_ = sov_movie_audio_output_create(stream_, 4, {16256, 0, 0, 16256});
    ASSERT_NE(output_, nullptr);
    const std::vector<std::int16_t> five(10, 9);
    EXPECT_EQ(sov_movie_audio_output_publish(output_, five.data(), 5), -1);
    EXPECT_STREQ(SDL_GetError(), "Raw movie audio queue overflow or invalid source.");
    EXPECT_EQ(output_->fifo.queued, 0u);
    EXPECT_EQ(sov_movie_audio_output_publish(output_, five.data(), 1), -1);
    EXPECT_EQ(output_->fifo.queued, 0u);
    EXPECT_EQ(sov_movie_audio_output_failed(output_), 1);
    EXPECT_EQ(sov_movie_audio_output_set_volume(output_, 64), -1);
    EXPECT_EQ(output_->fifo.gains.left_to_left, 64 << 7);  // the gains change even so
    SDL_ClearError();
    EXPECT_EQ(sov_movie_audio_output_destroy(output_), -1);
    EXPECT_STREQ(SDL_GetError(), "Raw movie audio queue overflow or invalid source.");
    output_ = nullptr;
}

TEST_F(MovieAudioOutput, VolumeIsAPlainStereoGainUpTo127) {
    output_ = sov_movie_audio_output_create(stream_, 4, {100, 200, 300, 400});
    ASSERT_NE(output_, nullptr);
    EXPECT_EQ(sov_movie_audio_output_set_volume(output_, 128), -1);
    EXPECT_EQ(output_->fifo.gains.left_to_right, 200);
    EXPECT_EQ(sov_movie_audio_output_set_volume(output_, 112), 0);
    EXPECT_EQ(output_->fifo.gains.left_to_left, 112 * 128);
    EXPECT_EQ(output_->fifo.gains.left_to_right, 0);
    EXPECT_EQ(output_->fifo.gains.right_to_left, 0);
    EXPECT_EQ(output_->fifo.gains.right_to_right, 112 * 128);
    EXPECT_EQ(sov_movie_audio_output_failed(output_), 0);
    EXPECT_EQ(sov_movie_audio_output_destroy(output_), 0);
    output_ = nullptr;
    EXPECT_EQ(sov_movie_audio_output_destroy(nullptr), 0);
}

}  // namespace
