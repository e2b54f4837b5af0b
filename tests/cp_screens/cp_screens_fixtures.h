#pragma once
// Key scripts and readers for the charge-pump screens: the chain from the main menu's F4,
// the results page read back as label and value texts, and `lokr cp` run for comparison.

#include <map>
#include <string>
#include <vector>

#include "platform/key_code.h"
#include "support/scripted_session.h"

namespace lokr::testing {

// F4, N, the test value of every loop part, the test filter, every target's test value,
// no leakage: the components screen follows.
inline void ScriptTestDesign(ScriptedSession& s) {
  s.script().Keys({key::kF4, 'N'});
  for (int i = 0; i < 5; ++i) s.script().Keys({key::kF1, key::kEnter});
  s.script().Key(key::kEnter);  // the filter menu's test filter
  for (int i = 0; i < 5; ++i) s.script().Keys({key::kF1, key::kEnter});
}

// A results page's values by their labels, as written at the page's label columns.
std::map<std::string, std::string> ResultsPageValues(const TextScreen& t);

// `lokr cp ARGS` in `folder`: its "  label = value" lines of the section named (as
// "Figures"), by label.
std::map<std::string, std::string> CpSection(const std::string& folder,
                                             const std::vector<std::string>& args,
                                             const std::string& section);

// Each of the results page's values equals the one `lokr cp ARGS` prints under the same
// name; one the command line leaves out the page leaves out too.
void ExpectFiguresOf(const std::map<std::string, std::string>& page, const std::string& folder,
                     const std::vector<std::string>& args);

}  // namespace lokr::testing
