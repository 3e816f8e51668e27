# zq_module(<name> [QT <components>...] [DEPS <targets>...] [RESOURCES <qrc>...])
# One library per source folder (shared, or static with ZQ_SHARED off), its
# sources taken from the folder itself, so that adding a file needs no edit of
# a shared list.
function(zq_module name)
  cmake_parse_arguments(M "" "" "QT;DEPS;RESOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "main\\.cpp$")
  if(ZQ_UNITY)
    zq_unity_sources(srcs ${name} ${ZQ_UNITY_BATCH} ${srcs})
  endif()
  set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_stub.cpp)
  file(WRITE ${stub} "// keeps a module without sources linkable\n")
  add_library(${name} ${ZQ_LIBRARY_TYPE} ${srcs} ${stub} ${M_RESOURCES})
  zq_hidden_symbols(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(c IN LISTS M_QT)
    target_link_libraries(${name} PUBLIC Qt6::${c})
  endforeach()
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  if(ZQ_PCH)
    set(pch <QString> <QStringList> <QVariant> <QHash> <QMap> <vector> <string> <memory>)
    set(kind core)
    if("Widgets" IN_LIST M_QT)
      list(APPEND pch <QWidget> <QDialog>)
      set(kind widgets)
    endif()
    zq_precompile(${name} lib-${kind} ${pch})
  endif()
endfunction()

# zq_hidden_symbols(<library>)
# A library shows other modules only what its headers mark with its export
# macro (ZQ_<NAME>_EXPORT from the generated <name>_export.h; the folder of
# these headers is on every module's include path): everything else, file-local
# helpers and inline code included, stays inside it. scripts/export-annotate
# puts the macro on what the headers declare. Fewer exported symbols make the
# libraries smaller and faster to link and to load, and a helper of one module
# can no longer bind to another module's helper of the same name.
include(GenerateExportHeader)
function(zq_hidden_symbols name)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  generate_export_header(${name} EXPORT_FILE_NAME ${CMAKE_BINARY_DIR}/exports/${name}_export.h)
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_BINARY_DIR}/exports>)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    # Static libraries export nothing: the macro is empty.
    string(TOUPPER ${name} upper)
    target_compile_definitions(${name} PUBLIC ${upper}_STATIC_DEFINE)
  endif()
endfunction()

