# Letter and digit classes and case mappings come from Unicode's character database, which the Debian
# package unicode-data installs, rather than from the C library's locale: native and WebAssembly agree.
# Sets QUILLANE_UNICODE_TABLES to the generated source; every build of the core's text helpers lists it.
set(QUILLANE_UNICODE_DIR /usr/share/unicode CACHE PATH "Folder of Unicode's UnicodeData.txt and SpecialCasing.txt")
if(NOT EXISTS ${QUILLANE_UNICODE_DIR}/UnicodeData.txt OR NOT EXISTS ${QUILLANE_UNICODE_DIR}/SpecialCasing.txt)
  message(FATAL_ERROR "Unicode's character database is not in ${QUILLANE_UNICODE_DIR}: install the Debian package "
    "unicode-data (scripts/setup does) or point QUILLANE_UNICODE_DIR at a folder holding it.")
endif()
find_program(QUILLANE_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(QUILLANE_UNICODE_TABLES ${CMAKE_CURRENT_BINARY_DIR}/generated/text/unicode_tables.cpp)
add_custom_command(OUTPUT ${QUILLANE_UNICODE_TABLES}
  COMMAND ${QUILLANE_NODE} ${CMAKE_CURRENT_LIST_DIR}/../tools/unicode_tables.mjs ${QUILLANE_UNICODE_DIR} ${QUILLANE_UNICODE_TABLES}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../tools/unicode_tables.mjs ${QUILLANE_UNICODE_DIR}/UnicodeData.txt
    ${QUILLANE_UNICODE_DIR}/SpecialCasing.txt
  COMMENT "Generating the Unicode tables of letters, digits and case"
  VERBATIM)
