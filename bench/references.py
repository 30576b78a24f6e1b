#!/usr/bin/env python3
"""Times the external references on the same inputs as our benchmarks and writes
their figures (milliseconds) as JSON.

usage: references.py INPUTS_DIR ARCHIVE OUT_JSON"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time


def best_of(fn, runs):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        fn()
        elapsed = (time.perf_counter() - start) * 1000
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    inputs, archive, out = sys.argv[1:4]
    figures = {}
    try:
        from PIL import Image
        cases = {"1920x1080_to_1024x576": (1920, 1080, 1024, 576),
                 "600x600_to_1200x1200": (600, 600, 1200, 1200),
                 "1200x1200_to_450x450": (1200, 1200, 450, 450)}
        for name, (sw, sh, dw, dh) in cases.items():
            with open(os.path.join(inputs, name + ".rgba"), "rb") as f:
                im = Image.frombytes("RGBA", (sw, sh), f.read())
            im.resize((dw, dh), Image.HAMMING)  # warm up
            figures[f"pillow/{name}"] = best_of(lambda: im.resize((dw, dh), Image.HAMMING), 20)
    except ImportError:
        print("Pillow is missing: resampler references skipped", file=sys.stderr)
    if shutil.which("unzip"):
        target = tempfile.mkdtemp(prefix="vestro-bench-ref-")

        def run():
            shutil.rmtree(target)
            os.makedirs(target)
            subprocess.run(["unzip", "-o", "-q", archive, "-d", target], check=True)

        figures["unzip/Package20MB"] = best_of(run, 7)
        shutil.rmtree(target, ignore_errors=True)
    with open(out, "w") as f:
        json.dump(figures, f, indent=1)


if __name__ == "__main__":
    main()
