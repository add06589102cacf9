# Helpers that give every target of the project the same warnings and layout.

# Warnings are errors for our own code; library headers come in as system headers.
function(twinfield_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Woverloaded-virtual -Werror)
    # g++ 12 at -O3 reports overlapping copies inside libstdc++'s own string code (GCC bug
    # 105329), not in ours.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()

# twinfield_library(name [DEPS targets...] [PRIVATE_DEPS targets...])
# One library per source folder: every .cpp beside this CMakeLists.txt and in its subfolders.
# Headers are included from the src/ root, e.g. "platform/core/GameObject.h".
function(twinfield_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        # A folder of headers only (e.g. the screens): an interface library.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    twinfield_warnings(${name})
endfunction()

# twinfield_tests(name [DEPS targets...])
# One test program per test folder, every .cpp in it, each test registered with CTest.
function(twinfield_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_common GTest::gmock GTest::gtest_main)
    twinfield_warnings(${name})
    twinfield_uses_assets(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;SDL_FRAMEBUFFER_ACCELERATION=0")
endfunction()
