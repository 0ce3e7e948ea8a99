# AddressSanitizer + UndefinedBehaviorSanitizer for the shared code (and so for
# everything linked with it, the unit tests included). Meant for a separate
# build tree that builds only orvanta_unit_tests (tools/test.sh does this).
option(ORVANTA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ORVANTA_SANITIZE)
    set(ORVANTA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_compile_options(Orvanta PUBLIC ${ORVANTA_SANITIZER_FLAGS})
    target_link_options(Orvanta PUBLIC ${ORVANTA_SANITIZER_FLAGS})
endif()
