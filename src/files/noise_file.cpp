#include "files/noise_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <set>

#include "core/case_blind_path.h"
#include "core/failure.h"
#include "files/design_file.h"
#include "files/file_access.h"

namespace lokr {

using noise::NoiseSettings;

namespace {

constexpr size_t kMaxTableNameBytes = 255;

enum class Kind { kLevel, kPositive, kNotNegative, kTable };

struct Key {
  std::string_view name;
  Kind kind;
  std::optional<double> NoiseSettings::*number = nullptr;
  std::string NoiseSettings::*table = nullptr;
};

// The keys in the order they are written.
const Key kKeys[] = {
    {"vco_dbc_hz", Kind::kLevel, &NoiseSettings::vco_dbc_hz},
    {"vco_offset_hz", Kind::kPositive, &NoiseSettings::vco_offset_hz},
    {"vco_table", Kind::kTable, nullptr, &NoiseSettings::vco_table},
    {"reference_dbc_hz", Kind::kLevel, &NoiseSettings::reference_dbc_hz},
    {"reference_table", Kind::kTable, nullptr, &NoiseSettings::reference_table},
    {"pd_floor_dbc_hz", Kind::kLevel, &NoiseSettings::pd_floor_dbc_hz},
    {"en_nv_rt_hz", Kind::kNotNegative, &NoiseSettings::en_nv_rt_hz},
    {"in_pa_rt_hz", Kind::kNotNegative, &NoiseSettings::in_pa_rt_hz},
    {"temperature_k", Kind::kNotNegative, &NoiseSettings::temperature_k},
    {"band_from_hz", Kind::kPositive, &NoiseSettings::band_from_hz},
    {"band_to_hz", Kind::kPositive, &NoiseSettings::band_to_hz},
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

[[noreturn]] void Malformed() { Fail(error::kIncorrectData); }

// The whole text as one finite number in range for its kind.
double ReadValue(std::string_view text, Kind kind) {
  double v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) Malformed();
  const bool in_range = kind == Kind::kLevel      ? std::abs(v) <= noise::kMaxNoiseLevelDb
                        : kind == Kind::kPositive ? v > 0
                                                  : v >= 0;
  if (!in_range) Malformed();
  return v;
}

std::string NumberFor(double v) {
  char text[32];
  const auto [ptr, ec] = std::to_chars(text, text + sizeof text, v);
  return std::string(text, ec == std::errc() ? ptr : text);
}

// Splits the text into lines at CR LF, LF or CR.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    each(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const size_t next =
        end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    text.remove_prefix(next);
  }
}

void CheckTogether(const NoiseSettings& s) {
  if (s.vco_dbc_hz.has_value() != s.vco_offset_hz.has_value()) Malformed();
  if (s.vco_dbc_hz && !s.vco_table.empty()) Malformed();
  if (s.reference_dbc_hz && !s.reference_table.empty()) Malformed();
  if (s.band_from_hz.has_value() != s.band_to_hz.has_value()) Malformed();
  if (s.band_from_hz && !(*s.band_from_hz < *s.band_to_hz)) Malformed();
}

}  // namespace

bool IsTableFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxTableNameBytes || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127 || c == '/' || c == '\\';
  });
}

std::string NoiseFileText(const NoiseSettings& settings) {
  std::string text;
  for (const Key& k : kKeys) {
    std::string value;
    if (k.number && settings.*k.number) value = NumberFor(*(settings.*k.number));
    if (k.table) value = settings.*k.table;
    if (!value.empty()) text += std::string(k.name) + " = " + value + "\r\n";
  }
  return text;
}

NoiseSettings ParseNoiseFile(std::string_view text) {
  NoiseSettings s;
  std::set<std::string_view> seen;
  ForEachLine(text, [&](std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) Malformed();
    const std::string_view name = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    const auto key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                  [&](const Key& k) { return k.name == name; });
    if (key == std::end(kKeys) || !seen.insert(key->name).second) Malformed();
    if (key->kind == Kind::kTable) {
      if (!IsTableFileName(value)) Malformed();
      s.*key->table = std::string(value);
    } else {
      s.*key->number = ReadValue(value, key->kind);
    }
  });
  CheckTogether(s);
  return s;
}

std::string NoiseFileNameFor(std::string_view design_file_name) {
  const size_t dot = design_file_name.rfind('.');
  return std::string(design_file_name.substr(0, dot)) + std::string(kNoiseFileExtension);
}

std::optional<NoiseSettings> ReadNoiseFile(const std::filesystem::path& folder,
                                           const std::string& file_name) {
  const auto path = FindCaseBlind(folder, file_name);
  if (!path) return std::nullopt;
  return ParseNoiseFile(ReadRegularFile(*path));
}

void SaveNoiseFile(const std::filesystem::path& folder, const std::string& file_name,
                   const NoiseSettings& settings) {
  if (!(settings == NoiseSettings{})) {
    WriteDesignFile(folder, file_name, NoiseFileText(settings));
    return;
  }
  const auto found = FindCaseBlind(folder, file_name);
  if (!found) return;
  struct stat st {};
  if (::lstat(found->c_str(), &st) != 0) Fail(ErrorNumberForErrno(errno, error::kPathFileAccess));
  if (!S_ISREG(st.st_mode)) Fail(error::kPathFileAccess);
  if (::unlink(found->c_str()) != 0) Fail(ErrorNumberForErrno(errno, error::kPathFileAccess));
}

std::string ReadNoiseTableFile(const std::filesystem::path& folder, const std::string& name) {
  if (!IsTableFileName(name)) Fail(error::kBadFileNameOrNumber);
  const auto path = FindCaseBlind(folder, name);
  if (!path) Fail(error::kFileNotFound);
  return ReadRegularFile(*path);
}

}  // namespace lokr
