// lokr report prints the bytes the option menu's Print sends to the first printer.

#include <gtest/gtest.h>

#include "cli/run_lokr.h"
#include "platform/key_code.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

TEST(CommandLineReport, BytesEqualThePrintersForTheSameDesignAndTime) {
  ScriptedSession s;
  s.clock().SetNow({2026, 12, 24, 21, 5, 9, 400});
  // The sample-value design with R2 1000, detector 3, printed from the option menu.
  s.script().Key(key::kF1);
  for (int field = 1; field <= 4; ++field) s.script().Key(key::kF1).Key(key::kEnter);
  s.script().Key('3');
  for (int field = 5; field <= 11; ++field) s.script().Key(key::kF1).Key(key::kEnter);
  s.script().Keys({key::kEnter, key::kEnter, key::kShiftF1}).Key('q');
  s.Run();
  const std::string printed = s.printers().text(1);
  ASSERT_FALSE(printed.empty());

  const LokrResult r =
      RunLokr(s.folder(), {"report", "--detector", "3", "--at", "2026-12-24T21:05:09"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, printed);

  const LokrResult to_printer = RunLokr(
      s.folder(), {"report", "--detector", "3", "--at", "2026-12-24T21:05:09", "--printer"});
  ASSERT_EQ(to_printer.status, 0) << to_printer.err;
  EXPECT_TRUE(to_printer.out.empty());
}

}  // namespace
}  // namespace lokr::testing
