#pragma once
// The SDK emulation's one log function.

enum RuzeLogLevel { RUZE_LOG_DEBUG = 0, RUZE_LOG_INFO = 1, RUZE_LOG_WARN = 2, RUZE_LOG_ERROR = 3 };

/// Logs one line "[level][file:line][function] text" to the host log; levels above 3 are ignored.
void ruze_log(int level, const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

#define RUZE_LOG(level, ...) ruze_log((level), __FILE__, __LINE__, __func__, __VA_ARGS__)
