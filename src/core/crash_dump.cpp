/*
 * Writes a crash's registers, module list and stack bytes to a new file, front to back with no
 * seeking. Each count goes out before its data, so the stack is gathered in memory first and
 * written once its length is known. Numbers pass through one helper that fixes their width and
 * byte order.
 */
#include "core/crash_dump.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstring>

#include "core/report_write.h"

namespace {

// Lowest byte first, whatever the host's order: 0x1234 in 4 bytes gives 34 12 00 00. The buffer
// limits bytes to 8.
void put(int fd, std::uint64_t value, int bytes) {
    unsigned char buf[8];
    for (int i = 0; i < bytes; ++i) buf[i] = static_cast<unsigned char>(value >> (8 * i));
    sov_report_write(fd, buf, static_cast<std::size_t>(bytes));
}

}  // namespace

void sov_crash_write_dump(const char* path, const SovCrashContext& context, const SovCrashModule* modules,
                          int module_count) {
    // O_EXCL makes an existing file fail the open, so an earlier dump is never overwritten.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;
    sov_report_write(fd, "SOVDUMP1", 8);
    put(fd, 1, 4);
    put(fd, static_cast<std::uint32_t>(context.signal), 4);
    put(fd, context.address, 8);
    for (std::uint64_t r : context.registers) put(fd, r, 8);
    put(fd, static_cast<std::uint32_t>(module_count), 4);
    for (int i = 0; i < module_count; ++i) {
        const std::size_t n = strnlen(modules[i].name, sizeof modules[i].name);
        put(fd, modules[i].base, 8);
        put(fd, modules[i].end, 8);
        put(fd, n, 2);
        sov_report_write(fd, modules[i].name, n);
    }
    // The stack is read through the kernel, so memory that ends early gives a short read
    // instead of a second fault.
    static unsigned char stack[65536];
    // Index 1 is rsp in the register order.
    const std::uint64_t sp = context.registers[1];
    std::size_t got = 0;
    while (got < sizeof stack) {
        iovec local{stack + got, sizeof stack - got};
        iovec remote{reinterpret_cast<void*>(sp + got), sizeof stack - got};
        const ssize_t n = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
        if (n <= 0) {
            // Retry page by page up to the first unreadable page.
            iovec page_local{stack + got, 4096 - ((sp + got) & 4095)};
            // For an address ending in 0xF00 the first retry asks for 256 bytes, up to the page's
            // end; later ones then start on a page boundary.
            iovec page_remote{reinterpret_cast<void*>(sp + got), page_local.iov_len};
            if (got + page_local.iov_len > sizeof stack) break;
            const ssize_t m = process_vm_readv(getpid(), &page_local, 1, &page_remote, 1, 0);
            if (m <= 0) break;
            got += static_cast<std::size_t>(m);
            continue;
        }
        got += static_cast<std::size_t>(n);
    }
    put(fd, sp, 8);
    put(fd, got, 4);
    sov_report_write(fd, stack, got);
    close(fd);
}
