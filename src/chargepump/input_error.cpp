#include "chargepump/input_error.h"

namespace lokr::chargepump {

InputError::InputError(const std::string& value_name, const std::string& reason)
    : std::invalid_argument(value_name + ": " + reason), value_name_(value_name), reason_(reason) {}

}  // namespace lokr::chargepump
