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
    cpu, cpu_medians = {}, {}
    for path in glob.glob(os.path.join(results, "*.json")):
        if os.path.basename(path) == "references.json":
            continue
        try:
            with open(path) as f:
                benchmarks = json.load(f).get("benchmarks", [])
        except (OSError, ValueError):
            # A program stopped by its time limit leaves a cut file: its lines read
            # as not measured.
            print(f"{os.path.basename(path)}: unreadable, its lines are not measured", file=sys.stderr)
            continue
        for b in benchmarks:
            if b.get("error_occurred"):
                continue
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
            # A fixed iteration count shows in the name; the lines look benchmarks up without it.
            # So does a process CPU clock.
            name = re.sub(r"/iterations:\d+|/process_time", "", b.get("run_name", b["name"]))
            # Memory counters (MB), under "name:counter".
            for counter in ("peakAddedMB", "residentAddedMB"):
                if counter in b and b.get("run_type") != "aggregate":
                    ours.setdefault(name + ":" + counter, b[counter])
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") == "median":
                    medians[name] = b["real_time"] * scale
                    cpu_medians[name] = b["cpu_time"] * scale
            else:
                ours.setdefault(name, b["real_time"] * scale)
                cpu.setdefault(name, b["cpu_time"] * scale)
    ours.update(medians)
    cpu.update(cpu_medians)
    # CPU times, looked up as "cpu:" + name.
    ours.update({"cpu:" + name: v for name, v in cpu.items()})
    refs = {}
    ref_path = os.path.join(results, "references.json")
    if os.path.exists(ref_path):
        try:
            with open(ref_path) as f:
                refs = json.load(f)
        except ValueError:
            refs = {}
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

    # The goal is set on the block work alone against libgcrypt's fastest path (CBC
    # decryption or CTR, whichever ran faster); the whole frame, CRC-16 included, and
    # the CRC-16 alone are stated beside it.
    # On a shared machine a pinned program waits for its core, so these lines of one
    # thread each take the CPU time on both sides (the figures are "cpu:" names).
    fast = [(ours["cpu:" + n], label) for n, label in (("Cipher/GcryptCbcDecipher", "libgcrypt Blowfish CBC decryption"),
                                             ("Cipher/GcryptCtr", "libgcrypt Blowfish CTR")) if "cpu:" + n in ours]
    fastest_ms, fastest = min(fast) if fast else (None, "libgcrypt's fastest Blowfish")
    if fastest_ms is not None:
        ours["cpu:Cipher/GcryptFastest"] = fastest_ms
    for way, mine in (("enciphering", "cpu:Cipher/EncipherBlocks"), ("deciphering", "cpu:Cipher/DecipherBlocks")):
        throughput(f"cipher block work, {way} 1 MiB (CPU time)", mine, "cpu:Cipher/GcryptFastest", fastest, 1.0)
        frame = "cpu:Cipher/Encipher" if way == "enciphering" else "cpu:Cipher/Decipher"
        if frame in ours:
            lines[-1] += f"; the whole frame with its CRC-16 {mib / (ours[frame] / 1000):.1f} MiB/s"
    beside = []
    for name, label in (("cpu:Cipher/Crc16", "CRC-16 alone"), ("cpu:Cipher/GcryptEncipher", "libgcrypt ECB enciphering"),
                        ("cpu:Cipher/GcryptDecipher", "libgcrypt ECB deciphering"),
                        ("cpu:Cipher/OpenSslEncipher", "OpenSSL ECB enciphering"),
                        ("cpu:Cipher/OpenSslDecipher", "OpenSSL ECB deciphering")):
        if name in ours:
            beside.append(f"{label} {mib / (ours[name] / 1000):.1f} MiB/s")
    if beside:
        lines.append("cipher, beside (no goal): " + ", ".join(beside))
    # Pillow's BOX filter has our footprint (the same taps a position); HAMMING does
    # about twice the work and NEAREST none of the filtering.
    for case in ("1920x1080_to_1024x576", "600x600_to_1200x1200", "1200x1200_to_450x450"):
        slower(f"resample RGB {case} (CPU time)", ours.get(f"cpu:Resample/{case}"),
               refs.get(f"pillow-box/{case}/cpu"), "Pillow BOX", 0.5)
        beside = [f"Pillow {f.upper()} {fmt_ms(refs[f'pillow-{f}/{case}/cpu'])}" for f in ("hamming", "nearest")
                  if f"pillow-{f}/{case}/cpu" in refs]
        if beside:
            lines[-1] += "; beside: " + ", ".join(beside)
    slower("JPEG load 1200x1200", ours.get("ImageLoad/CImageJpeg"), ours.get("ImageLoad/BareLibjpeg"),
           "bare libjpeg-turbo", 1.2)
    cpt = ours.get("ImageLoad/CImageCpt")
    if cpt is not None:
        lines.append(f"JPEG load 1200x1200 from its enciphered .cpt file (cipher included, no goal): {fmt_ms(cpt)}")
    # CPU time against CPU time (inflating in memory uses the processor alone), and
    # the wall time with every file flushed against an unpacker that flushes the same.
    slower("zip extraction 20 MB, CPU time against the floor", ours.get("cpu:Unzip/Package20MB"),
           ours.get("cpu:Unzip/InflateZlib"), "inflate alone with zlib", 1.25)
    wall = ours.get("Unzip/Package20MB")
    if wall is not None:
        lines[-1] += f"; its wall time, flushed to disk, {fmt_ms(wall)}"
    slower("zip extraction 20 MB flushed to disk, wall time", wall, refs.get("zipfile/Package20MB"),
           "Python zipfile (zlib) flushing the same", 1.0)
    libdeflate = ours.get("Unzip/InflateLibdeflate")
    if libdeflate is not None:
        lines.append(f"zip extraction floor with libdeflate (what ours inflates with, no goal): {fmt_ms(libdeflate)}")
    frame = ours.get("Frame/1000Listeners200Timers")
    lines.append("events and timers, one frame with 1000 listeners and 200 timers: "
                 + (f"ours {fmt_ms(frame)}" if frame is not None else "not measured"))
    # The renderer on a 960x640 frame of 1600 sprites from one sheet; the floor, drawn
    # without the renderer, is a plain loop's clear and the same number of pixels blended
    # 1:1 span by span (the banded line is set beside the one-thread floor).
    for case, label, goal in (("AxisAligned", "1600 sprites", 4.0),
                              ("Scaled", "1600 sprites scaled", 8.0),
                              ("TurnedAndScaled", "1600 sprites turned and scaled", 12.0),
                              ("TurnedAndScaledBands4", "1600 sprites turned and scaled, bands on 4 threads", 5.0)):
        # (the banded lines are timed by the wall clock: Google Benchmark names them .../real_time)
        mine, floor = (ours.get(name, ours.get(name + "/real_time"))
                       for name in (f"BM_Frame1600Sprites{case}",
                                    f"BM_Floor1600Sprites{case.replace('Bands4', '')}"))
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
    idle_frame_line(sys.argv[1], ours, lines)
    save_lines(ours, lines)
    pictures = ours.get("BM_EveryScene")
    lines.append("stand-in pictures, every scene at 1200 x 1200 on one core: " +
                 ("not measured" if pictures is None else
                  f"ours {pictures / 1000:.1f} s (goal < 18 s, a few seconds over the asset maker's 6 jobs: "
                  f"{'holds' if pictures < 18000 else 'MISSED'})"))
    # Programs that ran past their time limit or failed (written by scripts/bench).
    failures = os.path.join(sys.argv[1], "failures.txt")
    if os.path.exists(failures):
        with open(failures) as f:
            lines.extend(line.rstrip("\n") for line in f if line.strip())
    print("\n".join(lines))


