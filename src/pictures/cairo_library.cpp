#include "pictures/cairo_library.h"

#include <dlfcn.h>

#include "core/failure.h"

namespace lokr::pictures {

namespace {

struct Loaded {
  CairoLibrary library;
  bool complete = false;
};

Loaded Load() {
  Loaded out;
  void* handle = ::dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return out;
  bool all = true;
#define LOKR_CAIRO_RESOLVE(name)                                                  \
  out.library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
  all = all && out.library.name != nullptr;
  LOKR_CAIRO_FUNCTIONS(LOKR_CAIRO_RESOLVE)
#undef LOKR_CAIRO_RESOLVE
  // Kept loaded for the process: cairo's font and surface caches live in it.
  out.complete = all;
  return out;
}

}  // namespace

const CairoLibrary& Cairo() {
  static const Loaded loaded = Load();
  if (!loaded.complete) Fail(error::kIllegalFunctionCall);
  return loaded.library;
}

}  // namespace lokr::pictures
