# Third-party libraries, all from Debian's packages (scripts/setup-deps installs them). The browser
# build takes its own, built from Debian's sources for emscripten.

if(EMSCRIPTEN)
    include(DraughtsWeb)
    return()
endif()

find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED) # Debian's version file for SDL2_image is broken: no version.
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

if(DRAUGHTS_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(DRAUGHTS_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
