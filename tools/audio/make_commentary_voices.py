#!/usr/bin/env python3
"""Speaks the English commentary lines into the match voice clips.

For every spoken kind of commentary line, each line of its English bank becomes
  assets/Audio/Commentary/Male/<kind>/<index>.ogg    (a male commentator, for a male player)
  assets/Audio/Commentary/FeMale/<kind>/<index>.ogg  (a female commentator, for a female player)
numbered like the lines of the bank, which is how the match finds them. The names in a line
are not spoken: the voice says a neutral word in their place, so one clip fits every match.

Needs espeak-ng (Debian package espeak-ng) and the Ogg encoder built from OggEncoder.cpp.
Usage: make_commentary_voices.py ENCODER [ASSETS_DIR]
"""
import array
import json
import os
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))

# The spoken kinds and the bank each one reads.
KINDS = {
    "SetupMatch": "setup match",
    "MovePowerAerialPositive": "move power aerial positive",
    "MoveSubmissionPositive": "move submission positive",
    "MovePowerAerialNegative": "move power aerial negative",
    "MoveSubmissionNegative": "move submission negative",
    "FinishMovePower": "finish move power",
    "FinishMoveAerial": "finish move aerial",
    "FinishMoveSubmission": "finish move submission",
    "FinishNewChampion": "finish new champion",
    "FinishSameChampion": "finish same champion",
    "FinishDisqualified": "finish DQ",
    "FinishCountOut": "finish count out",
}

# What the voice says for each placeholder.
SPOKEN = [
    ("[Promotion]", "the show"), ("[promotion]", "the show"), ("[PROMOTION]", "the show"),
    ("[Wrestler A]", "the first one"), ("[wrestler A]", "the first one"),
    ("[Wrestler B]", "the other one"), ("[wrestler B]", "the other one"),
    ("[Wrestler]", "the first one"), ("[wrestler]", "the first one"),
    ("[CHAMPION]", "the champion"), ("[Champion]", "the champion"), ("[champion]", "the champion"),
    ("[CHALLENGER]", "the challenger"), ("[Challenger]", "the challenger"), ("[challenger]", "the challenger"),
    ("[TITLE]", "the"), ("[Power Finishing Move]", "finisher"), ("[Aerial Finishing Move]", "finisher"),
    ("[Submission Finishing Move]", "finisher"),
]

VOICES = {"Male": ["-v", "en+m3", "-p", "40"], "FeMale": ["-v", "en+f3", "-p", "60"]}


def spoken(line):
    for tag, words in SPOKEN:
        line = line.replace(tag, words)
    line = line.replace("the the", "the")
    # sentences begin with a capital again once a name has been replaced
    return line[:1].upper() + line[1:]


def halve_rate(path):
    """Halves the sample rate (pairs averaged): speech stays clear and the clips stay small."""
    with wave.open(path, "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        frames = w.readframes(w.getnframes())
    if channels != 1 or width != 2:
        return
    samples = array.array("h", frames)
    if sys.byteorder == "big":
        samples.byteswap()
    halved = array.array("h", ((samples[i] + samples[i + 1]) // 2 for i in range(0, len(samples) - 1, 2)))
    if sys.byteorder == "big":
        halved.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate // 2)
        w.writeframes(halved.tobytes())


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    encoder = sys.argv[1]
    assets = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "..", "assets")
    banks = os.path.join(assets, "JSON Files", "English", "Match commentary", "FeMale")
    with tempfile.TemporaryDirectory() as work:
        for kind, bank in KINDS.items():
            with open(os.path.join(banks, "match commentary - " + bank + ".json"), encoding="utf-8") as f:
                lines = json.load(f)["options"]
            for folder, voice in VOICES.items():
                out_dir = os.path.join(assets, "Audio", "Commentary", folder, kind)
                os.makedirs(out_dir, exist_ok=True)
                for old in os.listdir(out_dir):
                    os.remove(os.path.join(out_dir, old))
                for index, line in enumerate(lines):
                    wav = os.path.join(work, "line.wav")
                    subprocess.run(["espeak-ng", *voice, "-s", "170", "-a", "160", "-w", wav, spoken(line)], check=True)
                    halve_rate(wav)
                    subprocess.run([encoder, "--quality", "-0.1", wav, os.path.join(out_dir, f"{index}.ogg")], check=True,
                                   stdout=subprocess.DEVNULL)
    return 0


if __name__ == "__main__":
    sys.exit(main())
