/*
 * Reports each distinct name once on stderr, with a mutex so that several threads may call it.
 */
#include "ruze/pending.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

void Ruze_NotBuilt(const char* name) {
    static std::mutex lock;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> hold(lock);
    if (reported.insert(name).second) std::fprintf(stderr, "[ruze] %s is not built yet\n", name);
}
