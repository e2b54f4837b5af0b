#include "files/charge_pump_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "core/case_blind_path.h"
#include "core/failure.h"
#include "files/file_access.h"

namespace lokr {

using chargepump::Components;
using chargepump::FilterForm;

namespace {

constexpr std::string_view kPassive = "passive";
constexpr std::string_view kActive = "active";

// The keys in the order they are written; `input` is none for the form, a word.
struct Key {
  std::string_view name;
  std::optional<double> ChargePumpInputs::*input;
};

constexpr Key kKeys[] = {
    {"order", &ChargePumpInputs::order},
    {"form", nullptr},
    {"icp_a", &ChargePumpInputs::icp_a},
    {"kvco_hz_per_v", &ChargePumpInputs::kvco_hz_per_v},
    {"n", &ChargePumpInputs::n},
    {"fpfd_hz", &ChargePumpInputs::fpfd_hz},
    {"fref_hz", &ChargePumpInputs::fref_hz},
    {"r", &ChargePumpInputs::r},
    {"fc_hz", &ChargePumpInputs::fc_hz},
    {"pm_deg", &ChargePumpInputs::pm_deg},
    {"gamma", &ChargePumpInputs::gamma},
    {"t31", &ChargePumpInputs::t31},
    {"t43", &ChargePumpInputs::t43},
    {"leakage_a", &ChargePumpInputs::leakage_a},
    {"c1_f", &ChargePumpInputs::c1_f},
    {"c2_f", &ChargePumpInputs::c2_f},
    {"r2_ohm", &ChargePumpInputs::r2_ohm},
    {"c3_f", &ChargePumpInputs::c3_f},
    {"r3_ohm", &ChargePumpInputs::r3_ohm},
    {"c4_f", &ChargePumpInputs::c4_f},
    {"r4_ohm", &ChargePumpInputs::r4_ohm},
};

struct WrittenPart {
  std::string_view key;
  double Components::*value;
  int first_order;
};

constexpr WrittenPart kWrittenParts[] = {
    {"c1_f", &Components::C1, 2},   {"c2_f", &Components::C2, 2},   {"r2_ohm", &Components::R2, 2},
    {"c3_f", &Components::C3, 3},   {"r3_ohm", &Components::R3, 3}, {"c4_f", &Components::C4, 4},
    {"r4_ohm", &Components::R4, 4},
};

std::string NumberText(double v) {
  char text[32];
  const auto [ptr, ec] = std::to_chars(text, text + sizeof text, v);
  return std::string(text, ec == std::errc() ? ptr : text);
}

std::string Located(int line, const std::string& message) {
  return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

// The whole text as one finite number: what to_chars writes, or with a plus sign.
double ReadNumber(const ChargePumpEntry& e) {
  std::string_view text = e.value;
  if (text.empty()) throw ChargePumpFileError(e.line, e.key + ": no value");
  if (text.front() == '+' && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
  double v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range) || std::isnan(v))
    throw ChargePumpFileError(e.line, e.key + ": '" + e.value + "' is not a plain number");
  // As the command line's values: an overflow, or below the smallest normal double (fewer
  // digits than written, and poles beyond any frequency a double holds).
  if (ec != std::errc() || std::isinf(v) || (v != 0 && !std::isnormal(v)))
    throw ChargePumpFileError(
        e.line, e.key + ": '" + e.value + "' lies outside the range of double precision");
  return v;
}

FilterForm ReadForm(const ChargePumpEntry& e) {
  if (e.value == kPassive) return FilterForm::kPassive;
  if (e.value == kActive) return FilterForm::kActive;
  throw ChargePumpFileError(e.line, e.key + ": '" + e.value + "' must be passive or active");
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The text's lines at CR LF, LF or CR, numbered from 1.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    each(++number, text.substr(0, end));
    if (end == std::string_view::npos) break;
    const size_t next =
        end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    text.remove_prefix(next);
  }
}

void CheckFormatLine(std::string_view line) {
  const std::string wanted =
      std::string(kChargePumpFileFormat) + std::to_string(kChargePumpFileVersion);
  line = Trim(line);
  if (!line.starts_with(kChargePumpFileFormat))
    throw ChargePumpFileError(
        1, "not a charge-pump design file (its first line reads '" + wanted + "')");
  const std::string_view version = line.substr(kChargePumpFileFormat.size());
  if (version != std::to_string(kChargePumpFileVersion))
    throw ChargePumpFileError(1, "version '" + std::string(version) +
                                     "' of the charge-pump design file is not one this LOKR "
                                     "reads (it reads version " +
                                     std::to_string(kChargePumpFileVersion) + ")");
}

}  // namespace

