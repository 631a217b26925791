# Builds the Debian package, unpacks it into a scratch folder and runs the
# unpacked host from there: --info and one shipped scenario, each finding the
# unpacked module and libraries, never the build folder's, and a --register
# that the next run loads from. Then lintian, when it is installed. Called
# with -DBUILD_DIR, -DVERSION (the project's), -DMODULEDIR (the private
# library folder below the prefix), -DSANITIZE and -DHAVE_OLA.
#
# A line starting "SKIPPED:" makes ctest count the test as skipped.

# A sanitizer build's binaries need the sanitizer's run-time libraries and
# report the leaks of every process they start; they are not what a package
# ships, and dpkg-shlibdeps would make the package depend on the sanitizer.
if(SANITIZE)
  message("SKIPPED: the package is made from a plain build, not a sanitizer build")
  return()
endif()
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message("SKIPPED: dpkg-deb is missing (Debian package dpkg); no package is made")
  return()
endif()
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_SHLIBDEPS)
  message("SKIPPED: dpkg-shlibdeps is missing (Debian package dpkg-dev); no package is made")
  return()
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target package
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT (status EQUAL 0))
  message(FATAL_ERROR "The package target failed:\n${out}")
endif()
string(REGEX MATCH "package: ([^\n]*) generated" ignored "${out}")
set(deb "${CMAKE_MATCH_1}")
get_filename_component(deb_folder "${deb}" DIRECTORY)
get_filename_component(deb_name "${deb}" NAME)
if(NOT (deb_folder STREQUAL BUILD_DIR AND deb_name MATCHES "^kelvotest_${VERSION}_[a-z0-9]+\\.deb$"
        AND EXISTS "${deb}"))
  message(FATAL_ERROR "The package target made no ${BUILD_DIR}/kelvotest_${VERSION}_ARCH.deb:\n${out}")
endif()

# The package's relations: installing it must start no network daemon, so
# olad's package is suggested at most, never a dependency or recommended.
execute_process(COMMAND ${DPKG_DEB} -f ${deb} Depends Recommends Suggests
                OUTPUT_VARIABLE fields RESULT_VARIABLE status)
if(NOT (status EQUAL 0))
  message(FATAL_ERROR "dpkg-deb -f failed on ${deb}")
endif()
string(REGEX MATCH "Depends: [^\n]*" depends "${fields}")
string(REGEX MATCH "Recommends: [^\n]*" recommends "${fields}")
string(REGEX MATCH "Suggests: [^\n]*" suggests "${fields}")
foreach(relation depends recommends)
  if(${relation} MATCHES "(: |, )ola( |,|$)")
    message(FATAL_ERROR "The package pulls in olad's package: ${${relation}}")
  endif()
endforeach()
if(HAVE_OLA)
  if(NOT depends MATCHES "libola1")
    message(FATAL_ERROR "A host linked with libola does not depend on it: ${depends}")
  endif()
  if(NOT suggests MATCHES "(: |, )ola( |,|$)")
    message(FATAL_ERROR "A host with DMX does not suggest olad's package: ${fields}")
  endif()
endif()

set(scratch ${BUILD_DIR}/package-test)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch}/root ${scratch}/home)
execute_process(COMMAND ${DPKG_DEB} -x ${deb} ${scratch}/root
                ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT (status EQUAL 0))
  message(FATAL_ERROR "dpkg-deb -x failed: ${out}")
endif()

# The host as a user with no registry and no library path of their own runs it.
set(host ${scratch}/root/usr/bin/kelvo-host)
set(run ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH HOME=${scratch}/home
        XDG_DATA_HOME=${scratch}/home/data QT_QPA_PLATFORM=offscreen)

execute_process(COMMAND ${run} LD_TRACE_LOADED_OBJECTS=1 ${host}
                OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
foreach(library libkelvo_com.so libkelvo_forms.so)
  string(FIND "${libraries}" "${library} => ${scratch}/root/usr/bin/../${MODULEDIR}/${library}"
         found)
  if(NOT (found GREATER_EQUAL 0))
    message(FATAL_ERROR "The unpacked host does not load its own ${library}:\n${libraries}")
  endif()
endforeach()

execute_process(COMMAND ${run} ${host} --headless --info
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT (status EQUAL 0))
  message(FATAL_ERROR "kelvo-host --headless --info failed (${status}):\n${out}${err}")
endif()
string(FIND "${out}" "Module: ${scratch}/root/usr/${MODULEDIR}/KelvoTest.so\n" found)
if(NOT (found GREATER_EQUAL 0))
  message(FATAL_ERROR "The unpacked host did not load the unpacked module:\n${out}")
endif()
string(FIND "${out}" "\nTitle: Plugin Test\n" found)
if(NOT (found GREATER_EQUAL 0))
  message(FATAL_ERROR "--info printed no module information:\n${out}")
endif()

execute_process(COMMAND ${run} ${host} --headless --script plugin_object.scn
                WORKING_DIRECTORY ${scratch}/root/usr/share/kelvotest/scenarios
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT (status EQUAL 0 AND out MATCHES "^PASS plugin_object.scn\n"))
  message(FATAL_ERROR "The shipped scenario failed from the unpacked tree (${status}):\n${out}${err}")
endif()

# The validator of the unpacked host passes the unpacked module at its
# highest strictness.
execute_process(COMMAND ${run} ${host} --headless --validate
                        ${scratch}/root/usr/${MODULEDIR}/KelvoTest.so --strictness 10
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT (status EQUAL 0 AND out MATCHES "\n17 passed, 0 failed\n$"))
  message(FATAL_ERROR "--validate of the unpacked module failed (${status}):\n${out}${err}")
endif()

# --register from the unpacked tree: the next plain run loads the module from
# the registry (no registration of its own in the trace).
set(registry ${scratch}/home/registry)
set(module ${scratch}/root/usr/${MODULEDIR}/KelvoTest.so)
execute_process(COMMAND ${run} ${host} --register ${module} --registry ${registry}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT (status EQUAL 0))
  message(FATAL_ERROR "--register of the unpacked module failed (${status}):\n${out}${err}")
endif()
execute_process(COMMAND ${run} ${host} --headless --info --trace --registry ${registry}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
string(FIND "${out}" "Module: ${module}\n" found)
string(FIND "${out}" "DllRegisterServer" registered)
if(NOT (status EQUAL 0 AND found GREATER_EQUAL 0 AND registered EQUAL -1))
  message(FATAL_ERROR "The registered module was not loaded from the registry (${status}):\n"
                      "${out}${err}")
endif()

find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message("lintian is missing (Debian package lintian): the package is not linted")
  return()
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${deb}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT (status EQUAL 0))
  message(FATAL_ERROR "lintian found errors or warnings:\n${out}${err}")
endif()
message("lintian: no errors, no warnings")
