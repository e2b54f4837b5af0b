# Strict warnings for every LOKR target, applied through one function. Warnings are on
# everywhere; LOKR_WERROR makes them errors (developers and CI), so a user's newer or
# other compiler never breaks the build over a new warning.
function(lokr_set_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                           -Wno-missing-field-initializers)
  # GCC 12 at -O3 reports -Wrestrict on std::string's operator+ with a literal on the left
  # (GCC bug 105651), a false positive in the library's own code; later GCCs are fixed.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(LOKR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(LOKR_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# A library of one layer: its sources (listed in its folder's CMakeLists.txt), the source
# tree as include root, the layers below it.
function(lokr_add_layer target)
  cmake_parse_arguments(LAYER "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${target} STATIC ${LAYER_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(LAYER_DEPENDS)
    target_link_libraries(${target} PUBLIC ${LAYER_DEPENDS})
  endif()
  lokr_set_options(${target})
endfunction()
