# Installs the build into a scratch prefix (emptied first) and checks the layout a desktop and
# the program rely on. -DBUILD=<build dir> -DPREFIX=<scratch prefix>
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${PREFIX}")
# An install lists what it wrote in the build's install_manifest.txt, and that list is how the
# user's install (or the administrator's, as root from the same build) is removed again: the
# test must leave it as it found it, whoever owns it. Installing the component every rule of
# the project belongs to writes the test's own list, install_manifest_quorvane.txt, instead.
set(manifest "${BUILD}/install_manifest.txt")
set(own "${BUILD}/install_manifest_quorvane.txt")
set(before "")
if(EXISTS "${manifest}")
  file(READ "${manifest}" before)
endif()
file(REMOVE "${own}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" --component quorvane
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
set(after "")
if(EXISTS "${manifest}")
  file(READ "${manifest}" after)
endif()
if(NOT after STREQUAL before)
  message(FATAL_ERROR "the test's install changed ${manifest}, the list of the user's own install")
endif()
# Every file the install wrote is in its list, so a removal by the list leaves nothing behind
# (a menu entry left over would name a program that is gone).
file(STRINGS "${own}" listed)
file(GLOB_RECURSE written LIST_DIRECTORIES false "${PREFIX}/*")
foreach(f ${written})
  if(NOT f IN_LIST listed)
    message(FATAL_ERROR "installed but not in the install's list: ${f}")
  endif()
endforeach()
foreach(f bin/Quorvane share/quorvane/data/strings.tsv share/quorvane/data/LMFarm.dat
          share/quorvane/data/help/index.html share/icons/hicolor/scalable/apps/quorvane.svg
          share/applications/quorvane.desktop)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
foreach(f CMakeFiles cmake_install.cmake CTestTestfile.cmake Makefile)
  if(EXISTS "${PREFIX}/share/quorvane/data/${f}")
    message(FATAL_ERROR "build bookkeeping installed into the data folder: ${f}")
  endif()
endforeach()
file(READ "${PREFIX}/share/applications/quorvane.desktop" entry)
foreach(line "Exec=\"${PREFIX}/bin/Quorvane\"" "Icon=quorvane" "Type=Application")
  string(FIND "${entry}" "${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}:\n${entry}")
  endif()
endforeach()
