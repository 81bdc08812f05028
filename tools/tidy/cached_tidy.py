#!/usr/bin/env python3
"""clang-tidy for one file, skipped when the same input passed before:
    cached_tidy.py CLANG_TIDY VERSION_FILE PLUGIN REPO [clang-tidy's arguments...] FILE

run-clang-tidy calls this in place of clang-tidy. The key is everything a
finding can depend on: clang-tidy's version (its --version, kept in a file by
tools/tidy.sh once a run), the plugin's and .clang-tidy's
bytes, the arguments, and the file preprocessed by its own compile command (so
every header it includes is in it), with the checkout's path taken out so that
another clone of the same tree finds the same keys. A file that passed is
remembered under ~/.cache/chromavolley/tidy (XDG_CACHE_HOME); a finding is never
remembered, so it shows on every run until it is fixed.
"""
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys


def compile_command(build, source):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        for entry in json.load(f):
            path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            if path == source:
                args = entry.get("arguments") or shlex.split(entry["command"])
                return entry["directory"], args
    return None, None


def preprocessed(directory, args):
    """The translation unit as the compiler sees it, or None when it cannot be made."""
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg != "-c":
            out.append(arg)
    result = subprocess.run(out + ["-E"], cwd=directory, capture_output=True, check=False)
    return result.stdout if result.returncode == 0 else None


def cache_key(version_file, plugin, repo, tidy_args, unit):
    digest = hashlib.sha256()
    with open(version_file, "rb") as f:
        digest.update(f.read())
    root = repo.encode()
    # The header filter names the checkout as a regular expression (tools/tidy.sh escapes it).
    escaped = re.sub(r"([][\\.^$*+?(){}|])", r"\\\1", repo).encode()
    # The plugin names its source's path, which differs between clones.
    for path in (plugin, os.path.join(repo, ".clang-tidy")):
        with open(path, "rb") as f:
            digest.update(hashlib.sha256(f.read().replace(root, b"@")).digest())
    for arg in tidy_args:
        digest.update(arg.encode().replace(escaped, b"@").replace(root, b"@") + b"\0")
    digest.update(unit.replace(root, b"@"))
    return digest.hexdigest()


def main():
    tidy, version_file, plugin, repo, *tidy_args = sys.argv[1:]
    source = os.path.normpath(tidy_args[-1])
    build = next((a.split("=", 1)[1] for a in tidy_args if a.startswith("-p=")), None)
    if build is None and "-p" in tidy_args:
        build = tidy_args[tidy_args.index("-p") + 1]
    run = [tidy, f"--load={plugin}", *tidy_args]
    directory, args = compile_command(build, source) if build else (None, None)
    unit = preprocessed(directory, args) if args else None
    if unit is None:
        sys.exit(subprocess.run(run, check=False).returncode)
    cache = os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "chromavolley", "tidy"
    )
    mark = os.path.join(cache, cache_key(version_file, plugin, repo, tidy_args, unit))
    if os.path.exists(mark):
        return
    status = subprocess.run(run, check=False).returncode
    if status == 0:
        os.makedirs(cache, exist_ok=True)
        with open(mark, "w", encoding="utf-8"):
            pass
    sys.exit(status)


if __name__ == "__main__":
    main()
