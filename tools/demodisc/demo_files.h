#pragma once
// Files of the demo disc: writing a file below the disc's root by its path or by its resource
// number (the path the game's resource table gives it), and reading back a file or a program image
// the disc already holds so that another writer part can add to it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SovUnit;

namespace demo_disc {

/// The whole of the file at `path`; empty when it is missing or can't be read.
std::vector<std::uint8_t> read_disc_file(const std::filesystem::path& path);
/// Writes `bytes` to `relative` below `disc_root`, making its folders; false when it can't.
bool write_disc_file(const std::filesystem::path& disc_root, const std::string& relative,
                     const std::vector<std::uint8_t>& bytes);
/// Writes resource `resource` at the path the resource table names; false when the table names
/// none or the file can't be written.
bool write_disc_resource(const std::filesystem::path& disc_root, int resource, const std::vector<std::uint8_t>& bytes);
/// The program image of `unit` stored (compressed) at `path`, unpacked into `image` at the unit's
/// size; false when it is missing or does not unpack.
bool read_disc_image(const std::filesystem::path& path, const SovUnit& unit, std::vector<std::uint8_t>& image);

}  // namespace demo_disc
