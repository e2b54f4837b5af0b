#include "screens/cp_filter_menu.h"

#include <string>

#include "platform/key_code.h"
#include "screens/cp_help_pages.h"
#include "screens/screen_kit.h"

namespace lokr {

using chargepump::FilterForm;
using chargepump::FilterKind;

namespace {

struct FilterChoice {
  char digit;
  FilterKind kind;
  const char* text;
};

constexpr FilterChoice kChoices[] = {
    {'1', {FilterForm::kPassive, 2}, "Passive, Order 2"},
    {'2', {FilterForm::kPassive, 3}, "Passive, Order 3"},
    {'3', {FilterForm::kPassive, 4}, "Passive, Order 4"},
    {'4', {FilterForm::kActive, 2}, "Active,  Order 2"},
    {'5', {FilterForm::kActive, 3}, "Active,  Order 3"},
};
constexpr FilterKind kTestFilter{FilterForm::kPassive, 3};

void DrawFilterMenu(Console& con) {
  DrawBox(con, 12, 40, 6, 36, 0, 15, 2);
  con.WriteLineAt(8, 30, 14, 0, " Select Loop Filter ");
  int row = 10;
  for (const FilterChoice& c : kChoices) {
    con.WriteLineAt(row, 28, 15, 2, std::string(1, c.digit));
    con.WriteLineAt(row, 30, 0, 2, c.text);
    ++row;
  }
  WriteItems(con, {{16, 23, 14, 0, " <CR> "},
                   {16, 29, 10, 0, "or "},
                   {16, 32, 14, 0, "F1 "},
                   {16, 35, 10, 0, "for Test Value "}});
}

}  // namespace

const char* FilterMenuText(FilterKind kind) {
  for (const FilterChoice& c : kChoices)
    if (c.kind == kind) return c.text;
  return "";
}

FilterKind ChooseFilterKind(App& app) {
  Console& con = app.con;
  con.SaveScreen();
  DrawFilterMenu(con);
  for (;;) {
    const std::string k = UpperKey(con.PollKey());
    const int code = KeyCode(k);
    if (code == key::kEnter || code == key::kF1) break;
    if (k == "H") CpHelpPage(app, "filter");
    for (const FilterChoice& c : kChoices) {
      if (k.size() == 1 && k[0] == c.digit) {
        con.RestoreScreen();
        return c.kind;
      }
    }
  }
  con.RestoreScreen();
  return kTestFilter;
}

}  // namespace lokr
