#include "results/results_page.h"

#include <string>

#include "report/detector_names.h"
#include "report/results_figures.h"
#include "screens/screen_kit.h"

namespace lokr {

namespace {

constexpr int kPageColour = 11, kValueColour = 15;

void WriteFigures(Console& con, const DesignState& ds) {
  for (const ResultsFigure& f : ResultsFigures(ds)) {
    con.WriteAt(f.row, f.label_column, f.label_colour, kPageColour, f.label);
    con.WriteAt(f.row, f.value_column, kValueColour, kPageColour, f.value_text);
  }
}

}  // namespace

void DrawResultsPage(App& app) {
  Console& con = app.con;
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 11, 40, 16, 58, 0, 15, 11);
  if (const DetectorNames* d = FindDetectorNames(app.ds.DetectorType)) {
    app.detector_heading = std::string(d->heading);
    app.detector_heading_column = d->heading_column;
  }
  // Before the first heading there is none to show; the frame stays as drawn.
  if (!app.detector_heading.empty())
    con.WriteAt(2, app.detector_heading_column, 14, 0, app.detector_heading);
  WriteFigures(con, app.ds);
}

}  // namespace lokr
