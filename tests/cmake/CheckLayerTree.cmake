# cmake -DTREE=<folder> -DBINARY=<folder> -DLAYERS_CMAKE=<file> -DGENERATOR=<generator>
#       -DCXX=<compiler> [-DLAUNCHER=<compiler launcher>] -P CheckLayerTree.cmake
# Breaches the layer rule in the layer tree, one way at a time, in one build folder
# that each configure reuses: a link must fail configuring, an include must fail
# building the core library, each with the rule's own message. The tree without a
# breach configures and builds, its windows and the allowed library included.
set(LINK_BREACHES
  link-target link-versionless-target link-interface-library link-module-found-in-folder
  link-raw-name link-flag link-path link-generator-expression link-option)
set(INCLUDE_BREACHES include-by-folder include-by-name include-by-path include-a-window)

file(REMOVE_RECURSE ${BINARY})
set(failures)

# configure(<breach> <out-result> <out-output>)
function(configure breach out_result out_output)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${TREE} -B ${BINARY} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
            -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DLAYERS_CMAKE=${LAYERS_CMAKE} -DLAYER_BREACH=${breach}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

configure(none result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the tree keeps the layer rule, and configuring it failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the tree keeps the layer rule, and building it failed:\n${output}")
endif()

foreach(breach IN LISTS LINK_BREACHES)
  configure(${breach} result output)
  if(result EQUAL 0)
    list(APPEND failures "${breach}: configuring succeeded")
  elseif(NOT output MATCHES "core is a core library and must not link Qt Widgets")
    list(APPEND failures "${breach}: configuring failed for another reason:\n${output}")
  endif()
endforeach()

foreach(breach IN LISTS INCLUDE_BREACHES)
  configure(${breach} result output)
  if(NOT result EQUAL 0)
    list(APPEND failures "${breach}: configuring failed:\n${output}")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target core RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    list(APPEND failures "${breach}: the core library built")
  elseif(NOT output MATCHES "a core library must not include Qt Widgets")
    list(APPEND failures "${breach}: the build failed for another reason:\n${output}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "the layer rule let a breach through:\n${failures}")
endif()
