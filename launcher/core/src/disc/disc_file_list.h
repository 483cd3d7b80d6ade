#pragma once
// The comparison of a disc's file list with a trusted manifest, shared by identification and
// installation so both accept exactly the same discs.
#include <string>
#include <vector>

#include "common/file_manifest.h"
#include "disc/iso9660_reader.h"

namespace sov::launcher {

/// Disc files the manifest lacks or sizes differently, in listing order; then manifest files the
/// disc lacks, in path order. Paths compare case-sensitively; contents are not compared.
std::vector<std::string> file_list_differences(const std::vector<Iso9660Reader::File>& disc,
                                               const FileManifest& manifest);

}  // namespace sov::launcher
