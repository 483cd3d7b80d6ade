#!/usr/bin/env python3
"""Fill one edition's identity in the launcher's release catalogue from a disc image you trust.

    tools/catalog_entry.py IMAGE ID [--data launcher/data] [--upstream-revision TEXT]

IMAGE is a raw single-track image of 2352-byte sectors (the ".bin" of a cue sheet). ID names an
entry that supported-discs.json already holds (its fixed fields are kept). The script sets the
entry's "raw" identity (SHA-1 and size of the whole image), writes manifests/ID.json with every file
of the ISO 9660 volume (path, size, SHA-256, as the launcher reads them) and points the entry at it.
"""
import argparse
import hashlib
import json
import os
import struct
import sys

RAW_SECTOR = 2352
USER_SECTOR = 2048
SYNC = b"\x00" + b"\xff" * 10 + b"\x00"
LAYOUT = "single-track-raw-2352"


class Image:
    def __init__(self, path):
        self.file = open(path, "rb")
        self.size = os.fstat(self.file.fileno()).st_size
        if self.size % RAW_SECTOR or self.size < 17 * RAW_SECTOR:
            sys.exit(f"{path}: not a raw image of 2352-byte sectors")
        self.sectors = self.size // RAW_SECTOR

    def user_data(self, lba):
        if lba >= self.sectors:
            sys.exit(f"sector {lba} is outside the image")
        self.file.seek(lba * RAW_SECTOR)
        raw = self.file.read(RAW_SECTOR)
        if raw[:12] != SYNC:
            sys.exit(f"sector {lba} is not a readable data sector")
        mode = raw[15]
        if mode == 1:
            return raw[16:16 + USER_SECTOR]
        if mode == 2:
            if raw[18] & 0x20:
                sys.exit(f"sector {lba} is a Mode 2 Form 2 sector, which the launcher cannot install")
            return raw[24:24 + USER_SECTOR]
        sys.exit(f"sector {lba} has unsupported mode {mode}")

    def digests(self):
        sha1 = hashlib.sha1()
        self.file.seek(0)
        while chunk := self.file.read(1 << 20):
            sha1.update(chunk)
        return sha1.hexdigest()


def clean_name(raw):
    name = raw.split(b";", 1)[0]
    if name.endswith(b"."):
        name = name[:-1]
    if name in (b"", b".", b"..") or any(c < 0x20 or c in b"/:\\" for c in name):
        sys.exit(f"unsafe file name {raw!r}")
    return name


def walk(image, lba, size, prefix, files, depth=0):
    if depth > 16 or size == 0 or size > 1 << 20:
        sys.exit(f"directory {prefix} has an invalid size or depth")
    count = (size + USER_SECTOR - 1) // USER_SECTOR
    data = b"".join(image.user_data(lba + i) for i in range(count))
    offset = 0
    while offset < size:
        length = data[offset]
        if length == 0:
            offset = (offset // USER_SECTOR + 1) * USER_SECTOR
            continue
        record = data[offset:offset + length]
        offset += length
        name_length = record[32]
        name = record[33:33 + name_length]
        if name_length == 1 and name in (b"\x00", b"\x01"):
            continue
        extent, data_length = struct.unpack_from("<I", record, 2)[0], struct.unpack_from("<I", record, 10)[0]
        flags = record[25]
        if flags & 0x84:
            sys.exit(f"directory {prefix} uses associated or multi-extent files")
        path = prefix + clean_name(name)
        if flags & 0x02:
            walk(image, extent, data_length, path + b"/", files, depth + 1)
        else:
            files.append((path, extent, data_length))


def file_sha256(image, extent, size):
    sha = hashlib.sha256()
    left = size
    lba = extent
    while left > 0:
        data = image.user_data(lba)
        sha.update(data[:min(left, USER_SECTOR)])
        left -= min(left, USER_SECTOR)
        lba += 1
    return sha.hexdigest()


def aggregate(files):
    sha = hashlib.sha256()
    for entry in sorted(files, key=lambda e: e["path"].encode("utf-8", "surrogateescape")):
        sha.update(entry["path"].encode("utf-8", "surrogateescape") + b"\0" + str(entry["bytes"]).encode() +
                   b"\0" + entry["sha256"].encode() + b"\n")
    return sha.hexdigest()


def write_json(path, document):
    # Same text as the launcher's pretty writer: sorted keys, two spaces, a final line feed.
    text = json.dumps(document, indent=2, sort_keys=True, ensure_ascii=False) + "\n"
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8", errors="surrogateescape", newline="\n") as out:
        out.write(text)
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("image")
    parser.add_argument("id")
    parser.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "launcher", "data"))
    parser.add_argument("--upstream-revision", default="")
    args = parser.parse_args()

    catalog_path = os.path.join(args.data, "supported-discs.json")
    with open(catalog_path, encoding="utf-8") as source:
        catalog = json.load(source)
    entry = next((r for r in catalog.get("releases", []) if r.get("id") == args.id), None)
    if entry is None:
        sys.exit(f"{catalog_path} has no release with the id {args.id!r}; add its fixed fields first")

    image = Image(args.image)
    pvd = image.user_data(16)
    if pvd[0] != 1 or pvd[1:6] != b"CD001" or struct.unpack_from("<H", pvd, 128)[0] != USER_SECTOR:
        sys.exit("the primary volume descriptor is missing or uses an unsupported block size")
    root = pvd[156:156 + 34]
    found = []
    walk(image, struct.unpack_from("<I", root, 2)[0], struct.unpack_from("<I", root, 10)[0], b"", found)

    files = []
    for path, extent, size in found:
        files.append({"path": path.decode("utf-8", "surrogateescape"), "bytes": size,
                      "sha256": file_sha256(image, extent, size)})
    files.sort(key=lambda e: e["path"].encode("utf-8", "surrogateescape"))
    raw_sha1 = image.digests()

    manifest_name = f"manifests/{args.id}.json"
    os.makedirs(os.path.join(args.data, "manifests"), exist_ok=True)
    write_json(os.path.join(args.data, manifest_name), {
        "schema": 1,
        "release": args.id,
        "parent_raw_sha1": raw_sha1,
        "upstream_revision": args.upstream_revision,
        "generator": "tools/catalog_entry.py",
        "files": files,
        "aggregate_sha256": aggregate(files),
    })
    entry["raw"] = {"sha1": raw_sha1, "bytes": image.size, "layout": LAYOUT}
    entry["manifest"] = manifest_name
    write_json(catalog_path, catalog)
    print(f"{args.id}: {len(files)} files, raw SHA-1 {raw_sha1}, {image.size} bytes")


if __name__ == "__main__":
    main()
