# Checks the developer-tools build option from outside: run with
#   cmake -DSOURCE=<source dir> -DWORK=<scratch dir> -DGENERATOR=Ninja -P check_dev_tools_option.cmake
# A Release configure with the option on must fail, and a game configured with it off must not
# compile any file of game/devtools/cheat. Nothing is built; the scratch folder is removed.
foreach(var SOURCE WORK GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_dev_tools_option: ${var} is not set")
  endif()
endforeach()
set(common -G "${GENERATOR}" -DVELMIRA_BUILD_TESTS=OFF -DVELMIRA_BUILD_BENCH=OFF)
file(REMOVE_RECURSE "${WORK}")

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}/release" ${common} -DCMAKE_BUILD_TYPE=Release
                        -DVELMIRA_DEV_TOOLS=ON
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(rc EQUAL 0)
  file(REMOVE_RECURSE "${WORK}")
  message(FATAL_ERROR "a Release build was configured with the developer tools")
endif()
if(NOT err MATCHES "VELMIRA_DEV_TOOLS is for development builds")
  file(REMOVE_RECURSE "${WORK}")
  message(FATAL_ERROR "the Release configure failed for another reason:\n${err}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}/off" ${common} -DCMAKE_BUILD_TYPE=Debug
                        -DVELMIRA_DEV_TOOLS=OFF
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE_RECURSE "${WORK}")
  message(FATAL_ERROR "the game did not configure without the developer tools:\n${err}")
endif()
execute_process(COMMAND ninja -C "${WORK}/off" -t inputs velmira RESULT_VARIABLE rc OUTPUT_VARIABLE inputs
                ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the build graph could not be read:\n${err}")
endif()
if(NOT inputs MATCHES "game/devtools/[a-z_]+\\.cpp")
  message(FATAL_ERROR "the build graph shows no developer layer at all; the check reads the wrong graph")
endif()
if(inputs MATCHES "game/devtools/cheat/")
  message(FATAL_ERROR "a game configured without the developer tools still compiles them")
endif()
