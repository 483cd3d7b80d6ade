// Synchronous resource streams and the CD audio volume.
#include "cd/cd_stream.h"

#include <cstdlib>
#include <cstring>

#include "cd/cd_decompress.h"
#include "cd/cd_disc.h"
#include "cd/cd_internal.h"
#include "core/boundary.h"
#include "core/unit.h"
#include "libcd.h"
#include "mods/mods_host.h"

// The queue is drained first, so reads queued earlier finish before this one. A failure at any
// step returns -1, while a resource that unpacks to nothing returns 0. The mods are handed the
// unpacked bytes before the unit code is told of them, both with the same length.
int32_t sov_native_cd_stream(int32_t resource, void* destination) {
    if (!sov_cd::drain_queue()) return -1;
    // Unlike a queued read, a stream never takes a bare console address for room.
    const std::size_t room = sov_cd::known_room(destination);
    if (room == 0) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);
        return -1;
    }
    sov_cd::LoadedFile file = sov_cd::load_resource_file(resource, false);
    if (!file.data) return -1;
    auto* out = static_cast<uint8_t*>(destination);
    std::size_t length = 0;
    // The checking pass runs first, so nothing is written unless the whole output fits.
    const int status = sov_cd_unpack(file.data, file.size, out, room, &length);
    // The loaded file belongs to this function; freeing it before the status test covers both
    // outcomes.
    std::free(file.data);
    if (status != 0) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_DECOMPRESSION);
        return -1;
    }
    sov_cd::set_error(SOV_NATIVE_CD_ERROR_NONE);
    sov_native_mods_file_load(sov_native_cd_resource_name(resource), destination, length);
    sov_native_unit_streamed(resource, destination, int32_t(length));
    return int32_t(length);
}

int32_t cdrom_stream(int32_t resource, void* destination) {
    sov_cd::call_before(SOV_NATIVE_CD_CALL_STREAM, resource);
    int32_t result = sov_native_cd_stream(resource, destination);
    // Only a positive size reaches the replacement, so -1 and 0 pass on unchanged. The size it
    // returns is what the event, the closing hook and the caller then see.
    if (destination && result > 0) result = sov_cd::apply_replacement(resource, destination, result);
    // The event carries the low 16 bits of the number (0x12345 is reported as 0x2345), while both
    // hooks get it whole.
    sov_native_boundary_event(SOV_BOUNDARY_FILES, 2, resource & 0xFFFF, result);
    sov_cd::call_after(SOV_NATIVE_CD_CALL_STREAM, resource, result);
    return result;
}

namespace {

// Decodes a whole resource into a new buffer of length + 1 bytes; DECOMPRESSION or IO on failure.
uint8_t* decode_resource(uint16_t resource, std::size_t* length) {
    sov_cd::LoadedFile file = sov_cd::load_resource_file(resource, false);
    if (!file.data) return nullptr;
    std::size_t expected = 0;
    if (decompressed_length(file.data, file.size, &expected) != 0) {
        std::free(file.data);
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_DECOMPRESSION);
        return nullptr;
    }
    // The extra byte keeps the request above zero for an empty resource, so a null result can only
    // mean that memory ran out.
    auto* decoded = static_cast<uint8_t*>(std::malloc(expected + 1));
    if (!decoded) {
        std::free(file.data);
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_IO);
        return nullptr;
    }
    // The room passed is the measured length without the extra byte. On success the caller owns
    // the buffer and must free it.
    const int status = sov_cd_unpack(file.data, file.size, decoded, expected, length);
    std::free(file.data);
    if (status != 0) {
        std::free(decoded);
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_DECOMPRESSION);
        return nullptr;
    }
    return decoded;
}

}  // namespace

// The event goes out before any work, so it is reported even when the stream then fails. An empty
// resource succeeds without either callback being called.
void cdrom_stream_chunked(uint16_t resource, CdStreamGetBufferCallback get_buffer, CdStreamChunkDoneCallback chunk_done) {
    sov_native_boundary_event(SOV_BOUNDARY_FILES, 3, resource, 0);
    if (!sov_cd::drain_queue()) return;
    if (!get_buffer || !chunk_done) {
        sov_cd::set_error(SOV_NATIVE_CD_ERROR_INVALID_DESTINATION);
        return;
    }
    std::size_t length = 0;
    uint8_t* decoded = decode_resource(resource, &length);
    if (!decoded) return;
    sov_native_mods_file_load(sov_native_cd_resource_name(resource), decoded, length);

    std::size_t delivered = 0;
    uint32_t chunk = 0;
    SovNativeCdError outcome = SOV_NATIVE_CD_ERROR_NONE;
    while (delivered < length) {
        int32_t request = 0;
        void* buffer = get_buffer(uint32_t(delivered), &request);
        // The request starts at 0, so a callback that never stores a size ends the stream here.
        // Pieces handed out earlier stay with the caller.
        if (!buffer || (request <= 0 && request != -1)) {
            outcome = SOV_NATIVE_CD_ERROR_INVALID_DESTINATION;
            break;
        }
        const std::size_t rest = length - delivered;
        // With 5,000 bytes and requests of 2,048, the pieces are 2,048, 2,048 and 904 bytes,
        // numbered 0, 1 and 2.
        const std::size_t piece = (request == -1 || std::size_t(request) > rest) ? rest : std::size_t(request);
        // Room is needed for the piece, not the request: asking for 4,096 with 904 left needs 904
        // bytes.
        if (sov_cd::known_room(buffer) < piece) {
            outcome = SOV_NATIVE_CD_ERROR_INVALID_DESTINATION;
            break;
        }
        std::memcpy(buffer, decoded + delivered, piece);
        chunk_done(chunk);
        delivered += piece;
        ++chunk;
    }
    std::free(decoded);
    sov_cd::set_error(outcome);
}

void cdrom_set_audio_volume(uint8_t volume, int32_t mix_mode) {
    CdlATV atv{};
    atv.val0 = volume;
    // Volume 100 gives 100, 100, 0, 0 in mode 0, the left input on both sides, and 100, 0, 100, 0
    // in other modes, each input on its own side.
    atv.val1 = mix_mode == 0 ? volume : 0;
    atv.val2 = mix_mode != 0 ? volume : 0;
    atv.val3 = 0;
    CdMix(&atv);
}
