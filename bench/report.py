#!/usr/bin/env python3
"""Prints one line per comparison: our figure, the reference's figure measured in the
same run, the ratio, and whether the goal holds.

usage: report.py RESULTS_DIR
RESULTS_DIR holds the Google Benchmark JSON files (*.json) of our programs and
references.json, the figures of the external references (milliseconds)."""
import glob
import json
import os
import sys


def load(results):
    ours = {}
    for path in glob.glob(os.path.join(results, "*.json")):
        if os.path.basename(path) == "references.json":
            continue
        with open(path) as f:
            for b in json.load(f).get("benchmarks", []):
                if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                    continue
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
                ours[b["name"]] = b["real_time"] * scale
    refs = {}
    ref_path = os.path.join(results, "references.json")
    if os.path.exists(ref_path):
        with open(ref_path) as f:
            refs = json.load(f)
    return ours, refs


def fmt_ms(v):
    if v is None:
        return "n/a"
    if v < 0.1:
        return f"{v * 1000:.2f} us"
    return f"{v:.3f} ms" if v < 10 else f"{v:.1f} ms"


def main():
    ours, refs = load(sys.argv[1])
    mib = 1.0  # the cipher benchmarks work on 1 MiB
    lines = []

    def throughput(label, mine, ref, refname, goal):
        a, b = ours.get(mine), ours.get(ref)
        if a is None or b is None:
            lines.append(f"{label}: not measured")
            return
        ra, rb = mib / (a / 1000), mib / (b / 1000)
        ratio = ra / rb
        lines.append(f"{label}: ours {ra:.1f} MiB/s, {refname} {rb:.1f} MiB/s, ratio {ratio:.2f} "
                     f"(goal >= {goal:.2f}: {'holds' if ratio >= goal else 'MISSED'})")

    def slower(label, mine_ms, ref_ms, refname, limit):
        if mine_ms is None or ref_ms is None:
            lines.append(f"{label}: not measured")
            return
        ratio = mine_ms / ref_ms
        lines.append(f"{label}: ours {fmt_ms(mine_ms)}, {refname} {fmt_ms(ref_ms)}, time ratio {ratio:.2f} "
                     f"(goal <= {limit:.2f}: {'holds' if ratio <= limit else 'MISSED'})")

    throughput("cipher encipher", "Cipher/Encipher", "Cipher/OpenSslEncipher", "OpenSSL Blowfish", 0.8)
    throughput("cipher decipher", "Cipher/Decipher", "Cipher/OpenSslDecipher", "OpenSSL Blowfish", 0.8)
    for case in ("1920x1080_to_1024x576", "600x600_to_1200x1200", "1200x1200_to_450x450"):
        slower(f"resample {case}", ours.get(f"Resample/{case}"), refs.get(f"pillow/{case}"), "Pillow Hamming", 1.0)
    slower("JPEG load 1200x1200", ours.get("ImageLoad/CImageCpt"), ours.get("ImageLoad/BareLibjpeg"),
           "bare libjpeg-turbo", 1.3)
    slower("zip extraction 20 MB", ours.get("Unzip/Package20MB"), refs.get("unzip/Package20MB"), "unzip", 1.0)
    frame = ours.get("Frame/1000Listeners200Timers")
    lines.append("events and timers, one frame with 1000 listeners and 200 timers: "
                 + (f"ours {fmt_ms(frame)}" if frame is not None else "not measured"))
    # The renderer on a 960x640 frame of 1600 sprites from one sheet; the floor is the
    # clear and the same number of pixels blended 1:1.
    for case, label, goal in (("AxisAligned", "1600 sprites", 4.0),
                              ("Scaled", "1600 sprites scaled", 8.0),
                              ("TurnedAndScaled", "1600 sprites turned and scaled", 12.0),
                              ("TurnedAndScaledBands4", "1600 sprites turned and scaled, bands on 4 threads", 5.0)):
        # (the banded lines are timed by the wall clock: Google Benchmark names them .../real_time)
        mine, floor = (ours.get(name, ours.get(name + "/real_time"))
                       for name in (f"BM_Frame1600Sprites{case}", f"BM_Floor1600Sprites{case}"))
        if mine is None:
            lines.append(f"renderer, {label}: not measured")
            continue
        beside = f", floor {fmt_ms(floor)} (ours / floor {mine / floor:.2f})" if floor else ", floor not measured"
        lines.append(f"renderer, {label}: ours {fmt_ms(mine)}{beside} "
                     f"(goal < {goal:g} ms: {'holds' if mine < goal else 'MISSED'})")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
