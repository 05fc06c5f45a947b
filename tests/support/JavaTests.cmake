# Suites that run a real JVM on Java classes compiled at build time (see support/JavaRunner.h).

if(SAGA_SANITIZE)
  # A JVM can only load a sanitizer-built library with the runtimes preloaded.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE SAGA_JAVA_ASAN OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
    OUTPUT_VARIABLE SAGA_JAVA_UBSAN OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(SAGA_JAVA_PRELOAD "${SAGA_JAVA_ASAN}:${SAGA_JAVA_UBSAN}")
endif()

# saga_java_classes(<suite target> <java sources>...)
# Compiles the sources into the suite's build folder "classes" before the suite builds, makes
# the suite wait for libsaga.so too, and hands the suite SAGA_JAVA, SAGA_JAVA_CLASSES,
# SAGA_LIBRARY and SAGA_JAVA_PRELOAD.
function(saga_java_classes suite)
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/classes)
  set(stamp ${classes}/.compiled)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -d ${classes} ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARGN}
    COMMENT "Compiling the Java classes of ${suite}")
  add_custom_target(${suite}_java_classes DEPENDS ${stamp})
  add_dependencies(${suite} ${suite}_java_classes saga)
  target_compile_definitions(${suite} PRIVATE
    SAGA_JAVA="${Java_JAVA_EXECUTABLE}"
    SAGA_JAVA_CLASSES="${classes}"
    SAGA_LIBRARY="$<TARGET_FILE:saga>"
    SAGA_JAVA_PRELOAD="${SAGA_JAVA_PRELOAD}")
endfunction()
