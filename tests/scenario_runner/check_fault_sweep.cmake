# Runs kelvo-host's fault sweep over scenarios in failing/ and checks its
# report and exit status: every call of a passing scenario failed once and
# handled, a scenario that fails unswept fails once without a sweep, and a
# missing file fails unread; then a file beyond --sweep-limit left unswept.
# Called with -DHOST=<kelvo-host>.
execute_process(
  COMMAND ${HOST} --headless --timeout 20 --fault-sweep passes.scn wrong_expectation.scn
          missing.scn
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/failing
  OUTPUT_VARIABLE report
  RESULT_VARIABLE status)

string(REGEX MATCH "^SWEPT passes.scn: ([0-9]+) calls, ([0-9]+) passed, 0 failed\n" swept
       "${report}")
if(NOT swept OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2 OR CMAKE_MATCH_1 LESS 20)
  message(FATAL_ERROR "Expected every call of passes.scn swept and passing, got:\n${report}")
endif()
set(calls ${CMAKE_MATCH_1})
set(expected
"SWEPT passes.scn: ${calls} calls, ${calls} passed, 0 failed
FAIL wrong_expectation.scn:7: expected KelvoTestMain.caption = \"Kelvo Interface Test\", got \"Kelvo Schnittstellen Test\"
FAIL missing.scn: expected a readable scenario file, got No such file or directory
${calls} passed, 2 failed
")
if(NOT report STREQUAL expected)
  message(FATAL_ERROR "The report differs.\nExpected:\n${expected}\nGot:\n${report}")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "Expected exit status 1, got ${status}")
endif()

# A file whose first run counts more calls than --sweep-limit is not swept.
execute_process(
  COMMAND ${HOST} --headless --fault-sweep passes.scn --sweep-limit 5
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/failing
  OUTPUT_VARIABLE report
  RESULT_VARIABLE status)
set(expected
"FAIL passes.scn: expected at most 5 calls to sweep (--sweep-limit raises it), got ${calls}: too long to sweep
0 passed, 1 failed
")
if(NOT report STREQUAL expected OR NOT status EQUAL 1)
  message(FATAL_ERROR "Expected passes.scn too long to sweep.\nExpected:\n${expected}\nGot (status ${status}):\n${report}")
endif()
