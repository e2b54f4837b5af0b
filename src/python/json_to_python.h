#pragma once
// A JSON text as Python objects: objects as dicts (in their order), arrays as lists, and
// each number as the Python json module reads the same text, so a dict made here equals,
// key for key and number for number, what `json.loads` makes of the command line's output.

#include <pybind11/pybind11.h>

#include <string_view>

namespace lokr::python {

// Throws std::invalid_argument when `text` is not JSON.
pybind11::object JsonToPython(std::string_view text);

}  // namespace lokr::python
