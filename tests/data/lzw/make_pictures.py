#!/usr/bin/env python3
"""Writes the GIF pictures of the LZW decoder tests with ImageMagick.

Each picture is noise from a small LCG (the tests repeat it): pixel k of a
w x h picture of n colours has index (x_k >> 16) % n, x_0 = seed, x_{k+1} =
x_k * 1103515245 + 12345 (mod 2^32), and colour (i, i ^ 5Ah, 255 - i).
Dithering is off, so the colours stay exact.
Run from this folder: python3 make_pictures.py
"""
import subprocess

PICTURES = [("noise2.gif", 64, 40, 2, 11), ("noise16.gif", 101, 37, 16, 22), ("noise256.gif", 320, 200, 256, 33)]

def indices(w, h, n, seed):
    x = seed
    out = []
    for _ in range(w * h):
        out.append((x >> 16) % n)
        x = (x * 1103515245 + 12345) & 0xFFFFFFFF
    return out

for name, w, h, n, seed in PICTURES:
    data = bytes(b for i in indices(w, h, n, seed) for b in (i, i ^ 0x5A, 255 - i))
    ppm = b"P6\n%d %d\n255\n" % (w, h) + data
    subprocess.run(["convert", "ppm:-", "+dither", "-strip", name], input=ppm, check=True)
