# The browser build (emscripten): the SDL libraries come from the folder that scripts/web fills
# (DRAUGHTS_WEB_PREFIX), the pictures and sounds from a native build's asset folder
# (DRAUGHTS_WEB_ASSETS), since the asset generator runs on the build machine.

set(DRAUGHTS_WEB_PREFIX "" CACHE PATH "Folder with SDL2, SDL2_image, SDL2_ttf and SDL2_mixer built for emscripten (scripts/web builds it)")
set(DRAUGHTS_WEB_ASSETS "" CACHE PATH "The asset folder of a native build (build/release/assets)")
foreach(required DRAUGHTS_WEB_PREFIX DRAUGHTS_WEB_ASSETS)
    if(NOT IS_DIRECTORY "${${required}}")
        message(FATAL_ERROR "${required} ('${${required}}') is not a folder: build the browser version with scripts/web")
    endif()
endforeach()

# A new folder of libraries (scripts/web makes one for each way of building them): what was found
# in another one is looked up again.
string(FIND "${SDL2_DIR}/" "${DRAUGHTS_WEB_PREFIX}/" found_at)
if(DEFINED CACHE{SDL2_DIR} AND NOT found_at EQUAL 0)
    foreach(found SDL2_DIR SDL2_image_DIR SDL2_ttf_DIR SDL2_mixer_DIR FREETYPE_INCLUDE_DIR_freetype2
            FREETYPE_INCLUDE_DIR_ft2build FREETYPE_LIBRARY_RELEASE FREETYPE_LIBRARY_DEBUG)
        unset(${found} CACHE)
    endforeach()
endif()

list(APPEND CMAKE_FIND_ROOT_PATH ${DRAUGHTS_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${DRAUGHTS_WEB_PREFIX})

# Only these: emscripten's own folder holds a stand-in SDL2 config that asks for its download.
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer)
    find_package(${package} CONFIG REQUIRED
        PATHS ${DRAUGHTS_WEB_PREFIX}/lib/cmake NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endforeach()
# The game links the plain names; the static builds only have the "-static" ones.
foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_image::SDL2_image;SDL2_image::SDL2_image-static"
        "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static" "SDL2_mixer::SDL2_mixer;SDL2_mixer::SDL2_mixer-static")
    list(GET pair 0 plain)
    list(GET pair 1 static)
    if(NOT TARGET ${plain})
        add_library(${plain} INTERFACE IMPORTED)
        target_link_libraries(${plain} INTERFACE ${static})
    endif()
endforeach()

# nlohmann-json is header-only: its headers from the build machine serve as they are, through a
# folder of their own so that no other header of the machine is seen.
find_path(DRAUGHTS_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(nlohmann_include ${CMAKE_BINARY_DIR}/third-party/include)
file(MAKE_DIRECTORY ${nlohmann_include})
file(CREATE_LINK ${DRAUGHTS_NLOHMANN_INCLUDE}/nlohmann ${nlohmann_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${nlohmann_include})

# The game reports failures by exceptions inside a frame; emscripten leaves them off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# draughts_web_page(TARGET): the program becomes draughts.html, .js, .wasm and .data (the assets)
# in build/web/site, with the page's manifest, icon and styles beside them.
function(draughts_web_page target)
    set(site ${PROJECT_BINARY_DIR}/site)
    set(page ${PROJECT_SOURCE_DIR}/web)
    # The assets, made smaller to download (JPEG, Ogg Vorbis, fonts cut to the characters used).
    find_program(DRAUGHTS_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED
        DOC "Debian's Python, with python3-pil and python3-fonttools")
    set(assets ${PROJECT_BINARY_DIR}/assets)
    add_custom_command(OUTPUT ${assets}/.draughts-assets
        COMMAND ${DRAUGHTS_WEB_PYTHON} ${page}/webassets.py ${DRAUGHTS_WEB_ASSETS} ${assets}
        DEPENDS ${page}/webassets.py ${DRAUGHTS_WEB_ASSETS}/.draughts-assets
        COMMENT "Making the assets smaller for the browser"
        VERBATIM)
    add_custom_target(web_assets DEPENDS ${assets}/.draughts-assets)
    add_dependencies(${target} web_assets)
    # SDL's sound needs these two library functions kept; through ninja a "$" on the command line
    # does not survive, so the list is read from a file.
    set(keep ${PROJECT_BINARY_DIR}/web-keep-functions.txt)
    file(WRITE ${keep} "['$autoResumeAudioContext','$dynCall']")
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME draughts SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${site})
    target_link_options(${target} PRIVATE
        --shell-file ${page}/shell.html
        "SHELL:--pre-js ${page}/pre.js"
        "SHELL:--pre-js ${page}/audio.js"
        "SHELL:--preload-file ${assets}@/assets"
        -lidbfs.js
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=67108864
        -sMINIFY_HTML=0
        -sEXPORTED_RUNTIME_METHODS=ccall
        -sGL_PREINITIALIZED_CONTEXT=1
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${keep})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        ${page}/shell.html ${page}/pre.js ${page}/audio.js ${assets}/.draughts-assets)
    foreach(file manifest.webmanifest page.css page.js)
        configure_file(${page}/${file} ${site}/${file} COPYONLY)
    endforeach()
    # The icons, the static splash, the sizes the page's progress bar counts and the service
    # worker with its list of files, made from the finished folder.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${DRAUGHTS_WEB_PYTHON} ${page}/site.py ${site} ${DRAUGHTS_WEB_ASSETS} ${page}
        COMMENT "Finishing the site: icons, splash, offline copy"
        VERBATIM)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        ${page}/site.py ${page}/sw.js ${page}/page.js ${page}/page.css ${page}/manifest.webmanifest)
endfunction()

# A build without -pthread has no threads: the computer's search runs on the frame thread.
if(NOT TARGET Threads::Threads)
    add_library(Threads::Threads INTERFACE IMPORTED)
endif()
