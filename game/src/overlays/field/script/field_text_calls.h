#pragma once
// The field text windows as event scripts and the runtime use them.
#include <cstdint>

void field_open_text_window(std::int32_t slot, std::int32_t layout, std::int32_t speaker, std::int32_t portrait);
void field_set_text_window_string(std::int32_t slot, std::int32_t string, std::int32_t options);
/// -1 while the window shows nothing, 2 while text is pending, else 1 or 0.
std::int32_t field_text_get_status(std::int32_t slot);
std::int32_t field_text_get_choice(std::int32_t slot);
void field_text_close_window(std::int32_t slot);
void field_text_format_number(std::int32_t slot, std::uint32_t value, std::uint32_t digits);
