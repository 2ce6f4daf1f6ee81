# QV_XVFB=1 ./run.sh ended by Ctrl-C, as a user ends it: the program ends by the signal, and
# nothing of the virtual X server's is left in the temporary folder. The real xvfb-run runs a
# stand-in for the program, with stand-ins for the package check and cmake, so nothing is built.
# -DSOURCE=<source dir> -DWORK=<scratch dir>
cmake_minimum_required(VERSION 3.22)
include("${CMAKE_CURRENT_LIST_DIR}/says.cmake")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/clone/tools" "${WORK}/bin" "${WORK}/build" "${WORK}/tmp")
file(COPY "${SOURCE}/run.sh" DESTINATION "${WORK}/clone")
file(COPY "${SOURCE}/tools/setup.sh" "${SOURCE}/tools/hints.sh" DESTINATION "${WORK}/clone/tools")
foreach(f "bin/dpkg-query|echo 'install ok installed'" "bin/cmake|exit 0"
          "build/Quorvane|echo \"the program runs on $DISPLAY\"\nexec sleep 60")
  string(REPLACE "|" ";" f "${f}")
  list(GET f 0 name)
  list(GET f 1 body)
  file(WRITE "${WORK}/${name}" "#!/bin/sh\n${body}\n")
  file(CHMOD "${WORK}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
execute_process(COMMAND bash -c "set -m
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH=\"$0/bin:$PATH\" TMPDIR=\"$0/tmp\" QV_XVFB=1 \
      BUILD_DIR=\"$0/build\" \"$0/clone/run.sh\" > \"$0/said\" 2>&1 & pid=$!
  for i in $(seq 300); do grep -q 'the program runs' \"$0/said\" && break; sleep 0.1; done
  kill -INT -$pid
  wait $pid
  echo \"ended with $?\"" "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out TIMEOUT 100)
file(READ "${WORK}/said" said)
message(STATUS "${out}${said}")
expect("Ctrl-C" "the program runs on :" "${said}")
expect("Ctrl-C" "ended with 130" "${out}")
file(GLOB left "${WORK}/tmp/*")
if(left)
  message(FATAL_ERROR "Ctrl-C left in the temporary folder: ${left}")
endif()
file(REMOVE_RECURSE "${WORK}")
