# The plug-in: one shared-code library (engine + editor + pictures) and the two
# deliverables built from it, Orvanta.vst3 and the standalone Orvanta.

juce_add_plugin(Orvanta
    PRODUCT_NAME "Orvanta"
    COMPANY_NAME "Mirt Audio"
    VERSION 0.9.1
    PLUGIN_MANUFACTURER_CODE Mirt
    PLUGIN_CODE Ovta
    FORMATS VST3 Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Dynamics
    NEEDS_CURL TRUE
    NEEDS_WEB_BROWSER FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

# Sources are picked up per folder so that each concept can live in its own file.
file(GLOB ORVANTA_ENGINE_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/engine/*.cpp" "${CMAKE_SOURCE_DIR}/engine/*.h")
file(GLOB ORVANTA_EDITOR_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/editor/*.cpp" "${CMAKE_SOURCE_DIR}/editor/*.h")

target_sources(Orvanta PRIVATE ${ORVANTA_ENGINE_SOURCES} ${ORVANTA_EDITOR_SOURCES})
target_include_directories(Orvanta PUBLIC "${CMAKE_SOURCE_DIR}")

target_compile_definitions(Orvanta
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_USE_MP3AUDIOFORMAT=0
        JUCE_USE_LAME_AUDIO_FORMAT=0
        JUCE_USE_WINDOWS_MEDIA_FORMAT=0
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1)

# The maker's web site. The update check, the download page and the About
# overlay's site button all live on this one host; a distributor sets the real
# name at build time. The default lies under the reserved ".example" domain, so
# an unconfigured build never sends its install number to anyone.
set(ORVANTA_MAKER_HOST "mirtaudio.example" CACHE STRING
    "Host name of the maker's web site (update service, download page, site button)")
if(NOT ORVANTA_MAKER_HOST MATCHES "^[a-z0-9]([a-z0-9-]*[a-z0-9])?(\\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)+$")
    message(FATAL_ERROR "ORVANTA_MAKER_HOST must be a lower-case host name such as "
                        "\"example.com\", got \"${ORVANTA_MAKER_HOST}\"")
endif()
target_compile_definitions(Orvanta PUBLIC ORVANTA_MAKER_HOST="${ORVANTA_MAKER_HOST}")

# Results must not depend on the build machine's CPU: no -march=native, no
# -ffast-math, and no contraction of a*b+c into fused multiply-adds.
set(ORVANTA_FP_FLAGS $<$<OR:$<CXX_COMPILER_ID:GNU>,$<CXX_COMPILER_ID:Clang>>:-ffp-contract=off>)
target_compile_options(Orvanta PUBLIC ${ORVANTA_FP_FLAGS})

# GCC 12 reports a false positive inside the framework's ListenerList.
target_compile_options(Orvanta PUBLIC
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>>:-Wno-dangling-pointer>)

target_link_libraries(Orvanta
    PRIVATE
        juce::juce_audio_utils
        juce::juce_dsp
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

if(EXISTS "${CMAKE_SOURCE_DIR}/cmake/OrvantaAssets.cmake")
    include("${CMAKE_SOURCE_DIR}/cmake/OrvantaAssets.cmake")
endif()
