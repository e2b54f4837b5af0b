#include "results/report.h"

#include <cstdint>
#include <memory>

#include "screens/screen_failure.h"

namespace lokr {

std::string ReportText(const App& app, const WallTime& now) {
  return ReportText(ReportInputs{app.ds, app.detector_heading, app.detector_heading_column,
                                 app.display_config.FormFeedSetting, now});
}

void PrintReport(App& app) {
  // The whole text is formed first, so nothing reaches the printer for a report that
  // cannot be formatted; the lines then go out one at a time.
  const std::string text = ReportText(app, app.platform.clock->Now());
  try {
    std::unique_ptr<PrinterPort> port = app.platform.printers->Open(1);
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start) + 1;
      port->Write({reinterpret_cast<const uint8_t*>(text.data()) + start, end - start});
      start = end;
    }
    port->Close();
  } catch (const Failure& f) {
    throw ScreenFailure(f.number(), ErrorResume::kResults);
  }
}

}  // namespace lokr
