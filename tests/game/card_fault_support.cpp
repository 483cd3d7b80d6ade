/*
 * Makes one chosen card service fail by standing wrappers in front of the file and card services
 * in use. `fail` copies the current tables, puts its wrappers into the copies and installs those;
 * a wrapper compares the shared s_failing with its own call and either answers with a failure or
 * forwards to the saved original. `clear` puts the saved tables back. Two further helpers change
 * the host's folders instead and leave the tables alone.
 */
#include "card_fault_support.h"

#include "common/card_steps.h"
#include "overlays/carda/carda_steps.h"
#include "support/fault_child.h"

namespace card_faults {
namespace {

constexpr std::int32_t k_create = 0x200;
constexpr std::int32_t k_write = 0x2;
constexpr int k_corrupted_byte = 100;

Call s_failing = Call::None;
CardFileServices s_files{};
CardaCardServices s_card{};
CardFileServices s_faulty_files{};
CardaCardServices s_faulty_card{};

bool failing(Call call) { return s_failing == call; }

int open(const char* path, std::int32_t mode) {
    // The create bit is tested first: mode 0x202 counts as a create, so it passes when
    // OpenForWrite is selected, while 0x2 alone passes when Create is.
    if ((mode & k_create) ? failing(Call::Create) : (mode & k_write) && failing(Call::OpenForWrite)) return -1;
    return s_files.open(path, mode);
}

int write(int handle, const void* data, std::int32_t size) {
    return failing(Call::Write) ? -1 : s_files.write(handle, data, size);
}

int erase(const char* path) { return failing(Call::Erase) ? 0 : s_files.erase(path); }

int peek(const char* path, void* data, std::int32_t size) {
    if (failing(Call::ReadBack)) return -1;
    const int got = s_files.peek(path, data, size);
    // Byte 100 is touched only when at least 101 bytes were read; shorter reads and errors pass
    // through unchanged.
    if (got > k_corrupted_byte && failing(Call::CorruptReadBack))
        static_cast<std::uint8_t*>(data)[k_corrupted_byte] ^= 1;
    return got;
}

int rename(const char* from, const char* to) { return failing(Call::Rename) ? 0 : s_card.rename(from, to); }

}  // namespace

const char* name(Call call) {
    switch (call) {
    case Call::None: return "nothing";
    case Call::Create: return "create";
    case Call::OpenForWrite: return "open for writing";
    case Call::Write: return "write";
    case Call::ReadBack: return "read-back";
    case Call::CorruptReadBack: return "corrupt read-back";
    case Call::Rename: return "rename";
    case Call::Erase: return "erase";
    }
    return "?";
}

void fail(Call call) {
    // Tables are saved only while the wrappers are not installed. Saving again on a second `fail`
    // would store the wrappers as the originals, and they would then call themselves without end.
    if (&card_file_services() != &s_faulty_files) {
        s_files = s_faulty_files = card_file_services();
        s_faulty_files.open = open;
        s_faulty_files.write = write;
        s_faulty_files.erase = erase;
        s_faulty_files.peek = peek;
        card_set_file_services(&s_faulty_files);
    }
    if (&carda_card_services() != &s_faulty_card) {
        s_card = s_faulty_card = carda_card_services();
        s_faulty_card.rename = rename;
        carda_set_card_services(&s_faulty_card);
    }
    s_failing = call;
}

void clear(void) {
    s_failing = Call::None;
    // A table goes back only if the wrappers are still the ones installed, so services set since
    // then stay.
    if (&card_file_services() == &s_faulty_files) card_set_file_services(&s_files);
    if (&carda_card_services() == &s_faulty_card) carda_set_card_services(&s_card);
}

void mount_small_card_root(const std::filesystem::path& card_root, int kib) {
    fault_child::mount_small_file_system(card_root, kib);
    std::filesystem::create_directory(card_root / "slot0");
    std::filesystem::create_directory(card_root / "slot1");
}

void block_temporary_file(const std::filesystem::path& slot, const std::string& name) {
    std::filesystem::create_directory(slot / ("." + name + ".tmp"));
}

}  // namespace card_faults
