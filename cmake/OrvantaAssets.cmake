# The panel pictures (and any embedded font) compiled into both deliverables.
file(GLOB ORVANTA_ASSET_FILES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/assets/*.png"
    "${CMAKE_SOURCE_DIR}/assets/fonts/*.ttf"
    "${CMAKE_SOURCE_DIR}/assets/fonts/*.woff2"
    "${CMAKE_SOURCE_DIR}/assets/fonts/*.woff")

if(ORVANTA_ASSET_FILES)
    juce_add_binary_data(OrvantaAssets
        HEADER_NAME OrvantaBinaryData.h
        NAMESPACE BinaryData
        SOURCES ${ORVANTA_ASSET_FILES})
    set_target_properties(OrvantaAssets PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(Orvanta PRIVATE OrvantaAssets)
    target_compile_definitions(Orvanta PUBLIC ORVANTA_HAS_ASSETS=1)
endif()
