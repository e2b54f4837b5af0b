"""LOKR's engines in Python: a function a sub-command of the command line (`lokr.design`,
`lokr.tolerance`, ..., and `lokr.cp.design`, ...), keyword arguments named as its options
(`--r-tol` as `r_tol`) in SI units or as the command line's texts ("4.7k"), with its
defaults; each returns a Result whose to_dict() is the JSON the command line writes.

Failures raise lokr.Failure (.number, .text), bad values ValueError naming the parameter,
and the design's warnings come as lokr.LoopWarning through the warnings module."""

from . import _lokr
from ._commands import make_function
from ._errors import Failure, LoopWarning
from ._result import Result

__all__ = ["Failure", "LoopWarning", "Result", "cp"]

for _name in _lokr.sub_commands([]):
    if _name != "cp":
        globals()[_name] = make_function([_name])
        __all__.append(_name)
del _name

from . import cp  # noqa: E402  (after the functions it shares the machinery with)
