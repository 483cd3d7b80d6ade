#include "demo_disc.h"

#include "core/edition.h"
#include "demo_japanese.h"
#include "demo_movie.h"
#include "demo_sound.h"
#include "title/title_disc.h"

namespace demo_disc {

namespace {

bool write_movie(const std::filesystem::path& root, const Options& options) {
    if (options.movie_rgb.empty()) return true;
    demo_movie::Clip clip;
    return demo_movie::read_clip(options.movie_rgb, options.movie_pcm, clip) && demo_movie::write_demo_movie(root, clip);
}

}  // namespace

bool write(const std::filesystem::path& root, const Options& options) {
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) return false;
    // The resident image, the field font, the opening movie, the title and the sounds it plays.
    return title_test::write_title_disc(root) && demo_japanese::name_resident(root, sov_edition_boot_executable) &&
           demo_sound::write_demo_sound(root) && write_movie(root, options);
}

}  // namespace demo_disc
