# The fuzz build: every library instrumented for libFuzzer's coverage and
# built with AddressSanitizer and UndefinedBehaviorSanitizer, so that what a
# harness finds deep inside the player stops the run. Undefined behaviour
# aborts rather than prints. The harnesses link libFuzzer itself.
if(NOT LECTERN_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "LECTERN_FUZZ needs clang (CXX=clang++)")
endif()
set(lectern_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
add_compile_options(-fsanitize=fuzzer-no-link ${lectern_fuzz_sanitizers} -fno-omit-frame-pointer)
add_link_options(${lectern_fuzz_sanitizers})
