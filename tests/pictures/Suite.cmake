# The picture tool's rows and drawing, tested alone: this suite links the tool's drawing library
# and GoogleTest only.
add_executable(test_pictures ${suite_sources})
target_link_libraries(test_pictures PRIVATE saga-pictures-kit GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_pictures DISCOVERY_TIMEOUT 60)
target_compile_definitions(test_pictures PRIVATE SAGA_SOURCE_TABLES="${CMAKE_SOURCE_DIR}/Resources-src")
