// Whole-bank and bank-slot uploads and the scene's effect set.
#include <cstring>

#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_c_internal.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_formats.h"
#include "main/audio/zemo_host.h"

namespace {

// A bank whose header lies past the data the game declared for it is no bank.
bool header_readable(const void* bank) { return zemo_extent_holds(zemo_extent_of(bank), bank, sizeof(ZemoBankHeader)); }

// Copies the header out with memcpy, so a bank that starts off a word boundary needs no misaligned
// read. The full header is read, so header_readable must have passed first.
ZemoBankHeader header_of(const void* bank) {
    ZemoBankHeader header;
    std::memcpy(&header, bank, sizeof header);
    return header;
}

// Samples to `spu_base`, records from `first_slot` relocated by it. The console trusts the header;
// here a bank whose samples or records would leave sound RAM, the slot table or the data the game
// declared for it is refused whole.
std::int32_t upload(const void* bank, std::int32_t wait, std::uint32_t first_slot, std::uint32_t spu_base) {
    const ZemoBankHeader header = header_of(bank);
    // The sum is done in 64 bits, so a huge record count or sample size cannot wrap to a small
    // length and slip past the extent test below.
    const std::uint64_t length = sizeof(ZemoBankHeader) +
                                 std::uint64_t{header.articulation_count} * sizeof(ZemoArticulation) + header.sample_size;
    // All three tests come before the first write, so a refused bank leaves sound RAM and the
    // articulation slots as they were.
    if (!zemo_bank_samples_fit(spu_base, header.sample_size) ||
        !zemo_bank_records_fit(first_slot, header.articulation_count) ||
        !zemo_extent_holds(zemo_extent_of(bank), bank, length))
        return -1;
    const auto* bytes = static_cast<const std::uint8_t*>(bank);
    zemo_spu_write_at(spu_base, zemo_bank_samples(static_cast<const ZemoBankHeader*>(bank)), header.sample_size);
    zemo_relocate_articulations(reinterpret_cast<const ZemoArticulation*>(bytes + sizeof(ZemoBankHeader)),
                                &g_zemo_articulation_slots[first_slot], spu_base, header.articulation_count);
    // With `wait` 0 the function returns without waiting for the transfer, so a result of 0 means
    // accepted, not finished.
    if (wait) zemo_spu_wait();
    return 0;
}

// Clears only the streaming bit, and the lock ends with this function, before the caller goes on
// to submit its bank.
void end_streamed_upload(void) {
    ZemoDataLock lock;
    g_zemo_driver_flags.upload_flags &= static_cast<std::uint8_t>(~ZEMO_UPLOAD_STREAMING);
}

}  // namespace

// The region constants count from the start of the block, while `data` already points at the
// programs, so the programs offset is subtracted from each.
void zemo_set_bank_data_ptrs(const std::uint8_t* data) {
    auto* base = const_cast<std::uint8_t*>(data);
    g_zemo_bank_prog_base = base;
    g_zemo_bank_region_b = base + (ZEMO_SFX_SET_BANK_KEYS - ZEMO_SFX_SET_PROGRAMS);
    g_zemo_bank_region_c = base + (ZEMO_SFX_SET_SEQUENCES - ZEMO_SFX_SET_PROGRAMS);
}

// A failed magic check returns before any pointer changes, so the set registered earlier stays in
// use. The pointers refer into `block` itself, which must stay in memory for as long as it is
// registered.
std::int32_t zemo_register_bank(const void* block) {
    const std::int32_t magic = zemo_check_magic(block);
    if (magic != 0) return magic;
    ZemoDataLock lock;
    zemo_set_bank_data_ptrs(static_cast<const std::uint8_t*>(block) + ZEMO_SFX_SET_PROGRAMS);
    return 0;
}

std::int32_t zemo_submit_bank(const void* bank, std::int32_t wait) {
    ZemoDataLock lock;
    // Readability is tested first because the magic check and the header copy both read from the
    // bank.
    if (!header_readable(bank) || zemo_check_magic(bank) != 0) return -1;
    // Lets an earlier transfer end before the next one sets its own sound-RAM address.
    zemo_spu_wait();
    const ZemoBankHeader header = header_of(bank);
    // The header's `bank_id` doubles as the index of the first articulation slot.
    return upload(bank, wait, header.bank_id, header.spu_dest_addr);
}

std::int32_t zemo_upload_bank_blocking(const void* bank, std::int32_t wait) {
    end_streamed_upload();
    std::int32_t result;
    do {
        result = zemo_submit_bank(bank, wait);
    } while (result == 1);
    return result;
}

// The submit result is dropped, so 0 comes back for a refused bank too. Use
// zemo_upload_bank_blocking where the outcome matters.
std::int32_t zemo_load_bank(const void* bank, std::int32_t wait) {
    zemo_upload_bank_blocking(bank, wait);
    return 0;
}

// Unlike zemo_submit_bank, this ignores the slot and address in the header and uses the caller's,
// so one bank can be placed anywhere it fits.
std::int32_t zemo_upload_bank(const void* bank, std::int32_t wait, std::int32_t first_slot, std::uint32_t spu_base) {
    ZemoDataLock lock;
    zemo_spu_wait();
    // A rejected slot upload leaves -1 in the transfer word, which later waits treat as idle.
    if (!header_readable(bank) || zemo_check_magic(bank) != 0 || first_slot < 0 ||
        upload(bank, wait, static_cast<std::uint32_t>(first_slot), spu_base) != 0) {
        g_zemo_spu_xfer_pending = -1;
        return -1;
    }
    return 0;
}

// zemo_upload_bank takes the data lock again while it is held here, so the lock must be one that a
// thread can take twice.
std::int32_t zemo_upload_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait) {
    ZemoDataLock lock;
    const std::uint32_t key = header_readable(bank) ? zemo_bank_key(bank) : 0;
    // Forgets this key wherever it was stored before, so a bank is listed in one slot at most.
    for (std::uint32_t& slot_key : g_zemo_bank_slot_keys)
        if (slot_key == key) slot_key = 0;
    if (slot < 1 || slot >= ZEMO_BANK_SLOTS) slot = 0;
    g_zemo_bank_slot_keys[slot] = key;
    return zemo_upload_bank(bank, wait, ZEMO_BANK_SLOT_FIRST_ARTICULATION + ZEMO_BANK_SLOT_ARTICULATIONS * slot,
                            ZEMO_SPU_BANK_SLOT_BASE + ZEMO_SPU_BANK_SLOT_STRIDE * static_cast<std::uint32_t>(slot));
}

std::int32_t zemo_load_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait) {
    zemo_upload_bank_slot(bank, slot, wait);
    return 0;
}

// Slots 1 and 2 become 4 and 5; slot 3 becomes 6, which is out of range and ends up in slot 0.
std::int32_t zemo_load_upper_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait) {
    zemo_upload_bank_slot(bank, slot + 3, wait);
    return 0;
}
