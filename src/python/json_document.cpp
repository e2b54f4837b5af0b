#include "python/json_document.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/json_table.h"
#include "python/json_to_python.h"

namespace lokr::python {

namespace py = pybind11;
using cli::Json;

namespace {

bool IsNumber(const Json& v) { return v.is_number() && !v.is_boolean(); }

// A number of the text as its reader gets it; no number (null) as NaN.
double NumberValue(const Json& v) {
  if (v.is_null()) return std::numeric_limits<double>::quiet_NaN();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    return std::isfinite(d) ? cli::WrittenNumber(d) : std::numeric_limits<double>::quiet_NaN();
  }
  return v.get<double>();
}

py::object NumberArray(const Json& list) {
  py::array_t<double> a(static_cast<py::ssize_t>(list.size()));
  double* out = a.mutable_data();
  for (const Json& v : list) *out++ = NumberValue(v);
  return a;
}

// The keys of rows that all have them in the same order, each a number or null; none for
// anything else.
std::vector<std::string> RowKeys(const Json& list) {
  std::vector<std::string> keys;
  if (!list.front().is_object() || list.front().empty()) return {};
  for (const auto& [key, v] : list.front().items()) keys.push_back(key);
  for (const Json& row : list) {
    if (!row.is_object() || row.size() != keys.size()) return {};
    std::size_t i = 0;
    for (const auto& [key, v] : row.items()) {
      if (key != keys[i++] || !(IsNumber(v) || v.is_null())) return {};
    }
  }
  return keys;
}

// A structured type of a float64 field a key. Tables come with few sets of keys, and
// making the type costs more than a small table's numbers, so each set's is kept (the
// GIL held, as every call here is).
py::dtype RowType(const std::vector<std::string>& keys) {
  static std::map<std::vector<std::string>, py::object>* kept =
      new std::map<std::vector<std::string>, py::object>;  // outlives the interpreter's end
  if (const auto it = kept->find(keys); it != kept->end())
    return py::reinterpret_borrow<py::dtype>(it->second);
  py::list fields;
  for (const std::string& key : keys) fields.append(py::make_tuple(key, "f8"));
  py::dtype dtype = py::dtype::from_args(fields);
  kept->emplace(keys, dtype);
  return dtype;
}

// A table's node: its values copied at once, each then made the number its text reads as.
py::object TableArray(const cli::TableView& view) {
  const py::dtype dtype = RowType({view.keys.begin(), view.keys.end()});
  py::array table(dtype, std::vector<py::ssize_t>{static_cast<py::ssize_t>(view.rows)});
  auto* out = static_cast<double*>(table.mutable_data());
  std::memcpy(out, view.values.data(), view.values.size());
  cli::WriteNumbersInPlace(std::span<double>(out, view.rows * view.keys.size()));
  return table;
}

py::object RowTable(const Json& list, const std::vector<std::string>& keys) {
  const py::dtype dtype = RowType(keys);
  py::array table(dtype, std::vector<py::ssize_t>{static_cast<py::ssize_t>(list.size())});
  auto* out = static_cast<double*>(table.mutable_data());
  for (const Json& row : list)
    for (const auto& [key, v] : row.items()) *out++ = NumberValue(v);
  return table;
}

}  // namespace

py::object JsonDocument::ToPython() const { return JsonToPython(*node_); }

bool JsonDocument::Has(const std::string& key) const {
  return node_->is_object() && node_->contains(key);
}

py::list JsonDocument::Keys() const {
  py::list keys;
  if (node_->is_object())
    for (const auto& [key, v] : node_->items()) keys.append(py::str(key));
  return keys;
}

py::object JsonDocument::Get(const std::string& key) const {
  if (!Has(key)) throw py::key_error(key);
  const Json& v = (*node_)[key];
  if (v.is_object()) return py::cast(JsonDocument(root_, &v));
  if (const std::optional<cli::TableView> table = cli::ReadTable(v)) return TableArray(*table);
  if (v.is_array() && !v.empty()) {
    bool numbers = true;
    for (const Json& item : v) numbers = numbers && IsNumber(item);
    if (numbers) return NumberArray(v);
    const std::vector<std::string> keys = RowKeys(v);
    if (!keys.empty()) return RowTable(v, keys);
  }
  return JsonToPython(v);
}

void BindJsonDocument(py::module_& m) {
  py::class_<JsonDocument>(m, "JsonDocument")
      .def("to_python", &JsonDocument::ToPython)
      .def("get", &JsonDocument::Get, py::arg("key"))
      .def("has", &JsonDocument::Has, py::arg("key"))
      .def("keys", &JsonDocument::Keys)
      .def("__len__", &JsonDocument::Size)
      .def_property_readonly("is_object", &JsonDocument::IsObject);
}

}  // namespace lokr::python
