# Strict warnings for our own code only; third-party headers come in as system includes.
add_library(hideout_warnings INTERFACE)
target_compile_options(hideout_warnings INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers)
