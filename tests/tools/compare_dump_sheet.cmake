# Runs dump_sheet of this build (THIS, a ;-list with the emulator) and of the desktop build
# (DESKTOP) on WORKBOOK: --sheets, then for every worksheet --summary and --cells A1:Z200.
# Fails unless both give the same bytes on standard output and standard error and the same
# exit code. Both run in WORKING_DIRECTORY (SCRATCH unless given), where a relative WORKBOOK
# is. Used as: cmake -DTHIS=... -DDESKTOP=... -DWORKBOOK=... -DSCRATCH=... -P ...
if(NOT EXISTS "${DESKTOP}")
  message(FATAL_ERROR "no desktop dump_sheet at ${DESKTOP}: build it first with "
                      "cmake --preset default && cmake --build --preset default --target dump_sheet")
endif()
file(MAKE_DIRECTORY "${SCRATCH}")
if(NOT DEFINED WORKING_DIRECTORY)
  set(WORKING_DIRECTORY "${SCRATCH}")
endif()

# Sets output_<name> to the standard output of both runs once they agree.
function(compare name)
  foreach(side this desktop)
    if(side STREQUAL "this")
      set(command ${THIS})
    else()
      set(command ${DESKTOP})
    endif()
    execute_process(COMMAND ${command} "${WORKBOOK}" ${ARGN}
      WORKING_DIRECTORY "${WORKING_DIRECTORY}"
      OUTPUT_FILE "${SCRATCH}/${side}.out" ERROR_FILE "${SCRATCH}/${side}.err"
      RESULT_VARIABLE exit_${side})
    file(READ "${SCRATCH}/${side}.out" out_${side} HEX)
    file(READ "${SCRATCH}/${side}.err" err_${side} HEX)
  endforeach()
  if(NOT exit_this STREQUAL exit_desktop OR NOT out_this STREQUAL out_desktop OR
     NOT err_this STREQUAL err_desktop)
    file(READ "${SCRATCH}/this.out" this_text)
    file(READ "${SCRATCH}/desktop.out" desktop_text)
    file(READ "${SCRATCH}/this.err" this_errors)
    file(READ "${SCRATCH}/desktop.err" desktop_errors)
    message(FATAL_ERROR "dump_sheet ${ARGN} differs from the desktop's on ${WORKBOOK}\n"
      "exit codes: ${exit_this} and ${exit_desktop}\n"
      "this build:\n${this_text}${this_errors}\ndesktop:\n${desktop_text}${desktop_errors}")
  endif()
  set(exit_${name} "${exit_this}" PARENT_SCOPE)
  file(READ "${SCRATCH}/this.out" text)
  set(output_${name} "${text}" PARENT_SCOPE)
endfunction()

compare(sheets --sheets)
set(runs 1)
if(exit_sheets EQUAL 0)
  string(JSON count LENGTH "${output_sheets}" sheets)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON sheet GET "${output_sheets}" sheets ${i})
      compare(summary "${sheet}" --summary)
      compare(cells "${sheet}" --cells A1:Z200)
      math(EXPR runs "${runs} + 2")
    endforeach()
  endif()
endif()
message(STATUS "${runs} runs of dump_sheet agree with the desktop's on ${WORKBOOK}")
