// Another disc edition's images from the same manifests. An images file that starts with "variant"
// gives that edition's load addresses, sizes and counts, and the rows in which its images differ:
//
//   variant                                   the manifests describe another edition's images
//   drop IMAGE NAME                           a global or function row the image doesn't have
//   bytes IMAGE NAME N                        a plain global of N bytes (whole elements of its type)
//   function IMAGE NAME ADDRESS native|pending|none
//                                             a function row of the image alone, at its own address;
//                                             it follows the rows already at that address
//
// Every other row keeps its type and options; its address moves with the image's load address.
#include <algorithm>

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
    if (key != "drop" && key != "bytes" && key != "function") return false;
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
        image.added.push_back(f);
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

bool VariantRows::dropped(const std::string& name) {
    if (image_ == nullptr || image_->drops.count(name) == 0) return false;
    used_.insert(name);
    return true;
}

void VariantRows::resize(Global& g, int line) {
    if (image_ == nullptr) return;
    const auto found = image_->bytes.find(g.name);
    if (found == image_->bytes.end()) return;
    used_.insert(g.name);
    const std::uint32_t element = ps1_size(g.type);
    if (!g.plain || !g.native.empty() || g.state || g.type.kind == Kind::Record)
        fail(path_, line, g.name + ": only plain byte-copied globals take another size");
    if (found->second % element != 0)
        fail(path_, line, g.name + ": " + std::to_string(found->second) + " bytes are no whole number of elements");
    g.dims = {found->second / element};
    g.size = found->second;
}

void VariantRows::finish(Manifest& m) {
    if (image_ == nullptr) return;
    for (const Function& f : image_->added) {
        const auto at = std::upper_bound(m.functions.begin(), m.functions.end(), f.address,
                                          [](std::uint32_t a, const Function& row) { return a < row.address; });
        m.functions.insert(at, f);
    }
    for (const std::string& name : image_->drops)
        if (used_.count(name) == 0) fail(images_->path, 0, m.unit + " has no row " + name + " to drop");
    for (const auto& [name, bytes] : image_->bytes)
        if (used_.count(name) == 0) fail(images_->path, 0, m.unit + " has no global " + name + " to resize");
}

}  // namespace unitgen
