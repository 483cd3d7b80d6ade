// Sectors 0 to 15 are the system area (left empty), 16 the primary volume descriptor, 17 the
// terminator, then the little- and big-endian path tables, every folder's records (in path-table
// order) and the files' data, each file from a sector of its own.
#include "disc_image_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "disc_image_sectors.h"

namespace disc_image {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Plans an ISO 9660 volume in memory, then streams it as raw sectors. write() scans the folder
// into a tree of Nodes, puts extra files in its root, numbers the folders and gives every folder
// and file its sector before the image is opened, since the volume descriptor, path tables and
// folder records name sectors that come later. Sink numbers sectors by counting, so the output
// must follow the order and sizes of the plan; the final count is checked against it. Image and
// cue sheet are built under temporary names and renamed at the end.
constexpr std::uint32_t descriptor_lba = 16;
constexpr std::uint32_t first_table_lba = 18;
// ISO 9660 allows eight levels of folders below the root.
constexpr std::size_t max_depth = 8;
// A directory record holds 33 bytes before its identifier and at most 255 in all.
constexpr std::size_t max_identifier = 222;
// Every date on the volume: the demo disc is the same however often it is built.
constexpr std::uint8_t record_date[7] = {100, 1, 1, 0, 0, 0, 0};
// Year to hundredths of a second in 16 digits; the 17th byte of such a field, the time zone, stays
// 0. It's the same day as record_date, whose year counts from 1900.
constexpr const char* volume_date = "2000010100000000";

// A file or folder of the volume. scan() fills in the name and contents; write() sets the sector
// and, for folders, the length and numbers. Children are held by value, so pointers to them last
// only while their parent's list isn't changed.
struct Node {
    std::string name;
    bool directory = false;
    fs::path source;
    std::uint64_t size = 0;
    std::vector<Node> children;
    std::uint32_t lba = 0;
    std::uint32_t bytes = 0;
    std::uint16_t number = 0;
    std::uint16_t parent = 0;
};

// Rounds up: 0 bytes take no sector, 2,048 take one and 2,049 take two.
std::uint32_t sectors_for(std::uint64_t bytes) { return static_cast<std::uint32_t>((bytes + user_bytes - 1) / user_bytes); }

// ISO 9660's d-characters, with one full stop in a file's name.
bool valid_name(const std::string& name, bool directory) {
    if (name.empty() || name.size() + 2 > max_identifier) return false;
    int stops = 0;
    for (const char c : name) {
        if (c == '.') {
            ++stops;
        } else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return directory ? stops == 0 : stops <= 1 && name != ".";
}

// A file's identifier always carries the full stop and the version.
std::string identifier(const Node& node) {
    if (node.directory) return node.name;
    return node.name + (node.name.find('.') == std::string::npos ? ".;1" : ";1");
}

void sort_children(Node& folder) {
    // Moves Nodes, so it must run before write() takes pointers to them; records and path tables
    // then follow this byte order of names.
    std::sort(folder.children.begin(), folder.children.end(),
              [](const Node& a, const Node& b) { return a.name < b.name; });
}

bool scan(const fs::path& path, Node& folder, std::size_t depth, std::string& error) {
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        Node node;
        node.name = it->path().filename().string();
        // Looks at a link itself, not its target, so a symbolic link is refused below and can't
        // lead the scan in circles.
        const fs::file_status status = it->symlink_status(ec);
        if (ec) break;
        node.directory = fs::is_directory(status);
        if (!node.directory && !fs::is_regular_file(status)) {
            error = it->path().string() + " is neither a file nor a folder";
            return false;
        }
        if (!valid_name(node.name, node.directory)) {
            error = it->path().string() + " has a name an ISO 9660 volume can't hold";
            return false;
        }
        if (node.directory) {
            // The root is depth 0, so folders at depths 1 to 8 pass and a ninth level is refused.
            if (depth + 1 > max_depth) {
                error = it->path().string() + " lies deeper than ISO 9660 allows";
                return false;
            }
            if (!scan(it->path(), node, depth + 1, error)) return false;
        } else {
            node.source = it->path();
            node.size = it->file_size(ec);
            if (ec) break;
            if (node.size > 0xFFFFFFFFu) {
                error = it->path().string() + " is too big for an ISO 9660 file";
                return false;
            }
        }
        folder.children.push_back(std::move(node));
    }
    // An iterator that fails to open or advance becomes the end one, so the loop's normal exit and
    // its breaks both need this check.
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return false;
    }
    sort_children(folder);
    return true;
}

