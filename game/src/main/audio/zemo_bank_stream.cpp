// A bank streamed chunk by chunk as the disc delivers it: header, records, then samples. Every
// chunk is checked against the header and the progress so far; a chunk that breaks the stream
// stops the program, since no caller could recover from half-loaded instruments.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_c_internal.h"
#include "main/audio/zemo_formats.h"

namespace {

// Loads an instrument bank from successive chunks. zemo_reset_xfer_state arms the upload, then
// each zemo_streaming_upload_tick checks a chunk and consumes it: the header goes to a staging
// copy, the records to their articulation slots and the samples to sound RAM. Progress is kept in
// g_zemo_streaming_state, where spu_addr 0 means that the header is still to come. The result is
// the count of sample bytes left.
[[noreturn]] void invalid_stream(const char* reason) {
    std::fprintf(stderr, "[sov-native] Invalid ZEMO bank stream: %s\n", reason);
    // abort need not flush streams, so the reason is written out first.
    std::fflush(stderr);
    std::abort();
}

bool streaming(void) { return (g_zemo_driver_flags.upload_flags & ZEMO_UPLOAD_STREAMING) != 0; }
void end_streaming(void) { g_zemo_driver_flags.upload_flags &= static_cast<std::uint8_t>(~ZEMO_UPLOAD_STREAMING); }

std::uint8_t* slot_bytes(std::uint64_t slot) {
    return reinterpret_cast<std::uint8_t*>(g_zemo_articulation_slots) + sizeof(ZemoArticulation) * slot;
}

// Works out what the upload step is about to do without changing any state, so a bad chunk stops
// the program before anything is copied.
void check_chunk(const std::uint8_t* source, std::uint32_t available) {
    const ZemoStreamingState& s = g_zemo_streaming_state;
    const auto start = reinterpret_cast<std::uintptr_t>(source);
    // The sum wraps below the start when the span runs past the end of the address space.
    if (!source || start + available < start) invalid_stream("source span");
    const bool first = s.spu_addr == 0;
    if (first && (available < sizeof(ZemoBankHeader) || start % 4 != 0))
        invalid_stream("first tick requires aligned complete header");
    // A first chunk that is not a bank ends the upload quietly in the upload step.
    if (first && zemo_check_magic(source) != 0) return;

    ZemoBankHeader header;
    // Later chunks carry no header, so they are judged by the staged one.
    std::memcpy(&header, first ? source : reinterpret_cast<const std::uint8_t*>(&g_zemo_bank_staging), sizeof header);
    if (!zemo_bank_samples_fit(header.spu_dest_addr, header.sample_size)) invalid_stream("SPU sample span");
    if (!zemo_bank_records_fit(header.bank_id, header.articulation_count)) invalid_stream("articulation table span");

    const std::uint64_t record_bytes = sizeof(ZemoArticulation) * static_cast<std::uint64_t>(header.articulation_count);
    std::uint64_t records_left = record_bytes;
    std::uint64_t samples_left = header.sample_size;
    std::uint64_t spu_addr = header.spu_dest_addr;
    const std::uint8_t* records = source + sizeof(ZemoBankHeader);
    // For a later chunk shorter than a header this wraps, but the branch below replaces it.
    std::uint64_t bytes = available - sizeof(ZemoBankHeader);
    if (!first) {
        // Counted back from the end of the bank's slots: with 160 record bytes and 40 left, the
        // next write must be 120 bytes in.
        const std::uint8_t* expected_dst = slot_bytes(header.bank_id + header.articulation_count) - s.articulation_remaining;
        // The sample address must agree with the count too: destination 0x2000, size 0x800 and
        // 0x300 left require 0x2500.
        if (s.articulation_remaining > record_bytes || s.sample_remaining > header.sample_size ||
            s.spu_addr != static_cast<std::uint64_t>(header.spu_dest_addr) + header.sample_size - s.sample_remaining ||
            s.articulation_dst != expected_dst)
            invalid_stream("resident upload progression");
        records_left = s.articulation_remaining;
        samples_left = s.sample_remaining;
        spu_addr = s.spu_addr;
        records = source;
        bytes = available;
    }
    // The part of this chunk that belongs to records; when it is 0, a chunk of samples may have
    // any address and length.
    const std::uint64_t fragment = records_left < bytes ? records_left : bytes;
    if (fragment != 0 && (fragment % 4 != 0 || reinterpret_cast<std::uintptr_t>(records) % 4 != 0))
        invalid_stream("articulation fragment must contain whole aligned words");
    // Applies only if this chunk brings samples. From an aligned start, 1000 sample bytes let the
    // next chunk continue, while 1004 would stop it here.
    if (bytes > fragment && samples_left != 0 && spu_addr % 8 != 0) invalid_stream("SPU transfer start alignment");
}

}  // namespace

