#pragma once
// One SHA-256 over a mod folder's names and bytes, so that two folders with the same mod id but
// different files are told apart in the log and in session manifests.
#include <filesystem>
#include <string>

namespace sov::mods {

/// 64 lowercase hex characters over every file's path key, size and bytes in path order; empty
/// when the folder can't be listed or a file can't be read.
std::string mod_digest(const std::filesystem::path& folder);

}  // namespace sov::mods