// Padded to an even length: a 1-byte identifier gives 34, a 2-byte one 36, and A.TXT;1 gives 40.
std::uint32_t record_bytes(std::size_t identifier_bytes) {
    return static_cast<std::uint32_t>(33 + identifier_bytes + (identifier_bytes % 2 == 0 ? 1 : 0));
}

// Records never straddle a sector: one that doesn't fit starts the next.
std::size_t place_record(std::size_t at, std::uint32_t length) {
    // A 40-byte record at 2,008 ends exactly on the boundary and stays; at 2,030 it moves to
    // 2,048.
    if (at % user_bytes + length > user_bytes) at = (at / user_bytes + 1) * user_bytes;
    return at;
}

std::uint32_t directory_bytes(const Node& folder) {
    // The first two records, for the folder itself and its parent, are 34 bytes each. This walk
    // must match the one in directory_records(), which fills a buffer of the size found here.
    std::size_t at = 2 * record_bytes(1);
    for (const Node& child : folder.children) {
        const std::uint32_t length = record_bytes(identifier(child).size());
        at = place_record(at, length) + length;
    }
    return sectors_for(at) * static_cast<std::uint32_t>(user_bytes);
}

// Low byte first, then high byte first: 0x0102 becomes 02 01 01 02.
void both16(std::uint8_t* p, std::uint16_t v) {
    p[0] = p[3] = static_cast<std::uint8_t>(v);
    p[1] = p[2] = static_cast<std::uint8_t>(v >> 8);
}

void both32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = p[7 - i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void text(std::uint8_t* p, std::size_t size, const std::string& value) {
    std::memset(p, ' ', size);
    std::memcpy(p, value.data(), std::min(size, value.size()));
}

// Needs record_bytes(id.size()) zeroed bytes at `r`: the fields it skips and the padding byte keep
// what was there.
void write_record(std::uint8_t* r, const std::string& id, std::uint32_t lba, std::uint32_t bytes, bool directory) {
    r[0] = static_cast<std::uint8_t>(record_bytes(id.size()));
    both32(r + 2, lba);
    both32(r + 10, bytes);
    std::memcpy(r + 18, record_date, sizeof record_date);
    r[25] = directory ? 0x02 : 0x00;
    both16(r + 28, 1);
    r[32] = static_cast<std::uint8_t>(id.size());
    std::memcpy(r + 33, id.data(), id.size());
}

Bytes directory_records(const Node& folder, const Node& parent) {
    Bytes data(folder.bytes, 0);
    // Single bytes 0 and 1 name the folder itself and its parent; the string is built by count
    // because a zero byte in a literal would end it.
    write_record(data.data(), std::string(1, '\0'), folder.lba, folder.bytes, true);
    write_record(data.data() + record_bytes(1), std::string(1, '\1'), parent.lba, parent.bytes, true);
    std::size_t at = 2 * record_bytes(1);
    for (const Node& child : folder.children) {
        const std::string id = identifier(child);
        at = place_record(at, record_bytes(id.size()));
        write_record(data.data() + at, id, child.lba, child.directory ? child.bytes : static_cast<std::uint32_t>(child.size),
                     child.directory);
        at += record_bytes(id.size());
    }
    return data;
}

// The path table in one byte order: every folder by level, then by its parent's number.
Bytes path_table(const std::vector<Node*>& folders, bool big_endian) {
    Bytes table;
    for (const Node* folder : folders) {
        const std::string id = folder->number == 1 ? std::string(1, '\0') : folder->name;
        // Padded to even, so SND and DATA both take 12 bytes; write() repeats this sum to size the
        // tables.
        Bytes entry(8 + id.size() + id.size() % 2, 0);
        entry[0] = static_cast<std::uint8_t>(id.size());
        for (int i = 0; i < 4; ++i) entry[2 + (big_endian ? 3 - i : i)] = static_cast<std::uint8_t>(folder->lba >> (8 * i));
        for (int i = 0; i < 2; ++i) entry[6 + (big_endian ? 1 - i : i)] = static_cast<std::uint8_t>(folder->parent >> (8 * i));
        std::memcpy(entry.data() + 8, id.data(), id.size());
        table.insert(table.end(), entry.begin(), entry.end());
    }
    return table;
}

// Writes raw sectors in sequence and counts them from 0. A stream error sticks and later writes do
// nothing while the count goes on, so write() has to ask close() whether the output reached the
// file.
class Sink {
public:
    explicit Sink(const fs::path& path) : out_(path, std::ios::binary | std::ios::trunc) {}
    bool good() const { return out_.good(); }
    std::uint32_t lba() const { return lba_; }
    void sector(const std::uint8_t* user, std::uint8_t submode) {
        mode2_form1(lba_++, submode, user, raw_);
        out_.write(reinterpret_cast<const char*>(raw_.data()), static_cast<std::streamsize>(raw_.size()));
    }
    // Whole sectors of `data`; the last one ends the record and the file.
    void block(const Bytes& data) {
        Bytes padded(data);
        padded.resize(std::max<std::size_t>(sectors_for(data.size()), 1) * user_bytes, 0);
        for (std::size_t at = 0; at < padded.size(); at += user_bytes) {
            const bool last = at + user_bytes == padded.size();
            sector(padded.data() + at,
                   last ? submode_data | submode_end_of_record | submode_end_of_file : submode_data);
        }
    }
    bool close() {
        out_.close();
        return !out_.fail();
    }

private:
    std::ofstream out_;
    std::uint32_t lba_ = 0;
    RawSector raw_{};
};

bool copy_file(Sink& sink, const Node& file, std::string& error) {
    std::ifstream in(file.source, std::ios::binary);
    Bytes chunk(user_bytes);
    // The same count as in the plan, so an empty file writes nothing and takes up no sector
    // number.
    const std::uint32_t sectors = sectors_for(file.size);
    for (std::uint32_t i = 0; i < sectors; ++i) {
        // Cleared each round so the last sector's tail holds zeros, not bytes of the sector
        // before: 5,000 bytes fill two sectors and 904 bytes of a third.
        std::fill(chunk.begin(), chunk.end(), 0);
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(user_bytes, file.size - i * user_bytes));
        in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(want));
        if (static_cast<std::size_t>(in.gcount()) != want) {
            error = "cannot read " + file.source.string() + " (it changed while the image was written?)";
            return false;
        }
        sink.sector(chunk.data(), i + 1 == sectors ? submode_data | submode_end_of_record | submode_end_of_file
                                                   : submode_data);
    }
    return true;
}

