"""A command's result: the JSON the command line writes, as a mapping with attribute
access; curves and tables as numpy arrays."""

from __future__ import annotations

import collections.abc


class Result(collections.abc.Mapping):
    """What a call returns: `to_dict()` is the command line's JSON for the same inputs;
    `result.design.r1_ohm` reads its parts; a list of numbers reads as a float64 numpy
    array and a list of rows with the same keys as a structured one
    (`result.sweep["f_hz"]`)."""

    __slots__ = ("_document", "_picture")

    def __init__(self, document, picture=None):
        self._document = document
        self._picture = picture

    def to_dict(self) -> dict:
        return self._document.to_python()

    def _wrap(self, value):
        if type(value).__name__ == "JsonDocument":
            return Result(value)
        return value

    def __getitem__(self, key):
        return self._wrap(self._document.get(key))

    def __getattr__(self, name):
        if name.startswith("__") or not self._document.has(name):
            raise AttributeError(name)
        return self._wrap(self._document.get(name))

    def __contains__(self, key):
        return isinstance(key, str) and self._document.has(key)

    def __iter__(self):
        return iter(self._document.keys())

    def __len__(self):
        return len(self._document)

    def __dir__(self):
        return list(self._document.keys()) + ["to_dict"]

    def __repr__(self):
        return f"Result({', '.join(self._document.keys())})"

    def _repr_svg_(self):
        if self._picture is None:
            return None
        try:
            return self._picture()
        except Exception:  # a result is shown without its picture rather than not at all
            return None
