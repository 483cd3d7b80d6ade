#pragma once
// The GPU the tests draw on: Mesa's software Vulkan driver.
//
// The Vulkan loader unloads its driver when the device is destroyed. The leak checker looks at
// exit, when the blocks the driver's globals still held would read as leaks from an unknown
// module, so programs under the leak checker keep the driver loaded for their whole run: the test
// programs themselves (gpu_sanitizer_options.cpp) and the game programs they start (preloaded).
// Whatever the driver then really leaks is named by its library in tests/lsan.supp.

namespace gpu_test {

/// The software driver's library, as the dynamic linker finds it on the library path.
inline constexpr const char* k_software_driver = "libvulkan_lvp.so";

}  // namespace gpu_test
