// The error screen: the failure's number and message, then where the program goes on.

#include "core/failure_text.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"

namespace lokr {

namespace {

void DrawErrorTexts(Console& con, int number) {
  con.SetTextMode();
  con.SetColour(0, 0);
  con.Clear();
  con.SetColour(14, 0);
  con.MoveCursor(10, 33);
  con.Write("Error # ");
  WriteNumber(con, static_cast<float>(number));
  con.WriteLine("");
  con.SetColour(12, 0);
  con.MoveCursor(12, 22);
  const std::string_view text = CentredFailureText(number);
  if (!text.empty()) con.WriteLine(text);
}

void WaitForEnter(Console& con) {
  con.SetColour(10, 0);
  con.MoveCursor(14, 28);
  con.WriteLine("<CR> to Restart Program");
  con.SetColour(0, 0);
  con.MoveCursor(16, 40);
  con.ReadLine();
  con.Clear();
}

}  // namespace

void ShowErrorAndWaitForEnter(App& app, int number) {
  DrawErrorTexts(app.con, number);
  WaitForEnter(app.con);
}

ScreenId RunErrorScreen(App& app, const Failure& failure) {
  Console& con = app.con;
  const int number = failure.number();
  DrawErrorTexts(con, number);
  const auto* on_screen = dynamic_cast<const ScreenFailure*>(&failure);
  switch (on_screen ? on_screen->resume() : ErrorResume::kByNumber) {
    case ErrorResume::kSaveScreen:
      con.Pause(2);
      con.Clear();
      return ScreenId::kSaveDesign;
    case ErrorResume::kResults:
      WaitForEnter(con);
      return ScreenId::kResults;
    case ErrorResume::kByNumber:
      break;
  }
  if (number == error::kBadFileNameOrNumber || number == error::kFileNotFound) {
    con.Pause(2);
    con.Clear();
    return ScreenId::kLoadDesign;
  }
  if (number == error::kBadFileName) {
    con.Pause(2);
    con.Clear();
    return ScreenId::kSaveDesign;
  }
  WaitForEnter(con);
  return ScreenId::kMainMenu;
}

}  // namespace lokr
