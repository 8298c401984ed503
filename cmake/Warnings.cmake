# Strict warnings for our own code only; third-party headers come in as system includes.
# GCC's maybe-uninitialized fires on inlined library code at -O2 and above (false positives in
# date.h and nlohmann/json); it stays on in Debug builds, where it is reliable.
add_library(hideout_warnings INTERFACE)
target_compile_options(hideout_warnings INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers
  $<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized>)
