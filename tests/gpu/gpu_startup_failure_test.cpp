// A graphics layer that cannot start: the status, the error line and the dialog the player sees
// unless the launcher asked for none. The program runs with a video driver that doesn't exist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gpu/gpu_boundary.h"

namespace {

TEST(GpuStartupFailureTest, FailsWithTheDialogUnlessTheLauncherSuppressesIt) {
    // No display to show a dialog on: an attempted dialog fails and says so.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    struct Case {
        const char* value;  // nullptr: not set
        bool dialog;
    };
    const Case cases[] = {{nullptr, true}, {"", true}, {"0", true}, {"00", false}, {"1", false}};
    for (const Case& c : cases) {
        if (c.value != nullptr) {
            setenv("SOV_NO_ERROR_DIALOG", c.value, 1);
        } else {
            unsetenv("SOV_NO_ERROR_DIALOG");
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(sov_native_gpu_init(), -1);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string shown = c.value != nullptr ? c.value : "(unset)";
        EXPECT_NE(err.find("[sov-native] GPU backend initialization failed.\n"), std::string::npos)
            << shown << ": " << err;
        EXPECT_EQ(err.find("[sov-native] Couldn't show the graphics error: ") != std::string::npos, c.dialog)
            << shown << ": " << err;
    }
    unsetenv("SOV_NO_ERROR_DIALOG");
}

// The message names what the platform's GPU layer needs (Vulkan on Linux) in the game's form, with
// SDL's error as the details; a long error is cut so that the whole stays within 1,023 bytes and
// never in the middle of a character.
TEST(GpuStartupFailureTest, TheMessageNamesThePlatformsGraphicsAndCutsLongDetails) {
#if !defined(_WIN32) && !defined(__APPLE__)
    EXPECT_EQ(sov_native_gpu_failure_text("No Vulkan driver"),
              "The game could not start its graphics.\n\nIt needs a graphics card and driver that support Vulkan. "
              "Updating your graphics driver usually fixes this.\n\nDetails: No Vulkan driver");
    EXPECT_EQ(sov_native_gpu_failure_text(nullptr).find("Direct3D"), std::string::npos);
#endif

    const std::string head = sov_native_gpu_failure_text("");
    const std::string fits(1023 - head.size(), 'x');
    EXPECT_EQ(sov_native_gpu_failure_text(fits.c_str()), head + fits);
    const std::string cut = sov_native_gpu_failure_text((fits + "yz").c_str());
    EXPECT_EQ(cut, head + fits);
    // A two-byte character that would end past byte 1,023 is left out whole.
    const std::string wide = sov_native_gpu_failure_text((fits.substr(1) + "\xC3\xA9").c_str());
    EXPECT_EQ(wide, head + fits.substr(1));
}

}  // namespace
