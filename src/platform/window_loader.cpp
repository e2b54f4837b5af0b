/*
 * Finds the window module on disk, loads it with dlopen and calls its entry point to obtain a
 * front-end. LoadWindowFrontEnd tries the candidate paths in order and commits to the first
 * regular file: a failure there ends the search, and its reason goes to the caller.
 */
#include "platform/window_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace lokr {

namespace {

constexpr const char* kModuleName = "lokr-sdl.so";
constexpr const char* kEntryPoint = "lokr_make_window_front_end";

using MakeFrontEnd = FrontEnd* (*)(std::string*);

std::vector<std::filesystem::path> ModuleCandidates() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The empty list skips the loop, so the caller gets the not-found message.
  if (ec) return {};
  const std::filesystem::path folder = program.parent_path();
  return {folder / kModuleName, folder.parent_path() / LOKR_MODULE_LIBDIR / "lokr" / kModuleName};
}

}  // namespace

std::unique_ptr<FrontEnd> LoadWindowFrontEnd(std::string* error) {
  std::string why = "the window module lokr-sdl.so was not found beside the program";
  for (const std::filesystem::path& candidate : ModuleCandidates()) {
    std::error_code ec;
    // The error-code overload does not throw; a path that cannot be examined counts as absent.
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    // Loaded for the rest of the run: the front-end's code lives in it.
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* reason = dlerror();
      why = std::string("cannot load the window module: ") + (reason ? reason : "unknown error");
      break;
    }
    auto make = reinterpret_cast<MakeFrontEnd>(dlsym(module, kEntryPoint));
    if (make == nullptr) {
      why = "the window module has no entry point";
      break;
    }
    std::string reason;
    // The entry point hands over a raw pointer, owned by the unique_ptr from here on.
    std::unique_ptr<FrontEnd> front_end(make(&reason));
    if (!front_end) why = reason;
    if (front_end) return front_end;
    break;
  }
  if (error) *error = why;
  return nullptr;
}

}  // namespace lokr
