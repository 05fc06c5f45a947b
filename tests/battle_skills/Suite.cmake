# The skills, element counters and formations of the battle rules, tested alone: this suite
# links the rules library, the headless simulator and GoogleTest only.
add_executable(test_battle_skills ${suite_sources})
target_link_libraries(test_battle_skills PRIVATE battle_rules battle_sim GTest::gtest GTest::gtest_main)
target_compile_definitions(test_battle_skills PRIVATE
  BATTLE_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/battle_skills/golden")
gtest_discover_tests(test_battle_skills DISCOVERY_TIMEOUT 60)
