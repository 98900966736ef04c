#!/usr/bin/env python3
"""Checks the include directions of a source tree against its layers table.

A file may include headers of its own folder and of the folders listed before its own in the
table; a folder of kind "model" includes no Qt header. Prints one line per violation and exits
with status 1 when there is any.

Usage: check_layers.py ROOT [TABLE]   (TABLE defaults to ROOT/layers.txt)
"""
import pathlib
import re
import sys

QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANGLED = re.compile(r'^\s*#\s*include\s+<([^>]+)>')
QT_HEADER = re.compile(r'^(Q[A-Za-z]*|Qt[A-Za-z]*/.*)$')


def read_table(path):
    layers = []
    for line in pathlib.Path(path).read_text().splitlines():
        fields = line.split('#', 1)[0].split()
        if fields:
            if len(fields) != 2 or fields[1] not in ('model', 'qt'):
                raise SystemExit(f'{path}: bad line: {line}')
            layers.append((fields[0].strip('/'), fields[1]))
    return layers


def layer_of(path, layers):
    """Index of the layer whose folder holds path (the longest matching folder), or None."""
    best = None
    for index, (folder, _) in enumerate(layers):
        if path == folder or path.startswith(folder + '/'):
            if best is None or len(folder) > len(layers[best][0]):
                best = index
    return best


def violations(root, table=None):
    root = pathlib.Path(root)
    layers = read_table(table or root / 'layers.txt')
    found = []
    for folder, _ in layers:
        for source in sorted((root / folder).rglob('*')):
            if source.suffix not in ('.h', '.cpp') or not source.is_file():
                continue
            name = source.relative_to(root).as_posix()
            own = layer_of(name, layers)
            # A nested layer's files are checked once, as its own.
            if layers[own][0] != folder:
                continue
            kind = layers[own][1]
            lines = source.read_text(encoding='utf-8', errors='replace').splitlines()
            for number, line in enumerate(lines, 1):
                where = f'{name}:{number}'
                quoted = QUOTED.match(line)
                if quoted and '/' in quoted.group(1):
                    header = quoted.group(1)
                    target = layer_of(header, layers)
                    if target is None:
                        found.append(f'{where}: includes "{header}", which belongs to no layer')
                    elif target > own:
                        found.append(f'{where}: includes "{header}" of the higher layer '
                                     f'{layers[target][0]}/')
                angled = ANGLED.match(line)
                if angled and kind == 'model' and QT_HEADER.match(angled.group(1)):
                    found.append(f'{where}: the model layer {layers[own][0]}/ includes Qt '
                                 f'<{angled.group(1)}>')
    return found


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = violations(*argv[1:])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
