// The game's sample-bank calls.
#include "main/audio/sound_calls.h"
#include "main/audio/sound_d_internal.h"
#include "main/audio/zemo_banks.h"

// The event carries no trace of `block`: both its arguments are 0.
std::int32_t sov_sound_register_bank(const void* block) {
    return sov_sound_call(SOV_SOUND_REGISTER_BANK, 0, 0, zemo_register_bank, block);
}

std::int32_t sov_sound_upload_bank(const void* bank, std::int32_t wait) {
    // `wait` goes to the event and to the driver alike, while the bank pointer reaches the driver
    // alone.
    return sov_sound_call(SOV_SOUND_UPLOAD_BANK, wait, 0, zemo_upload_bank_blocking, bank, wait);
}

std::int32_t sov_sound_load_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait) {
    // Slot and wait take up both event arguments.
    return sov_sound_call(SOV_SOUND_LOAD_BANK_SLOT, slot, wait, zemo_load_bank_slot, bank, slot, wait);
}

std::int32_t sov_sound_load_upper_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait) {
    return sov_sound_call(SOV_SOUND_LOAD_UPPER_BANK_SLOT, slot, wait, zemo_load_upper_bank_slot, bank, slot, wait);
}

std::uint32_t sov_sound_stream_bank_chunk(const std::uint8_t* source, std::uint32_t available, std::int32_t wait) {
    // The event's arguments are signed, so the byte count is cast for the report; the driver gets
    // it unsigned.
    return sov_sound_call(SOV_SOUND_STREAM_BANK_CHUNK, static_cast<std::int32_t>(available), wait,
                          zemo_streaming_upload_tick, source, available, wait);
}

std::int32_t sov_sound_bank_transfer_state(void) {
    // Even this query is reported, so polling it adds one event per call.
    return sov_sound_call(SOV_SOUND_BANK_TRANSFER_STATE, 0, 0, zemo_get_xfer_state);
}

std::int32_t sov_sound_reset_bank_transfer(void) {
    return sov_sound_call(SOV_SOUND_RESET_BANK_TRANSFER, 0, 0, zemo_reset_xfer_state);
}
