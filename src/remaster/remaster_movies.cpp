/*
 * Gives the paths of the HD movies and rewrites a movie's separate sound track as an xWMA file.
 * Two tables with the same movie order supply the file names. For a sound track, the container is
 * loaded and opened, its three chunks are found and checked, and only then is the RIFF file
 * written. The loaded buffer is held until the writing is over.
 */
#include "remaster/remaster_movies.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "remaster/remaster.h"
#include "remaster/remaster_bytes.h"
#include "remaster/remaster_load.h"
#include "remaster/remaster_psb.h"

namespace {

constexpr const char* s_movie_files[5] = {"system/movie/opening", "system/movie/post", "system/movie/end1",
                                          "system/movie/staff", "system/movie/fin"};
// Only the post-game movie keeps its sound apart from the picture.
constexpr const char* s_movie_sounds[5] = {nullptr, "sound/music_0013.psb", nullptr, nullptr, nullptr};

constexpr const char* kArchive = "voice/music_voice/channelList/0/archData";
constexpr std::uint16_t kWmaVersion2 = 0x0161;
// The RIFF size field must hold the chunks plus their 28 header bytes.
constexpr std::size_t kChunkMax = 0x3FFFFFFE;

// A borrowed view of bytes inside the container; nothing here frees it.
struct Chunk {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

void put32(std::uint8_t* out, std::uint32_t value) {
    // Low byte first whatever the host's byte order, as RIFF needs: 0x0161 becomes 61 01 00 00.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Adds no pad byte, so a chunk that another one follows must have an even size. The data chunk
// comes last.
int write_chunk(std::FILE* file, const char* tag, const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    std::memcpy(head, tag, 4);
    put32(head + 4, static_cast<std::uint32_t>(size));
    if (std::fwrite(head, 1, sizeof head, file) != sizeof head) return -1;
    if (size != 0 && std::fwrite(data, 1, size, file) != size) return -1;
    return 0;
}

int find_chunk(const SovPsb* psb, std::size_t archive, const char* name, Chunk* chunk) {
    std::size_t value = 0;
    if (sov_psb_member(psb, archive, name, &value) != 0) return -1;
    if (sov_psb_chunk(psb, value, &chunk->data, &chunk->size) != 0) return -1;
    // With this limit on each chunk, three of the largest plus 28 make 0xC0000016, which still
    // fits in 32 bits.
    return chunk->size <= kChunkMax ? 0 : -1;
}

int write_xwma(std::FILE* file, const Chunk& fmt, const Chunk& dpds, const Chunk& data) {
    std::uint8_t head[12];
    std::memcpy(head, "RIFF", 4);
    // The 28 is 4 bytes of "XWMA" plus three 8-byte chunk heads. Chunks of 18, 40 and 1,000 bytes
    // give 1,086; the first 8 bytes of the file aren't counted.
    put32(head + 4, static_cast<std::uint32_t>(fmt.size + dpds.size + data.size + 28));
    std::memcpy(head + 8, "XWMA", 4);
    if (std::fwrite(head, 1, sizeof head, file) != sizeof head) return -1;
    if (write_chunk(file, "fmt ", fmt.data, fmt.size) != 0 || write_chunk(file, "dpds", dpds.data, dpds.size) != 0 ||
        write_chunk(file, "data", data.data, data.size) != 0)
        return -1;
    // Flushing brings out a delayed write error while it can still be reported. The 1 is passed up
    // as the public function's result.
    return std::fflush(file) == 0 ? 1 : -1;
}

// Every check comes before the first write, so a refused container leaves the file untouched.
int write_sound(const SovPsb* psb, std::FILE* file) {
    std::size_t archive = 0;
    if (sov_psb_path(psb, psb->root, kArchive, &archive) != 0) return -1;
    Chunk fmt, dpds, data;
    if (find_chunk(psb, archive, "fmt", &fmt) != 0 || find_chunk(psb, archive, "dpds", &dpds) != 0 ||
        find_chunk(psb, archive, "data", &data) != 0)
        return -1;
    // A WAVEFORMATEX of WMA version 2; even fmt and dpds sizes keep every chunk on an even offset.
    if (fmt.size < 18 || sov_remaster_le16(fmt.data) != kWmaVersion2) return -1;
    if (fmt.size % 2 != 0 || dpds.size % 2 != 0) return -1;
    return write_xwma(file, fmt, dpds, data);
}

}  // namespace

const char* sov_native_remaster_movie_file(int movie) { return movie >= 0 && movie < 5 ? s_movie_files[movie] : nullptr; }

int sov_native_remaster_movie_path(int movie, char* path, std::size_t size) {
    const char* file = sov_native_remaster_movie_file(movie);
    if (!file || !path || size == 0) return 0;
    if (!sov_native_remaster_found() || !sov_native_remaster_hd_movies() || !sov_native_remaster_hd_movies_supported())
        return 0;
    const int n = std::snprintf(path, size, "%s/%s", sov_native_remaster_root(), file);
    // A length equal to size means the terminator didn't fit. From here on a failure leaves an
    // empty path, while the earlier refusals leave the buffer as it was.
    if (n < 0 || static_cast<std::size_t>(n) >= size) {
        path[0] = '\0';
        return 0;
    }
    std::FILE* probe = std::fopen(path, "rb");
    if (!probe) {
        path[0] = '\0';
        return 0;
    }
    std::fclose(probe);
    return 1;
}

int sov_native_remaster_movie_sound(int movie, std::FILE* file) {
    // Tested before the file pointer, so a movie without its own sound returns 0 even when file is
    // null.
    if (movie < 0 || movie >= 5 || !s_movie_sounds[movie]) return 0;
    if (!file) return -1;
    char path[1024];
    const int n = std::snprintf(path, sizeof path, "%s/%s", sov_native_remaster_root(), s_movie_sounds[movie]);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) return -1;
    std::size_t size = 0;
    void* loaded = sov_remaster_load(path, &size);
    if (!loaded) return -1;
    SovPsb psb{};
    int result = -1;
    if (sov_psb_open(&psb, loaded, size) == 0) {
        result = write_sound(&psb, file);
        sov_psb_close(&psb);
    }
    std::free(loaded);
    return result;
}
