# Fails when a file under SOURCES includes by a relative path ("../"): every
# include names its layer, so the layer edges of the build decide what it may see.
file(GLOB_RECURSE files ${SOURCES}/*.h ${SOURCES}/*.cpp)
set(found "")
foreach(f IN LISTS files)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]\\.\\./")
  foreach(line IN LISTS lines)
    string(APPEND found "${f}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes by a relative path:\n${found}")
endif()
