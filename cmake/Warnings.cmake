# Strict warnings for our own code only; third-party headers come in as system includes.
# GCC 12 gives false positives at -O2 and above on inlined library code: maybe-uninitialized (in
# date.h and nlohmann/json) and restrict (std::string's operator+). They stay on in Debug builds.
add_library(hideout_warnings INTERFACE)
target_compile_options(hideout_warnings INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-maybe-uninitialized -Wno-restrict>)
