#include "python/json_to_python.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace lokr::python {

namespace py = pybind11;

namespace {

using Json = nlohmann::ordered_json;

py::object ToPython(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      py::dict d;
      for (const auto& [key, item] : value.items()) d[py::str(key)] = ToPython(item);
      return d;
    }
    case Json::value_t::array: {
      py::list l(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) l[i] = ToPython(value[i]);
      return l;
    }
    case Json::value_t::string:
      return py::str(value.get_ref<const std::string&>());
    case Json::value_t::boolean:
      return py::bool_(value.get<bool>());
    case Json::value_t::number_integer:
      return py::int_(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return py::int_(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return py::float_(value.get<double>());
    default:
      return py::none();
  }
}

}  // namespace

py::object JsonToPython(std::string_view text) {
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) throw std::invalid_argument("the command's output is not JSON");
  return ToPython(value);
}

}  // namespace lokr::python
