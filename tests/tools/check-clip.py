#!/usr/bin/env python3
"""vemo-sim's clips, decoded by Pillow rather than giflib: every picture is,
pixel for pixel, vemo-sim's --png of the frame the clip clock says, shown
for the delay the clock gives, and a clip is smaller than vemo-sim's
every-frame --gif of the same pictures. The frames and delays are worked
out here from --frame-ms, --clip-ms and the record's own lines, not read
from vemo-sim.

usage: check-clip.py VEMO_SIM RUNS_DIR
       check-clip.py VEMO_SIM --clip GIF RECORD FIRST LAST

The second form checks a clip a window saved (Save clip) of frames FIRST to
LAST of the run it saved as RECORD (Save run), at the clip clock's 20 ms.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

CLIP_MS = 20
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def sim(*args):
    result = subprocess.run([SIM, *args], capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"vemo-sim {' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


def expected_pictures(elapsed, first, last, clip_ms):
    """(frame, centiseconds) of each picture: ticks from the first frame's
    time every clip_ms until one reaches the last frame's time; each shows
    the last frame at or before it, the last the last frame; delays round
    the running total of milliseconds half up to centiseconds."""
    start, end = elapsed[first], elapsed[last]
    ticks = []
    t = start
    while True:
        ticks.append(t)
        if t >= end:
            break
        t += clip_ms
    pictures = []
    for i, t in enumerate(ticks):
        frame = max(k for k in range(first, last + 1) if elapsed[k] <= t)
        if i == len(ticks) - 1:
            frame = last
        delay = ((i + 1) * clip_ms + 5) // 10 - (i * clip_ms + 5) // 10
        pictures.append((frame, delay))
    return pictures


def decoded(path):
    """Every picture of the GIF as Pillow composes it, with its delay in ms."""
    pictures = []
    with Image.open(path) as image:
        for index in range(image.n_frames):
            image.seek(index)
            pictures.append((image.convert("RGB").tobytes(), image.size, image.info["duration"]))
    return pictures


def png(path, canvas):
    """The PNG on the clip's canvas: a frame drawn at a smaller client area
    sits at its top-left corner on black."""
    with Image.open(path) as image:
        padded = Image.new("RGB", canvas, (0, 0, 0))
        padded.paste(image.convert("RGB"), (0, 0))
        return padded.tobytes(), canvas


def check(name, clip, pictures, reference):
    got = decoded(clip)
    if len(got) != len(pictures):
        fail(f"{name}: {len(got)} pictures, expected {len(pictures)}")
        return
    references = {}
    for i, ((pixels, size, duration), (frame, delay)) in enumerate(zip(got, pictures)):
        if frame not in references:
            references[frame] = png(reference(frame), size)
        want, want_size = references[frame]
        if size != want_size or pixels != want:
            fail(f"{name}: picture {i} is not frame {frame}")
            return
        if duration != delay * 10:
            fail(f"{name}: picture {i} lasts {duration} ms, expected {delay * 10}")
            return
    print(f"{name}: {len(got)} pictures of {len(references)} frames, each exact")


def fresh_run(seed, frame_ms, frames, first=None, last=None, clip_ms=None, overlays=()):
    name = (f"seed {seed} frame-ms {frame_ms} frames {frames} from {first} to {last} "
            f"clip-ms {clip_ms} {' '.join(overlays)}")
    world = ["--seed", str(seed), "--frame-ms", str(frame_ms), *overlays]
    clip = os.path.join(WORK, "clip.gif")
    args = [*world, "--frames", str(frames), "--gif", clip]
    if first is not None:
        args += ["--from", str(first)]
    if last is not None:
        args += ["--to", str(last)]
    if clip_ms is not None:
        args += ["--clip-ms", str(clip_ms)]
    sim(*args)
    elapsed = [k * frame_ms for k in range(frames)]
    pictures = expected_pictures(elapsed, first or 0, frames - 1 if last is None else last,
                                 clip_ms or CLIP_MS)

    def reference(frame):
        path = os.path.join(WORK, f"frame-{frame}.png")
        sim(*world, "--frames", str(frame + 1), "--png", path)
        return path

    check(name, clip, pictures, reference)


def replay(record, first, last, clip_ms=None, clip=None):
    """A record's frames at the times its window gave them; the reference
    picture of frame k is the replay of the record cut after frame k. The
    clip is vemo-sim's of the record, or the one given."""
    with open(record) as file:
        lines = file.read().splitlines()
    header, body = lines[0], lines[1:]
    elapsed = [int(line) for line in body if line.isdigit()]
    if clip is None:
        clip = os.path.join(WORK, "replay.gif")
        args = ["--replay", record, "--gif", clip, "--from", str(first), "--to", str(last)]
        if clip_ms is not None:
            args += ["--clip-ms", str(clip_ms)]
        sim(*args)
    pictures = expected_pictures(elapsed, first, last, clip_ms or CLIP_MS)

    def reference(frame):
        kept, frames = [header], 0
        for line in body:
            if frames > frame:
                break
            if line.startswith("check "):
                continue
            kept.append(line)
            frames += line.isdigit()
        cut = os.path.join(WORK, f"cut-{frame}.vemorun")
        with open(cut, "w") as file:
            file.write("\n".join(kept) + "\n")
        path = os.path.join(WORK, f"replay-{frame}.png")
        sim("--replay", cut, "--png", path)
        return path

    check(f"{os.path.basename(record)} from {first} to {last} clip-ms {clip_ms}", clip, pictures,
          reference)


