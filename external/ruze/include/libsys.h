#pragma once
// The BIOS's file and directory calls over host folders, and the console standard library's
// random numbers. The random calls have their own names so that the host's `rand` stays intact.
#include <cstddef>
#include <cstdint>

#include "ruze/types.h"

/// The BIOS's directory entry as the game sees it.
struct DIRENTRY {
    char name[20];
    sdk_long attr;
    sdk_long size;
    DIRENTRY* next;
    char system[8];
};
static_assert(sizeof(DIRENTRY) == 48, "native DIRENTRY: name, attr, size, a 64-bit next, system");

/// The first file matching a console directory pattern (such as "bu00:*"), or nullptr.
DIRENTRY* firstfile(const char* pattern, DIRENTRY* entry);
/// The next file of the listing, or nullptr at its end.
DIRENTRY* nextfile(DIRENTRY* entry);
/// 1 when the file a console path maps to was removed, else 0.
int erase(const char* path);
int format(const char* device);
int ruze_undelete(const char* path);
int ruze_get_errno(void);
/// Opens the file a console path maps to with the BIOS's flags (0x1 read, 0x2 write, 0x100
/// append, 0x200 create, 0x400 truncate, 0x8000 asynchronous); a descriptor or -1.
int ruze_open(const char* path, int flags);
int ruze_close(int fd);
long ruze_lseek(int fd, long offset, int whence);
int ruze_read(int fd, void* buffer, int count);
int ruze_write(int fd, const void* buffer, int count);
int ruze_ioctl(int fd, int request, int argument);
/// Logs "SystemError('%c', 0x%X)" at error level.
void SystemError(char kind, int number);

/// Maps a console device path to a host path; a hook answering 0 or more takes over.
using RuzeAdjustPathHook = int (*)(char* destination, const char* source, std::size_t capacity);
void Ruze_AdjustPathCB(RuzeAdjustPathHook hook);
void Ruze_AdjustPath(char* destination, const char* source, std::size_t capacity);
/// Joins with exactly one separator, bounded by the capacity; nullptr when `left` is already full.
char* Ruze_JoinPath(char* left, const char* right, std::size_t capacity);

/// The console library's generator (state 0 at start): 0 to 32,767.
int ruze_rand(void);
void ruze_srand(unsigned int seed);
