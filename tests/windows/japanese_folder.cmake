# dump_sheet copied into a folder of a Japanese name with a workbook of a Japanese name beside
# it, started from there with that name on the command line, prints what the desktop build
# prints on the same workbook. Used as: cmake -DEMULATOR=... -DPROGRAM=... -DWORKBOOK=...
# -DDESKTOP=... -DSCRATCH=... -P japanese_folder.cmake
set(folder "${SCRATCH}/箱ひげ　教材")
file(REMOVE_RECURSE "${folder}")
file(MAKE_DIRECTORY "${folder}")
file(COPY_FILE "${PROGRAM}" "${folder}/dump_sheet.exe")
file(COPY_FILE "${WORKBOOK}" "${folder}/自分のデータ（２組）.xlsx")
set(THIS ${EMULATOR} "${folder}/dump_sheet.exe")
set(WORKBOOK "自分のデータ（２組）.xlsx")
set(WORKING_DIRECTORY "${folder}")
include("${CMAKE_CURRENT_LIST_DIR}/../tools/compare_dump_sheet.cmake")
