# What the scripted checks (cmake -P) ask of a program's or a script's words: that they say a
# text, or that they do not.
function(expect what text haystack)
  string(FIND "${haystack}" "${text}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${what}: does not say \"${text}\"")
  endif()
endfunction()
function(expect_not what text haystack)
  string(FIND "${haystack}" "${text}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "${what}: says \"${text}\"")
  endif()
endfunction()
