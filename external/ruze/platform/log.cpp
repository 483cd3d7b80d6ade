/*
 * Formats a printf-style message and sends it to SDL's application log, prefixed with a level
 * letter, the file's base name, the line and the function. Levels 0 to 3 map to D, I, W and E.
 */
#include "ruze/log.h"

#include <SDL3/SDL_log.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

void ruze_log(int level, const char* file, int line, const char* function, const char* format, ...) {
    if (level < 0 || level > 3) return;
    // Any thread may log first.
    static std::once_flag s_shows_debug;
    std::call_once(s_shows_debug, [] { SDL_SetLogPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_DEBUG); });
    char text[1024];
    va_list args;
    va_start(args, format);
    // A longer message is cut to 1023 characters; only a formatting error empties it.
    if (std::vsnprintf(text, sizeof text, format, args) < 0) text[0] = '\0';
    va_end(args);
    const char* slash = file ? std::strrchr(file, '/') : nullptr;
    static const SDL_LogPriority priorities[4] = {SDL_LOG_PRIORITY_DEBUG, SDL_LOG_PRIORITY_INFO, SDL_LOG_PRIORITY_WARN,
                                                  SDL_LOG_PRIORITY_ERROR};
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priorities[level], "[%c][%s:%d][%s] %s", "DIWE"[level],
                   slash ? slash + 1 : (file ? file : ""), line, function ? function : "", text);
}
