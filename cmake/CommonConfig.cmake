# Compiler settings shared by every target of the project.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_library(vesk_common_config INTERFACE)
target_compile_features(vesk_common_config INTERFACE cxx_std_20)
set_target_properties(vesk_common_config PROPERTIES CXX_EXTENSIONS OFF)
target_compile_options(vesk_common_config INTERFACE -Wall -Wextra)
target_include_directories(vesk_common_config INTERFACE ${PROJECT_SOURCE_DIR})

if(VESK_SANITIZE)
  target_compile_options(vesk_common_config INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vesk_common_config INTERFACE -fsanitize=address,undefined)
endif()

# Each model library is a static library that links the shared settings.
function(vesk_model_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC vesk_common_config)
endfunction()

# One GoogleTest executable per test folder, registered with CTest.
function(vesk_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vesk_common_config ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VESK_TESTDATA=${PROJECT_SOURCE_DIR}/tests/data/external;VESK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

function(vesk_benchmark name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE vesk_common_config benchmark::benchmark)
endfunction()
