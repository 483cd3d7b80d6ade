#pragma once
// Every file of the remastered edition, discovery included, is read through one replaceable
// provider; the built-in one reads the host file system.
#include <cstddef>

struct SovRemasterFilesProvider {
    /// The whole file in a malloc'd buffer (the caller frees it), its length in *size; nullptr when
    /// it can't be read (size untouched).
    void* (*read)(void* context, const char* path, std::size_t* size);
    /// 1 when the file opens for reading.
    int (*exists)(void* context, const char* path);
    /// 1 when the path is a folder.
    int (*is_folder)(void* context, const char* path);
    /// Handed back as the first argument of every operation.
    void* context;
};

/// The provider in use; never null.
const SovRemasterFilesProvider* sov_remaster_files_provider(void);
/// Makes `files` the provider in use (it must outlive its use); nullptr restores the host files.
void sov_remaster_use_files_provider(const SovRemasterFilesProvider* files);
