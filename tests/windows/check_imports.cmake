# Every program of the build imports only DLLs that every Windows has: linked statically, it
# needs nothing beside it. Wine brings DLLs of its own that Windows lacks (zlib1.dll), so a
# program that needs one runs under Wine all the same; only its import table tells. Nor does it
# import a function that came after Windows 7 (the scale's functions of Windows 10, looked up
# where they exist): a program that does is not even started where the function is missing,
# so nothing could say why. Used as: cmake -DOBJDUMP=... -DPROGRAMS=<folder> -P check_imports.cmake
cmake_policy(SET CMP0057 NEW)  # IN_LIST
set(windows_own
  advapi32.dll comctl32.dll comdlg32.dll gdi32.dll gdiplus.dll imm32.dll kernel32.dll
  msvcrt.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll
  windowscodecs.dll winspool.drv ws2_32.dll bcrypt.dll ntdll.dll shcore.dll version.dll)
set(newer_than_windows7
  GetDpiForSystem GetDpiForWindow AdjustWindowRectExForDpi GetSystemMetricsForDpi
  SystemParametersInfoForDpi SetThreadDpiAwarenessContext EnableNonClientDpiScaling
  GetDpiForMonitor SetProcessDpiAwareness SetProcessDpiAwarenessContext
  GetSystemTimePreciseAsFileTime CreateFile2 WaitOnAddress WakeByAddressSingle)
file(GLOB programs "${PROGRAMS}/*.exe")
if(NOT programs)
  message(FATAL_ERROR "no programs in ${PROGRAMS}")
endif()
set(faults "")
foreach(program ${programs})
  execute_process(COMMAND "${OBJDUMP}" -p "${program}" OUTPUT_VARIABLE headers
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${program}")
  endif()
  foreach(function ${newer_than_windows7})
    if(headers MATCHES "[ \t]${function}\n")
      string(APPEND faults "${program} imports ${function}\n")
    endif()
  endforeach()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
  foreach(import ${imports})
    string(REGEX REPLACE "DLL Name: " "" dll "${import}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST windows_own)
      string(APPEND faults "${program} imports ${dll}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "programs that need a DLL or a function Windows lacks:\n${faults}")
endif()
list(LENGTH programs count)
message(STATUS "${count} programs import only Windows' own DLLs, as Windows 7 has them")
