#pragma once
// The revised-text tests' fixture: an edition at "/edition" served from memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "remaster/memory_files.h"
#include "remaster/remaster.h"
#include "remaster/remaster_internal.h"
#include "remaster/revised_text_files.h"

namespace remaster_test {

/// The edition found at "/edition" with every file served from `files`; the text state starts
/// empty and is emptied again afterwards.
class RevisedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        sov_remaster_reset();
        sov_remaster_text_reset();
        sov_remaster_set_found("/edition");
        sov_remaster_use_files_provider(&memory_.provider);
        for (int language = 1; language <= 8; ++language) files()[container_path(language)] = text_container();
    }
    void TearDown() override {
        sov_remaster_text_reset();
        sov_remaster_use_files_provider(nullptr);
        sov_remaster_reset();
    }
    std::map<std::string, std::vector<std::uint8_t>>& files() { return memory_.files; }
    /// Puts `language`'s container with `sets` in place.
    void edition(int language, const TextSets& sets) { files()[container_path(language)] = text_container(sets); }

    MemoryFiles memory_;
};

}  // namespace remaster_test
