# The battle rules are tested alone: this suite links the rules library and GoogleTest only.
add_executable(test_battle_rules ${suite_sources})
target_link_libraries(test_battle_rules PRIVATE battle_rules GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_battle_rules DISCOVERY_TIMEOUT 60)

# The rules' include path holds only their own folder: an engine header must not compile there.
add_test(NAME battle_rules.engine_is_out_of_reach
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -fsyntax-only -I${BATTLE_RULES_DIR}
          ${CMAKE_CURRENT_SOURCE_DIR}/battle_rules/EngineIncludeProbe.cc)
set_tests_properties(battle_rules.engine_is_out_of_reach PROPERTIES WILL_FAIL TRUE)
add_test(NAME battle_rules.rules_compile_alone
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -fsyntax-only -I${BATTLE_RULES_DIR}
          ${CMAKE_CURRENT_SOURCE_DIR}/battle_rules/RulesIncludeProbe.cc)