Bytes descriptor(const Options& options, const Node& root, std::uint32_t volume_sectors, std::uint32_t table_bytes,
                 std::uint32_t table_sectors) {
    Bytes pvd(user_bytes, 0);
    std::uint8_t* p = pvd.data();
    p[0] = 1;
    std::memcpy(p + 1, "CD001", 5);
    p[6] = 1;
    text(p + 8, 32, options.system_id);
    text(p + 40, 32, options.volume_id);
    both32(p + 80, volume_sectors);
    both16(p + 120, 1);
    both16(p + 124, 1);
    both16(p + 128, static_cast<std::uint16_t>(user_bytes));
    both32(p + 132, table_bytes);
    // With one-sector tables these are 18 and 19. Offsets 144 and 152, for optional second copies,
    // stay 0.
    const std::uint32_t little = first_table_lba;
    const std::uint32_t big = first_table_lba + table_sectors;
    for (int i = 0; i < 4; ++i) {
        p[140 + i] = static_cast<std::uint8_t>(little >> (8 * i));
        p[148 + i] = static_cast<std::uint8_t>(big >> (8 * (3 - i)));
    }
    write_record(p + 156, std::string(1, '\0'), root.lba, root.bytes, true);
    // Blanks four 128-byte fields at once; the next line then writes over the fourth, at 574, so
    // it must come after.
    text(p + 190, 128 * 4, "");
    text(p + 574, 128, options.system_id);
    text(p + 702, 37 * 3, "");
    for (const int at : {813, 830, 864}) std::memcpy(p + at, volume_date, 16);
    std::memset(p + 847, '0', 16);
    p[881] = 1;
    return pvd;
}

bool publish(const fs::path& temporary, const fs::path& target, std::string& error) {
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (!ec) return true;
    error = "cannot replace " + target.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
}

}  // namespace

