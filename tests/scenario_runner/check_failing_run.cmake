# Runs kelvo-host over the scenarios in failing/ and checks its report
# line by line and its exit status. Called with -DHOST=<kelvo-host>.
execute_process(
  COMMAND ${HOST} --headless --timeout 2 --script passes.scn wrong_expectation.scn
          not_understood.scn hangs.scn missing.scn
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/failing
  OUTPUT_VARIABLE report
  RESULT_VARIABLE status)

set(expected
"PASS passes.scn
FAIL wrong_expectation.scn:7: expected KelvoTestMain.caption = \"Kelvo Interface Test\", got \"Kelvo Schnittstellen Test\"
FAIL not_understood.scn:3: expected a statement, got \"klick\"
FAIL hangs.scn:3: expected an end within 2 s, got none (stopped)
FAIL missing.scn: expected a readable scenario file, got No such file or directory
1 passed, 4 failed
")

if(NOT report STREQUAL expected)
  message(FATAL_ERROR "The report differs.\nExpected:\n${expected}\nGot:\n${report}")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "Expected exit status 1, got ${status}")
endif()
