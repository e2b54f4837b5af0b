#pragma once
// Bad usage or a bad value, from every reader of the command line's texts: the option it
// concerns and what is wrong, kept apart, so that a reader that knows the option names it
// without reading the message of the reader below.

#include <stdexcept>
#include <string>

namespace lokr::cli {

class UsageError : public std::runtime_error {
 public:
  // `option` is the option as typed ("--bw", "-o"), or what else the complaint is about
  // ("file", a sub-command); what() is "option: message".
  UsageError(std::string option, std::string message)
      : std::runtime_error(option + ": " + message),
        option_(std::move(option)),
        message_(std::move(message)) {}
  // A value refused before it is known whose it is (ParseValue, a JSON design); what()
  // is the message alone, and the reader that asked adds the option.
  explicit UsageError(std::string message)
      : std::runtime_error(message), message_(std::move(message)) {}

  const std::string& option() const { return option_; }
  const std::string& message() const { return message_; }

 private:
  std::string option_;
  std::string message_;
};

}  // namespace lokr::cli
