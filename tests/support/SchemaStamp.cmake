# cmake -DOUT=<header> -DFILES=<file;...> -P SchemaStamp.cmake
# Writes the header defining ZQ_TEST_SCHEMA_STAMP, a hash of the files; the
# header is rewritten only when the hash changes.
set(all "")
foreach(f IN LISTS FILES)
  file(SHA1 ${f} h)
  string(APPEND all ${h})
endforeach()
string(SHA1 stamp "${all}")
set(text "// Generated: the build of the company schema and its applier.\n#define ZQ_TEST_SCHEMA_STAMP \"${stamp}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
