// Another disc edition's images from the same manifests. An images file that starts with "variant"
// gives that edition's load addresses, sizes and counts, and the rows in which its images differ:
//
//   variant                                   the manifests describe another edition's images
//   drop IMAGE NAME                           a global or function row the image doesn't have
//   bytes IMAGE NAME N                        a plain global of N bytes (whole elements of its type)
//   function IMAGE NAME ADDRESS native|pending|none
//                                             a function row of the image alone, at its own address;
//                                             it follows the rows already at that address
//   shift IMAGE NAME DISPLACEMENT             the row NAME and the rows after it, in the manifest's
//                                             address order (globals and functions each in their
//                                             own list), lie DISPLACEMENT bytes away, up to the
//                                             next shifted row; rows before an image's first shift
//                                             move with its load address
//
// A row placed relative to another keeps its offset from that row. Every other row keeps its type
// and options.
#include <algorithm>
#include <map>

#include "unitgen.h"

namespace unitgen {
namespace {

Image& edited_image(Images& images, const std::string& name, int line) {
    for (Image& image : images.images)
        if (image.name == name) return image;
    fail(images.path, line, "no image " + name + " above this line");
}

const std::string& row_name(const std::string& text, const std::string& path, int line) {
    if (!is_name(text)) fail(path, line, "not a name: " + text);
    return text;
}

}  // namespace

bool parse_variant_line(const std::vector<std::string>& w, Images& images, int line) {
    const std::string& key = w[0];
    if (key == "variant" && w.size() == 1) {
        if (!images.images.empty()) fail(images.path, line, "variant comes before the images");
        images.variant = true;
        return true;
    }
    if (key != "drop" && key != "bytes" && key != "function" && key != "shift") return false;
    if (!images.variant) fail(images.path, line, key + " lines belong to a variant images file");
    if (key == "drop" && w.size() == 3) {
        Image& image = edited_image(images, w[1], line);
        if (!image.drops.insert(row_name(w[2], images.path, line)).second)
            fail(images.path, line, w[2] + " is dropped twice");
    } else if (key == "bytes" && w.size() == 4) {
        Image& image = edited_image(images, w[1], line);
        const std::uint32_t n = parse_number(w[3], images.path, line);
        if (n == 0) fail(images.path, line, "a global has at least one byte");
        if (!image.bytes.emplace(row_name(w[2], images.path, line), n).second)
            fail(images.path, line, w[2] + " is resized twice");
    } else if (key == "function" && w.size() == 5) {
        Image& image = edited_image(images, w[1], line);
        Function f;
        f.name = row_name(w[2], images.path, line);
        f.address = parse_number(w[3], images.path, line);
        if (w[4] == "native") f.build = Build::Native;
        else if (w[4] == "pending") f.build = Build::Pending;
        else if (w[4] == "none") f.build = Build::None;
        else fail(images.path, line, "a function is native, pending or none");
        f.added = true;
        image.added.push_back(f);
    } else if (key == "shift" && w.size() == 4) {
        Image& image = edited_image(images, w[1], line);
        if (!image.shifts.emplace(row_name(w[2], images.path, line), parse_signed(w[3], images.path, line)).second)
            fail(images.path, line, w[2] + " is shifted twice");
    } else {
        fail(images.path, line, "bad " + key + " line");
    }
    return true;
}

void VariantRows::unit(const std::string& name, int line) {
    if (images_ == nullptr || !images_->variant) return;
    for (const Image& image : images_->images)
        if (image.name == name) image_ = &image;
    if (image_ == nullptr) fail(path_, line, "no image " + name + " in " + images_->path);
}

std::uint32_t VariantRows::vram(std::uint32_t stated) {
    if (image_ == nullptr) return stated;
    delta_ = image_->vram - stated;
    return image_->vram;
}

namespace {

std::uint32_t displaced(const std::string& path, const std::string& name, std::int64_t at) {
    if (at < 0 || at > 0xFFFFFFFFll) fail(path, 0, name + " moves out of the address space");
    return static_cast<std::uint32_t>(at);
}

// Moves the rows, in the manifest's address order, by the displacement of the last shifted row at or
// before each (`displacement` before the first); the rows `keep` names stay for the caller.
template <class Row, class Keep>
void move_rows(std::vector<Row>& rows, const Image& image, std::int64_t displacement, std::set<std::string>& used,
               const std::string& path, Keep keep) {
    for (Row& row : rows) {
        const auto shift = image.shifts.find(row.name);
        if (shift != image.shifts.end()) {
            displacement = shift->second;
            used.insert(row.name);
        }
        if (!keep(row)) row.address = displaced(path, row.name, std::int64_t{row.address} + displacement);
    }
}

}  // namespace

void VariantRows::move_globals(Manifest& m, std::set<std::string>& used) const {
    const auto relative = [](const Global& g) { return g.place == Place::Relative; };
    move_rows(m.globals, *image_, static_cast<std::int32_t>(delta_), used, images_->path, relative);
    // A relative row keeps its offset from its base, which may lie on either side of it or be another
    // relative row placed before it in the manifest.
    std::map<std::string, std::uint32_t> moved;
    std::vector<Global*> pending;
    for (Global& g : m.globals) {
        if (relative(g)) pending.push_back(&g);
        else moved[g.name] = g.address;
    }
    std::sort(pending.begin(), pending.end(), [](const Global* a, const Global* b) { return a->order < b->order; });
    for (Global* g : pending)
        moved[g->name] = g->address = displaced(images_->path, g->name, std::int64_t{moved.at(g->base)} + g->offset);
}

void VariantRows::move_functions(Manifest& m, std::set<std::string>& used) const {
    move_rows(m.functions, *image_, static_cast<std::int32_t>(delta_), used, images_->path,
              [](const Function&) { return false; });
}

void VariantRows::finish(Manifest& m) {
    if (image_ == nullptr) return;
    std::set<std::string> used;
    move_globals(m, used);
    move_functions(m, used);
    for (const auto& [name, displacement] : image_->shifts)
        if (used.count(name) == 0) fail(images_->path, 0, m.unit + " has no row " + name + " to shift");
    for (Global& g : m.globals) {
        const auto found = image_->bytes.find(g.name);
        if (found == image_->bytes.end()) continue;
        used.insert(g.name);
        const std::uint32_t element = ps1_size(g.type);
        if (!g.plain || !g.native.empty() || g.state || g.type.kind == Kind::Record)
            fail(path_, g.line, g.name + ": only plain byte-copied globals take another size");
        if (found->second % element != 0)
            fail(path_, g.line, g.name + ": " + std::to_string(found->second) + " bytes are no whole number of elements");
        g.dims = {found->second / element};
        g.size = found->second;
    }
    const auto dropped = [&](const std::string& name) {
        if (image_->drops.count(name) == 0) return false;
        used.insert(name);
        return true;
    };
    m.globals.erase(std::remove_if(m.globals.begin(), m.globals.end(), [&](const Global& g) { return dropped(g.name); }),
                    m.globals.end());
    m.functions.erase(
        std::remove_if(m.functions.begin(), m.functions.end(), [&](const Function& f) { return dropped(f.name); }),
        m.functions.end());
    for (const Function& f : image_->added) m.functions.push_back(f);
    for (const std::string& name : image_->drops)
        if (used.count(name) == 0) fail(images_->path, 0, m.unit + " has no row " + name + " to drop");
    for (const auto& [name, bytes] : image_->bytes)
        if (used.count(name) == 0) fail(images_->path, 0, m.unit + " has no global " + name + " to resize");
}

}  // namespace unitgen
