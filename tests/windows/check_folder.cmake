# The Windows folder as scripts/package.sh --windows writes it (cmake --install of the build):
# the program, its workbook, the Windows guide and the licences, nothing else; every text in
# UTF-8 with a byte order mark and CR LF line ends, which every Notepad reads; the guide the
# Windows one, not the Linux folder's. Used as:
# cmake -DBUILD=<build> -DSCRATCH=<folder> -DGUIDE=<package/windows guide> -P check_folder.cmake
set(folder "${SCRATCH}/hakohige-Windows")
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${folder}"
                OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} failed")
endif()
file(GLOB_RECURSE files RELATIVE "${folder}" "${folder}/*")
list(SORT files)
set(expected hakohige.exe licenses/expat.txt licenses/gcc-runtime.txt licenses/mingw-w64.txt
    licenses/zlib.txt "データＢ.xlsx" "はじめにお読みください.txt")
list(SORT expected)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "the folder holds\n  ${files}\ninstead of\n  ${expected}")
endif()

set(faults "")
string(ASCII 13 cr)
foreach(text "はじめにお読みください.txt" licenses/expat.txt licenses/gcc-runtime.txt
        licenses/mingw-w64.txt licenses/zlib.txt)
  file(READ "${folder}/${text}" bytes HEX)
  if(NOT bytes MATCHES "^efbbbf")
    string(APPEND faults "${text} has no byte order mark\n")
  endif()
  # Every line feed after a carriage return: no byte pair of anything else and 0a.
  string(REGEX MATCHALL "([0-9a-f][0-9a-f])" pairs "${bytes}")
  set(previous "")
  set(bare 0)
  foreach(pair ${pairs})
    if(pair STREQUAL "0a" AND NOT previous STREQUAL "0d")
      math(EXPR bare "${bare} + 1")
    endif()
    set(previous "${pair}")
  endforeach()
  if(bare GREATER 0)
    string(APPEND faults "${text} has ${bare} lines ended by a line feed alone\n")
  endif()
endforeach()

# The guide is the Windows one, byte for byte but for its line ends and the mark.
file(READ "${GUIDE}" source)
file(READ "${folder}/はじめにお読みください.txt" installed)
string(REPLACE "${cr}" "" installed "${installed}")
string(ASCII 239 187 191 byte_order_mark)
string(REPLACE "${byte_order_mark}" "" installed "${installed}")
if(NOT installed STREQUAL source)
  string(APPEND faults "the folder's guide is not ${GUIDE}\n")
endif()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
message(STATUS "the Windows folder holds the program, its workbook, its guide and the licences")
