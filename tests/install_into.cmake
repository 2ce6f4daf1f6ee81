# Installs the build into a scratch prefix (emptied first) and checks the layout a desktop and
# the program rely on. -DBUILD=<build dir> -DPREFIX=<scratch prefix>
file(REMOVE_RECURSE "${PREFIX}")
# The install notes what it wrote in the build's install_manifest.txt. An install as root from
# the same build (sudo cmake --install build) leaves it owned by root, and the next install by
# the user then stops on it; the folder is the user's, so the stale note can go.
file(REMOVE "${BUILD}/install_manifest.txt")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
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
