// Whole-file access to the disc folder through a replaceable provider; the built-in one reads
// the host file system.
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "cd/cd_disc.h"
#include "cd/cd_internal.h"

namespace {

// The caller owns the malloc'd buffer. An empty file gives null just as a failed read does, and
// *size is written only on success.
void* disk_read(void*, const char* path, std::size_t* size) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return nullptr;
    void* buffer = nullptr;
    long length = -1;
    // When the seek fails, length keeps its -1, so the range test below covers a failed seek and a
    // failed ftell alike.
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    if (length > 0 && length <= INT32_MAX && std::fseek(f, 0, SEEK_SET) == 0) {
        buffer = std::malloc(std::size_t(length));
        if (buffer && std::fread(buffer, 1, std::size_t(length), f) != std::size_t(length)) {
            std::free(buffer);
            buffer = nullptr;
        }
    }
    std::fclose(f);
    if (buffer && size) *size = std::size_t(length);
    return buffer;
}

// Existence is tested by opening, so a file that is present but cannot be opened for reading
// counts as absent.
int disk_exists(void*, const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    std::fclose(f);
    return 1;
}

long long disk_size(void*, const char* path) {
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

const SovDiscFilesProvider s_disk = {disk_read, disk_exists, disk_size, nullptr};
const SovDiscFilesProvider* s_current = &s_disk;

}  // namespace

const SovDiscFilesProvider* sov_disc_files_provider(void) { return s_current; }
// Only the pointer is kept, so the provider must outlive its use; null brings the built-in one
// back.
void sov_disc_use_files_provider(const SovDiscFilesProvider* files) { s_current = files ? files : &s_disk; }
const SovDiscFilesProvider* sov_disc_host_files_provider(void) { return &s_disk; }

namespace sov_cd {

LoadedFile load_resource_file(int resource, bool low16) {
    char path[kPathBytes];
    if (!resource_path(resource, low16, path, nullptr)) return {};
    const SovDiscFilesProvider* files = s_current;
    std::size_t size = 0;
    void* data = files->read ? files->read(files->context, path, &size) : nullptr;
    if (data && size >= 1 && size <= std::size_t(INT32_MAX)) {
        set_error(SOV_NATIVE_CD_ERROR_NONE);
        return {static_cast<std::uint8_t*>(data), size};
    }
    // Buffers from any provider are released with free(), here and by the users of LoadedFile, so
    // a provider must allocate them with malloc. A buffer with a size of 0 also ends here.
    std::free(data);
    // A provider without an exists function cannot tell the two failures apart, so the error is
    // then NOT_FOUND.
    const bool exists = files->exists && files->exists(files->context, path);
    set_error(exists ? SOV_NATIVE_CD_ERROR_IO : SOV_NATIVE_CD_ERROR_NOT_FOUND);
    return {};
}

}  // namespace sov_cd
