#pragma once
// Card write faults for the card screens' tests: one card service made to fail every time it is
// called, and real faults of the host (a small card root, a folder where the card layer puts its
// temporary file) for a scenario that runs in a child process (support/fault_child.h).
#include <cstdint>
#include <filesystem>
#include <string>

namespace card_faults {

/// The card services a save write calls, as a test fails them.
enum class Call {
    None,
    Create,           ///< an open that creates a file
    OpenForWrite,     ///< an open of an existing file for writing
    Write,            ///< a write through a handle
    ReadBack,         ///< a read without a handle (the check of a written file)
    CorruptReadBack,  ///< that read answers with one byte changed
    Rename,
    Erase,
};
const char* name(Call call);

/// Fails `call` every time it is made, through a wrapper over the card services in use, until
/// `clear` (which puts those services back).
void fail(Call call);
void clear(void);

/// In a child: mounts a `kib`-KiB file system over the card root in a mount namespace of the
/// child's own, with empty slot folders, or leaves as unavailable when it cannot.
void mount_small_card_root(const std::filesystem::path& card_root, int kib);
/// Puts a folder where the card layer writes the replacement of the card file `name`, so that every
/// creation or rewrite of that file fails.
void block_temporary_file(const std::filesystem::path& slot, const std::string& name);

}  // namespace card_faults
