# The set-up's hints, from a clone whose path has a space, given a build folder whose path has
# one too: each hint repeats the variables given (QV_XVFB=1 among them), and pasted into a shell
# as printed, it runs what it says. The scripts run with stand-ins for the package tools, sudo
# (which refuses), cmake and the program, so nothing is installed or built.
# -DSOURCE=<source dir> -DWORK=<scratch dir>
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${WORK}")
set(clone "${WORK}/a clone")
set(build "${WORK}/my build")
file(MAKE_DIRECTORY "${clone}/tools" "${WORK}/bin" "${build}")
file(COPY "${SOURCE}/run.sh" "${SOURCE}/test.sh" DESTINATION "${clone}")
file(COPY "${SOURCE}/tools/setup.sh" "${SOURCE}/tools/hints.sh" DESTINATION "${clone}/tools")

# fake(<name> <body>): a stand-in on the front of PATH.
function(fake name body)
  file(WRITE "${WORK}/bin/${name}" "#!/bin/sh\n${body}\n")
  file(CHMOD "${WORK}/bin/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
fake(dpkg-query "[ -e \"${WORK}/installed\" ] && echo 'install ok installed'")
fake(id "echo 1000")
fake(sudo "exit 1")
fake(apt-get "exit 1")
fake(cmake "exit 0")
fake(xvfb-run "while [ \"\${1#-}\" != \"$1\" ]; do [ \"$1\" = -f ] && shift; shift; done; echo \"xvfb-run starts <$1>\"")
file(WRITE "${build}/Quorvane" "#!/bin/sh\necho \"the program starts on <$QT_QPA_PLATFORM>\"\n")
file(CHMOD "${build}/Quorvane" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{PATH} "${WORK}/bin:$ENV{PATH}")
foreach(v DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM BUILD_DIR BUILD_TYPE QV_WERROR QV_XVFB QV_BENCH QV_TARGET QV_TESTS)
  unset(ENV{${v}})
endforeach()

# run(<what> <command line>): a command line as the user types it, through the shell, in the
# clone; its exit code and what it printed in rc and out.
macro(run what line)
  execute_process(COMMAND bash -c "${line}" WORKING_DIRECTORY "${clone}" RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 60)
  message(STATUS "${what}: ${line}\nexit ${rc}\n${out}")
endmacro()
include("${CMAKE_CURRENT_LIST_DIR}/says.cmake")

set(given "BUILD_DIR='${build}' QV_XVFB=1 '${clone}/run.sh'")
set(started "xvfb-run starts <${build}/Quorvane>")

# No display: both hints name the script and the build folder quoted, the second adds QV_XVFB=1;
# pasted, it starts the program from that folder under the virtual X server.
run("no display" "BUILD_DIR='${build}' '${clone}/run.sh'")
expect("no display" "Start BUILD_DIR='${build}' '${clone}/run.sh' from a terminal" "${out}")
expect("no display" "\n${given} starts it under a virtual X server" "${out}")
file(TOUCH "${WORK}/installed")
run("no display, pasted" "${given}")
expect("no display, pasted" "${started}" "${out}")

# A platform chosen for X or Wayland without its display is no display: run.sh says so (Qt
# would stop on it); under QV_XVFB=1 the virtual server's X is used. A platform that needs no
# display is started as chosen.
foreach(platform xcb wayland)
  run("${platform} without its display" "QT_QPA_PLATFORM=${platform} BUILD_DIR='${build}' '${clone}/run.sh'")
  expect("${platform} without its display" "There is no display to show the program on (QT_QPA_PLATFORM=${platform} is set" "${out}")
  expect("${platform} without its display" "\nBUILD_DIR='${build}' QT_QPA_PLATFORM=${platform} QV_XVFB=1 '${clone}/run.sh' starts it" "${out}")
  expect_not("${platform} without its display" "the program starts" "${out}")
  expect_not("${platform} without its display" "xvfb-run starts" "${out}")
  run("${platform}, QV_XVFB=1" "QT_QPA_PLATFORM=${platform} ${given}")
  expect("${platform}, QV_XVFB=1" "${started}" "${out}")
endforeach()
run("offscreen" "QT_QPA_PLATFORM=offscreen:size=800x600 BUILD_DIR='${build}' '${clone}/run.sh'")
expect("offscreen" "the program starts on <offscreen:size=800x600>" "${out}")
run("X display" "DISPLAY=:99 BUILD_DIR='${build}' '${clone}/run.sh'")
expect("X display" "the program starts on <>" "${out}")
file(REMOVE "${WORK}/installed")

# Packages missing and sudo refusing: the administrator's line, then the same command again.
foreach(script run.sh test.sh)
  set(line "BUILD_DIR='${build}' QV_XVFB=1 '${clone}/${script}'")
  run("${script}, no root" "${line}")
  expect("${script}, no root" "apt-get update && apt-get install -y " "${out}")
  expect("${script}, no root" "then run ${line} again as yourself" "${out}")
endforeach()
file(TOUCH "${WORK}/installed")

# A build folder of another build type keeps it; the note's command switches it.
file(WRITE "${build}/CMakeCache.txt" "CMAKE_GENERATOR:INTERNAL=Ninja\nCMAKE_BUILD_TYPE:STRING=Debug\n")
run("Debug build" "${given}")
expect("Debug build" "it stays one (BUILD_DIR='${build}' QV_XVFB=1 BUILD_TYPE=RelWithDebInfo '${clone}/run.sh' switches it" "${out}")
expect("Debug build" "${started}" "${out}")

# A build folder of another generator stops; its removal, pasted, removes that folder only.
file(WRITE "${build}/CMakeCache.txt" "CMAKE_GENERATOR:INTERNAL=Unix Makefiles\n")
run("Makefiles build" "${given}")
if(rc EQUAL 0)
  message(FATAL_ERROR "Makefiles build: went on")
endif()
expect("Makefiles build" "Remove it (rm -rf '${build}') and run ${given} again, or give another folder:\nBUILD_DIR=/path/to/build QV_XVFB=1 '${clone}/run.sh'\n" "${out}")
file(MAKE_DIRECTORY "${WORK}/my")
run("Makefiles build, removal pasted" "rm -rf '${build}'")
if(EXISTS "${build}" OR NOT IS_DIRECTORY "${WORK}/my")
  message(FATAL_ERROR "the pasted removal did not remove ${build} alone")
endif()