def idle_frame_line(results, ours, lines):
    """An unchanged frame of a resting 40x40 jigsaw beside a changed one (goal < 2 %). The
    resting board redraws once a second for its clock; the frames that drew nothing are
    timed apart (the undrawn_frame_us counter of the median run)."""
    changed, resting = ours.get("Idle/ChangedFrame1600Pieces"), ours.get("Idle/UnchangedFrame1600Pieces")
    undrawn = None
    path = os.path.join(results, "IdleFrameBench.json")
    if os.path.exists(path):
        with open(path) as f:
            for b in json.load(f).get("benchmarks", []):
                if b.get("run_name", b["name"]) == "Idle/UnchangedFrame1600Pieces" and "undrawn_frame_us" in b and \
                        b.get("aggregate_name", "median") == "median":
                    undrawn = b["undrawn_frame_us"] / 1000.0
    if changed is None or undrawn is None:
        lines.append("idle, an unchanged frame of a resting 40x40 jigsaw against a changed one: not measured")
        return
    share = undrawn / changed * 100
    lines.append(f"idle, an unchanged frame of a resting 40x40 jigsaw: ours {fmt_ms(undrawn)}, a changed frame "
                 f"{fmt_ms(changed)}, {share:.3f} % (goal < 2 %: {'holds' if share < 2 else 'MISSED'}); "
                 f"the resting board's mean frame, its clock redrawing it once a second: {fmt_ms(resting)} "
                 f"({resting / changed * 100:.2f} %)")


def jigsaw_lines(ours, lines):
    def goal(name, limit):
        v = ours.get(name)
        return "not measured" if v is None else f"ours {fmt_ms(v)} (goal < {limit} ms: {'holds' if v < limit else 'MISSED'})"
    cut, floor = ours.get("Jigsaw/Cut40x40From1200"), ours.get("Jigsaw/FreshOutputFloor")
    lines.append("jigsaw, cutting 40x40 pieces from 1200x1200 with the masks: " + goal("Jigsaw/Cut40x40From1200", 30)
                 + ("" if cut is None or floor is None else
                    f", floor (its output bytes written into freshly mapped pages) {fmt_ms(floor)}, "
                    f"ratio {cut / floor:.2f}"))
    for label, name, limit in (("a new", "Jigsaw/OpenNew40x40", 80), ("a resumed", "Jigsaw/OpenResumed40x40", 90)):
        peak, resident = ours.get(name + ":peakAddedMB"), ours.get(name + ":residentAddedMB")
        memory = "" if peak is None else (
            f"; memory added: peak {peak:.0f} MB, resident {resident:.0f} MB "
            f"(goal <= 60 MB each: {'holds' if peak <= 60 and resident <= 60 else 'MISSED'})")
        lines.append(f"jigsaw, opening {label} 40x40 to its first drawn frame: " + goal(name, limit) + memory)
    lines.append("jigsaw, one frame with 1600 pieces at the opening zoom: " + goal("Jigsaw/Frame1600Pieces", 7)
                 + "; dragging a group of 100: " + goal("Jigsaw/Frame1600PiecesDragging100", 7))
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
