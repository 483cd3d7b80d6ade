#!/usr/bin/env python3
"""Runs clang's front end over every translation unit of a GCC build, with that build's own flags.

GCC accepts some C++ that Debian 12's clang refuses (a lambda capturing a structured binding is
one); the sanitizer build is clang's, so such a refusal would otherwise first show when someone
fuzzes. Each unit of the build's compile_commands.json is parsed with -fsyntax-only (no code is
generated), many at once; the exit status is 1 when clang refuses any unit, and each refusal is
printed with clang's errors. Clang's warnings are left out: GCC's are the build's own.

    scripts/clang_check.py [build-folder] [-j jobs] [--clang clang]
"""
import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
import time


def clang_arguments(entry, clang_cxx, clang_c):
    """The entry's compiler line for clang: its flags without the output, checking syntax only."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    compiler = words[0]
    is_c = os.path.basename(compiler) in ("cc", "gcc", "clang") or entry["file"].endswith(".c")
    out = [clang_c if is_c else clang_cxx]
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
            continue
        if word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if word in ("-c", "-MD", "-MMD") or word.startswith("-o"):
            continue
        out.append(word)
    return out + ["-fsyntax-only", "-w"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/ci")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--clang", default=os.environ.get("SOV_CLANG", "clang"))
    args = parser.parse_args()

    with open(os.path.join(args.build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    clang_cxx = args.clang + "++" if not args.clang.endswith("++") else args.clang
    clang_c = args.clang[:-2] if args.clang.endswith("++") else args.clang

    def check(entry):
        command = clang_arguments(entry, clang_cxx, clang_c)
        done = subprocess.run(command, cwd=entry["directory"], capture_output=True, text=True)
        return entry["file"], done.returncode, done.stderr

    start = time.monotonic()
    refused = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for path, code, errors in pool.map(check, entries):
            if code != 0:
                refused.append(path)
                sys.stderr.write(f"clang refuses {path}:\n{errors}\n")
    seconds = time.monotonic() - start
    if refused:
        sys.stderr.write(f"clang refused {len(refused)} of {len(entries)} translation units ({seconds:.0f} s)\n")
        return 1
    print(f"clang accepts all {len(entries)} translation units of {args.build} ({seconds:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
