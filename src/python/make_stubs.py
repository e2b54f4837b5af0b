"""Writes the type stubs of the lokr package (lokr/__init__.pyi, lokr/cp.pyi) from the
sub-commands' options, so editors complete every parameter.

Usage: make_stubs.py PACKAGE_PARENT   (the folder holding the built lokr package)"""

import pathlib
import sys

HEADER = '''# Made by make_stubs.py from the command line's options; do not edit.
from os import PathLike
from typing import Any, Union

import numpy as np

Value = Union[float, int, str, tuple, list, None]
'''

COMMON = '''
from ._errors import Failure as Failure, LoopWarning as LoopWarning
from ._result import Result as Result
from . import cp as cp
'''


def function_stub(command, name):
    params = ["file: Union[str, PathLike, None] = None, /"] if command.positional else []
    params.append("*")
    for o in command.options.values():
        params.append(f"{o.param}: bool = False" if o.flag else f"{o.param}: Value = None")
    returns = "str | np.ndarray" if name == "plot" else ("Result" if command.json else "str")
    doc = command.doc().replace('"""', "'''").replace("\\", "\\\\")
    return (f"def {name}({', '.join(params)}) -> {returns}:\n"
            f"    \"\"\"{doc}\"\"\"\n    ...\n")


def main():
    parent = pathlib.Path(sys.argv[1])
    sys.path.insert(0, str(parent))
    from lokr import _lokr
    from lokr._commands import Command

    def stubs(path):
        out = []
        for name in _lokr.sub_commands(path):
            if not path and name == "cp":
                continue
            out.append(function_stub(Command(path + [name]), name))
        return "\n\n".join(out)

    package = parent / "lokr"
    (package / "__init__.pyi").write_text(HEADER + COMMON + "\n\n" + stubs([]))
    (package / "cp.pyi").write_text(HEADER + "from ._result import Result\n\n\n" + stubs(["cp"]))


main()
