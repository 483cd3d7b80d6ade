// The edition's files provider; the built-in one reads and tests files exactly as the disc
// folder's built-in provider does, and adds the folder test.
#include "remaster/remaster_files.h"

#include <sys/stat.h>

#include "cd/cd_disc.h"

namespace {

void* host_read(void* context, const char* path, std::size_t* size) {
    return sov_disc_host_files_provider()->read(context, path, size);
}

int host_exists(void* context, const char* path) { return sov_disc_host_files_provider()->exists(context, path); }

int host_is_folder(void*, const char* path) {
    struct stat st;
    return path && stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

const SovRemasterFilesProvider s_host = {host_read, host_exists, host_is_folder, nullptr};
const SovRemasterFilesProvider* s_current = &s_host;

}  // namespace

const SovRemasterFilesProvider* sov_remaster_files_provider(void) { return s_current; }

void sov_remaster_use_files_provider(const SovRemasterFilesProvider* files) { s_current = files ? files : &s_host; }
