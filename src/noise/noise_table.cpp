#include "noise/noise_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace lokr::noise {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A whole field as a finite number; a leading '+' is allowed, and one decimal comma in
// place of the point ("-92,5").
std::optional<double> ReadNumber(std::string_view field) {
  std::string text(field);
  const size_t comma = text.find(',');
  if (comma != std::string::npos) {
    if (text.find(',', comma + 1) != std::string::npos || text.find('.') != std::string::npos)
      return std::nullopt;
    text[comma] = '.';
  }
  std::string_view number = text;
  if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
  double v = 0;
  const char* end = number.data() + number.size();
  const auto [ptr, ec] = std::from_chars(number.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool HasBlank(std::string_view field) { return std::any_of(field.begin(), field.end(), IsBlank); }

// The line cut at `cut` into two trimmed fields, none empty.
bool CutAt(std::string_view line, size_t cut, size_t next, std::string_view& first,
           std::string_view& second) {
  if (cut >= line.size()) return false;
  first = Trim(line.substr(0, cut));
  second = Trim(line.substr(next));
  return !first.empty() && !second.empty();
}

// The two fields of a line: split at its one semicolon (the fields may then have decimal
// commas), else at its one comma where that leaves two fields without blanks, else at
// the first run of blanks (the fields may have decimal commas: "1,5e3 -92,5").
bool SplitFields(std::string_view line, std::string_view& first, std::string_view& second) {
  const size_t semicolon = line.find(';');
  if (semicolon != std::string_view::npos)
    return line.find(';', semicolon + 1) == std::string_view::npos &&
           CutAt(line, semicolon, semicolon + 1, first, second) && !HasBlank(first) &&
           !HasBlank(second);
  const size_t comma = line.find(',');
  if (comma != std::string_view::npos && line.find(',', comma + 1) == std::string_view::npos &&
      CutAt(line, comma, comma + 1, first, second) && !HasBlank(first) && !HasBlank(second))
    return true;
  size_t cut = 0;
  while (cut < line.size() && !IsBlank(line[cut])) ++cut;
  return CutAt(line, cut, cut, first, second) && !HasBlank(second);
}

// A column's name: text with a letter that is no number ("offset_hz", "dBc/Hz").
bool IsColumnName(std::string_view field) {
  return !field.empty() && !ReadNumber(field) &&
         std::any_of(field.begin(), field.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// A spreadsheet's header: two column names split at a semicolon, a comma or a tab
// ("Offset (Hz),Phase noise (dBc/Hz)"), or at blanks where it has none of them.
bool IsHeader(std::string_view line) {
  for (const char separator : {';', ',', '\t'}) {
    const size_t cut = line.find(separator);
    if (cut == std::string_view::npos) continue;
    if (line.find(separator, cut + 1) != std::string_view::npos) return false;
    std::string_view first, second;
    return CutAt(line, cut, cut + 1, first, second) && IsColumnName(first) && IsColumnName(second);
  }
  std::string_view first, second;
  return SplitFields(line, first, second) && IsColumnName(first) && IsColumnName(second);
}

}  // namespace

NoiseTable::NoiseTable(std::vector<NoiseRow> rows, double lone_slope, std::string name)
    : rows_(std::move(rows)), lone_slope_(lone_slope), name_(std::move(name)) {}

NoiseTable NoiseTable::Flat(double dbc_hz) { return Point(1, dbc_hz, 0); }

NoiseTable NoiseTable::Point(double offset_hz, double dbc_hz, double slope_db_per_decade) {
  if (!(offset_hz > 0) || !std::isfinite(offset_hz) || !(std::abs(dbc_hz) <= kMaxNoiseLevelDb) ||
      !std::isfinite(slope_db_per_decade))
    throw NoiseInputError("a noise value needs a level within +-1000 dBc/Hz at a positive offset");
  return NoiseTable({{offset_hz, dbc_hz}}, slope_db_per_decade, "");
}

NoiseTable NoiseTable::Parse(std::string_view text, const std::string& name,
                             double lone_slope_db_per_decade) {
  auto refuse = [&name](int line, const std::string& why) -> NoiseInputError {
    return NoiseInputError(name + ":" + std::to_string(line) + ": " + why);
  };
  std::vector<NoiseRow> rows;
  int line_number = 0;
  bool seen_line = false;  // a header may only be the first line that is not blank
  while (!text.empty() || line_number == 0) {
    ++line_number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    if (rows.empty() && !seen_line && IsHeader(line)) {
      seen_line = true;
      continue;
    }
    seen_line = true;
    std::string_view first, second;
    if (!SplitFields(line, first, second))
      throw refuse(line_number, "expected two columns: offset in Hz and dBc/Hz");
    const std::optional<double> offset = ReadNumber(first);
    const std::optional<double> level = ReadNumber(second);
    if (!offset)
      throw refuse(line_number, "the offset \"" + std::string(first) + "\" is no number");
    if (!level) throw refuse(line_number, "the level \"" + std::string(second) + "\" is no number");
    if (!(*offset > 0)) throw refuse(line_number, "the offset must be positive");
    if (!(std::abs(*level) <= kMaxNoiseLevelDb))
      throw refuse(line_number, "the level must lie within +-1000 dBc/Hz");
    // Compared as logarithms, so two rows never make a segment of zero width.
    if (!rows.empty() && !(std::log10(*offset) > std::log10(rows.back().offset_hz)))
      throw refuse(line_number, "the offsets must increase strictly");
    rows.push_back({*offset, *level});
  }
  if (rows.empty()) throw refuse(line_number, "the table has no rows");
  return NoiseTable(std::move(rows), lone_slope_db_per_decade, name);
}

double NoiseTable::DbcHzAt(double offset_hz) const {
  const double x = std::log10(offset_hz);
  if (rows_.size() == 1)
    return rows_[0].dbc_hz + lone_slope_ * (x - std::log10(rows_[0].offset_hz));
  // The segment holding the offset, or the end segment beyond either end.
  auto after = std::upper_bound(rows_.begin() + 1, rows_.end() - 1, offset_hz,
                                [](double f, const NoiseRow& r) { return f < r.offset_hz; });
  const NoiseRow& a = *(after - 1);
  const NoiseRow& b = *after;
  const double xa = std::log10(a.offset_hz), xb = std::log10(b.offset_hz);
  return a.dbc_hz + (b.dbc_hz - a.dbc_hz) * (x - xa) / (xb - xa);
}

double NoiseTable::LinearAt(double offset_hz) const {
  return std::pow(10.0, DbcHzAt(offset_hz) / 10);
}

}  // namespace lokr::noise
