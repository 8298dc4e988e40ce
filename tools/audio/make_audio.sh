#!/bin/sh
# Makes the game's music and effect clips and puts them into assets/:
#   assets/Music/<track>.ogg          (synthesised, then encoded with our Vorbis encoder)
#   assets/Audio/Effects/<name>.wav   (short clips stay plain WAV)
# Needs python3, g++ and the Vorbis encoder library (libvorbis-dev), all in tools/setup.sh.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
assets=${1:-"$here/../../assets"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

g++ -std=c++20 -O2 "$here/OggEncoder.cpp" -o "$work/tolvaro_oggenc" $(pkg-config --cflags --libs vorbisenc vorbis ogg)
python3 "$here/make_sounds.py" "$work/out"

mkdir -p "$assets/Music" "$assets/Audio/Effects"
for f in "$work"/out/Music/*.wav; do
    name=$(basename "$f" .wav)
    "$work/tolvaro_oggenc" --quality 0.35 "$f" "$assets/Music/$name.ogg"
done
cp "$work"/out/Audio/Effects/*.wav "$assets/Audio/Effects/"
du -sh "$assets/Music" "$assets/Audio/Effects"
