// Runs arbitrary bytes as a disc movie file through the movie preparation: the sector layout is
// recognised from the first bytes, each sector's header classified, the video sectors written to
// the temporary stream and the sound sectors' ADPCM decoded to PCM; then the outputs are removed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "movie/movie_source.h"
#include "support/fuzz_support.h"

namespace {

const std::string& movie_path(void) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("sov-movie-fuzz-" + std::to_string(::getpid()) + ".STR")).string();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(movie_path().c_str(), "wb");
    if (file == nullptr) return 0;
    if (size != 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
    fuzz::quietly([] {
        SovPreparedMovie prepared{};
        if (sov_movie_prepare_file(movie_path().c_str(), &prepared) == 0) sov_movie_cleanup_source(&prepared);
    });
    std::remove(movie_path().c_str());
    return 0;
}
