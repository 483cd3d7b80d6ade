#pragma once
// Report writing that is safe inside a crashing process: raw descriptors, no allocation, no locks.
#include <cstddef>
#include <cstdint>

/// Writes all bytes, retrying partial and interrupted writes; stops at a zero-length write or
/// another error. True when everything was written.
bool sov_report_write(int fd, const void* data, std::size_t size);
void sov_report_text(int fd, const char* text);
/// "0x" and 16 lowercase hexadecimal digits.
void sov_report_hex(int fd, std::uint64_t value);
void sov_report_decimal(int fd, std::int64_t value);
/// name, ": ", the 18-character hexadecimal form, "\n".
void sov_report_field(int fd, const char* name, std::uint64_t value);
/// Opens a report for writing (created, truncated, not inherited, owner read and write only).
int sov_report_open(const char* path);
