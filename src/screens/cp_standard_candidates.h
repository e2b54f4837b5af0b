#pragma once
// The E-series candidates of the charge-pump components screen (its key E): a series
// chosen with one key, every combination of the filter's neighbouring series values with
// its fc and PM as `lokr cp standard` writes them, best first, ten to a page.

#include "screens/app.h"

namespace lokr {

// Runs the screen over the app's charge-pump design. Returns true when Enter took the
// highlighted candidate as the filter's components; false on Esc, the design unchanged.
bool CpStandardCandidatesScreen(App& app);

// Where the candidates' rows start, how many a page shows, and the columns and widths of
// their right-aligned fields, for the tests.
inline constexpr int kCpFirstCandidateRow = 9;
inline constexpr int kCpCandidatesPerPage = 10;
inline constexpr int kCpRankColumn = 2, kCpRankWidth = 3;
inline constexpr int kCpFirstPartColumn = 8, kCpPartStep = 7, kCpPartWidth = 6;
inline constexpr int kCpFcColumn = 57, kCpFcWidth = 11;
inline constexpr int kCpPmColumn = 69, kCpPmWidth = 8;

}  // namespace lokr
