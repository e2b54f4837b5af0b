// A sub-command run in-process again and again, as the Python module runs it: each call
// must give what the same call gives on a parser of its own, whatever the calls before it
// typed, refused or asked for.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_output.h"
#include "cli/json_writer.h"

namespace lokr::testing {
namespace {

using Args = std::vector<std::string>;

struct CallResult {
  int status = 0;
  std::string out, err, json;
};

CallResult RunCaptured(const Args& args) {
  cli::CapturedOutput output;
  CallResult run;
  {
    const cli::OutputCapture capture(output);
    run.status = cli::RunSubCommand(args);
  }
  run.out = output.out;
  run.err = output.err;
  for (const cli::Json& j : output.json) run.json += cli::JsonText(j);
  return run;
}

// The call on a thread of its own, whose parsers are all new.
CallResult RunOnNewParser(const Args& args) {
  CallResult run;
  std::thread([&] { run = RunCaptured(args); }).join();
  return run;
}

void ExpectSame(const CallResult& got, const CallResult& want) {
  EXPECT_EQ(got.status, want.status);
  EXPECT_EQ(got.out, want.out);
  EXPECT_EQ(got.err, want.err);
  EXPECT_EQ(got.json, want.json);
}

TEST(KeptParser, ACallGetsNothingOfTheCallsBefore) {
  struct Case {
    Args before;  // run first, on this thread's kept parser
    Args after;
  };
  const Case cases[] = {
      {{"design", "--r2", "2k", "--pm", "45", "--json"}, {"design", "--json"}},
      {{"design", "--standard", "1k,1u,1k,10n"}, {"design"}},
      {{"analyze", "--c1", "1u", "--json"}, {"analyze", "--json"}},
      {{"sweep", "--points", "7", "--from", "10", "--json"}, {"sweep", "--points", "9", "--json"}},
      {{"sweep", "--csv"}, {"sweep", "--json"}},
      {{"design", "--r2", "-1"}, {"design", "--json"}},  // refused, then a good call
      {{"design", "--help"}, {"design", "--json"}},
      {{"design", "--no-such-option"}, {"design"}},
      {{"cp", "design", "--fc", "20k", "--order", "4", "--json"}, {"cp", "design", "--json"}},
      {{"cp", "analyze", "--c1", "1n", "--c2", "10n", "--r2", "1k", "--json"},
       {"cp", "analyze", "--c1", "2n", "--c2", "20n", "--r2", "1k", "--json"}},
      {{"cp", "sweep", "--points", "5", "--json"}, {"cp", "sweep", "--json"}},
      {{"noise", "--vco", "-80@10k", "--json"}, {"noise", "--json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before[0] + " " + c.before[1] + " then " + c.after[0]);
    const CallResult first = RunCaptured(c.before);
    ExpectSame(first, RunOnNewParser(c.before));
    ExpectSame(RunCaptured(c.after), RunOnNewParser(c.after));
    // And back: the first call again is what it was.
    ExpectSame(RunCaptured(c.before), first);
  }
}

}  // namespace
}  // namespace lokr::testing
