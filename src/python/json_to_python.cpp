#include "python/json_to_python.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cli/json_table.h"
#include "cli/number_text.h"

namespace lokr::python {

namespace py = pybind11;

py::object NumberToPython(double v) {
  // The text writes a number no longer than reads back to it, and null for no number;
  // one written without a point or an exponent ("1000") reads as an int.
  if (!std::isfinite(v)) return py::none();
  const std::string text = cli::ShortestText(v);
  if (text.find_first_of(".eE") == std::string::npos)
    return py::reinterpret_steal<py::object>(PyLong_FromString(text.c_str(), nullptr, 10));
  return py::float_(cli::WrittenNumber(v));
}

py::object JsonToPython(const cli::Json& value) {
  using Type = cli::Json::value_t;
  switch (value.type()) {
    case Type::object: {
      py::dict d;
      for (const auto& [key, item] : value.items()) d[py::str(key)] = JsonToPython(item);
      return d;
    }
    case Type::array: {
      py::list l(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) l[i] = JsonToPython(value[i]);
      return l;
    }
    case Type::string:
      return py::str(value.get_ref<const std::string&>());
    case Type::boolean:
      return py::bool_(value.get<bool>());
    case Type::number_integer:
      return py::int_(value.get<std::int64_t>());
    case Type::number_unsigned:
      return py::int_(value.get<std::uint64_t>());
    case Type::number_float:
      return NumberToPython(value.get<double>());
    case Type::binary:
      if (const std::optional<cli::TableView> table = cli::ReadTable(value)) {
        std::vector<py::str> keys(table->keys.begin(), table->keys.end());
        py::list rows(table->rows);
        for (std::size_t r = 0; r < table->rows; ++r) {
          py::dict row;
          for (std::size_t c = 0; c < keys.size(); ++c)
            row[keys[c]] = NumberToPython(table->Value(r, c));
          rows[r] = row;
        }
        return rows;
      }
      return py::none();
    default:
      return py::none();
  }
}

}  // namespace lokr::python
