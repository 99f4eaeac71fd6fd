# orvanth_platform_sources(LIST): keeps in the source list LIST the files of
# the system being built for. A file named NameWindows.cpp is the Windows
# form of Name.cpp beside it: on Windows it replaces Name.cpp, elsewhere it
# is left out; one with no Name.cpp beside it is Windows' alone. So each
# system's calls sit in a small file of their own.
function(orvanth_platform_sources list)
  set(kept)
  foreach(source ${${list}})
    if(source MATCHES "Windows\\.cpp$")
      if(WIN32)
        list(APPEND kept ${source})
      endif()
    else()
      string(REGEX REPLACE "\\.cpp$" "Windows.cpp" windows_form ${source})
      if(NOT (WIN32 AND EXISTS ${windows_form}))
        list(APPEND kept ${source})
      endif()
    endif()
  endforeach()
  set(${list} ${kept} PARENT_SCOPE)
endfunction()
