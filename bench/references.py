#!/usr/bin/env python3
"""Times the external references on the same inputs as our benchmarks and writes
their figures (milliseconds, the median of RUNS timed runs after one warm-up) as
JSON; the resizes also by CPU time (their names end in "/cpu"). Run it pinned to the same core as our benchmarks.

usage: references.py INPUTS_DIR ARCHIVE OUT_JSON RUNS"""
import json
import os
import shutil
import statistics
import sys
import tempfile
import time
import zipfile


def median_of(fn, runs, before=None, cpu=False):
    """The median wall time of fn (or, with cpu, the median CPU time of this
    process: on a shared machine a pinned run also waits for its core)."""
    clock = time.process_time if cpu else time.perf_counter
    fn() if before is None else (before(), fn())  # warm-up
    times = []
    for _ in range(runs):
        if before is not None:
            before()
        start = clock()
        fn()
        times.append((clock() - start) * 1000)
    return statistics.median(times)


def extract_durably(archive, target):
    """Python's zipfile (zlib underneath), with every file and folder flushed to
    the disk as our extraction does."""
    folders = {target}
    with zipfile.ZipFile(archive) as z:
        for info in z.infolist():
            path = os.path.join(target, info.filename)
            if info.is_dir():
                os.makedirs(path, exist_ok=True)
                folders.add(path.rstrip("/"))
                continue
            with z.open(info) as src, open(path, "wb") as dst:
                shutil.copyfileobj(src, dst, 1 << 16)
                dst.flush()
                os.fsync(dst.fileno())
            folders.add(os.path.dirname(path))
    for folder in folders:
        fd = os.open(folder, os.O_RDONLY)
        os.fsync(fd)
        os.close(fd)


def main():
    inputs, archive, out, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    figures = {}
    try:
        from PIL import Image
        cases = {"1920x1080_to_1024x576": (1920, 1080, 1024, 576),
                 "600x600_to_1200x1200": (600, 600, 1200, 1200),
                 "1200x1200_to_450x450": (1200, 1200, 450, 450)}
        for name, (sw, sh, dw, dh) in cases.items():
            with open(os.path.join(inputs, name + ".rgb"), "rb") as f:
                im = Image.frombytes("RGB", (sw, sh), f.read())
            # BOX has our footprint (the same taps a position), HAMMING about twice
            # the work, NEAREST none of the filtering.
            for label, method in (("box", Image.BOX), ("hamming", Image.HAMMING), ("nearest", Image.NEAREST)):
                figures[f"pillow-{label}/{name}"] = median_of(lambda: im.resize((dw, dh), method), runs)
                figures[f"pillow-{label}/{name}/cpu"] = median_of(lambda: im.resize((dw, dh), method), runs,
                                                                  cpu=True)
    except ImportError:
        print("Pillow is missing: resampler references skipped", file=sys.stderr)
    target = tempfile.mkdtemp(prefix="vestro-bench-ref-")

    def clean():
        shutil.rmtree(target)
        os.makedirs(target)

    figures["zipfile/Package20MB"] = median_of(lambda: extract_durably(archive, target), runs, clean)
    shutil.rmtree(target, ignore_errors=True)
    with open(out, "w") as f:
        json.dump(figures, f, indent=1)


if __name__ == "__main__":
    main()
