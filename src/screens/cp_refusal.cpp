/*
 * Shows refusals and failures over the text screen. A refused value gets a box that waits for
 * Enter and then gives the screen back; a file failure clears the screen, shows its text for two
 * seconds and leaves it blank for the caller to draw again.
 */
#include "screens/cp_refusal.h"

#include <string>
#include <vector>

#include "core/failure_text.h"
#include "platform/key_code.h"
#include "screens/screen_kit.h"

namespace lokr {

namespace {

constexpr int kLineWidth = 52;

// The text in lines of at most kLineWidth, broken at blanks.
std::vector<std::string> Wrapped(const std::string& text) {
  // A word longer than the width is kept whole on a line of its own. Text beyond three lines is
  // dropped, which keeps it on rows 11 to 13, above the prompt on row 15.
  std::vector<std::string> lines;
  std::string line, word;
  auto flush_word = [&] {
    if (word.empty()) return;
    // The 1 is the blank between: after 45 characters a word of 6 just fits in 52, one of 7 starts
    // a new line.
    if (!line.empty() && line.size() + 1 + word.size() > kLineWidth) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text) {
    if (c == ' ') {
      flush_word();
    } else {
      word += c;
    }
  }
  flush_word();
  if (!line.empty()) lines.push_back(line);
  if (lines.size() > 3) lines.resize(3);
  return lines;
}

void WriteCentred(Console& con, int row, int fg, const std::string& text) {
  // "Value Refused" has 13 characters, so it starts at column 40 - 6 = 34.
  const int column = 40 - static_cast<int>(text.size()) / 2;
  con.WriteLineAt(row, column, fg, 0, text);
}

}  // namespace

void ShowCpRefusal(App& app, std::string_view label, std::string_view reason) {
  Console& con = app.con;
  con.SaveScreen();
  DrawBox(con, 12, 40, 8, 56, 0, 15, 0);
  WriteCentred(con, 9, 14, "Value Refused");
  int row = 11;
  for (const std::string& line : Wrapped(std::string(label) + ": " + std::string(reason)))
    WriteCentred(con, row++, 12, line);
  WriteCentred(con, 15, 10, "<CR> to Correct the Value");
  con.Beep();
  // Other keys are ignored, so a key typed ahead does not close the box unless it is Enter.
  while (KeyCode(con.PollKey()) != key::kEnter) {
  }
  con.RestoreScreen();
}

void ShowFileFailure(App& app, int number) {
  Console& con = app.con;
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
  con.Pause(2);
  con.Clear();
}

}  // namespace lokr
