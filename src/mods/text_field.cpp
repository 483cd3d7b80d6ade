#include "mods/text_field.h"

#include <cstring>

namespace sov::mods {

void copy_text_field(char* field, std::size_t limit, const char* text) {
    std::size_t length = text ? std::strlen(text) : 0;
    if (length > limit) {
        length = limit;
        // A UTF-8 character is at most four bytes: back off over at most three continuation bytes.
        for (int k = 0; k < 3 && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80; ++k)
            --length;
    }
    if (length > 0) std::memcpy(field, text, length);
    field[length] = '\0';
}

}  // namespace sov::mods