ChargePumpFileError::ChargePumpFileError(int line, const std::string& message)
    : std::runtime_error(Located(line, message)), line_(line), message_(message) {}

ChargePumpDesign ChargePumpDesignFromEntries(const std::vector<ChargePumpEntry>& entries) {
  ChargePumpInputs in;
  std::map<std::string, int, std::less<>> lines;  // key -> its line
  for (const ChargePumpEntry& e : entries) {
    const auto key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                  [&](const Key& k) { return k.name == e.key; });
    if (key == std::end(kKeys)) throw ChargePumpFileError(e.line, "unknown key '" + e.key + "'");
    const auto [seen, first] = lines.emplace(e.key, e.line);
    if (!first)
      throw ChargePumpFileError(
          e.line, e.key + ": given twice" +
                      (seen->second > 0 ? " (first on line " + std::to_string(seen->second) + ")"
                                        : std::string()));
    if (key->input)
      in.*key->input = ReadNumber(e);
    else
      in.form = ReadForm(e);
  }
  try {
    return BuildChargePumpDesign(in);
  } catch (const ChargePumpInputError& e) {
    const auto line = lines.find(e.key());
    throw ChargePumpFileError(line == lines.end() ? 0 : line->second, e.what());
  }
}

std::vector<ChargePumpEntry> ChargePumpEntries(const ChargePumpDesign& d) {
  std::vector<ChargePumpEntry> out;
  const auto add = [&out](std::string_view key, std::string value) {
    out.push_back({std::string(key), std::move(value), 0});
  };
  add("order", std::to_string(d.kind.order));
  add("form", std::string(d.kind.form == FilterForm::kActive ? kActive : kPassive));
  add("icp_a", NumberText(d.icp_a));
  add("kvco_hz_per_v", NumberText(d.kvco_hz_per_v));
  add("n", NumberText(d.n));
  if (d.fpfd_hz) {
    add("fpfd_hz", NumberText(*d.fpfd_hz));
  } else {
    add("fref_hz", NumberText(d.fref_hz));
    add("r", NumberText(d.r));
  }
  if (d.targets) {
    add("fc_hz", NumberText(d.targets->fc_hz));
    add("pm_deg", NumberText(d.targets->pm_deg));
    add("gamma", NumberText(d.targets->gamma));
    if (d.kind.order >= 3) add("t31", NumberText(d.targets->T31));
    if (d.kind.order == 4) add("t43", NumberText(d.targets->T43));
  }
  if (d.leakage_a) add("leakage_a", NumberText(*d.leakage_a));
  if (d.components)
    for (const WrittenPart& p : kWrittenParts)
      if (p.first_order <= d.kind.order) add(p.key, NumberText(*d.components.*p.value));
  return out;
}

std::string ChargePumpFileText(const ChargePumpDesign& design) {
  std::string text =
      std::string(kChargePumpFileFormat) + std::to_string(kChargePumpFileVersion) + "\r\n";
  for (const ChargePumpEntry& e : ChargePumpEntries(design))
    text += e.key + " = " + e.value + "\r\n";
  return text;
}

ChargePumpDesign ParseChargePumpFile(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  std::vector<ChargePumpEntry> entries;
  bool format_line = true;
  ForEachLine(text, [&](int number, std::string_view line) {
    if (format_line) {
      CheckFormatLine(line);
      format_line = false;
      return;
    }
    line = Trim(line);
    if (line.empty() || line.front() == '#') return;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) throw ChargePumpFileError(number, "not a 'key = value' line");
    entries.push_back(
        {std::string(Trim(line.substr(0, eq))), std::string(Trim(line.substr(eq + 1))), number});
  });
  if (format_line) CheckFormatLine("");
  return ChargePumpDesignFromEntries(entries);
}

std::string WithoutChargePumpExtension(std::string name) {
  if (name.size() > kChargePumpExtension.size() && name.ends_with(kChargePumpExtension))
    name.resize(name.size() - kChargePumpExtension.size());
  return name;
}

ChargePumpDesign ReadChargePumpFile(const std::filesystem::path& folder,
                                    const std::string& file_name) {
  const auto path = FindCaseBlind(folder, file_name);
  if (!path) Fail(error::kFileNotFound);
  return ParseChargePumpFile(ReadRegularFile(*path));
}

void WriteChargePumpFile(const std::filesystem::path& folder, const std::string& file_name,
                         const ChargePumpDesign& design) {
  WriteDesignFile(folder, file_name, ChargePumpFileText(design));
}

DesignFileListing ListChargePumpFiles(const std::filesystem::path& folder) {
  return ListDesignFiles(folder, kChargePumpPattern);
}

}  // namespace lokr
