#pragma once
// Filling a step table from its entry order, and the entry orders the land effects share: a
// sequence's reset, its steps and its end; the six entries of the usual top script.
#include <cstddef>
#include <cstring>

#include "overlays/wmap/wmap_records.h"

namespace wmap_test {

template <std::size_t N>
inline void fill(WmapSequenceStep (&table)[N], const WmapSequenceStep (&entries)[N]) {
    std::memcpy(table, entries, sizeof entries);
}

// Entries by kind: a sequence's are its reset, its steps and its end; a timeline's alternate steps
// and waits between its reset and its finish; the top scripts of most effects have six.
#define SEQ4(m, n) \
    { m##sequence_##n##_reset, m##sequence_##n##_step_01, m##sequence_##n##_step_02, m##sequence_##n##_end }
#define SEQ6(m, n)                                                                                                \
    {                                                                                                             \
        m##sequence_##n##_reset, m##sequence_##n##_step_01, m##sequence_##n##_step_02, m##sequence_##n##_step_03, \
            m##sequence_##n##_step_04, m##sequence_##n##_end                                                      \
    }
#define SEQ8(m, n)                                                                                                 \
    {                                                                                                              \
        m##sequence_##n##_reset, m##sequence_##n##_step_01, m##sequence_##n##_step_02, m##sequence_##n##_step_03,  \
            m##sequence_##n##_step_04, m##sequence_##n##_step_05, m##sequence_##n##_step_06, m##sequence_##n##_end \
    }
#define TOP6(m) \
    { m##reset, m##step_01, m##wait_idle_02, m##step_03, m##wait_idle_04, m##end }

}  // namespace wmap_test
