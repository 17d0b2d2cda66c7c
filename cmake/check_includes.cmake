# cmake -DFOLDER=<folder> -DFORBIDDEN=<prefix> -P check_includes.cmake
#
# Fails when a source below the folder includes a header whose path begins with the prefix.
file(GLOB_RECURSE sources ${FOLDER}/*.cpp ${FOLDER}/*.h)
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${FORBIDDEN}")
  if(lines)
    list(APPEND found "${source}: ${lines}")
  endif()
endforeach()
if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "These files include ${FORBIDDEN}, which their folder may not:\n${report}")
endif()
