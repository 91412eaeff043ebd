# The JUCE modules are compiled once, into one static library that every
# target links. The modules are linked PRIVATE so that their sources are not
# compiled again in each dependent target; their settings travel on as
# INTERFACE properties.
add_library(juce_modules STATIC)

target_link_libraries(juce_modules
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_audio_basics
        juce::juce_audio_devices)
# The fuzz targets reach only the link and the model, which need no window:
# their build leaves out the two largest modules.
if(NOT WITH_FUZZING)
    include(cmake/PatchedJuce.cmake)
    target_link_libraries(juce_modules PRIVATE juce::juce_graphics juce::juce_gui_basics)
    # The module's own includes find the patched copy first.
    target_include_directories(juce_modules BEFORE PRIVATE ${zorvyPatchedJuceDir})
endif()

# Debian's JUCE has no bundled zlib, libpng or libjpeg: they come from the
# system on Linux. For Windows only zlib exists as a MinGW library; the PNG
# and JPEG codecs are stand-ins that fail (windows/NoImageCodecs.c).
if(WIN32)
    target_link_libraries(juce_modules PUBLIC zorvy_no_image_codecs z)
else()
    target_link_libraries(juce_modules PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

# JUCE opens the X libraries with dlopen and closes them at shutdown. Once
# they are unloaded, LeakSanitizer no longer sees the memory that their own
# globals still point to and reports it as leaked, without a symbol to
# suppress. Linking them into what links JUCE keeps them loaded, so what they
# hold stays reachable.
if(WITH_ASAN_UBSAN)
    target_link_libraries(juce_modules INTERFACE
        -Wl,--no-as-needed -l:libX11.so.6 -l:libXext.so.6 -l:libXcursor.so.1
        -l:libXinerama.so.1 -l:libXrandr.so.2 -Wl,--as-needed)
endif()

target_compile_definitions(juce_modules
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_XRANDR=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STANDALONE_APPLICATION=1
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    INTERFACE
        $<TARGET_PROPERTY:juce_modules,COMPILE_DEFINITIONS>)

target_include_directories(juce_modules
    INTERFACE $<TARGET_PROPERTY:juce_modules,INCLUDE_DIRECTORIES>)

# The tests drive the message loop in slices (runDispatchLoopUntil), which
# exists only with modal loops compiled in. The flag only adds non-virtual
# functions, so it is given to the library's own compilation and to the test
# targets, never to the program.
target_compile_options(juce_modules PRIVATE -DJUCE_MODAL_LOOPS_PERMITTED=1)

# JUCE's own sources are not ours to fix; keep their warnings out of the log.
target_compile_options(juce_modules PRIVATE -w)
