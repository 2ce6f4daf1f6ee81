# Run at install time (install(CODE) includes it): qv_build_install_list(<build dir>).
#
# CMake writes the list of each install into the build folder too (install_manifest.txt, or
# install_manifest_<component>.txt for an install of one component), after every rule, over the
# last install's whatever its prefix. Made here anew and given first to the build folder's owner,
# it stays the owner's when root installs from a user's build (CMake truncates it and keeps its
# owner), so the user's own install can write it again afterwards. It is removed first, so that
# a list root left behind (the folder is the user's, the file not) does not stop the user's
# install either.
function(qv_build_install_list build)
  if(CMAKE_INSTALL_COMPONENT)
    set(list "${build}/install_manifest_${CMAKE_INSTALL_COMPONENT}.txt")
  else()
    set(list "${build}/install_manifest.txt")
  endif()
  file(REMOVE "${list}")
  file(TOUCH "${list}")
  execute_process(COMMAND chown "--reference=${build}" "${list}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(WARNING "${list} could not be given to the owner of ${build} (${err}): an install by that user "
                    "from this build cannot write its list while this one's is there.")
  endif()
endfunction()
