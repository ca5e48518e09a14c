# The fuzz build: clang with libFuzzer's coverage, AddressSanitizer and UBSan over every layer. Only the
# harnesses link the fuzzing engine itself (tests/fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "KARTRACE_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
endif()
add_compile_options(-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
  -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
