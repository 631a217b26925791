# Where an installed KelvoTest puts its files. The plug-in module and the two
# platform libraries live in a private library folder that the binaries find
# through their run paths, never through the system's library path; the host
# finds the module there relative to its own folder, so an installed tree
# works wherever it is unpacked.
include(GNUInstallDirs)

# On a multiarch system such as Debian the private folder sits in the
# architecture's library folder (/usr/lib/x86_64-linux-gnu/kelvotest), where
# no library search of the system looks.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(KELVO_INSTALL_MODULEDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/kelvotest)
else()
  set(KELVO_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/kelvotest)
endif()
set(KELVO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/kelvotest)
set(KELVO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/kelvotest)

# The private library folder as seen from the program's folder.
file(RELATIVE_PATH KELVO_MODULEDIR_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${KELVO_INSTALL_MODULEDIR})
