#pragma once
// A failure raised on a screen that knows where the program goes on after the error
// screen: a failed save returns to the save screen, a failed report, dump or analysis
// page to the results page. Any other failure continues as its number says.

#include "core/failure.h"

namespace lokr {

// Where the error screen continues, when it is not decided by the number alone.
enum class ErrorResume {
  kByNumber,    // the table of the error screen: load, save or main menu
  kSaveScreen,  // a failed save: after 2 seconds, the save screen again
  kResults,     // a failed report or dump: after Enter, the results page
};

class ScreenFailure : public Failure {
 public:
  explicit ScreenFailure(int number, ErrorResume resume = ErrorResume::kByNumber)
      : Failure(number), resume_(resume) {}
  ErrorResume resume() const { return resume_; }

 private:
  ErrorResume resume_;
};

}  // namespace lokr
