"""The Python functions made from the command line's sub-commands: a keyword argument an
option (`--r-tol` as `r_tol`), with the command line's defaults, readers and writers."""

from __future__ import annotations

import inspect
import keyword
import numbers
import os
import tempfile
import warnings

from . import _lokr
from ._errors import Failure, LoopWarning
from ._result import Result

# Options the functions set themselves: results are always the JSON.
_OWN = {"json", "csv"}
# Commands whose runs may take long: run on a thread of their own so Ctrl-C stops them.
_LONG = {"tolerance", "plot", "lock", "optimize"}
# Results that show a picture in a notebook, with the plot's flag for it.
_PICTURES = {"design": None, "analyze": None, "standard": None, "tolerance": "tolerance",
             "noise": "noise", "lock": "lock"}


def parameter_name(option: str) -> str:
    """`--r-tol` as r_tol; a Python keyword gets a trailing underscore (`--from` as from_)."""
    name = option.lstrip("-").replace("-", "_")
    return name + "_" if keyword.iskeyword(name) else name


class Option:
    __slots__ = ("name", "param", "type_name", "default", "description", "flag", "positional")

    def __init__(self, info: dict):
        self.name = info["name"]
        self.param = parameter_name(self.name)
        self.type_name = info["type_name"]
        self.default = info["default"]
        self.description = info["description"]
        self.flag = info["flag"]
        self.positional = info["positional"]


def value_text(value, option: Option) -> str:
    if isinstance(value, os.PathLike):
        return os.fspath(value)
    if isinstance(value, str):
        return value
    if isinstance(value, bool):
        raise ValueError(f"{option.param}: a value, not {value}")
    if isinstance(value, numbers.Integral):
        return str(int(value))
    if isinstance(value, numbers.Real):
        return repr(float(value))
    if isinstance(value, (tuple, list)):
        for separator in (":", "@"):
            if separator in option.type_name and len(value) == 2:
                return separator.join(value_text(v, option) for v in value)
        return ",".join(value_text(v, option) for v in value)
    raise ValueError(f"{option.param}: cannot be a {type(value).__name__}")


class Command:
    """One sub-command as a Python function."""

    def __init__(self, path: list[str]):
        self.path = path
        options = [Option(o) for o in _lokr.options(path)]
        self.positional = next((o for o in options if o.positional), None)
        self.options = {o.param: o for o in options if not o.positional and o.param not in _OWN}
        self.json = any(o.param == "json" for o in options)
        self.long = path[-1] in _LONG
        self.plot = None  # whether the family has a plot for the result, once asked

    def arguments(self, file, kwargs: dict) -> list[str]:
        args = list(self.path)
        if file is not None:
            if self.positional is None:
                raise TypeError(f"{' '.join(self.path)} takes no file")
            args.append(value_text(file, self.positional))
        for param, value in kwargs.items():
            option = self.options.get(param)
            if option is None:
                raise TypeError(f"{' '.join(self.path)}() got an unexpected keyword argument "
                                f"'{param}'")
            if value is None or (option.flag and value is False):
                continue
            if option.flag:
                if value is not True:
                    raise ValueError(f"{param}: True or False, not {value!r}")
                args.append(option.name)
            else:
                args += [option.name, value_text(value, option)]
        if self.json:
            args.append("--json")
        return args

    def run(self, args: list[str]) -> dict:
        call = _lokr.run(args, self.json, self.long)
        if call["usage"]:
            option = call["usage_option"]
            known = {o.name: o.param for o in self.options.values()}
            name = known.get(option, option)
            raise ValueError(f"{name}: {call['usage_message']}" if name else call["usage_message"])
        if call["failure"]:
            number = call["failure"]
            raise Failure(number, _lokr.failure_text(number), call["failure_what"])
        if call["status"] not in (0, 3):
            raise RuntimeError(f"lokr {' '.join(self.path)} ended with status {call['status']}")
        return call

    def __call__(self, file=None, /, **kwargs):
        call = self.run(self.arguments(file, kwargs))
        data = call["json"]
        if data is None:
            return call["out"].decode("utf-8")
        for w in (data.get("warnings") if data.has("warnings") else None) or []:
            code = w.get("code", w.get("kind"))
            warnings.warn(LoopWarning(code, w.get("text", ""), bool(w.get("corrected"))),
                          stacklevel=3)
        return Result(data, self.picture(file, kwargs))

    def picture(self, file, kwargs):
        if self.plot is None:
            self.plot = self.path[-1] in _PICTURES and "plot" in _lokr.sub_commands(self.path[:-1])
        if not self.plot:
            return None
        plot = self.path[:-1] + ["plot"]
        flag = _PICTURES[self.path[-1]]

        def draw():
            plotter = Command(plot)
            args = {k: v for k, v in kwargs.items() if k in plotter.options}
            if flag:
                args[flag] = True
            return plot_picture(plotter, file, args)

        return draw

    def signature(self) -> inspect.Signature:
        params = []
        if self.positional is not None:
            params.append(inspect.Parameter("file", inspect.Parameter.POSITIONAL_ONLY,
                                            default=None))
        for o in self.options.values():
            params.append(inspect.Parameter(o.param, inspect.Parameter.KEYWORD_ONLY,
                                            default=False if o.flag else None))
        return inspect.Signature(params)

    def doc(self) -> str:
        lines = [f"lokr {' '.join(self.path)}, as the command line runs it; a keyword an option.",
                 "", "Options (None takes the command line's default):"]
        for o in self.options.values():
            default = f" (default {o.default})" if o.default else ""
            lines.append(f"  {o.param}: {o.description}{default}")
        return "\n".join(lines)


def plot_picture(plotter: Command, file, kwargs: dict):
    """A plot: written to `o` (its extension the format) and its name returned; without `o`
    the SVG text; with `screen` the plot screen's 640x350 page as colour indices."""
    target = kwargs.pop("o", None)
    screen = bool(kwargs.get("screen"))
    if target is not None and not screen:
        plotter.run(plotter.arguments(file, {**kwargs, "o": target}))
        return os.fspath(target)
    with tempfile.TemporaryDirectory(prefix="lokr-") as folder:
        name = os.path.join(folder, "plot.png" if screen else "plot.svg")
        call = plotter.run(plotter.arguments(file, {**kwargs, "o": target or name}))
        if screen:
            return call["page"]
        with open(name, encoding="utf-8") as f:
            return f.read()


def make_function(path: list[str]):
    command = Command(path)
    if path[-1] == "plot":
        def function(file=None, /, **kwargs):
            return plot_picture(command, file, dict(kwargs))
    else:
        def function(file=None, /, **kwargs):
            return command(file, **kwargs)
    function.__name__ = path[-1]
    function.__qualname__ = path[-1]
    function.__doc__ = command.doc()
    function.__signature__ = command.signature()
    return function