# zq_precompile(<target> <kind> <headers>...)
# One precompiled header per kind, reused by every target of that kind: one
# header of about 150 MB per kind instead of one per target keeps build
# folders small and spares the compiles. The compiler takes a precompiled
# header only where every macro defined when it was made is defined again, so
# a library's header is made by a small object library of its own that
# defines nothing but what Qt adds (a module defines its own export macro).
# Test programs define no macros of their own: the first one makes it.
function(zq_precompile target kind)
  get_property(donor GLOBAL PROPERTY ZQ_PCH_DONOR_${kind})
  if(NOT donor)
    if(kind MATCHES "^lib-")
      set(donor zq_pch_${kind})
      set(src ${CMAKE_BINARY_DIR}/generated/${donor}.cpp)
      file(WRITE ${src} "// makes the shared precompiled header of the libraries\n")
      add_library(${donor} OBJECT ${src})
      # The header is made with the libraries' visibility options, which a
      # precompiled header must share with what uses it.
      set_target_properties(${donor} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
      target_link_libraries(${donor} PRIVATE Qt6::Core)
      if(kind STREQUAL "lib-widgets")
        target_link_libraries(${donor} PRIVATE Qt6::Gui Qt6::Widgets)
      endif()
      target_precompile_headers(${donor} PRIVATE ${ARGN})
    else()
      set(donor ${target})
      target_precompile_headers(${target} PRIVATE ${ARGN})
      set_property(GLOBAL PROPERTY ZQ_PCH_DONOR_${kind} ${donor})
      return()
    endif()
    set_property(GLOBAL PROPERTY ZQ_PCH_DONOR_${kind} ${donor})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# zq_tests(<name> DEPS <targets>... [SCREEN <w>x<h>] [COST <seconds>])
# One GoogleTest program per test folder; each test case is a CTest test.
function(zq_tests name)
  cmake_parse_arguments(T "" "SCREEN;COST" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  if(ZQ_UNITY_TESTS)
    zq_unity_sources(srcs ${name} ${ZQ_UNITY_TESTS_BATCH} ${srcs})
  endif()
  add_executable(${name} ${srcs})
  if(ZQ_UNITY_TESTS)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  zq_link_whole(${name} ${T_DEPS})
  target_link_libraries(${name} PRIVATE zq_testsupport GTest::gtest GTest::gmock)
  if(ZQ_LIGHT_TESTS)
    target_compile_options(${name} PRIVATE -O0 -g1)
  endif()
  if(ZQ_PCH)
    # Most of a test source's compile is reading headers: the test framework
    # and the widgets the tests drive go into the shared header (measured: an
    # eighth off a window test's compile).
    zq_precompile(${name} test <gtest/gtest.h> <gmock/gmock.h> <QString> <QStringList> <QVariant>
                  <QHash> <QMap> <QDate> <QDir> <QFile> <QTemporaryDir> <QApplication> <QWidget>
                  <QDialog> <QPushButton> <QLineEdit> <QComboBox> <QCheckBox> <QTableWidget>
                  <QTreeWidget> <QKeyEvent> <functional> <memory> <string> <vector>)
  endif()
  # Every test copies its company from the templates made once per run. A
  # program may name the size of the screen its windows are shown on (SCREEN
  # 1366x768); the offscreen platform's own is 800x800.
  set(screen)
  if(T_SCREEN)
    set(screen ENVIRONMENT_MODIFICATION "ZQ_TEST_SCREEN=set:${T_SCREEN}")
  endif()
  # A program whose tests take long (COST, in seconds a case) has them start
  # first in a parallel run that has no timings of its own yet (a fresh
  # build, as CI's): the short tests then fill the last minutes, instead of
  # one slot idling while the other ends a long test.
  if(NOT T_COST)
    set(T_COST 0)
  endif()
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" FIXTURES_REQUIRED zq_company_templates ${screen})
  if(ZQ_TESTS_PER_CASE)
    # The test names carry no "# GetParam() = ..." comment: CTest keeps its
    # timings by a name without spaces, and orders the next run by them.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES ${properties} COST ${T_COST})
    return()
  endif()
  # One CTest test per test suite, listed when CTest starts (cmake/ZQTestSuites.cmake).
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake)
  string(CONCAT text
         "set(ZQ_EXE [==[$<TARGET_FILE:${name}>]==])\n"
         "set(ZQ_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n"
         "set(ZQ_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake]==])\n"
         "set(ZQ_COST ${T_COST})\n"
         "set(ZQ_PROPERTIES [==[${properties}]==])\n"
         "include([==[${CMAKE_SOURCE_DIR}/cmake/ZQTestSuites.cmake]==])\n")
  file(GENERATE OUTPUT ${include} CONTENT "${text}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# zq_file_names(<names-var> <macros-var> <file>)
# The names a source declares at file level, as this project writes them (at
# the start of a line): the helpers, constants, aliases and types of its
# anonymous namespace and its file-level statics. A line of a test macro, a
# forward declaration or a static_assert declares none. A `using namespace`
# at file level counts as the name "(using namespace)": it reaches every
# source compiled after it in one object. The macros it defines go to the
# second list.
function(zq_file_names out macros f)
  file(STRINGS ${f} lines REGEX "^([A-Za-z]|}[ ]*[A-Za-z_]|#[ \t]*define[ \t])")
  set(names "")
  set(defs "")
  foreach(l IN LISTS lines)
    if(l MATCHES "^#[ \t]*define[ \t]+([A-Za-z_][A-Za-z_0-9]*)")
      list(APPEND defs ${CMAKE_MATCH_1})
      continue()
    endif()
    if(l MATCHES "^using[ ]+namespace[ ]")
      list(APPEND names "(using namespace)")
      continue()
    endif()
    # A destructor defined out of its class ("X::~X()") declares no name.
    if(l MATCHES "^(namespace|TEST|INSTANTIATE|ZQ_|template|extern|friend|public|private|protected|static_assert)"
       OR l MATCHES "^(class|struct)[ ]+[A-Za-z_0-9]+;" OR l MATCHES "^[A-Za-z_][A-Za-z_0-9]*::~")
      continue()
    endif()
    if(l MATCHES "^(class|struct|enum|union)[ ]+(class[ ]+)?([A-Za-z_][A-Za-z_0-9]*)")
      list(APPEND names ${CMAKE_MATCH_3})
    elseif(l MATCHES "^using[ ]+([A-Za-z_][A-Za-z_0-9]*)[ ]*=[ ]*([A-Za-z_0-9:<>, *&]+);")
      # An alias as "name=type": sources that give one name to one type
      # may share an object (the same alias declared twice is allowed).
      string(REPLACE " " "" type "${CMAKE_MATCH_2}")
      list(APPEND names "${CMAKE_MATCH_1}=${type}")
    elseif(l MATCHES "^using[ ]+([A-Za-z_][A-Za-z_0-9]*)[ ]*=")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(l MATCHES "^using[ ]+([A-Za-z_][A-Za-z_0-9:]*)::([A-Za-z_][A-Za-z_0-9]*)[ ]*;")
      # A name brought in from a namespace is an alias of that name: it may
      # share an object with its own copies, not with another type so named.
      list(APPEND names "${CMAKE_MATCH_2}=${CMAKE_MATCH_1}::${CMAKE_MATCH_2}")
    elseif(l MATCHES "([A-Za-z_][A-Za-z_0-9:]*)[ ]*[(=[{]")
      set(nm ${CMAKE_MATCH_1})
      # The name after a closing brace is that of an object of an unnamed
      # struct ("const struct { ... } kFields[] = {", or "} kFields[] = {" on
      # the line that closes it); a keyword is no name.
      if(l MATCHES "}[ ]*([A-Za-z_][A-Za-z_0-9]*)[ ]*[[={;,]")
        set(nm ${CMAKE_MATCH_1})
      endif()
      # A member defined out of its class ("X::Run(") is one of the whole
      # program, as is the class: neither can meet another source's name.
      if(NOT nm MATCHES "^(struct|class|union|enum|return|sizeof|decltype|alignas)$|::")
        list(APPEND names ${nm})
      endif()
      # Every name a line of several declarations gives a value to.
      string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]*[ ]*=[^=]" more "${l}")
      foreach(m IN LISTS more)
        string(REGEX REPLACE "[ ]*=.*" "" m "${m}")
        list(APPEND names ${m})
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
  set(${macros} ${defs} PARENT_SCOPE)
endfunction()

# zq_unity_sources(<out-var> <target> <batch> <sources>...)
# The sources of a folder compiled up to <batch> to an object: much of a
# source's compile is the headers, the precompiled header's load and the
# templates of the toolkit (and of the test framework), which sources compiled
# together share. Each generated source includes its members by name through
# the folder's include path, so that its text is the same in every checkout
# and the compiler cache serves one checkout's objects to the next.
#
# Two sources that declare one name at file level go to different objects, so
# that each keeps its short local names: each source goes to the first object
# that has room and none of its names. A `using namespace` of one source would
# reach those compiled after it, so such a source comes last in its object and
# no object has two; the macros a source defines are undefined after it. A
# source with a Q_OBJECT class of its own keeps its own object: the
# meta-object compiler reads the sources a target lists. The members stay in
# the target as headers, so that editors still find them.
function(zq_unity_sources out target batch)
  set(keep "")
  set(members "")
  foreach(f IN LISTS ARGN)
    if(NOT f MATCHES "\\.cpp$")
      list(APPEND keep ${f})
      continue()
    endif()
    file(STRINGS ${f} qobject REGEX "^[ \t]*Q_OBJECT")
    if(qobject)
      list(APPEND keep ${f})
    else()
      list(APPEND members ${f})
    endif()
  endforeach()
  list(SORT members)
  set(count 0)
  foreach(f IN LISTS members)
    zq_file_names(names defs ${f})
    # The file-level names of the folder's own headers a source includes are
    # its names too (a header's anonymous namespace lands in the object): the
    # sources that include one header may share an object, as with an alias,
    # but none of them shares one with a source declaring such a name itself.
    get_filename_component(fdir ${f} ABSOLUTE)
    get_filename_component(fdir ${fdir} DIRECTORY)
    file(STRINGS ${f} includes REGEX "^#include \"[A-Za-z_0-9]+\\.h\"")
    foreach(inc IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${inc}")
      if(EXISTS ${fdir}/${header})
        zq_file_names(hnames hdefs ${fdir}/${header})
        foreach(hn IN LISTS hnames)
          if(NOT hn MATCHES "=" AND NOT hn STREQUAL "(using namespace)")
            list(APPEND names "${hn}=${header}")
          endif()
        endforeach()
      endif()
    endforeach()
    set(at -1)
    set(blocked "")
    set(i 0)
    while(i LESS count)
      list(LENGTH files_${i} n)
      if(n LESS batch)
        set(free ON)
        foreach(nm IN LISTS names)
          string(REGEX REPLACE "=.*" "" bare "${nm}")
          if(bare IN_LIST names_${i} AND NOT nm IN_LIST aliases_${i})
            set(free OFF)
            list(APPEND blocked "${bare}")
            break()
          endif()
        endforeach()
        if(free)
          set(at ${i})
          break()
        endif()
      endif()
      math(EXPR i "${i} + 1")
    endwhile()
    if(at EQUAL -1)
      if(blocked AND ZQ_UNITY_REPORT)
        list(REMOVE_DUPLICATES blocked)
        get_filename_component(fname ${f} NAME)
        message(STATUS "${target}: ${fname} opens object ${count}: kept out of the others by ${blocked}")
      endif()
      set(at ${count})
      set(files_${at} "")
      set(names_${at} "")
      set(aliases_${at} "")
      set(text_${at} "")
      set(last_${at} "")
      math(EXPR count "${count} + 1")
    endif()
    foreach(nm IN LISTS names)
      string(REGEX REPLACE "=.*" "" bare "${nm}")
      list(APPEND names_${at} "${bare}")
      if(NOT nm STREQUAL bare)
        list(APPEND aliases_${at} "${nm}")
      endif()
    endforeach()
    get_filename_component(fname ${f} NAME)
    set(text "#include \"${fname}\"\n")
    foreach(d IN LISTS defs)
      string(APPEND text "#undef ${d}\n")
    endforeach()
    list(APPEND files_${at} ${fname})
    if("(using namespace)" IN_LIST names)
      set(last_${at} "${text}")
    else()
      string(APPEND text_${at} "${text}")
    endif()
  endforeach()
  set(batches "")
  set(i 0)
  while(i LESS count)
    set(u ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity_${i}.cpp)
    # Written only when its members change: a rewrite would rebuild it.
    file(CONFIGURE OUTPUT ${u} CONTENT "// Generated: sources compiled as one.\n${text_${i}}${last_${i}}" @ONLY)
    list(APPEND batches ${u})
    math(EXPR i "${i} + 1")
  endwhile()
  set_source_files_properties(${members} PROPERTIES HEADER_FILE_ONLY ON)
  set(${out} ${keep} ${batches} ${members} PARENT_SCOPE)
endfunction()

# zq_schema_library(<dirs>...)
# Gathers src/<dir>/schema.sql of every module, in module order, into the
# library zq_schema, which gives them to the schema applier.
function(zq_schema_library)
  set(body "")
  set(deps "")
  foreach(dir IN LISTS ARGN)
    # schema.sql first, then schema-<topic>.sql files in name order: a module
    # whose tables fall into several topics keeps one file per topic.
    string(REPLACE "/" "_" modbase ${dir})
    file(GLOB extra CONFIGURE_DEPENDS LIST_DIRECTORIES false ${CMAKE_SOURCE_DIR}/src/${dir}/schema-*.sql)
    list(SORT extra)
    set(files "")
    if(EXISTS ${CMAKE_SOURCE_DIR}/src/${dir}/schema.sql)
      list(APPEND files ${CMAKE_SOURCE_DIR}/src/${dir}/schema.sql)
    endif()
    list(APPEND files ${extra})
    # Numbered migrations of the module: migrations/NNN-what.sql, run once each
    # in number order after all of the module's schema files.
    file(GLOB migs CONFIGURE_DEPENDS LIST_DIRECTORIES false ${CMAKE_SOURCE_DIR}/src/${dir}/migrations/*.sql)
    list(SORT migs)
    set(migbody "")
    set(mignums "")
    foreach(g IN LISTS migs)
      get_filename_component(gname ${g} NAME_WE)
      if(NOT gname MATCHES "^([0-9]+)-(.+)$")
        message(FATAL_ERROR "A migration is named NNN-what.sql: ${g}")
      endif()
      math(EXPR gnum "${CMAKE_MATCH_1}")
      set(gwhat "${CMAKE_MATCH_2}")
      # A company records each number once: a second migration of one number
      # would never run where the first has.
      if(gnum IN_LIST mignums)
        message(FATAL_ERROR "Two migrations of ${dir} have the number ${gnum}: renumber ${g}")
      endif()
      list(APPEND mignums ${gnum})
      file(READ ${g} gtext)
      list(APPEND deps ${g})
      string(APPEND migbody "{${gnum}, QStringLiteral(\"${gwhat}\"), QString::fromUtf8(R\"zqschema(${gtext})zqschema\")}, ")
    endforeach()
    foreach(f IN LISTS files)
      file(READ ${f} text)
      list(APPEND deps ${f})
      get_filename_component(fname ${f} NAME_WE)
      string(REPLACE "schema" "" suffix ${fname})
      string(REPLACE "-" "_" suffix "${suffix}")
      set(modname "${modbase}${suffix}")
      string(APPEND body "        {QStringLiteral(\"${modname}\"), QString::fromUtf8(R\"zqschema(${text})zqschema\")},\n")
    endforeach()
    # After all of the module's tables: an entry without schema text that
    # carries the module's migrations.
    if(migs)
      string(APPEND body "        {QStringLiteral(\"${modbase}_migrations\"), QString(), {${migbody}}},\n")
    endif()
  endforeach()
  set(out ${CMAKE_BINARY_DIR}/generated/ZQSchemaModules.cpp)
  file(WRITE ${out}.in
"// Generated from the modules' schema.sql files; do not edit.
#include \"ZQSchema.h\"

const std::vector<ZQSchemaModule>& ZQCompanySchemaModules()
{
    static const std::vector<ZQSchemaModule> modules = {
${body}    };
    return modules;
}

bool ZQApplyCompanySchema(CQDataSource& ds, QString* error)
{
    return ZQApplySchema(ds, ZQCompanySchemaModules(), error);
}
")
  configure_file(${out}.in ${out} COPYONLY)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${deps})
  add_library(zq_schema ${ZQ_LIBRARY_TYPE} ${out})
  zq_hidden_symbols(zq_schema)
  target_link_libraries(zq_schema PUBLIC zq_dataaccess)
endfunction()

# zq_link_whole(<target> <libs>...)
# Links the libraries whole, so that the static initialisers by which forms
# and views register themselves are kept, then normally for their own needs.
# A shared library is kept whole by itself; it is only kept on the list of
# what the program loads even where the program calls none of its functions.
function(zq_link_whole target)
  if(ZQ_SHARED)
    target_link_libraries(${target} PRIVATE "-Wl,--no-as-needed" ${ARGN})
    return()
  endif()
  set(files "")
  foreach(m ${ARGN})
    if(TARGET ${m})
      get_target_property(type ${m} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND files "$<TARGET_FILE:${m}>")
        add_dependencies(${target} ${m})
      endif()
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ${files} "-Wl,--no-whole-archive" ${ARGN})
endfunction()

# zq_moc_where_needed(<dir>)
# Every target under the folder that declares no Q_OBJECT, Q_GADGET or
# Q_NAMESPACE in its own files runs no meta-object compiler: for such a
# target the toolkit's automatic step would still scan every source and
# compile an empty file with the precompiled header, a second or two each
# (most test programs, the benchmarks and the helpers have none).
function(zq_moc_where_needed dir)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zq_moc_where_needed(${sub})
  endforeach()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(moc ${t} AUTOMOC)
    if(NOT moc)
      continue()
    endif()
    get_target_property(srcs ${t} SOURCES)
    get_target_property(srcdir ${t} SOURCE_DIR)
    set(needed OFF)
    foreach(f IN LISTS srcs)
      if(f MATCHES "^\\$<" OR NOT f MATCHES "\\.(cpp|h)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${f})
        set(f ${srcdir}/${f})
      endif()
      if(EXISTS ${f})
        file(STRINGS ${f} q REGEX "Q_(OBJECT|GADGET|NAMESPACE)")
        if(q)
          set(needed ON)
          break()
        endif()
      endif()
    endforeach()
    if(NOT needed)
      set_target_properties(${t} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()
