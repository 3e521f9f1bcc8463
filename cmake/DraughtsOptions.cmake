# Compiler settings shared by every target of the project.

add_library(draughts_warnings INTERFACE)
target_compile_options(draughts_warnings INTERFACE -Wall -Wextra)
if(DRAUGHTS_WERROR)
    target_compile_options(draughts_warnings INTERFACE -Werror)
endif()

if(DRAUGHTS_SANITIZE)
    add_compile_options(-fsanitize=${DRAUGHTS_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${DRAUGHTS_SANITIZE})
endif()

# draughts_library(NAME SOURCES... [DEPS ...]) declares a static library of the project
# whose headers are included as "folder/File.h" from src/.
function(draughts_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE draughts_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# draughts_forbid_links(TARGET FORBIDDEN...) fails the configuration when TARGET links any of the
# FORBIDDEN targets, directly or through the libraries it links (public or private). The check
# runs once every target of the project is declared.
function(draughts_forbid_links target)
    # A deferred call reads its arguments when it runs: they are written out now.
    list(JOIN ARGN " " forbidden)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\"
        CALL draughts_check_forbidden_links ${target} ${forbidden})")
endfunction()

function(draughts_check_forbidden_links target)
    set(forbidden ${ARGN})
    set(seen ${target})
    set(open ${target})
    while(open)
        list(POP_BACK open current)
        get_target_property(aliased ${current} ALIASED_TARGET)
        if(aliased)
            set(current ${aliased})
        endif()
        set(links "")
        get_target_property(imported ${current} IMPORTED)
        if(NOT imported)
            get_target_property(links ${current} LINK_LIBRARIES)
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            if(NOT TARGET "${link}" OR link IN_LIST seen)
                continue()
            endif()
            if(link IN_LIST forbidden)
                message(FATAL_ERROR "${target} must not link ${link}, but ${current} links it")
            endif()
            list(APPEND seen ${link})
            list(APPEND open ${link})
        endforeach()
    endwhile()
endfunction()

# Fuzz builds instrument every library for coverage; only the fuzz targets link the fuzzer's main.
if(DRAUGHTS_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
