#pragma once
// The land image cache (16 pictures in VRAM plus land 31's resident one) and the small resource
// services every world-map part uses.
#include <cstddef>
#include <cstdint>

struct WmapLandDisplay;

/// Empties cache slots 0-15.
void wmap_init_land_image_cache(void);
/// The slot holding the display's picture, loading it when needed; -1 when there is none.
std::int32_t wmap_resolve_land_image(WmapLandDisplay* display);
/// Loads the display's picture into a slot; the slot, or -1 when the pack holds no such picture.
std::int32_t wmap_upload_land_image(WmapLandDisplay* display, std::int32_t slot);

/// Reads a TIM resource into the load buffer through the queue and uploads it.
void wmap_load_tim_file(std::int32_t resource);
/// Streams a TIM resource into the load buffer and uploads it.
void wmap_stream_tim_file(std::int32_t resource);
/// Uploads a TIM already in the image's memory (palette first) and waits for drawing.
void wmap_upload_tim(const void* tim);
/// Queues a read into the load buffer without waiting.
void wmap_queue_load_buffer_read(std::int32_t resource);
/// Adds a texture-page select packet to ordering-table entry `depth` of the current frame.
void wmap_queue_texture_page(std::int32_t page, std::int32_t depth);
/// Plays world-map sound `sound` (1-63; others play the first) at volume 127.
void wmap_play_sound(std::int32_t sound, std::int32_t pan);
/// Copies byte_count / 4 words forward.
void wmap_copy_words(const void* source, void* destination, std::int32_t byte_count);
void wmap_clear_framebuffers(void);
/// The world map's error hook for bad disc data: does nothing, the caller skips what was bad.
void wmap_report_error(void);
/// Bytes from `data` to the end of the visit's buffer (load buffer, resident land animation,
/// animation banks) or of the loaded image global holding it; 0 for memory the world map doesn't
/// know.
std::size_t wmap_bytes_left(const void* data);
void wmap_resource_stub(void);

/// Cuts a packet of `bytes`, often a template of the image, to the words it holds: the draw reads
/// as many as its head counts. The visit says once that a packet counted more.
void wmap_fit_packet(void* packet, std::size_t bytes);
/// A new visit notes again a packet that counts more words than it holds.
void wmap_reset_packet_note(void);
/// Copies a built primitive of `native_bytes` into the current frame, links it into entry `depth`
/// and counts `console_bytes`; the copy, or null when it would carry the frame past its 32,000-byte
/// budget or its buffer. The copy counts no more words than it holds.
void* wmap_add_packet(std::int32_t depth, const void* packet, std::size_t native_bytes, std::int32_t console_bytes);
