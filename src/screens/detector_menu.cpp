#include "screens/detector_menu.h"

#include "platform/key_code.h"
#include "screens/screen_kit.h"

namespace lokr {

namespace {

void DrawDetectorMenu(Console& con) {
  DrawBox(con, 12, 40, 6, 36, 0, 15, 2);
  WriteItems(con, {
                      {8, 29, 14, 0, " Select Detector Type "},
                      {10, 25, 15, 2, "1"},
                      {10, 27, 0, 2, "Analog (Sinewave)"},
                      {11, 25, 15, 2, "2"},
                      {11, 27, 0, 2, "Analog (Triangular)"},
                      {12, 25, 15, 2, "3"},
                      {12, 27, 0, 2, "Analog (Sawtooth)"},
                      {13, 25, 15, 2, "4"},
                      {13, 27, 0, 2, "EX-OR (Equiv Analog Sinewave)"},
                      {14, 25, 15, 2, "5"},
                      {14, 27, 0, 2, "JK Master/Slave Flip Flop P/F"},
                      {15, 25, 15, 2, "6"},
                      {15, 27, 0, 2, "Tri-State  Flip Flop P/F"},
                      {16, 31, 14, 0, " <CR> "},
                      {16, 37, 10, 0, "for Default "},
                  });
}

}  // namespace

void ChooseDetectorType(App& app) {
  Console& con = app.con;
  con.SaveScreen();
  DrawDetectorMenu(con);
  int type = 0;
  while (type == 0) {
    const std::string k = UpperKey(con.PollKey());
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '6') type = k[0] - '0';
    if (KeyCode(k) == key::kEnter) type = 1;
  }
  app.ds.DetectorType = static_cast<float>(type);
  con.RestoreScreen();
}

}  // namespace lokr
