# Writes the table of Unicode's simple case folding (the mappings of status C and S of
# CaseFolding.txt, which Debian's unicode-data installs) that workbook/case_folding.cpp
# includes; with COMPARE, checks that the file COMPARE is what it writes.
#
#   cmake -DCASE_FOLDING=/usr/share/unicode/CaseFolding.txt \
#         -DOUTPUT=workbook/case_folding_table.inc -P tools/case_folding_table.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${CASE_FOLDING}")
  message(FATAL_ERROR "no ${CASE_FOLDING}: install Debian's unicode-data (scripts/install-deps.sh)")
endif()
file(STRINGS "${CASE_FOLDING}" version LIMIT_COUNT 1)
string(REGEX REPLACE "^# *" "" version "${version}")
# The full (F) and Turkic (T) foldings are left out: a simple folding maps one character to
# one, as comparing names character by character needs.
file(STRINGS "${CASE_FOLDING}" mappings REGEX "^[0-9A-F]+; [CS]; [0-9A-F]+;")

set(table "// Made by tools/case_folding_table.cmake from ${version}; not to be edited.\n")
string(APPEND table "// Each row: a character and its simple case folding, in the order of the characters.\n")
set(row "")
set(inRow 0)
foreach(mapping IN LISTS mappings)
  string(REGEX MATCH "^([0-9A-F]+); [CS]; ([0-9A-F]+);" matched "${mapping}")
  string(APPEND row "{0x${CMAKE_MATCH_1}, 0x${CMAKE_MATCH_2}}, ")
  math(EXPR inRow "${inRow} + 1")
  if(inRow EQUAL 5)
    string(STRIP "${row}" row)
    string(APPEND table "${row}\n")
    set(row "")
    set(inRow 0)
  endif()
endforeach()
if(NOT row STREQUAL "")
  string(STRIP "${row}" row)
  string(APPEND table "${row}\n")
endif()

file(WRITE "${OUTPUT}" "${table}")
if(DEFINED COMPARE)
  file(READ "${COMPARE}" committed)
  if(NOT committed STREQUAL table)
    message(FATAL_ERROR "${COMPARE} is not what ${CASE_FOLDING} gives (${OUTPUT}): run "
                        "tools/case_folding_table.cmake again and commit what it writes")
  endif()
endif()
