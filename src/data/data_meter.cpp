/*
 * Keeps one meter per thread and puts each request for work or memory to it, granting everything
 * while none is in use.
 */
#include "data/data_meter.h"

namespace {

thread_local const SovDataMeter* t_meter = nullptr;

}  // namespace

const SovDataMeter* sov_data_meter_use(const SovDataMeter* meter) {
    const SovDataMeter* previous = t_meter;
    t_meter = meter;
    return previous;
}

bool sov_data_work(int kind, std::uint64_t count) { return !t_meter || t_meter->work(t_meter->context, kind, count); }

bool sov_data_memory(std::uint64_t bytes) { return !t_meter || t_meter->memory(t_meter->context, bytes); }
