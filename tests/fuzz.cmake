# libFuzzer targets, built only in the fuzz build (scripts/build fuzz, clang):
# tests/fuzz/<Name>Fuzzer.cpp becomes fuzz-<name>. scripts/fuzz runs them
# from the seed corpora in tests/fuzz/corpus/<name>/.
if(NOT WITH_FUZZING)
    return()
endif()

set(ZORVY_FUZZERS link-input LinkInputFuzzer zorvy_midi
                  model      ModelFuzzer     zorvy_model
                  image-tool ImageToolFuzzer zorvy_image_format)

add_custom_target(zorvy_fuzzers)
while(ZORVY_FUZZERS)
    list(POP_FRONT ZORVY_FUZZERS name source library)
    add_executable(fuzz-${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${source}.cpp)
    target_link_libraries(fuzz-${name} PRIVATE ${library} zorvy_warnings)
    target_include_directories(fuzz-${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(zorvy_fuzzers fuzz-${name})
endwhile()
