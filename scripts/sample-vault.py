#!/usr/bin/env python3
"""Writes the small sample document of the screenshots and the printed-page picture as a Vault
file: two top-level notes, the first with a child, bodies in RTF with bold and italic runs. A
Vault file carries the outline and the bodies as they are, so vesk-cli turns it into a native
document.

Usage: sample-vault.py OUT.vlt
"""
import struct, sys

def rtf(paragraphs):
    head = r"{\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\viewkind4\uc1\pard\f0\fs20 "
    return (head + r"\par ".join(paragraphs) + r"\par }").encode("cp1252")

notes = [
    ("Shopping", 0, rtf([r"\b Saturday market\b0", r"Apples, bread, coffee and \i caf\'e9 filters\i0 .",
                         r"Ask about the \b cheese\b0  from last week."])),
    ("Recipes", 1, rtf([r"\b Pancakes\b0", "Two eggs, a cup of flour, a cup of milk.",
                        r"Rest the batter for \b 20 minutes\b0 ."])),
    ("Ideas for the garden", 0, rtf(["A bench under the apple tree.", r"\i Ask the neighbours\i0  about the fence."])),
]
with open(sys.argv[1], "wb") as f:
    f.write(struct.pack("<i", len(notes)))
    for i, (title, level, body) in enumerate(notes):
        title = title.encode("cp1252")
        f.write(bytes([len(title)]) + title)
        f.write(struct.pack("<i", len(body)))
        if len(body) < 256:
            f.write(bytes([len(body)]))
        else:
            f.write(bytes([255]) + struct.pack("<H", len(body)))
        f.write(body)
        has_children = i + 1 < len(notes) and notes[i + 1][1] > level
        f.write(struct.pack("<HHH", level, 0, 1 if has_children else 2))
