#!/usr/bin/env python3
"""Prints one line per comparison: our figure, the reference's figure measured in the
same run, the ratio, and whether the goal holds.

usage: report.py RESULTS_DIR
RESULTS_DIR holds the Google Benchmark JSON files (*.json) of our programs and
references.json, the figures of the external references (milliseconds)."""
import glob
import json
import os
import re
import sys


def load(results):
    """Our figures: the median aggregate of each benchmark's repetitions (the plain
    figure when a program ran without repetitions)."""
    ours, medians = {}, {}
    for path in glob.glob(os.path.join(results, "*.json")):
        if os.path.basename(path) == "references.json":
            continue
        with open(path) as f:
            for b in json.load(f).get("benchmarks", []):
                if b.get("error_occurred"):
                    continue
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
                # A fixed iteration count shows in the name; the lines look benchmarks up without it.
                name = re.sub(r"/iterations:\d+", "", b.get("run_name", b["name"]))
                if b.get("run_type") == "aggregate":
                    if b.get("aggregate_name") == "median":
                        medians[name] = b["real_time"] * scale
                else:
                    ours.setdefault(name, b["real_time"] * scale)
    ours.update(medians)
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

    throughput("cipher encipher", "Cipher/Encipher", "Cipher/GcryptEncipher", "libgcrypt Blowfish", 1.0)
    throughput("cipher decipher", "Cipher/Decipher", "Cipher/GcryptDecipher", "libgcrypt Blowfish", 1.0)
    throughput("cipher encipher (weaker reference)", "Cipher/Encipher", "Cipher/OpenSslEncipher",
               "OpenSSL Blowfish", 1.0)
    for case in ("1920x1080_to_1024x576", "600x600_to_1200x1200", "1200x1200_to_450x450"):
        slower(f"resample RGB {case}", ours.get(f"Resample/{case}"), refs.get(f"pillow/{case}"),
               "Pillow Hamming", 0.5)
    slower("JPEG load 1200x1200", ours.get("ImageLoad/CImageJpeg"), ours.get("ImageLoad/BareLibjpeg"),
           "bare libjpeg-turbo", 1.2)
    cpt = ours.get("ImageLoad/CImageCpt")
    if cpt is not None:
        lines.append(f"JPEG load 1200x1200 from its enciphered .cpt file (cipher included, no goal): {fmt_ms(cpt)}")
    slower("zip extraction 20 MB, flushed to disk", ours.get("Unzip/Package20MB"), refs.get("zipfile/Package20MB"),
           "Python zipfile (zlib) flushing the same", 1.0)
    slower("zip extraction 20 MB against the floor", ours.get("Unzip/Package20MB"), ours.get("Unzip/InflateZlib"),
           "inflate alone with zlib", 1.3)
    libdeflate = ours.get("Unzip/InflateLibdeflate")
    if libdeflate is not None:
        lines.append(f"zip extraction floor with libdeflate (what ours inflates with): {fmt_ms(libdeflate)}")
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
    startup, read = ours.get("Startup/LaunchToSheetsLoaded"), ours.get("Startup/ReadTheSameFiles")
    lines.append("start-up, launch to every sheet of res.txt loaded: " +
                 ("not measured" if startup is None else
                  f"ours {fmt_ms(startup)} (goal < 300 ms: {'holds' if startup < 300 else 'MISSED'}), "
                  f"reading the same files {fmt_ms(read)}"))
    jigsaw_lines(ours, lines)
    save_lines(ours, lines)
    pictures = ours.get("BM_EveryScene")
    lines.append("stand-in pictures, every scene at 1200 x 1200 on one core: " +
                 ("not measured" if pictures is None else
                  f"ours {pictures / 1000:.1f} s (goal < 18 s, a few seconds over the asset maker's 6 jobs: "
                  f"{'holds' if pictures < 18000 else 'MISSED'})"))
    print("\n".join(lines))


def jigsaw_lines(ours, lines):
    def goal(name, limit):
        v = ours.get(name)
        return "not measured" if v is None else f"ours {fmt_ms(v)} (goal < {limit} ms: {'holds' if v < limit else 'MISSED'})"
    cut, floor = ours.get("Jigsaw/Cut40x40From1200"), ours.get("Jigsaw/MemcpyPiecePixels")
    lines.append("jigsaw, cutting 40x40 pieces from 1200x1200 with the masks: " + goal("Jigsaw/Cut40x40From1200", 100)
                 + ("" if cut is None or floor is None else f", memcpy of the piece pixels {fmt_ms(floor)}"))
    lines.append("jigsaw, one frame with 1600 pieces at the opening zoom: " + goal("Jigsaw/Frame1600Pieces", 8)
                 + "; dragging a group of 100: " + goal("Jigsaw/Frame1600PiecesDragging100", 8))
    lines.append("jigsaw, saving a 40x40 game: " + goal("Jigsaw/Save40x40/real_time", 5)
                 + "; restoring it (read, decipher, check, apply; the cut is the line above): "
                 + goal("Jigsaw/Restore40x40/real_time", 50))


def save_lines(ours, lines):
    """A 40x40 save at a pause or autosave: what the frame pays (building the bytes and
    handing them to the save writer) beside the whole save it replaces on the frame."""
    frame, whole, background = (ours.get(f"Save/{n}40x40/real_time") for n in ("FramePart", "Whole", "Background"))
    if frame is None:
        lines.append("save of a 40x40 game, the frame's part: not measured")
        return
    beside = "" if whole is None else (f", the whole save (save, resume record, registry; each file synced, renamed, "
                                       f"its folder synced) {fmt_ms(whole)}, frame / whole {frame / whole:.3f}")
    lines.append(f"save of a 40x40 game at a pause or autosave, the frame's part: ours {fmt_ms(frame)}{beside} "
                 f"(goal < 1 ms: {'holds' if frame < 1 else 'MISSED'})")
    if background is not None:
        lines.append(f"going to the background with a 40x40 game (the save, the storage file, waiting for the disk; "
                     f"no goal): {fmt_ms(background)}")


if __name__ == "__main__":
    main()
