#include "app/screen_chain.h"

#include <new>
#include <optional>

#include "screens/screens.h"

namespace lokr {

ScreenId RunScreen(App& app, ScreenId id) {
  switch (id) {
    case ScreenId::kStartUp:
      return RunStartUp(app);
    case ScreenId::kMainMenu:
      return RunMainMenu(app);
    case ScreenId::kNewDesign:
      return RunNewDesign(app);
    case ScreenId::kInputSource:
      return RunInputSource(app);
    case ScreenId::kOldDesign:
      return RunOldDesign(app);
    case ScreenId::kLoadDesign:
      return RunLoadDesign(app);
    case ScreenId::kBodePlot:
      return RunBodePlot(app);
    case ScreenId::kResults:
      return RunResults(app);
    case ScreenId::kOptionMenu:
      return RunOptionMenu(app);
    case ScreenId::kOptionMenuKeys:
      return RunOptionMenuKeys(app);
    case ScreenId::kSaveDesign:
      return RunSaveDesignAgain(app);
    case ScreenId::kChangeValues:
      return RunChangeValues(app);
    case ScreenId::kChangeValuesPrevious:
      return RunChangeValuesPrevious(app);
    case ScreenId::kCircuitPages:
      return RunCircuitPages(app);
    case ScreenId::kTolerances:
      return RunTolerances(app);
    case ScreenId::kPhaseNoise:
      return RunPhaseNoiseEntry(app);
    case ScreenId::kPhaseNoisePlot:
      return RunPhaseNoisePlot(app);
    case ScreenId::kChargePumpSource:
      return RunChargePumpSource(app);
    case ScreenId::kChargePumpDesign:
      return RunChargePumpDesign(app);
    case ScreenId::kChargePumpManual:
      return RunChargePumpManual(app);
    case ScreenId::kChargePumpLoad:
      return RunChargePumpLoad(app);
    case ScreenId::kChargePumpComponents:
      return RunChargePumpComponents(app);
    case ScreenId::kChargePumpResults:
      return RunChargePumpResults(app);
    case ScreenId::kChargePumpChange:
      return RunChargePumpChange(app);
    case ScreenId::kChargePumpBode:
      return RunChargePumpBode(app);
    case ScreenId::kChargePumpTolerance:
      return RunChargePumpTolerance(app);
    case ScreenId::kChargePumpNoise:
      return RunChargePumpNoise(app);
    case ScreenId::kChargePumpNoisePlot:
      return RunChargePumpNoisePlot(app);
    case ScreenId::kChargePumpLock:
      return RunChargePumpLock(app);
    case ScreenId::kChargePumpLockPlot:
      return RunChargePumpLockPlot(app);
    case ScreenId::kEnd:
      break;
  }
  return ScreenId::kEnd;
}

void RunScreenChain(App& app, ScreenId start) {
  ScreenId next = start;
  std::optional<ScreenFailure> pending;
  while (true) {
    try {
      if (pending) {
        const ScreenFailure f = *pending;
        pending.reset();
        next = RunErrorScreen(app, f);
      }
      if (next == ScreenId::kEnd) return;
      next = RunScreen(app, next);
    } catch (const Transfer& t) {
      next = t.next;
    } catch (const ScreenFailure& f) {
      pending = f;
    } catch (const Failure& f) {
      pending = ScreenFailure(f.number());
    } catch (const InputEnded&) {
      return;
    } catch (const std::bad_alloc&) {
      pending = ScreenFailure(error::kOutOfMemory);
    }
  }
}

int RunProgram(App& app, ScreenId start) {
  RunScreenChain(app, start);
  // The program always leaves the console in text mode, white on black.
  app.con.SetTextMode();
  app.con.SetColour(15, 0);
  app.con.Clear();
  app.platform.front_end->Present(app.platform.display);
  return 0;
}

}  // namespace lokr
