# The browser build's side of the top-level CMakeLists: the libraries web-deps built (their
# static targets under the names the native packages give), the compatibility headers, and the
# flags every object and link of the build shares.

foreach(lib IN ITEMS SDL2_image SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
    endif()
endforeach()

# Emscripten's libc++ lacks <coroutine> and std::bit_cast, which the engine uses.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

# The compatibility <coroutine> maps the standard names onto libc++'s experimental types, which
# this clang accepts with a deprecation note.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# One exception model for the whole build, the one the libraries were compiled with.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1
                 -sFETCH=1 -sFORCE_FILESYSTEM=1
                 "-sEXPORTED_FUNCTIONS=[_main,_htons,_ntohs]")
# SDL's own JavaScript calls these library functions; this Emscripten does not pull them in by
# itself. Read from a file: a literal $ does not survive the build tool.
set(INKGUARD_WEB_JS_FUNCS ${CMAKE_BINARY_DIR}/web-library-funcs.json)
file(WRITE ${INKGUARD_WEB_JS_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
add_link_options("-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${INKGUARD_WEB_JS_FUNCS}")
