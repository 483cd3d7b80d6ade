#include "core/pending.h"
#include "movie/movie.h"

// Until movies are built, a movie is skipped as if it had played to its end.
int sov_native_movie_play(int) {
    sov_native_not_built("movie playback");
    return 0;
}
