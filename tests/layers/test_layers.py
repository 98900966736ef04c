#!/usr/bin/env python3
"""The include directions of the source tree, and the checker itself on a planted fixture."""
import pathlib
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import check_layers  # noqa: E402

SOURCE = pathlib.Path(sys.argv.pop(1)) if len(sys.argv) > 1 else HERE.parents[1]


class Layers(unittest.TestCase):
    def test_source_tree_includes_only_downwards(self):
        self.assertEqual(check_layers.violations(SOURCE), [])

    def test_every_layer_is_a_folder(self):
        for folder, _ in check_layers.read_table(SOURCE / 'layers.txt'):
            self.assertTrue((SOURCE / folder / 'CMakeLists.txt').is_file(), folder)

    def test_planted_faults_are_found(self):
        self.assertEqual(check_layers.violations(HERE / 'fixture'), [
            'low/Low.h:3: includes "high/High.h" of the higher layer high/',
            'model/Model.cpp:2: the model layer model/ includes Qt <QString>',
            'high/inner/Inner.h:2: includes "high/High.h" of the higher layer high/',
            'high/High.h:3: includes "tests/Helper.h", which belongs to no layer',
        ])


if __name__ == '__main__':
    unittest.main()
