# Compiler settings shared by every target of the project.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_library(vesk_common_config INTERFACE)
target_compile_features(vesk_common_config INTERFACE cxx_std_20)
set_target_properties(vesk_common_config PROPERTIES CXX_EXTENSIONS OFF)
target_compile_options(vesk_common_config INTERFACE -Wall -Wextra)
target_include_directories(vesk_common_config INTERFACE ${PROJECT_SOURCE_DIR})

if(VESK_SANITIZE OR VESK_FUZZ)
  target_compile_options(vesk_common_config INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vesk_common_config INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz build instruments every library for coverage; only the fuzz targets link libFuzzer's
# own main (fuzz/CMakeLists.txt).
if(VESK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VESK_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++)")
  endif()
  target_compile_options(vesk_common_config INTERFACE -fsanitize=fuzzer-no-link)
endif()

# A model library: a static library of the folder's sources that links the shared settings and
# the libraries it builds on. A layer whose units have not arrived yet is an interface library.
function(vesk_model_library name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS" ${ARGN})
  if(L_SOURCES)
    add_library(${name} STATIC ${L_SOURCES})
    target_link_libraries(${name} PUBLIC vesk_common_config ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vesk_common_config ${L_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test folder, registered with CTest.
# With GUI, the program starts a QApplication (offscreen unless QT_QPA_PLATFORM says otherwise)
# before the tests run.
function(vesk_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  if(T_GUI)
    add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/GuiTestMain.cpp)
    target_link_libraries(${name} PRIVATE vesk_common_config ${T_LIBS} Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
  else()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE vesk_common_config ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  # The source folder is compiled in: a second variable in the discovered tests' ENVIRONMENT
  # would be split off it as a property of its own.
  target_compile_definitions(${name} PRIVATE VESK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VESK_TESTDATA=${PROJECT_SOURCE_DIR}/tests/data/external")
endfunction()

function(vesk_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE vesk_common_config ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Every folder of a layer builds all of its sources; a new unit needs no edit here.
function(vesk_layer_sources out)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Qt text only through a conversion the code names: QStringLiteral, QLatin1String,
# QString::fromUtf8, or for the model's Windows-1252 text widgets/ModelText: every Qt library and
# both programs build so.
function(vesk_strict_qt_strings target)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
endfunction()

# A Qt library of a GUI folder: its sources (all but those listed in EXCLUDE) with moc run on them
# and strict Qt strings. A folder whose units have not arrived yet is an interface library.
function(vesk_qt_library name)
  cmake_parse_arguments(L "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                    ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM files ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vesk_common_config ${L_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${files})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOGEN_ORIGIN_DEPENDS OFF)
  target_link_libraries(${name} PUBLIC vesk_common_config ${L_DEPS})
  vesk_strict_qt_strings(${name})
endfunction()

# The folders of layers.txt, bottom-up, as "folder:kind" entries.
function(vesk_read_layers out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/layers.txt lines REGEX "^[^#]")
  set(layers "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([^ \t]+)[ \t]+([a-z]+)" matched "${line}")
    if(matched)
      list(APPEND layers "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(${out} ${layers} PARENT_SCOPE)
endfunction()

# The test and benchmark folders mirror the layers: each layer's folder under the current one,
# when it has one.
function(vesk_add_layer_mirrors)
  vesk_read_layers(layers)
  foreach(layer IN LISTS layers)
    string(REGEX REPLACE ":.*" "" folder "${layer}")
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
