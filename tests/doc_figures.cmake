# The administrator's guide gives the build's figures: how many build steps ./run.sh takes of all
# of them and the rest ./test.sh builds, and how large the program is before and after the strip
# of an install. They are read from the guide and measured in this build, so a figure that the
# build has left behind fails here with the one to write.
# -DSOURCE=<source dir> -DBUILD=<build dir> -DNINJA=<ninja> -DPROGRAM=<executable> -DSTRIP=<strip>
# -DSCRIPTS_FLAGS=<ON for the scripts' own build type, compiler and flags> -DWORK=<scratch dir>
cmake_minimum_required(VERSION 3.22)
file(READ "${SOURCE}/docs/admin.md" guide)
# The guide's lines joined, so that a figure wrapped onto the next line is read whole.
string(REGEX REPLACE "[ \n]+" " " guide "${guide}")

# figure(<var> <regex with one group>): the number the guide gives there.
function(figure var regex)
  string(REGEX MATCH "${regex}" m "${guide}")
  if(NOT m)
    message(FATAL_ERROR "docs/admin.md no longer says \"${regex}\"")
  endif()
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# near(<what> <given> <measured> <unit>): the guide's rounded figure within 5 % of the build's
# (and within half a unit, for a small one).
function(near what given measured unit)
  math(EXPR diff "${given} * 1000 - ${measured}")
  if(diff LESS 0)
    math(EXPR diff "0 - ${diff}")
  endif()
  math(EXPR allowed "${measured} / 20")
  if(allowed LESS 500)
    set(allowed 500)
  endif()
  math(EXPR measured_whole "(${measured} + 500) / 1000")
  message(STATUS "${what}: the guide says ${given} ${unit}, the build has ${measured_whole}")
  if(diff GREATER allowed)
    message(FATAL_ERROR "docs/admin.md gives ${given} ${unit} for ${what}; this build has ${measured_whole}: write that")
  endif()
endfunction()

# The build steps as ninja counts them: one a command, whether it has run or not.
function(steps var target)
  execute_process(COMMAND "${NINJA}" -C "${BUILD}" -t commands ${target} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ninja -t commands ${target} failed")
  endif()
  string(REGEX MATCHALL "\n" lines "${out}")
  list(LENGTH lines n)
  set(${var} ${n} PARENT_SCOPE)
endfunction()

figure(run_given "about ([0-9]+) of the [0-9]+ build steps")
figure(all_given "about [0-9]+ of the ([0-9]+) build steps")
figure(rest_given "builds the rest \\(the other ([0-9]+)")
steps(run_steps Quorvane)
steps(all_steps all)
math(EXPR rest_steps "${all_steps} - ${run_steps}")
math(EXPR run_steps "${run_steps} * 1000")
math(EXPR all_steps "${all_steps} * 1000")
math(EXPR rest_steps "${rest_steps} * 1000")
near("./run.sh's build steps" ${run_given} ${run_steps} "steps")
near("all the build steps" ${all_given} ${all_steps} "steps")
near("./test.sh's further steps" ${rest_given} ${rest_steps} "steps")

# The program's size is the scripts' build's (RelWithDebInfo with its own flags: most of it is
# the debug information the strip takes out); a build of another type, compiler or flags has
# another, and only its steps are compared.
if(NOT SCRIPTS_FLAGS)
  message(STATUS "the program's size: not compared, this build's type, compiler or flags are not the scripts' own")
else()
  figure(stripped_given "stripped \\(about ([0-9]+) MB instead of [0-9]+\\)")
  figure(full_given "stripped \\(about [0-9]+ MB instead of ([0-9]+)\\)")
  file(MAKE_DIRECTORY "${WORK}")
  execute_process(COMMAND "${STRIP}" -o "${WORK}/Quorvane.stripped" "${PROGRAM}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "strip failed")
  endif()
  file(SIZE "${PROGRAM}" full)
  file(SIZE "${WORK}/Quorvane.stripped" stripped)
  file(REMOVE_RECURSE "${WORK}")
  # In thousandths of a MB (10^6 bytes).
  math(EXPR full "${full} / 1000")
  math(EXPR stripped "${stripped} / 1000")
  near("the program as built" ${full_given} ${full} "MB")
  near("the program stripped" ${stripped_given} ${stripped} "MB")
endif()
