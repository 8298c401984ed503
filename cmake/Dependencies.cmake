# Every library comes from Debian 12 packages (see tools/deps.sh for the package list).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(date CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Regular expressions over outside text: linear time, no recursion per character.
pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)

# Debian's Bullet config file is broken; CMake's own module works.
find_package(Bullet REQUIRED)
add_library(hideout_bullet INTERFACE)
target_include_directories(hideout_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(hideout_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship neither a CMake config nor pkg-config: declare the targets here.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(Recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(Recast::${lib} PROPERTIES
    IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()

if(HIDEOUT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HIDEOUT_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
