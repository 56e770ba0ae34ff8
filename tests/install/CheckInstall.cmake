# Installs the build under a scratch prefix and checks that the installed game starts from
# anywhere, finds its assets, and that its menu entry and software-centre file are valid.
#   cmake -DBUILD=<build dir> -DSCRATCH=<scratch dir> -DAPP_ID=<package id> -P CheckInstall.cmake
file(REMOVE_RECURSE ${SCRATCH})
set(prefix ${SCRATCH}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(file IN ITEMS bin/inkguard share/inkguard/assets/Scenes/Game.json
        share/inkguard/assets/Sounds/Musics/menu.wav share/inkguard/assets/Fonts/DejaVuSans.ttf
        share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
        share/icons/hicolor/256x256/apps/${APP_ID}.png)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(READ ${prefix}/share/icons/hicolor/256x256/apps/${APP_ID}.png signature LIMIT 4 HEX)
if(NOT signature STREQUAL "89504e47")
    message(FATAL_ERROR "the icon is not a PNG")
endif()

# Started from an unrelated folder, with no assets beside the executable.
file(MAKE_DIRECTORY ${SCRATCH}/elsewhere)
execute_process(COMMAND ${prefix}/bin/inkguard --headless --ticks 10 --report -
        --data-dir ${SCRATCH}/data
    WORKING_DIRECTORY ${SCRATCH}/elsewhere
    RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE log)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed game failed (${result}):\n${log}")
endif()
string(JSON state ERROR_VARIABLE jsonError GET "${report}" state)
if(jsonError OR NOT state STREQUAL "WAITINGDRAW")
    message(FATAL_ERROR "the installed game did not reach its first level:\n${report}\n${log}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/${APP_ID}.desktop
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the menu entry is not valid:\n${out}")
    endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
            ${prefix}/share/metainfo/${APP_ID}.metainfo.xml
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the software-centre file is not valid:\n${out}")
    endif()
endif()
file(REMOVE_RECURSE ${SCRATCH})
