// Movie preparation speed in source sectors per second: video sectors copied out, sound decoded.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "movie/movie_source.h"
#include "movie/movie_test_str.h"

namespace {

// A movie of `frames` frames: eight video sectors and a stereo sound frame each, as the disc's movies are laid out.
std::vector<movie_test::Payload> movie(uint32_t frames) {
    std::vector<movie_test::Payload> payloads;
    for (uint32_t f = 1; f <= frames; ++f) {
        for (uint16_t s = 0; s < 8; ++s) payloads.push_back(movie_test::video_payload({s, 8, f, 16000}, uint8_t(f)));
        payloads.push_back(movie_test::sound_payload(0, f, movie_test::adpcm_blocks(105, f)));
        payloads.push_back(movie_test::sound_payload(1, f, movie_test::adpcm_blocks(105, f + 1)));
    }
    return payloads;
}

void BM_PrepareMovie(benchmark::State& state, movie_test::Layout layout) {
    const auto folder = std::filesystem::path(P_tmpdir) / ("sov-movie-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("TEMP", folder.c_str(), 1);
    const std::vector<movie_test::Payload> payloads = movie(150);
    const auto path = folder / "MOVIE.STR";
    movie_test::write_file(path, movie_test::wrap(payloads, layout));
    // The one line printed per preparation is not what is measured.
    if (!std::freopen("/dev/null", "w", stderr)) state.SkipWithError("no /dev/null");
    for (auto _ : state) {
        SovPreparedMovie prepared{};
        if (sov_movie_prepare_file(path.c_str(), &prepared) != 0) state.SkipWithError("preparation failed");
        sov_movie_cleanup_source(&prepared);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(payloads.size()));
    std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(BM_PrepareMovie, user_data_2048, movie_test::Layout::User2048)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrepareMovie, raw_2352, movie_test::Layout::Raw2352)->Unit(benchmark::kMillisecond);

}  // namespace
