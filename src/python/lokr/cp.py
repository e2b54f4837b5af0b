"""Charge-pump loops: a function a `lokr cp` sub-command (`lokr.cp.design`, ...)."""

from . import _lokr
from ._commands import make_function

__all__ = []
for _name in _lokr.sub_commands(["cp"]):
    globals()[_name] = make_function(["cp", _name])
    __all__.append(_name)
del _name
