// Temporary files of movie playback and their clean-up.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "movie/movie_source.h"

namespace {

// The first of TEMP, TMP and TMPDIR that is set and not empty, else the C library's folder.
const char* temp_folder() {
    for (const char* name : {"TEMP", "TMP", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return P_tmpdir;
}

}  // namespace

int sov_movie_temp_file(char* path, std::size_t path_size, std::FILE** file_out) {
    if (file_out) *file_out = nullptr;
    if (!path || path_size == 0 || !file_out) return -1;
    const int length = std::snprintf(path, path_size, "%s/sov-native-movie-XXXXXX", temp_folder());
    if (length < 0 || std::size_t(length) >= path_size) {
        path[0] = '\0';
        return -1;
    }
    // Close-on-exec, so that no decoder child ever holds another movie's file.
    const int fd = mkostemp(path, O_CLOEXEC);
    if (fd < 0) {
        path[0] = '\0';
        return -1;
    }
    std::FILE* file = fdopen(fd, "w+b");
    if (!file) {
        close(fd);
        unlink(path);
        path[0] = '\0';
        return -1;
    }
    *file_out = file;
    return 0;
}

void sov_movie_cleanup_source(SovPreparedMovie* prepared) {
    if (!prepared) return;
    if (prepared->audio_pcm) {
        std::fclose(prepared->audio_pcm);
        prepared->audio_pcm = nullptr;
    }
    if (prepared->video) {
        std::fclose(prepared->video);
        prepared->video = nullptr;
    }
}
