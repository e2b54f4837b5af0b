"""A command's result: the JSON the command line writes, as a mapping with attribute
access; curves and tables as numpy arrays."""

from __future__ import annotations

import collections.abc
import copy
import numbers

import numpy as np


def _is_number(value) -> bool:
    return isinstance(value, numbers.Real) and not isinstance(value, bool)


def _table(rows: list) -> np.ndarray | None:
    """Rows of the same numeric keys as a structured array with a float64 field a key."""
    keys = list(rows[0].keys())
    for row in rows:
        if not isinstance(row, dict) or list(row.keys()) != keys:
            return None
        if not all(v is None or _is_number(v) for v in row.values()):
            return None
    dtype = np.dtype([(k, np.float64) for k in keys])
    table = np.empty(len(rows), dtype=dtype)
    for k in keys:
        table[k] = [np.nan if row[k] is None else row[k] for row in rows]
    return table


def wrap(value):
    if isinstance(value, dict):
        return Result(value)
    if isinstance(value, list) and value:
        if all(_is_number(v) for v in value):
            return np.asarray(value, dtype=np.float64)
        if all(isinstance(v, dict) for v in value):
            table = _table(value)
            if table is not None:
                return table
        return [wrap(v) for v in value]
    return value


class Result(collections.abc.Mapping):
    """What a call returns: `to_dict()` is the command line's JSON for the same inputs;
    `result.design.r1_ohm` reads its parts; a list of numbers reads as a numpy array and a
    list of rows as a structured one (`result.rows["f_hz"]`)."""

    __slots__ = ("_data", "_picture")

    def __init__(self, data: dict, picture=None):
        self._data = data
        self._picture = picture

    def to_dict(self) -> dict:
        return copy.deepcopy(self._data)

    def __getitem__(self, key):
        return wrap(self._data[key])

    def __getattr__(self, name):
        try:
            return wrap(self._data[name])
        except KeyError:
            raise AttributeError(name) from None

    def __iter__(self):
        return iter(self._data)

    def __len__(self):
        return len(self._data)

    def __dir__(self):
        return list(self._data.keys()) + ["to_dict"]

    def __repr__(self):
        return f"Result({', '.join(self._data.keys())})"

    def _repr_svg_(self):
        if self._picture is None:
            return None
        try:
            return self._picture()
        except Exception:  # a result is shown without its picture rather than not at all
            return None
