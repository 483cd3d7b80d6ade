/*
 * Follows a linked list of GPU packets from its head to the end marker and prints each packet's
 * words as eight-digit hex, a line per packet.
 */
#include "support/ot_words.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "libgpu.h"

std::string test_ot_words(OT_TYPE* ot) {
    std::ostringstream out;
    for (u_long p = reinterpret_cast<u_long>(ot); p != RUZE_OT_END;) {
        auto* head = reinterpret_cast<P_TAG*>(p);
        const auto* words = reinterpret_cast<const std::uint8_t*>(&head->r0);
        for (u_long i = 0; i < head->len; ++i) {
            std::uint32_t w;
            std::memcpy(&w, words + 4 * i, 4);
            char text[12];
            std::snprintf(text, sizeof text, "%s%08X", i ? " " : "", w);
            out << text;
        }
        // Entries of length 0 only link onwards and leave no line.
        if (head->len > 0) out << "\n";
        p = head->addr;
    }
    return out.str();
}
