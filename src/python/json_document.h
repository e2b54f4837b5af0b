#pragma once
// A command's JSON held as it was written, read into Python a part at a time: a whole
// object as dicts and lists (`to_python`), a list of numbers as a float64 numpy array and
// a list of rows with the same numeric keys as a structured one, made here without a
// Python object a number, so a 500-row sweep reaches numpy in microseconds.

#include <pybind11/pybind11.h>

#include <memory>

#include "cli/json_writer.h"

namespace lokr::python {

class JsonDocument {
 public:
  JsonDocument(std::shared_ptr<const cli::Json> root, const cli::Json* node)
      : root_(std::move(root)), node_(node) {}

  // The node as dicts, lists and numbers, each number as json.loads reads its text.
  pybind11::object ToPython() const;
  // A key of an object node: an object as a JsonDocument, a list of numbers or of rows as
  // a numpy array, anything else as ToPython gives it. Throws KeyError.
  pybind11::object Get(const std::string& key) const;
  bool Has(const std::string& key) const;
  pybind11::list Keys() const;
  std::size_t Size() const { return node_->size(); }
  bool IsObject() const { return node_->is_object(); }

 private:
  std::shared_ptr<const cli::Json> root_;  // keeps node_ alive
  const cli::Json* node_;
};

void BindJsonDocument(pybind11::module_& m);

}  // namespace lokr::python
