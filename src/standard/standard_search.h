#pragma once
// The standard-value search of any loop (loop/figure_evaluator.h): the series values
// around its parts, every combination evaluated and ranked by how well it keeps the
// loop's own figures.

#include <span>
#include <string_view>
#include <vector>

#include "loop/figure_evaluator.h"
#include "loop/part.h"
#include "standard/e_series.h"

namespace lokr {

struct SeriesCandidate {
  std::vector<double> values;   // a part each, in the parts' order
  int failure = 0;              // the numbered failure its evaluation ended in, or 0
  std::vector<double> figures;  // the evaluator's, when failure is 0
  // Sum of the squared relative errors of the figures against the loop's own (a figure's
  // error is taken as it is where the loop's is 0).
  double score = 0;
};

struct SeriesChoice {
  std::vector<double> design;  // the loop's own figures, the ranking's target
  // Every combination, once; best first, those that failed last.
  std::vector<SeriesCandidate> candidates;
};

// The candidates around `parts` in `series`: each resistor and capacitor not named in
// `kept` goes to the neighbours of its value (SeriesNeighbours), in every combination (the
// first part's varying slowest); the other parts stay at their values. A family may move
// values before (the active loop snaps R2): the target is the evaluator's loop as it
// stands. A failure of that evaluation is raised, and so is a value SeriesNeighbours
// refuses and (failure 2) a part list that is not the evaluator's length; a candidate's
// failure is recorded in it.
SeriesChoice ChooseStandardValues(std::span<const loop::Part> parts,
                                  const loop::FigureEvaluator& evaluator, const ESeries& series,
                                  std::span<const std::string_view> kept = {});

}  // namespace lokr
