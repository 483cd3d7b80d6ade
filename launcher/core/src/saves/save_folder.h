#pragma once
// Save folders: the card root that the game is given, with its two card folders "slot0" and
// "slot1". Tells whether the game can use a chosen folder, which saves it holds and of which
// edition, and creates the card folders.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/release_catalog.h"
#include "saves/memory_card.h"

namespace sov::launcher {

class SaveFolder {
public:
    static constexpr int slot_count = 2;
    static constexpr int slot_blocks = 15;
    static constexpr std::size_t block_bytes = 8192;
    static constexpr std::size_t max_name_bytes = 20;
    /// The game refuses a card root whose path has this many characters or more.
    static constexpr std::size_t max_root_characters = 260;
    static constexpr std::string_view slot_prefix = "slot";
    static constexpr std::string_view write_probe_prefix = ".sov-write-check-";

    enum class Status {
        Ready = 0,
        Empty = 1,
        SlotDirectorySelected = 2,
        Missing = 3,
        NotADirectory = 4,
        Unreadable = 5,
        NotWritable = 6,
        GameCannotRead = 7,
        OtherRegion = 8,
    };

    struct Save {
        int slot = 0;
        std::string name;
        std::uint64_t bytes = 0;
        std::string release_id;  ///< empty when no catalogue release's card prefix begins the name
        SovSave::Status status = SovSave::Status::Valid;
    };

    struct Inspection {
        Status status = Status::Missing;
        std::filesystem::path suggested_root;  ///< only for SlotDirectorySelected
        std::vector<Save> saves;
        std::string error;
    };

    /// root / "slot" + slot.
    static std::filesystem::path slot_directory(const std::filesystem::path& root, int slot);
    /// A name the game can open: 1 to 20 bytes, no leading ".", no control byte, none of * / : ? \.
    static bool valid_card_name(std::string_view name);
    /// Looks at the folder without changing it (a write probe is made and removed again).
    static Inspection inspect(const std::filesystem::path& root, const ReleaseCatalog& catalog,
                              std::string_view release_id);
    /// False with the reason in `error` when the game would refuse the folder as its card root for
    /// the length of its path.
    static bool root_length_fits(const std::filesystem::path& root, std::string* error = nullptr);
    /// Creates both card folders; existing ones count as success.
    static bool initialize(const std::filesystem::path& root, std::string* error = nullptr);
};

}  // namespace sov::launcher
