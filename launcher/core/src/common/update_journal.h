#pragma once
// The swap journal of a self-update: the plan of renames, written before the first one and removed
// after the last, so that a swap cut short by a crash can be undone at the next start.
#include <filesystem>
#include <string>
#include <vector>

#include "common/update_package.h"

namespace sov::launcher::update_journal {

/// Writes the plan atomically; `kept_old` marks a destination that had a file to move aside.
bool write(const std::filesystem::path& journal, const std::vector<UpdatePackage::Placed>& plan,
           std::string* error);
/// The plan of a journal, or nothing when it is missing or unreadable.
bool read(const std::filesystem::path& journal, std::vector<UpdatePackage::Placed>& plan);
/// Undoes whatever part of the plan is done, judged from which paths exist, last step first.
void roll_back(const std::vector<UpdatePackage::Placed>& plan);
/// Removes the journal (errors ignored): the swap is settled.
void close(const std::filesystem::path& journal);

}  // namespace sov::launcher::update_journal
