#pragma once
// The asynchronous read queue behind the game's CD commands: up to 15 reads or seeks, moved on
// by at most one 2,048-byte sector per pump step.
#include <cstdint>

/// Where the next chunk of a callback read goes (bytes delivered, bytes remaining), or none.
using CdCommandCallback = void* (*)(uint32_t delivered, uint32_t remaining);
using SovNativeCdCallback = CdCommandCallback;

/// Reads a resource into a destination, at once when nothing is queued; the file's size or -1/-2.
int32_t cdrom_queue_read(int32_t resource, void* destination);
/// Queues a read delivered chunk by chunk to the callback's buffers.
int32_t cdrom_queue_read_with_callback(int32_t resource, CdCommandCallback callback);
/// Queues a seek (nothing on an empty queue).
int32_t cdrom_queue_seek(int32_t resource);
/// The plain queue command: no hooks, boundary event, mods or replacement.
int32_t sov_native_cd_queue_read(int32_t resource, void* destination);
/// One pump step; the number of entries left.
uint32_t cdrom_process_state(void);
/// Pumps until the queue is empty, an error occurs or nothing moves.
void sov_native_cd_wait(void);
/// As sov_native_cd_wait, between the WAIT hooks.
void cdrom_wait_queue_empty(void);
/// 0 when an entry for the resource is queued, else 1.
int cdrom_can_queue_resource(int32_t resource);
int sov_native_cd_callback_pending(int32_t resource, SovNativeCdCallback callback);
/// Drops the entries with this resource and callback; how many.
uint32_t sov_native_cd_cancel_callback(int32_t resource, SovNativeCdCallback callback);
/// Counts every emptying of the queue.
uint64_t sov_native_cd_reset_epoch(void);
