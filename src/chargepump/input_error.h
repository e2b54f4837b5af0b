#pragma once
// The one failure of the charge-pump library: a value that cannot describe a loop, named as
// the caller knows it ("Kphi", "C3", "T43"), with what is wrong with it. Every input is
// checked before any arithmetic, so a bad value gives this error and never a figure.

#include <stdexcept>
#include <string>

namespace lokr::chargepump {

class InputError : public std::invalid_argument {
 public:
  // what() reads "<value_name>: <reason>", e.g. "Kphi: must be greater than 0".
  InputError(const std::string& value_name, const std::string& reason);

  const std::string& value_name() const { return value_name_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string value_name_;
  std::string reason_;
};

}  // namespace lokr::chargepump
