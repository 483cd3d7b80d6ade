#pragma once
// The field text windows as event scripts and the runtime use them.
#include <cstdint>

#include "overlays/field/text/field_text.h"

void field_open_text_window(std::int32_t slot, std::int32_t layout, std::int32_t speaker, std::int32_t portrait);
void field_set_text_window_string(std::int32_t slot, std::int32_t string, std::int32_t options);
