# AddressSanitizer + UndefinedBehaviorSanitizer for the shared code (and so for
# everything linked with it: the unit tests, and the VST3 module with the
# framework's wrapper compiled in). The test hosts get the same flags
# (tests/CMakeLists.txt), so that they can load the sanitized module. Meant for
# a separate build tree that builds only the tests run there (tools/test.sh).
option(ORVANTA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ORVANTA_SANITIZE)
    set(ORVANTA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_compile_options(Orvanta PUBLIC ${ORVANTA_SANITIZER_FLAGS})
    target_link_options(Orvanta PUBLIC ${ORVANTA_SANITIZER_FLAGS})
endif()