bool write(const fs::path& folder, const Options& options, const fs::path& bin, const fs::path& cue,
           std::string& error) {
    Node root;
    root.directory = true;
    if (!scan(folder, root, 0, error)) return false;
    for (const auto& extra : options.extra_files) {
        const std::string& name = extra.first;
        const fs::path& source = extra.second;
        std::error_code ec;
        Node file;
        file.name = name;
        file.source = source;
        file.size = fs::file_size(source, ec);
        if (ec || !valid_name(name, false)) {
            error = ec ? "cannot read " + source.string() + ": " + ec.message() : name + " isn't an ISO 9660 file name";
            return false;
        }
        // An extra file takes the place of a root entry with its name, be it a file, a folder or
        // an earlier extra.
        std::erase_if(root.children, [&](const Node& n) { return n.name == name; });
        root.children.push_back(std::move(file));
    }
    sort_children(root);

    // Folders in path-table order: by level, each level by parent and name.
    std::vector<Node*> folders{&root};
    root.number = root.parent = 1;
    // The list grows while it's walked, hence the index. A root holding A and B, with C in A,
    // gives root 1, A 2, B 3 and C 4 with parent 2.
    for (std::size_t i = 0; i < folders.size(); ++i) {
        for (Node& child : folders[i]->children) {
            if (!child.directory) continue;
            child.parent = folders[i]->number;
            child.number = static_cast<std::uint16_t>(folders.size() + 1);
            folders.push_back(&child);
        }
    }
    std::uint32_t table_bytes = 0;
    for (const Node* f : folders) {
        const std::size_t id = f->number == 1 ? 1 : f->name.size();
        table_bytes += static_cast<std::uint32_t>(8 + id + id % 2);
    }
    const std::uint32_t table_sectors = sectors_for(table_bytes);
    std::uint64_t next = first_table_lba + 2 * table_sectors;
    // Lengths and sectors are set for all folders before directory_records() runs, as its records
    // hold those of the parent and the children too.
    for (Node* f : folders) {
        f->bytes = directory_bytes(*f);
        f->lba = static_cast<std::uint32_t>(next);
        next += f->bytes / user_bytes;
    }
    std::vector<const Node*> files;
    for (Node* f : folders) {
        for (Node& child : f->children) {
            if (child.directory) continue;
            child.lba = static_cast<std::uint32_t>(next);
            next += sectors_for(child.size);
            files.push_back(&child);
        }
    }
    // The 64-bit total shows an overflow that the casts above would hide; it's caught before a
    // file is created.
    if (next > 0xFFFFFFFFu) {
        error = "the volume is too big";
        return false;
    }
    const auto volume_sectors = static_cast<std::uint32_t>(next);

    const fs::path bin_temporary = bin.string() + ".tmp";
    {
        Sink sink(bin_temporary);
        const Bytes empty(user_bytes, 0);
        while (sink.lba() < descriptor_lba) sink.sector(empty.data(), submode_data);
        sink.sector(descriptor(options, root, volume_sectors, table_bytes, table_sectors).data(), submode_data);
        Bytes terminator(user_bytes, 0);
        terminator[0] = 255;
        std::memcpy(terminator.data() + 1, "CD001", 5);
        terminator[6] = 1;
        sink.block(terminator);
        sink.block(path_table(folders, false));
        sink.block(path_table(folders, true));
        for (const Node* f : folders) {
            const Node* parent = folders[static_cast<std::size_t>(f->parent - 1)];
            sink.block(directory_records(*f, *parent));
        }
        for (const Node* file : files) {
            if (!copy_file(sink, *file, error)) {
                // Closed before removal, as Windows won't delete an open file.
                sink.close();
                std::error_code ec;
                fs::remove(bin_temporary, ec);
                return false;
            }
        }
        if (!sink.close() || sink.lba() != volume_sectors) {
            error = "cannot write " + bin_temporary.string();
            std::error_code ec;
            fs::remove(bin_temporary, ec);
            return false;
        }
    }

    const fs::path cue_temporary = cue.string() + ".tmp";
    {
        std::ofstream sheet(cue_temporary, std::ios::binary | std::ios::trunc);
        // Only the image's file name is written, so the sheet finds it in its own folder. The
        // index is 0 because the image starts at sector 0.
        sheet << "FILE \"" << bin.filename().string() << "\" BINARY\n"
              << "  TRACK 01 MODE2/2352\n"
              << "    INDEX 01 00:00:00\n";
        sheet.close();
        if (sheet.fail()) {
            error = "cannot write " + cue_temporary.string();
            std::error_code ec;
            fs::remove(cue_temporary, ec);
            fs::remove(bin_temporary, ec);
            return false;
        }
    }
    // The image goes first, so the new sheet takes its name only once the image it names is in
    // place.
    return publish(bin_temporary, bin, error) && publish(cue_temporary, cue, error);
}

}  // namespace disc_image
