# Every program of the build carries the manifest (cmake/windows/hakohige.manifest): the ANSI
# code page UTF-8, per-monitor DPI awareness, paths past MAX_PATH and the current common
# controls. A resource of type RT_MANIFEST holds the file's text as it is, so the program's own
# bytes tell. Used as:
# cmake -DPROGRAMS=<folder> -P check_manifests.cmake
file(GLOB programs "${PROGRAMS}/*.exe")
if(NOT programs)
  message(FATAL_ERROR "no programs in ${PROGRAMS}")
endif()
set(settings
  "<activeCodePage [^>]*>UTF-8</activeCodePage>"
  "<dpiAwareness [^>]*>PerMonitorV2</dpiAwareness>"
  "<longPathAware [^>]*>true</longPathAware>"
  "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"")
set(faults "")
foreach(program ${programs})
  file(STRINGS "${program}" texts REGEX "activeCodePage|dpiAwareness|longPathAware|Common-Controls")
  string(JOIN "\n" texts ${texts})
  foreach(setting ${settings})
    if(NOT texts MATCHES "${setting}")
      string(APPEND faults "${program} lacks ${setting}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "programs without the manifest:\n${faults}")
endif()
list(LENGTH programs count)
message(STATUS "${count} programs carry the manifest")
