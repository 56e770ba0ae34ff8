# Fails the build when the clips soundgen writes and the ones the build tracks disagree, so a
# recipe added on one side only can't slip through.
#   cmake -DSOUNDGEN=<tool> -DEXPECTED=<comma-separated relative paths> -P CheckClipList.cmake
execute_process(COMMAND ${SOUNDGEN} --list OUTPUT_VARIABLE listed RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "soundgen --list failed (${result})")
endif()
string(STRIP "${listed}" listed)
string(REPLACE "\n" ";" listed "${listed}")
string(REPLACE "," ";" expected "${EXPECTED}")

set(untracked ${listed})
list(REMOVE_ITEM untracked ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${listed})
if(untracked OR missing)
    message(FATAL_ERROR "tools/CMakeLists.txt and soundgen's catalogue disagree:\n"
                        "  written but not tracked: ${untracked}\n"
                        "  tracked but not written: ${missing}")
endif()
