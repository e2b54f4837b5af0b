// The error screen: the failure's number and message, then where the program goes on.

#include <map>

#include "screens/screen_kit.h"
#include "screens/screens.h"

namespace lokr {

namespace {

const std::map<int, const char*>& Messages() {
  static const std::map<int, const char*> messages = {
      {1, "    Device Name or Type Missing     "},  {2, "Incorrect Data Entry or Missing Data"},
      {5, "       Illegal Function Call        "},  {6, "              Overflow              "},
      {7, "           Out of Memory            "},  {9, "       Subscript out of Range       "},
      {11, "          Division by Zero          "}, {14, "        Out of String Space         "},
      {40, "         Variable Required          "}, {52, "         No Name Specified          "},
      {53, "          File not Found            "}, {64, "         No Name Specified          "},
      {75, "       Path/File Access Error       "}, {76, "          Path not Found            "},
  };
  return messages;
}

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
  const auto it = Messages().find(number);
  if (it != Messages().end()) con.WriteLine(it->second);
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

std::string ErrorMessageText(int number) {
  const auto it = Messages().find(number);
  if (it == Messages().end()) return {};
  const std::string text = it->second;
  const size_t first = text.find_first_not_of(' ');
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void ShowErrorAndWaitForEnter(App& app, int number) {
  DrawErrorTexts(app.con, number);
  WaitForEnter(app.con);
}

ScreenId RunErrorScreen(App& app, const Failure& failure) {
  Console& con = app.con;
  const int number = failure.number();
  DrawErrorTexts(con, number);
  switch (failure.resume()) {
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
