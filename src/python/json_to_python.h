#pragma once
// The command line's JSON as Python objects: objects as dicts (in their order), arrays as
// lists, and each number as the Python json module reads the command line's text of it,
// so a dict made here equals, key for key and number for number, what `json.loads` makes
// of the command's output.

#include <pybind11/pybind11.h>

#include "cli/json_writer.h"

namespace lokr::python {

pybind11::object JsonToPython(const cli::Json& value);
// A number of the text as json.loads reads it: an int, a float or None.
pybind11::object NumberToPython(double v);

}  // namespace lokr::python
