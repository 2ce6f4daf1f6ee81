# The program started as a user would start it from a terminal, offscreen, in a scratch home and
# temporary folder: copied alone without its data, pointed by QUORVANE_DATA at a folder without
# any and at the source tree's data/, with a home folder it cannot write, without a home folder
# (and ended there by a signal), and whole.
# -DPROGRAM=<executable> -DWORK=<scratch dir> -DSOURCE=<source dir>
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/alone/bin" "${WORK}/home" "${WORK}/tmp")
file(COPY "${PROGRAM}" DESTINATION "${WORK}/alone/bin")
file(WRITE "${WORK}/not_a_folder" "x")
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{QV_EXIT_AT_CASE_LIST} 1)
set(ENV{TMPDIR} "${WORK}/tmp")
unset(ENV{XDG_RUNTIME_DIR})
unset(ENV{XDG_CACHE_HOME})
unset(ENV{XDG_DATA_HOME})
unset(ENV{XDG_CONFIG_HOME})
unset(ENV{QUORVANE_DATA})

# run(<what> <executable> <home>): the exit code, stdout and stderr in rc, out, err. An empty
# home leaves HOME unset.
macro(run what exe home)
  if("${home}" STREQUAL "")
    unset(ENV{HOME})
  else()
    set(ENV{HOME} "${home}")
  endif()
  execute_process(COMMAND "${exe}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
  message(STATUS "${what}: exit ${rc}\n${out}${err}")
endmacro()
include("${CMAKE_CURRENT_LIST_DIR}/says.cmake")

# Alone: it names the places it looked in, in their order, and the variable.
run("alone" "${WORK}/alone/bin/Quorvane" "${WORK}/home")
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "alone: exit ${rc}, not 2")
endif()
foreach(t "found no data folder" "${WORK}/alone/bin/data, then as ${WORK}/alone/share/quorvane/data, then as ${WORK}/alone/data."
          "not from where it is started" "start it where it was built (build/Quorvane) or installed" "QUORVANE_DATA")
  expect("alone" "${t}" "${err}")
endforeach()
expect_not("alone" "Start the program from its build or install folder" "${err}")

# The variable names a folder without the data, or the source tree's data/, which holds the
# texts but not the tables the build makes: the folder and the variable are named, and for the
# source's data/ the missing table and the build's data folder.
foreach(case "elsewhere|${WORK}/nowhere|2|QUORVANE_DATA names ${WORK}/nowhere"
             "the source's data/|${SOURCE}/data|3|LMFarm.dat|QUORVANE_DATA names ${SOURCE}/data as the data folder; that is the data folder of a source tree|let it name the build's data folder")
  string(REPLACE "|" ";" case "${case}")
  list(POP_FRONT case what dir code)
  set(ENV{QUORVANE_DATA} "${dir}")
  run("QUORVANE_DATA ${what}" "${WORK}/alone/bin/Quorvane" "${WORK}/home")
  unset(ENV{QUORVANE_DATA})
  if(NOT rc EQUAL code)
    message(FATAL_ERROR "QUORVANE_DATA ${what}: exit ${rc}, not ${code}")
  endif()
  foreach(t IN LISTS case)
    expect("QUORVANE_DATA ${what}" "${t}" "${err}")
  endforeach()
endforeach()

# A home where the user's folder cannot be made: it says which folder and why, and runs on.
run("home not a folder" "${PROGRAM}" "${WORK}/not_a_folder")
expect("home not a folder" "reached the case list" "${out}")
expect("home not a folder" "the folder ${WORK}/not_a_folder/.local/share/Quorvane/Quorvane could not be made (" "${err}")
file(REMOVE_RECURSE "${WORK}/tmp")
file(MAKE_DIRECTORY "${WORK}/tmp")

# No home folder at all: it names that cause, not a folder under "/" that refuses, and its
# runtime folder in the temporary folder goes again at the end.
run("no home" "${PROGRAM}" "")
expect("no home" "reached the case list" "${out}")
expect("no home" "cannot be used: there is no home folder (HOME is not set)" "${err}")
foreach(t "//.local" "Permission denied" "XDG_RUNTIME_DIR" "PulseAudio")
  expect_not("no home" "${t}" "${err}")
endforeach()
file(GLOB left "${WORK}/tmp/*")
if(left)
  message(FATAL_ERROR "no home: left in the temporary folder: ${left}")
endif()

# No home folder, ended by Ctrl-C (SIGINT) or SIGTERM while it runs (at its splash): the runtime
# folder goes all the same, and the program ends by that signal, as the shell expects.
unset(ENV{QV_EXIT_AT_CASE_LIST})
foreach(sig_code INT:130 TERM:143)
  string(REPLACE ":" ";" sig_code "${sig_code}")
  list(GET sig_code 0 sig)
  list(GET sig_code 1 code)
  file(REMOVE "${WORK}/signal.err")
  execute_process(COMMAND bash -c "set -m
    \"$0\" 2> \"$1\" & pid=$!
    for i in $(seq 300); do grep -q 'cannot be used' \"$1\" 2>/dev/null && break; sleep 0.1; done
    sleep 1
    kill -${sig} $pid
    wait $pid
    echo \"ended with $?\"" "${PROGRAM}" "${WORK}/signal.err"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out TIMEOUT 100)
  message(STATUS "no home, SIG${sig}: ${out}")
  expect("no home, SIG${sig}" "ended with ${code}" "${out}")
  file(READ "${WORK}/signal.err" err)
  expect("no home, SIG${sig}" "cannot be used: there is no home folder" "${err}")
  file(GLOB left "${WORK}/tmp/*")
  if(left)
    message(FATAL_ERROR "no home, SIG${sig}: left in the temporary folder: ${left}")
  endif()
endforeach()
set(ENV{QV_EXIT_AT_CASE_LIST} 1)

# Whole, outside a desktop session: no warning of a missing runtime folder or of no sound
# server, and nothing left in the temporary folder.
run("whole" "${PROGRAM}" "${WORK}/home")
expect("whole" "reached the case list: 21 rows" "${out}")
foreach(t "XDG_RUNTIME_DIR" "PulseAudio" "pa_context")
  expect_not("whole" "${t}" "${err}")
endforeach()
file(GLOB left "${WORK}/tmp/*")
if(left)
  message(FATAL_ERROR "whole: left in the temporary folder: ${left}")
endif()
if(NOT IS_DIRECTORY "${WORK}/home/.cache/Quorvane/runtime")
  message(FATAL_ERROR "whole: no runtime folder in the user's cache")
endif()
