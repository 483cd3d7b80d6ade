#pragma once
#include <cstddef>
#include <cstdint>

/// Where per-user files go: long-lived data (reports, cards, mods) or state that may be thrown
/// away (session recordings).
enum SovNativeUserFolder : int32_t {
    SOV_NATIVE_USER_DATA = 0,
    SOV_NATIVE_USER_STATE = 1,
};

/// The folder "user" beside the program when a `portable.txt` lies there (decided once per run),
/// without a trailing separator; nullptr when portable mode is off or its folder can't be made.
const char* sov_native_portable_folder(void);
/// Writes the path of folder `name` under the root for `kind` into `path`; 0, or -1 when no root
/// is found or the path does not fit. Does not create the folder.
int sov_native_user_folder(SovNativeUserFolder kind, const char* name, char* path, std::size_t size);
/// Creates `path` and every missing parent; 0 when the folder exists afterwards, else -1.
int sov_native_make_folders(const char* path);
