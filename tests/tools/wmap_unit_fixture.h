#pragma once
// The world-map image's generated unit, with an image in its layout for tests to fill and load.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/unit.h"
#include "support/unit_image.h"

extern const SovUnit sov_unit_wmap;

/// Native storage of a world-map global, through its descriptor row.
template <class T>
T* wmap_host(const char* name) {
    return static_cast<T*>(test_unit_row(sov_unit_wmap, name).host);
}

/// Tests that start with an all-zero world-map image (not yet loaded) and leave the slots empty.
class WmapUnitTest : public ::testing::Test {
protected:
    void SetUp() override { sov_unit_reset(); }
    void TearDown() override { sov_unit_reset(); }

    void load() { sov_unit_load(&sov_unit_wmap, image_.bytes.data(), image_.bytes.data()); }
    std::uint32_t address(const char* name, std::uint32_t offset = 0) const { return image_.address(name, offset); }
    std::uint32_t function(const char* name) const { return test_unit_function(sov_unit_wmap, name); }

    TestUnitImage image_ = TestUnitImage(sov_unit_wmap);
};
