# One static library per layer folder. A folder with no sources yet becomes an interface library, so the
# layers above can already name it.
set(ZELMAR_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
option(ZELMAR_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" $ENV{CI})

function(zelmar_warnings target)
  target_compile_options(${target} PRIVATE ${ZELMAR_WARNINGS})
  if(ZELMAR_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# zelmar_layer(<target> <folder below src> [LINKS <targets and libraries>...])
function(zelmar_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "" "LINKS")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
    # Every text literal says how it is encoded.
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII)
    zelmar_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${LAYER_LINKS})
  endif()
endfunction()
