/*
 * Formats text and numbers in small stack buffers and sends them straight to a descriptor. The
 * formatting calls all end in the one write loop and drop its result, so only direct callers of
 * that loop learn of a failure.
 */
#include "core/report_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool sov_report_write(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        // A zero-length write sets no errno, so one is supplied for callers that read it after a
        // false result.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void sov_report_text(int fd, const char* text) { sov_report_write(fd, text, std::strlen(text)); }

void sov_report_hex(int fd, std::uint64_t value) {
    char buf[18] = {'0', 'x'};
    // Fills from the last digit backwards, so leading zeros stay: 0x1f ends in "001f".
    for (int i = 17; i >= 2; --i) {
        buf[i] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    }
    sov_report_write(fd, buf, sizeof buf);
}

void sov_report_decimal(int fd, std::int64_t value) {
    char buf[24];
    int i = sizeof buf;
    // Work on the magnitude as unsigned so the most negative value prints too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // The body runs once even for 0, which therefore prints "0".
    do {
        buf[--i] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0) buf[--i] = '-';
    sov_report_write(fd, buf + i, sizeof buf - static_cast<std::size_t>(i));
}

void sov_report_field(int fd, const char* name, std::uint64_t value) {
    sov_report_text(fd, name);
    sov_report_text(fd, ": ");
    sov_report_hex(fd, value);
    sov_report_text(fd, "\n");
}

int sov_report_open(const char* path) { return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); }
