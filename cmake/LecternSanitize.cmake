# LECTERN_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang or gcc). Undefined behaviour stops the
# program, so a test that reaches it fails. Unoptimised code with line tables
# builds in less than half the time of -O1 -g, and line tables are all that
# the stack traces need.
option(LECTERN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(LECTERN_SANITIZE)
  set(lectern_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_compile_options(${lectern_sanitize_flags} -O0 -gline-tables-only -fno-omit-frame-pointer)
  add_link_options(${lectern_sanitize_flags})
  # Lets the tests allow for the slower run.
  add_compile_definitions(LECTERN_SANITIZE)
endif()