def resized(name):
    """A record of a window resized twice, larger and then smaller: the
    clip's canvas is the largest area, 80x50."""
    lines = ["vemo-record 2 seed 5 size 60 40"]
    for k in range(45):
        if k == 15:
            lines.append("size 80 50")
        if k == 30:
            lines.append("size 70 30")
        lines.append(str(k * 16))
    path = os.path.join(WORK, name)
    with open(path, "w") as file:
        file.write("\n".join(lines) + "\n")
    return path


def smaller_than_every_frame_gif(seed, frames):
    """At frame-ms 20 the clip's pictures are the run's frames, one each, as
    --gif writes them: the same pictures, so the sizes compare."""
    world = ["--seed", str(seed), "--frame-ms", "20", "--frames", str(frames)]
    every = os.path.join(WORK, "every.gif")
    clip = os.path.join(WORK, "same.gif")
    sim(*world, "--gif", every)
    sim(*world, "--gif", clip, "--from", "0")
    if [d for _, _, d in decoded(every)] != [d for _, _, d in decoded(clip)]:
        fail("the clip at frame-ms 20 does not show the run's frames one each")
    every_bytes, clip_bytes = os.path.getsize(every), os.path.getsize(clip)
    print(f"seed {seed}, {frames} frames: --gif {every_bytes} bytes, clip {clip_bytes} bytes "
          f"({clip_bytes / every_bytes:.3f})")
    # Transparency leaves out the pixels a picture keeps; the moving heap's
    # edges, which both must hold, are most of either file.
    if clip_bytes > 0.9 * every_bytes:
        fail(f"the clip of {clip_bytes} bytes is not under 0.9 of --gif's {every_bytes}")


SIM = sys.argv[1]
if len(sys.argv) == 7 and sys.argv[2] == "--clip":
    with tempfile.TemporaryDirectory() as WORK:
        replay(sys.argv[4], int(sys.argv[5]), int(sys.argv[6]), clip=sys.argv[3])
    sys.exit(1 if failures else 0)
RUNS = sys.argv[2]
with tempfile.TemporaryDirectory() as WORK:
    fresh_run(5, 16, 80, 10, 70)             # frames faster than the clock: some never shown
    fresh_run(5, 40, 30, 0, 29, 25)          # slower: each shown twice or three times; 3, 2 cs
    fresh_run(9, 20, 51, clip_ms=33)         # the whole run, delays 3 and 4 cs
    fresh_run(3, 7, 60, 59, 59)              # one frame
    fresh_run(3, 1000, 4, 1, 3, 1000)        # a picture a second
    # The overlays as the frames drew them, the trails reaching back before
    # the clip's first frame.
    fresh_run(5, 16, 90, 40, 89, overlays=("--arrows", "--trails"))
    replay(os.path.join(RUNS, "throw-seed-3.vemorun"), 40, 70)  # a held ball's ring
    replay(os.path.join(RUNS, "qt-seed-5-frame-ms-16.vemorun"), 0, 30, 21)
    replay(resized("resized.vemorun"), 5, 40)
    smaller_than_every_frame_gif(5, 251)
if failures:
    sys.exit(1)
print("every clip shows its frames exactly, for their times")
