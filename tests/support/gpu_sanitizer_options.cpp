// Linked into test programs that open the GPU device: under the leak checker the software Vulkan
// driver stays loaded until the program ends (support/gpu_driver.h).
#include "address_sanitizer.h"

#if SOV_ADDRESS_SANITIZER
#include <dlfcn.h>

#include "gpu_driver.h"

namespace {

// Never unloaded, also when the Vulkan loader later closes its own handle to the same library.
[[maybe_unused]] void* const s_driver = dlopen(gpu_test::k_software_driver, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);

}  // namespace
#endif
