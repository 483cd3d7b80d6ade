#pragma once
// What the caller of a read lets it spend: work, counted in steps of the kinds below, and native
// memory. A read refused either stops: refused memory fails as "out of memory", refused work with
// SOV_DATA_STOPPED. With no meter in use (the default) everything is allowed.
#include <cstddef>
#include <cstdint>

enum SovDataWork : int {
    SOV_DATA_DECODED = 0,  ///< an event-script instruction decoded
    SOV_DATA_WALKED = 1,   ///< an instruction a reach walk visits, with the look-ups of its successors
    SOV_DATA_SCANNED = 2,  ///< an element a loop goes over: an instruction or record looked at, a target
    SOV_DATA_CLEARED = 3,  ///< a byte of a reached array cleared for the next walk
    SOV_DATA_WORK_KINDS = 4
};

struct SovDataMeter {
    void* context;
    /// Pays for `count` steps of `kind`; false stops the read.
    bool (*work)(void* context, int kind, std::uint64_t count);
    /// Asks for `bytes` more of native memory; false refuses them.
    bool (*memory)(void* context, std::uint64_t bytes);
};

/// The error text of a read its meter stopped.
constexpr const char* SOV_DATA_STOPPED = "stopped by its caller";

/// Makes `meter` (or none) the one the reads of this thread answer to; returns the one before.
const SovDataMeter* sov_data_meter_use(const SovDataMeter* meter);
/// Asks the meter in use, if any.
bool sov_data_work(int kind, std::uint64_t count);
bool sov_data_memory(std::uint64_t bytes);
