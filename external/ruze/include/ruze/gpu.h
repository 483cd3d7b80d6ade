#pragma once
// The graphics back end below the library's dispatch table: the GP0 command queue, the packet
// dispatcher and the drawing back end it hands decoded work to.
#include <cstdint>

#include "libgpu.h"

/// Entries of the GP0 command queue; each holds one command word in its low 32 bits.
constexpr int RUZE_GPU_QUEUE_SIZE = 16384;
/// VRAM reads that may wait for the next synchronisation.
constexpr int RUZE_GPU_MAX_PENDING_STORES = 64;

struct PendingStore {
    void* p;
    std::int64_t bytes;
};

/// Called for a custom GP0 code with the entry of the command word, the entries left in the run
/// (counting the command) and the registered user data; gives the entries it consumed.
using RuzeGpuCommandHandler = int (*)(const std::uint64_t* entry, int left, void* userdata);

struct UserGpuCommand {
    RuzeGpuCommandHandler handler;
    void* userdata;
};

/// The drawing back end (VRAM image, batcher, display). The game program installs its own; until
/// then a back end that only measures primitives keeps the dispatcher's walk correct.
struct RuzeGpuDrawBackend {
    int (*push_prim)(const std::uint64_t* entries, int count);
    void (*flush_buffer)(void);
    void (*reset_buffer)(void);
    void (*set_texpage_mode)(std::uint32_t word);
    void (*set_texture_window)(std::uint32_t mask_x, std::uint32_t mask_y, std::uint32_t off_x,
                               std::uint32_t off_y);
    void (*set_area_start)(int x, int y);
    void (*set_area_end)(int x, int y);
    void (*set_offset)(int x, int y);
    void (*set_mask)(int set_mask, int check_mask);
    void (*clear_image)(const PS1_RECT* rect, int r, int g, int b);
    void (*move_image)(const PS1_RECT* rect, int x, int y);
    void (*load_image)(const PS1_RECT* rect, const std::uint16_t* pixels);
    void (*store_image)(const PS1_RECT* rect, std::uint16_t* pixels);
    void (*exeque_sync)(void);
    int (*set_horizontal_grid)(int source_width, int target_width);
    void (*display_reset)(void);
    void (*display_enable)(int on);
    void (*display_area)(int x, int y);
    void (*display_horizontal_range)(int start, int end);
    void (*display_vertical_range)(int start, int end);
    void (*set_display_mode)(std::uint32_t mode);
    // Picture matcher hooks of the remastered edition.
    void (*image_loaded)(int x, int y, int w, int h, const std::uint16_t* pixels);
    void (*image_moved)(int src_x, int src_y, int w, int h, int dst_x, int dst_y);
    int (*prim_filter)(const std::uint32_t* words, int count, std::uint32_t texpage);
};

/// Everything the back end keeps between calls; one record so a test can reset it.
struct RuzeGpuState {
    std::uint64_t queue_buf[RUZE_GPU_QUEUE_SIZE];
    std::int32_t queue_len;
    std::uint8_t gpu_busy;
    PendingStore pending_stores[RUZE_GPU_MAX_PENDING_STORES];
    int n_pending_stores;
    std::uint64_t clear_cmd[6];
    std::uint32_t gpu_status;
    UserGpuCommand user_gpu_commands[256];
    std::uint8_t user_gpu_packet_commands[256];
};

extern RuzeGpuState g_ruze_gpu;

/// Installs the drawing back end; nullptr restores the measuring one.
void Ruze_GpuSetDrawBackend(const RuzeGpuDrawBackend* backend);
const RuzeGpuDrawBackend* Ruze_GpuDrawBackend(void);
/// Empties the queue, the pending reads, the registry and the status word.
void Ruze_GpuResetState(void);

/// Copies a packet list into the queue.
void GPU_Enqueue(const void* packet);
/// Appends one GP0 word to the queue.
void Ruze_GpuWriteGP0(std::uint32_t word);
/// Executes the queue, completes pending VRAM reads and leaves the GPU idle.
int Ruze_GpuExeque(void);
/// Executes a block of 32-bit words at once, ahead of the queue.
int ruze_cwb(const sdk_ulong32* words, int n);
int ruze_clr(RECT* rect, u_long colour);
int ruze_otc(u_long* ot, int n);
int ruze_reset(int mode);
int ruze_sync(int mode);
int ruze_gpu_version(int mode);
int GPU_DataRead(RECT* rect, u_long* data);
int GPU_DataWrite(RECT* rect, u_long* data);
int _addque2(void);
int _exeque(void);
int get_alarm(void);

/// Registers a handler for a free GP0 code (nullptr unregisters); -1 for a code above 255.
int Ruze_GpuRegisterCommandHandler(int code, RuzeGpuCommandHandler handler, void* userdata);
/// Marks a custom code as carrying packed 32-bit words in ordering-table packets.
int sov_ruze_gpu_command_is_packet(int code, int packet);
int Ruze_GpuSetHorizontalGrid(int source_width, int target_width);

/// Executes `count` queue entries (count >= 1).
void DispatchPackets(const std::uint64_t* entries, int count);
/// Executes one GP1 display word.
int Ruze_GpuDisplayCommand(std::uint32_t word);
/// Entries a primitive (codes 0x20-0x7F) takes in a run of `count`; a cut-off primitive takes the
/// rest of the run. The number of vertices it carries goes to `points` when given.
int Ruze_GpuPrimitiveLength(const std::uint64_t* entries, int count, int* points = nullptr);
/// GPU coordinates are 11-bit two's complement values.
inline int Ruze_GpuSignExtend11(std::uint32_t v) { return static_cast<int>((v & 0x7FF) ^ 0x400) - 0x400; }
/// True when an ordering-table packet with this first-word code carries packed 32-bit words.
bool Ruze_GpuCodeIsPacked(std::uint32_t code);
