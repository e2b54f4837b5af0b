#pragma once
// The standard-value candidates of the component screen (its key E): the series values
// around the calculated R1, C1 and C2 for a series chosen with one key, each with its
// root-found unity-gain frequency and phase margin, best first.

#include "screens/app.h"

namespace lokr {

// Runs the screen over the component screen's design. Returns true when Enter took the
// highlighted candidate as the four standard values (the time constants follow from them,
// and the Bode plot comes next); false on Esc, with the design unchanged.
bool StandardCandidatesScreen(App& app);

// Where the candidates' rows start and the columns of their figures, for the tests.
inline constexpr int kFirstCandidateRow = 9;
inline constexpr int kCandidateFoColumn = 47;
inline constexpr int kCandidatePmColumn = 63;

}  // namespace lokr
