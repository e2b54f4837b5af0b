// The `lokr._lokr` extension: a sub-command of the command line run in this process with
// its output kept (the same writers as the command line's), the sub-commands' options for
// the Python parameters, and the failures' texts. lokr/__init__.py builds the Python
// functions on it.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_output.h"
#include "cli/design_run.h"
#include "core/failure_text.h"
#include "engine/sample_values.h"
#include "python/json_document.h"
#include "tolerance/tolerance_analysis.h"

namespace py = pybind11;

namespace {

using lokr::cli::CapturedOutput;

// How often a long run's caller looks for Ctrl-C: well inside the 50 ms a stop may take.
constexpr auto kSignalPoll = std::chrono::milliseconds(10);

struct CallResult {
  int status = 0;
  bool stopped = false;  // asked to stop before it finished
  CapturedOutput output;
};

void RunCaptured(const std::vector<std::string>& args, std::stop_token stop, CallResult& result) {
  const lokr::cli::OutputCapture capture(result.output, std::move(stop));
  try {
    result.status = lokr::cli::RunSubCommand(args);
  } catch (const lokr::ToleranceStopped&) {
    result.stopped = true;
  }
}

// Runs on this thread without the GIL: for the calls that end in well under the time a
// Ctrl-C may take to answer.
CallResult RunHere(const std::vector<std::string>& args) {
  CallResult result;
  const py::gil_scoped_release release;
  RunCaptured(args, {}, result);
  return result;
}

// Runs on a thread of its own while this one, the interpreter's, looks for signals; a
// KeyboardInterrupt asks the run to stop, waits for it and is raised.
CallResult RunInterruptible(const std::vector<std::string>& args) {
  CallResult result;
  std::stop_source stop;
  std::exception_ptr fault;
  bool interrupted = false;
  {
    const py::gil_scoped_release release;
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker([&] {
      try {
        RunCaptured(args, stop.get_token(), result);
      } catch (...) {
        fault = std::current_exception();
      }
      done.set_value();
    });
    while (finished.wait_for(kSignalPoll) != std::future_status::ready) {
      const py::gil_scoped_acquire acquire;
      if (PyErr_CheckSignals() != 0) {
        interrupted = true;
        stop.request_stop();
        break;
      }
    }
    worker.join();
  }
  if (interrupted) throw py::error_already_set();
  if (fault) std::rethrow_exception(fault);
  return result;
}

py::dict CallDict(CallResult& r, bool json) {
  py::dict d;
  d["status"] = r.status;
  d["stopped"] = r.stopped;
  d["out"] = py::bytes(r.output.out);
  d["err"] = r.output.err;
  d["failure"] = r.output.failure;
  d["failure_what"] = r.output.failure_what;
  d["usage"] = r.output.usage;
  d["usage_option"] = r.output.usage_option;
  d["usage_message"] = r.output.usage_message;
  // A command prints one JSON object; one that prints its text another way is read back.
  std::shared_ptr<const lokr::cli::Json> document;
  if (!r.output.json.empty())
    document = std::make_shared<const lokr::cli::Json>(std::move(r.output.json.back()));
  else if (json && !r.output.out.empty() && r.output.out.front() == '{')
    if (lokr::cli::Json parsed = lokr::cli::Json::parse(r.output.out, nullptr, false);
        !parsed.is_discarded())
      document = std::make_shared<const lokr::cli::Json>(std::move(parsed));
  d["json"] =
      document ? py::cast(lokr::python::JsonDocument(document, document.get())) : py::none();
  if (!r.output.page.empty()) {
    py::array_t<std::uint8_t> page({r.output.page_height, r.output.page_width});
    std::copy(r.output.page.begin(), r.output.page.end(), page.mutable_data());
    d["page"] = page;
  } else {
    d["page"] = py::none();
  }
  return d;
}

py::dict Run(const std::vector<std::string>& args, bool json, bool interruptible) {
  CallResult r = interruptible ? RunInterruptible(args) : RunHere(args);
  return CallDict(r, json);
}

py::list Options(const std::vector<std::string>& path) {
  py::list list;
  for (const lokr::cli::OptionInfo& o : lokr::cli::SubCommandOptions(path)) {
    py::dict d;
    d["name"] = o.name;
    d["type_name"] = o.type_name;
    d["default"] = o.default_text;
    d["description"] = o.description;
    d["flag"] = o.flag;
    d["positional"] = o.positional;
    list.append(d);
  }
  return list;
}

// The engine's own time for one design from the sample values and R2 = 1 kOhm, the mean
// of `calls` in a row: what bench/python_peer.py sets a module call beside in the same run.
double EngineDesignSeconds(int calls) {
  lokr::cli::NewDesignInputs in;
  for (int field = 1; field <= 10; ++field) in.field[field] = lokr::SampleValue(field);
  in.r2_ohm = 1000;
  const py::gil_scoped_release release;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i)
    if (lokr::cli::RunNewDesign(in, {}).failure) return -1;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count() / std::max(calls, 1);
}

}  // namespace

PYBIND11_MODULE(_lokr, m) {
  lokr::python::BindJsonDocument(m);
  m.doc() = "LOKR's command line run in this process; use the lokr package.";
  m.def("run", &Run, py::arg("args"), py::arg("json"), py::arg("interruptible"),
        "Runs `lokr ARGS...` in this process and returns what it wrote and how it ended.");
  m.def("options", &Options, py::arg("path"), "The options of a sub-command.");
  m.def("sub_commands", &lokr::cli::SubCommandNames, py::arg("path"),
        "The sub-commands of lokr ([]) or of lokr cp ([\"cp\"]).");
  m.def("engine_design_seconds", &EngineDesignSeconds, py::arg("calls"),
        "The engine's own time for a design from the sample values and R2 = 1k, the mean of "
        "`calls` (for benchmarks).");
  m.def(
      "failure_text", [](int number) { return std::string(lokr::FailureTextLine(number)); },
      py::arg("number"), "The text of a numbered failure.");
}
