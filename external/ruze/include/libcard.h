#pragma once
// The SDK's memory-card library. The game's card I/O goes through the host's card folders; these
// calls only keep the library's start-up sequence and events as the game expects them.
#include <cstdint>

/// Starts the card library (after the pads).
void InitCARD(int val);
/// Starts card servicing.
int StartCARD(void);
/// Stops card servicing.
int StopCARD(void);
void InitCARD2(int val);
int StartCARD2(void);
int StopCARD2(void);
void _new_card(void);
void _ExitCard(void);
int _card_status(int drv);
int _card_wait(int drv);
/// Returns `val`.
int _card_auto(int val);
/// Creates the folders "bu00" and "bu10" in the working folder.
void _bu_init(void);
/// Checks a card: 0 for a channel outside 0x13, else raises the card events and gives 1.
int _card_info(int chan);
/// As `_card_info`, for loading a card's directory.
int _card_load(int chan);
/// Raises the hardware card event for a sector read; 0 for a bad channel, else 1.
int _card_read(int chan, int block, std::uint8_t* buf);
/// Raises the hardware card event for a sector write; 0 for a bad channel, else 1.
int _card_write(int chan, int block, std::uint8_t* buf);
/// Clears the new-card flag by writing sector 63.
int _card_clear(int chan);
/// Stores the sector's check byte (XOR of bytes 0-126 in byte 127) and writes it.
int _card_sector_write(int chan, int block, std::uint8_t* buf);
/// The last channel given to `_card_info` or `_card_load`.
int _card_chan(void);

/// Registers a descriptor opened on a "bu" device with the asynchronous flag 0x8000.
void open_card_fd(int fd, const char* devname, int flag);
/// Forgets a registered descriptor.
void close_card_fd(int fd);
/// After a read or write of a registered descriptor: raises the software card event, I/O end.
void raise_card_io_end(int fd);

/// Forgets the last channel and the registered descriptors (tests).
void Ruze_CardResetState(void);
