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

}  // namespace
