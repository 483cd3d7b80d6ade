#pragma once

/// The folder beside the program when portable mode is on (a `portable.txt` there), else nullptr.
const char* sov_native_portable_folder(void);
