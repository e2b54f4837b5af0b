#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "cli/chargepump/cp_command.h"
#include "cli/command_output.h"
#include "cli/commands/command_table.h"
#include "cli/commands/sub_commands.h"
#include "cli/early_failure.h"
#include "cli/usage_error.h"
#include "core/failure.h"
#include "core/version.h"

namespace lokr::cli {

namespace {

std::string AppDescription() {
  return std::string(kVersionText) + " - design of type II, third-order phase-locked loops";
}

const SubCommand* FindSubCommand(std::string_view name) {
  for (const SubCommand& c : SubCommands())
    if (name == c.name) return &c;
  return nullptr;
}

// Runs the parse, which runs the sub-command, and turns what it throws into the status.
template <typename Parse>
int ParseAndRun(CLI::App& app, const CommandRun& run, const std::string& command, Parse parse) {
  try {
    parse();
    return run.status;
  } catch (const CLI::ParseError& e) {
    if (CurrentCapture()) {
      if (e.get_exit_code() == 0) return 0;
      return ReportUsage(command, UsageError(e.get_name(), e.what()));
    }
    const int status = app.exit(e);
    return status == 0 ? 0 : 2;
  } catch (const UsageError& e) {
    return ReportUsage(command, e);
  } catch (const EarlyFailure& f) {
    return ReportFailure(f.number, f.what);
  } catch (const Failure& f) {
    return ReportFailure(f.number());
  }
}

// The sub-command `name` registered alone on `app`, or none; of lokr cp's sub-commands
// only `next` when it names one.
CLI::App* Register(CLI::App& app, CommandRun& run, const std::string& name,
                   const std::string& next) {
  const SubCommand* c = FindSubCommand(name);
  if (!c) return nullptr;
  CLI::App* sub = app.add_subcommand(std::string(c->name), std::string(c->description));
  if (c->name != "cp" || !SetUpOneCpCommand(*sub, run, next)) c->setup(*sub, run);
  return sub;
}

// The sub-command at `path` registered on `app`, or none.
CLI::App* RegisterPath(CLI::App& app, CommandRun& run, const std::vector<std::string>& path) {
  if (path.empty()) return nullptr;
  CLI::App* sub = Register(app, run, path[0], path.size() > 1 ? path[1] : std::string());
  for (std::size_t i = 1; sub && i < path.size(); ++i) {
    CLI::App* next = nullptr;
    for (CLI::App* s : sub->get_subcommands(std::function<bool(CLI::App*)>{}))
      if (s->get_name() == path[i]) next = s;
    sub = next;
  }
  return sub;
}

// A parser with one sub-command registered, and the state its run leaves.
struct KeptParser {
  CLI::App app{AppDescription(), "lokr"};
  CommandRun run;
  bool busy = false;

  KeptParser() { app.require_subcommand(1); }
};

}  // namespace

bool IsSubCommand(std::string_view word) { return FindSubCommand(word) != nullptr; }

int RunCommandLine(int argc, char** argv) {
  CLI::App app(AppDescription(), "lokr");
  // One sub-command a run; so a word after it that names another one is its own value
  // (`lokr analyze design` reads DESIGN.LKR).
  app.require_subcommand(1);
  CommandRun run;
  for (const SubCommand& c : SubCommands())
    c.setup(*app.add_subcommand(std::string(c.name), std::string(c.description)), run);
  return ParseAndRun(app, run, argv[1], [&] { app.parse(argc, argv); });
}

int RunSubCommand(const std::vector<std::string>& args) {
  const std::string command = args.empty() ? std::string() : args[0];
  const std::string next = args.size() > 1 ? args[1] : std::string();
  // Registering a sub-command's options costs more than most runs, so each thread keeps
  // the parser of every sub-command it ran, its options made again before each parse.
  thread_local std::map<std::string, std::unique_ptr<KeptParser>> kept;
  const std::string key = command == "cp" ? command + " " + next : command;
  std::unique_ptr<KeptParser>& parser = kept[key];
  std::unique_ptr<KeptParser> own;  // a call made while the kept one runs
  KeptParser* p = parser.get();
  if (!p || p->busy) {
    own = std::make_unique<KeptParser>();
    if (!Register(own->app, own->run, command, next)) {
      if (!parser) kept.erase(key);
      return ReportUsage(command, UsageError("command", "no such sub-command: " + command));
    }
    for (const KeptOptions& o : own->run.options) o.keep();
    p = own.get();
    if (!parser) parser = std::move(own);
  } else {
    for (const KeptOptions& o : p->run.options) o.restore();
    p->run.status = 0;
    p->app.clear();
  }
  p->busy = true;
  struct Done {
    KeptParser& p;
    ~Done() { p.busy = false; }
  } done{*p};
  // CLI11 takes the words last first.
  std::vector<std::string> words(args.rbegin(), args.rend());
  return ParseAndRun(p->app, p->run, command, [&] { p->app.parse(words); });
}

std::vector<OptionInfo> SubCommandOptions(const std::vector<std::string>& path) {
  CLI::App app(AppDescription(), "lokr");
  CommandRun run;
  const CLI::App* sub = RegisterPath(app, run, path);
  std::vector<OptionInfo> options;
  if (!sub) return options;
  for (const CLI::Option* o : sub->get_options()) {
    OptionInfo info;
    info.positional = o->get_lnames().empty() && o->get_snames().empty();
    info.name = o->get_name(info.positional);
    if (info.name.empty() || info.name == "--help") continue;
    info.flag = o->get_expected_max() == 0;
    if (!info.flag) info.type_name = o->get_type_name();
    info.default_text = o->get_default_str();
    info.description = o->get_description();
    options.push_back(std::move(info));
  }
  return options;
}

std::vector<std::string> SubCommandNames(const std::vector<std::string>& path) {
  std::vector<std::string> names;
  if (path.empty()) {
    for (const SubCommand& c : SubCommands()) names.emplace_back(c.name);
    return names;
  }
  CLI::App app(AppDescription(), "lokr");
  CommandRun run;
  if (const CLI::App* sub = RegisterPath(app, run, path))
    for (const CLI::App* s : sub->get_subcommands(std::function<bool(const CLI::App*)>{}))
      names.push_back(s->get_name());
  return names;
}

}  // namespace lokr::cli
