# LECTERN_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang or gcc). Undefined behaviour stops the
# program, so a test that reaches it fails. -O1 keeps the test run fast while
# the stack traces stay readable.
option(LECTERN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(LECTERN_SANITIZE)
  set(lectern_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_compile_options(${lectern_sanitize_flags} -O0 -gline-tables-only -fno-omit-frame-pointer)
  add_link_options(${lectern_sanitize_flags})
  # Lets the tests allow for the slower run.
  add_compile_definitions(LECTERN_SANITIZE)
endif()
