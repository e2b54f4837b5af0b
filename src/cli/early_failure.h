#pragma once
// A numbered failure met before the design ran (a file that cannot be read): the command
// reports it and ends with status 1.

#include <string>

namespace lokr::cli {

// `what` names the option and file when there may be more than one.
struct EarlyFailure {
  int number;
  std::string what;
};

}  // namespace lokr::cli
