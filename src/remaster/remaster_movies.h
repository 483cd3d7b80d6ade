#pragma once
// The edition's HD versions of the five full-screen movies, and the separate sound track that one
// of them keeps in a sound container (written out as an xWMA file for the sound decoder).
#include <cstddef>
#include <cstdio>

/// The movie's file below the data folder ("system/movie/opening" …), or nullptr outside 0 to 4.
const char* sov_native_remaster_movie_file(int movie);
/// 1 with the HD movie's full path in `path` when it is to be played instead of the disc's, else 0.
int sov_native_remaster_movie_path(int movie, char* path, std::size_t size);
/// 1 when the movie's separate sound track was written to `file` (open and empty), 0 when the
/// movie has none, -1 on failure.
int sov_native_remaster_movie_sound(int movie, std::FILE* file);
