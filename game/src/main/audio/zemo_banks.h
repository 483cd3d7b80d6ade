#pragma once
// Sample banks: sound-RAM transfers, whole and slot uploads, the scene's effect set, and banks
// streamed chunk by chunk as the disc delivers them.
#include <cstdint>

#include "main/audio/zemo_state.h"

/// Writes to sound RAM at the transfer address with the transfer word set until the callback.
void zemo_spu_write(const std::uint8_t* source, std::uint32_t size);
/// Reads from sound RAM at the transfer address likewise.
void zemo_spu_read(std::uint8_t* destination, std::uint32_t size);
/// Transfer word 1 and the callback installed, without transferring.
void zemo_spu_arm_xfer(void);
/// The transfer callback: removes itself, transfer word 0.
void zemo_spu_xfer_done_cb(void);
/// Spins while the transfer word is 1.
void zemo_spu_wait(void);
/// Copies count / 4 32-bit words.
void zemo_copy_bytes(const void* source, void* destination, std::uint32_t count);
/// Copies `count` articulation records, adding `spu_base` to both addresses.
void zemo_relocate_articulations(const ZemoArticulation* source, ZemoArticulation* destination, std::uint32_t spu_base,
                                 std::uint32_t count);
/// Registers the scene's effect set: 0, or the magic-check result.
std::int32_t zemo_register_bank(const void* block);
/// Points the three effect-set pointers at `data` (the block + 16).
void zemo_set_bank_data_ptrs(const std::uint8_t* data);
/// Ends any streamed upload and uploads a bank at its own address; the submit result.
std::int32_t zemo_upload_bank_blocking(const void* bank, std::int32_t wait);
/// As zemo_upload_bank_blocking; 0.
std::int32_t zemo_load_bank(const void* bank, std::int32_t wait);
/// Uploads a bank at its own address under the data lock; 0, or -1 when the magic check fails.
std::int32_t zemo_submit_bank(const void* bank, std::int32_t wait);
/// Uploads a bank into bank slot `slot` (1-5, else 0), remembering its key there.
std::int32_t zemo_upload_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait);
/// Uploads a bank's samples to `spu_base` and its records from articulation slot `first_slot`; 0 or -1.
std::int32_t zemo_upload_bank(const void* bank, std::int32_t wait, std::int32_t first_slot, std::uint32_t spu_base);
/// Slot upload; 0.
std::int32_t zemo_load_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait);
/// Slot upload into slot + 3; 0.
std::int32_t zemo_load_upper_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait);
/// Begins a new streamed upload; 0.
std::int32_t zemo_reset_xfer_state(void);
/// The transfer word.
std::int32_t zemo_get_xfer_state(void);
/// Checks and uploads the next chunk of a streamed bank; sample bytes still to come (0 when done or idle).
std::uint32_t zemo_streaming_upload_tick(const std::uint8_t* source, std::uint32_t available, std::int32_t wait);
/// The upload step of a checked chunk.
std::uint32_t sov_native_zemo_streaming_upload_prepared(const std::uint8_t* source, std::uint32_t available,
                                                         std::int32_t wait);
