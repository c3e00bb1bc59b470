# lectern_library(NAME SOURCES... DEPENDS libs...)
# One static library per layer; its headers are included as "layer/Unit.h".
function(lectern_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(lectern_${name} STATIC ${ARG_SOURCES})
  add_library(lectern::${name} ALIAS lectern_${name})
  target_include_directories(lectern_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(lectern_${name} PUBLIC ${ARG_DEPENDS})
  set_target_properties(lectern_${name} PROPERTIES AUTOMOC ON AUTORCC ON)
endfunction()

# lectern_test(NAME SOURCES... DEPENDS libs...)
# One GoogleTest program per layer; widget tests run on the offscreen platform.
function(lectern_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # The source tree, for tests that hold the documents to what the code does.
  target_compile_definitions(${name} PRIVATE
    LECTERN_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    LECTERN_SOURCE="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# lectern_test_on_screens(NAME FILTER)
# Runs the tests of the filter again on offscreen screens of 800 x 600 and
# 1280 x 1024 (tests/fixtures/screens), where windows must fit.
function(lectern_test_on_screens name filter)
  foreach(screen 800x600 1280x1024)
    add_test(NAME ${name}_${screen} COMMAND ${name} --gtest_filter=${filter})
    set_tests_properties(${name}_${screen} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/fixtures/screens/${screen}.json")
  endforeach()
endfunction()
