#pragma once
// What the field's recording stand-ins share: the log filter, the last game diagnostic and the
// scene's kept records section laid over a test's bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace field_fake_log {

/// The log entries starting with `prefix`.
std::vector<std::string> entries(const std::vector<std::string>& log, const std::string& prefix);

struct Diagnostic {
    int status, code, first, second;
};
Diagnostic last_diagnostic(void);

/// Lays `section` out as the scene's kept records section (the battle resource at its start).
void use_records_section(std::vector<std::uint8_t>& section);

}  // namespace field_fake_log
