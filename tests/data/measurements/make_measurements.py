#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the synthetic room measurements the band fit is tested on.

Each is a smooth curve a real room or speaker could give, made from analogue (s-plane) shapes so
that none is exactly one of the amplifier's digital bands, with a small fixed ripple standing in
for measurement noise (no random numbers: the files come out the same on every run).

    room-mode.txt         a 63 Hz room mode (+10 dB) and a dip at 110 Hz, REW export with phase
    treble-rolloff.txt    about -3 dB per octave above 2 kHz, REW export without phase
    reflections.csv       a comb from one reflection 1.5 ms late at 40 %, CSV with a heading
    bass-shelf.txt        +8 dB below 120 Hz over a 35 Hz speaker roll-off, blank separated

Run it in this folder: python3 make_measurements.py
"""
import cmath
import math

LEVEL = 82.0  # dB SPL around which each curve lies; the fit looks only at the shape


def frequencies():
    # 1/24 octave from 15 Hz to 22 kHz, as a measurement program exports a smoothed response
    f = 15.0
    while f <= 22000.0:
        yield f
        f *= 2.0 ** (1.0 / 24.0)


def peak(f, f0, gain_db, q):
    a = 10.0 ** (gain_db / 40.0)
    s = 1j * f / f0
    return 20.0 * math.log10(abs((s * s + s * a / q + 1.0) / (s * s + s / (a * q) + 1.0)))


def high_pass(f, f0, q):
    s = 1j * f / f0
    return 20.0 * math.log10(abs(s * s / (s * s + s / q + 1.0)))


def shelf(f, f0, gain_db):
    # first order low shelf: gain_db below f0, 0 dB above
    g = 10.0 ** (gain_db / 20.0)
    s = 1j * f / f0
    return 20.0 * math.log10(abs((s + g) / (s + 1.0)))


def ripple(f):
    x = math.log2(f)
    return 0.3 * math.sin(7.0 * x) + 0.2 * math.sin(17.0 * x + 1.0)


def room_mode(f):
    return LEVEL + peak(f, 63.0, 10.0, 5.0) + peak(f, 110.0, -6.0, 4.0) + ripple(f)


def treble_rolloff(f):
    # a soft knee: 0 dB well below 2 kHz, -3 dB per octave well above it
    return LEVEL - 1.5 * math.log2(1.0 + (f / 2000.0) ** 2) + ripple(f)


def reflections(f):
    direct_and_late = 1.0 + 0.4 * cmath.exp(-2j * math.pi * f * 0.0015)
    return LEVEL + 20.0 * math.log10(abs(direct_and_late)) + ripple(f)


def bass_shelf(f):
    return LEVEL + shelf(f, 120.0, 8.0) + high_pass(f, 35.0, 0.7) + ripple(f)


def write_rew(name, curve, with_phase):
    with open(name, "w") as out:
        out.write("* Measurement data measured by a synthetic room\n")
        out.write("* Source: make_measurements.py\n")
        out.write("* Freq(Hz) SPL(dB)" + (" Phase(degrees)\n" if with_phase else "\n"))
        for f in frequencies():
            line = "%.3f %.3f" % (f, curve(f))
            if with_phase:
                line += " %.4f" % (math.degrees(math.atan2(math.sin(f / 300.0), 1.0)))
            out.write(line + "\n")


def write_table(name, curve, separator, heading):
    with open(name, "w") as out:
        if heading:
            out.write(heading + "\n")
        for f in frequencies():
            out.write("%.3f%s%.3f\n" % (f, separator, curve(f)))


write_rew("room-mode.txt", room_mode, True)
write_rew("treble-rolloff.txt", treble_rolloff, False)
write_table("reflections.csv", reflections, ",", "Frequency (Hz),Level (dB)")
write_table("bass-shelf.txt", bass_shelf, "\t", None)
