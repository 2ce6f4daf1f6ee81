# The order the administrator's guide gives: root installs for the lab from a user's build, then
# the user installs from the same build into ~/.local. Both must work, and the build folder's own
# list of the last install must stay the user's. The build's list is kept by the project's own
# install rule (tools/build_install_list.cmake), given here to a small project with one file, so
# that the check needs no second build of the program. Only root can act as both: run as
# another user the check is skipped.
# -DSOURCE=<source dir> -DWORK=<scratch dir> -DUSER=<a plain user, such as nobody>
cmake_minimum_required(VERSION 3.22)
include("${CMAKE_CURRENT_LIST_DIR}/says.cmake")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT uid STREQUAL "0")
  message(STATUS "SKIPPED: only root can install as root and as ${USER}")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/src")
file(WRITE "${WORK}/src/program" "a program\n")
file(WRITE "${WORK}/src/CMakeLists.txt" "cmake_minimum_required(VERSION 3.22)
project(order NONE)
install(FILES program DESTINATION bin)
install(CODE \"
  include(\\\"${SOURCE}/tools/build_install_list.cmake\\\")
  qv_build_install_list(\\\"\${CMAKE_BINARY_DIR}\\\")
\")
")
execute_process(COMMAND chown -R "${USER}" "${WORK}")

# as(<who> <what> <command...>): the command run as root or as the user, its exit code, output
# and errors in rc and said.
macro(as who what)
  if("${who}" STREQUAL "root")
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  else()
    execute_process(COMMAND runuser -u "${USER}" -- ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  set(said "${out}${err}")
  message(STATUS "${what}: exit ${rc}\n${said}")
endmacro()

# owner(<var> <file>): the file's owner by name.
function(owner var f)
  execute_process(COMMAND stat -c %U "${f}" OUTPUT_VARIABLE o OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${var} "${o}" PARENT_SCOPE)
endfunction()

set(build "${WORK}/build")
set(list "${build}/install_manifest.txt")
as(user "the user's build" cmake -S "${WORK}/src" -B "${build}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the user could not configure the scratch project")
endif()

# Root installs for the lab, then the user for himself: the user's install writes its own list.
as(root "root's install" cmake --install "${build}" --prefix "${WORK}/lab")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "root's install failed")
endif()
expect_not("root's install" "could not be given" "${said}")
owner(o "${list}")
if(NOT o STREQUAL USER)
  message(FATAL_ERROR "root's install left ${list} owned by ${o}, not by the build's owner ${USER}")
endif()
file(MAKE_DIRECTORY "${WORK}/home")
execute_process(COMMAND chown "${USER}" "${WORK}/home")
as(user "the user's install after root's" cmake --install "${build}" --prefix "${WORK}/home/.local")
if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/home/.local/bin/program")
  message(FATAL_ERROR "the user's install after root's failed")
endif()
file(STRINGS "${list}" listed)
if(NOT listed STREQUAL "${WORK}/home/.local/bin/program")
  message(FATAL_ERROR "the build's list after the user's install is not the user's: ${listed}")
endif()

# A list that root's install left root's (as an earlier version did) does not stop the user.
execute_process(COMMAND chown root "${list}")
as(user "the user's install over a list of root's" cmake --install "${build}" --prefix "${WORK}/home/.local")
owner(o "${list}")
if(NOT rc EQUAL 0 OR NOT o STREQUAL USER)
  message(FATAL_ERROR "the user's install over a list of root's: exit ${rc}, the list owned by ${o}")
endif()
file(REMOVE_RECURSE "${WORK}")
