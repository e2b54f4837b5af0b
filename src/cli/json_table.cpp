#include "cli/json_table.h"

#include <cstdint>
#include <cstring>

namespace lokr::cli {

namespace {

// The binary subtype that marks a table's node; a command's JSON has no other binary.
constexpr std::uint64_t kTableSubtype = 0x7461626c;  // "tabl"

void PutBytes(std::vector<std::uint8_t>& bytes, const void* data, std::size_t size) {
  const std::size_t at = bytes.size();
  bytes.resize(at + size);
  std::memcpy(bytes.data() + at, data, size);
}

void PutCount(std::vector<std::uint8_t>& bytes, std::uint32_t n) { PutBytes(bytes, &n, sizeof n); }

bool TakeCount(std::span<const std::uint8_t>& bytes, std::uint32_t& n) {
  if (bytes.size() < sizeof n) return false;
  std::memcpy(&n, bytes.data(), sizeof n);
  bytes = bytes.subspan(sizeof n);
  return true;
}

}  // namespace

// The node: the number of keys, each key as its length and bytes, then the values.
JsonTable::JsonTable(std::span<const std::string_view> keys, std::size_t rows)
    : columns_(keys.size()) {
  std::size_t size = sizeof(std::uint32_t) * (keys.size() + 1) + rows * keys.size() * 8;
  for (std::string_view key : keys) size += key.size();
  bytes_.reserve(size);
  PutCount(bytes_, static_cast<std::uint32_t>(keys.size()));
  for (std::string_view key : keys) {
    PutCount(bytes_, static_cast<std::uint32_t>(key.size()));
    PutBytes(bytes_, key.data(), key.size());
  }
}

void JsonTable::AddRow(std::span<const double> values) {
  PutBytes(bytes_, values.data(), columns_ * sizeof(double));
}

Json JsonTable::ToJson() && { return Json::binary(std::move(bytes_), kTableSubtype); }

double TableView::Value(std::size_t row, std::size_t column) const {
  double v = 0;
  std::memcpy(&v, values.data() + (row * keys.size() + column) * sizeof v, sizeof v);
  return v;
}

std::optional<TableView> ReadTable(const Json& node) {
  if (!node.is_binary()) return std::nullopt;
  const Json::binary_t& binary = node.get_binary();
  if (!binary.has_subtype() || binary.subtype() != kTableSubtype) return std::nullopt;
  std::span<const std::uint8_t> bytes(binary.data(), binary.size());
  TableView view;
  std::uint32_t count = 0;
  if (!TakeCount(bytes, count) || count == 0) return std::nullopt;
  for (std::uint32_t k = 0; k < count; ++k) {
    std::uint32_t length = 0;
    if (!TakeCount(bytes, length) || bytes.size() < length) return std::nullopt;
    view.keys.emplace_back(reinterpret_cast<const char*>(bytes.data()), length);
    bytes = bytes.subspan(length);
  }
  const std::size_t row_bytes = count * sizeof(double);
  if (bytes.size() % row_bytes != 0) return std::nullopt;
  view.values = bytes;
  view.rows = bytes.size() / row_bytes;
  return view;
}

}  // namespace lokr::cli
