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

# Fuzz builds instrument every library for coverage; only the fuzz targets link the fuzzer's main.
if(DRAUGHTS_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
