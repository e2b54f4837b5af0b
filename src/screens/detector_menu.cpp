#include "screens/detector_menu.h"

#include <string>

#include "platform/key_code.h"
#include "report/detector_names.h"
#include "screens/screen_kit.h"

namespace lokr {

namespace {

void DrawDetectorMenu(Console& con) {
  DrawBox(con, 12, 40, 6, 36, 0, 15, 2);
  con.WriteLineAt(8, 29, 14, 0, " Select Detector Type ");
  // One line a detector from row 10: its digit, then its name.
  for (const DetectorNames& d : kDetectorNames) {
    const int row = 9 + d.type;
    con.WriteLineAt(row, 25, 15, 2, std::string(1, static_cast<char>('0' + d.type)));
    con.WriteLineAt(row, 27, 0, 2, d.menu_text);
  }
  WriteItems(con, {{16, 31, 14, 0, " <CR> "}, {16, 37, 10, 0, "for Default "}});
}

}  // namespace

float ChooseDetectorType(App& app) {
  Console& con = app.con;
  con.SaveScreen();
  DrawDetectorMenu(con);
  int type = 0;
  while (type == 0) {
    const std::string k = UpperKey(con.PollKey());
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '6') type = k[0] - '0';
    if (KeyCode(k) == key::kEnter) type = 1;
  }
  con.RestoreScreen();
  return static_cast<float>(type);
}

}  // namespace lokr
