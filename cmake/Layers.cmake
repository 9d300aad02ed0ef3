# A layer is a folder of sources built into one static library named after it. A layer whose
# folder holds no sources yet is an interface library that passes its dependencies on.
function(tileways_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# The libraries a layer uses itself, beyond the layers below it.
function(tileways_layer_uses name)
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# One test program per layer: tests/<layer>/*.cpp, each test registered with CTest.
function(tileways_layer_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(tests_${name} ${sources})
  target_link_libraries(tests_${name} PRIVATE ${name} testkit GTest::gtest GTest::gmock)
  gtest_discover_tests(tests_${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TILEWAYS_TEST_BIN=$<TARGET_FILE_DIR:tests_${name}>")
endfunction()
