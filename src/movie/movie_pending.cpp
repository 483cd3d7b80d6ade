#include "movie/movie.h"

// In-scene movies are not played yet, so there is never one to stop.
void sov_native_field_movie_shutdown(void) {}