std::int32_t zemo_reset_xfer_state(void) {
    ZemoDataLock lock;
    // Makes the next chunk count as the first; the other progress fields are set when its header
    // is read.
    g_zemo_streaming_state.spu_addr = 0;
    g_zemo_driver_flags.upload_flags |= ZEMO_UPLOAD_STREAMING;
    return 0;
}

std::int32_t zemo_get_xfer_state(void) {
    ZemoDataLock lock;
    return g_zemo_spu_xfer_pending;
}

std::uint32_t zemo_streaming_upload_tick(const std::uint8_t* source, std::uint32_t available, std::int32_t wait) {
    ZemoDataLock lock;
    // Once the header is in, an empty chunk skips the checks and merely asks for the bytes left.
    // Before that, an empty chunk is checked like any other and stops the program.
    const bool empty_continuation = g_zemo_streaming_state.spu_addr != 0 && available == 0;
    if (streaming() && !empty_continuation) check_chunk(source, available);
    return sov_native_zemo_streaming_upload_prepared(source, available, wait);
}

// Takes no lock and checks only the magic, so the caller must hold the data lock and have
// validated the chunk.
std::uint32_t sov_native_zemo_streaming_upload_prepared(const std::uint8_t* source, std::uint32_t available,
                                                         std::int32_t wait) {
    ZemoStreamingState& s = g_zemo_streaming_state;
    if (!streaming()) return s.sample_remaining;
    if (s.spu_addr == 0) {
        // Data that isn't a bank returns 0, the same value as a finished upload.
        if (zemo_check_magic(source) != 0) {
            s.sample_remaining = 0;
            s.articulation_remaining = 0;
            end_streaming();
            return 0;
        }
        std::memcpy(&g_zemo_bank_staging, source, sizeof g_zemo_bank_staging);
        s.spu_addr = g_zemo_bank_staging.spu_dest_addr;
        s.sample_remaining = g_zemo_bank_staging.sample_size;
        s.articulation_dst = slot_bytes(g_zemo_bank_staging.bank_id);
        s.articulation_remaining = static_cast<std::uint32_t>(sizeof(ZemoArticulation)) * g_zemo_bank_staging.articulation_count;
        source += sizeof(ZemoBankHeader);
        available -= static_cast<std::uint32_t>(sizeof(ZemoBankHeader));
    }
    if (s.articulation_remaining != 0) {
        const std::uint32_t n = s.articulation_remaining < available ? s.articulation_remaining : available;
        zemo_copy_bytes(source, s.articulation_dst, n);
        s.articulation_dst += n;
        s.articulation_remaining -= n;
        source += n;
        available -= n;
        // Relocation works in place over all the bank's records, so it waits for the last record
        // byte and runs once.
        if (s.articulation_remaining == 0) {
            auto* records = reinterpret_cast<ZemoArticulation*>(slot_bytes(g_zemo_bank_staging.bank_id));
            zemo_relocate_articulations(records, records, g_zemo_bank_staging.spu_dest_addr,
                                        g_zemo_bank_staging.articulation_count);
        }
    }
    // The chunk ended with the header or records; samples, if the bank has any, come with later
    // chunks.
    if (available == 0) {
        if (s.sample_remaining == 0) end_streaming();
        return s.sample_remaining;
    }
    if (s.sample_remaining == 0) {
        end_streaming();
        return 0;
    }
    // Bytes after the bank's last sample are ignored, so the final chunk may be longer than what
    // is left.
    const std::uint32_t n = s.sample_remaining < available ? s.sample_remaining : available;
    zemo_spu_write_at(s.spu_addr, source, n);
    s.spu_addr += n;
    s.sample_remaining -= n;
    if (wait) zemo_spu_wait();
    if (s.sample_remaining == 0) end_streaming();
    return s.sample_remaining;
}
