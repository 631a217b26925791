# Fails unless the module MODULE defines exactly the four entry points in
# its dynamic symbol table.
execute_process(COMMAND nm -D --defined-only --format=just-symbols ${MODULE}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm failed on ${MODULE}")
endif()
string(REGEX REPLACE "\n$" "" symbols "${symbols}")
string(REPLACE "\n" ";" symbols "${symbols}")
list(SORT symbols)
set(expected DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer)
if(NOT symbols STREQUAL expected)
  message(FATAL_ERROR "${MODULE} exports: ${symbols}\nexpected: ${expected}")
endif()
