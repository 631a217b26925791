# Where an installed KelvoTest puts its files. The plug-in module and the two
# platform libraries live in a private library folder that the binaries find
# through their run paths, never through the system's library path; the host
# finds the module there relative to its own folder, so an installed tree
# works wherever it is unpacked.
include(GNUInstallDirs)

set(KELVO_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/kelvotest)
set(KELVO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/kelvotest)
set(KELVO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/kelvotest)

# The private library folder as seen from the program's folder.
file(RELATIVE_PATH KELVO_MODULEDIR_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${KELVO_INSTALL_MODULEDIR})
