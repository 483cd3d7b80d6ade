// Linked into test programs that open the GPU device: the software Vulkan driver's own leaks are
// not ours to fix, and can't be told apart once the driver is unloaded.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
