# Three costs of JUCE 7.0.5 on Linux that the program does not need:
# - its window keeps its frame timer running at the display's rate (100 Hz
#   where the display gives none) for the window's whole life, so an idle
#   window woke the program a hundred times a second;
# - events that Xlib read while JUCE waited for a reply wait, unseen by the
#   message loop, until the next event arrives: a close request among them
#   waited for the next repaint;
# - a typeface made from data in memory, as the program's is, first scans
#   every font file of the system: half the instructions of a whole update.
# Those modules are compiled from copies with cmake/juce-patches applied:
# there the timer runs only while the window has something to draw, the
# message loop hands on such events before it sleeps, and the fonts are
# scanned only when a font is looked up by its name.
set(zorvyPatchedJuceDir ${CMAKE_BINARY_DIR}/juce-patched)

function(zorvy_patch_juce_module module)
    file(GLOB patches ${PROJECT_SOURCE_DIR}/cmake/juce-patches/${module}-*.patch)
    set(fingerprint "${JUCE_MODULES_DIR}")
    foreach(patch IN LISTS patches)
        file(SHA256 ${patch} hash)
        string(APPEND fingerprint " ${hash}")
    endforeach()

    set(copy ${zorvyPatchedJuceDir}/${module})
    set(stamp ${zorvyPatchedJuceDir}/${module}.stamp)
    if(EXISTS ${stamp})
        file(READ ${stamp} applied)
    endif()
    if(NOT applied STREQUAL fingerprint)
        file(REMOVE_RECURSE ${copy})
        file(COPY ${JUCE_MODULES_DIR}/${module} DESTINATION ${zorvyPatchedJuceDir})
        foreach(patch IN LISTS patches)
            # JUCE's sources end their lines with CR LF; the patches, as text
            # in this repository, with LF alone.
            file(STRINGS ${patch} targets REGEX "^\\+\\+\\+ b/")
            foreach(target IN LISTS targets)
                string(REGEX REPLACE "^\\+\\+\\+ b/([^\t]*).*" "\\1" target "${target}")
                file(READ ${copy}/${target} text)
                string(REPLACE "\r\n" "\n" text "${text}")
                file(WRITE ${copy}/${target} "${text}")
            endforeach()
            execute_process(COMMAND patch --quiet --strip=1 --directory=${copy} --input=${patch}
                RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR "${patch} does not apply to ${JUCE_MODULES_DIR}/${module}")
            endif()
        endforeach()
        # The copy keeps JUCE's file times, older than what an earlier copy
        # built: newer times make the build compile the copy again.
        file(GLOB_RECURSE copied ${copy}/*)
        file(TOUCH_NOCREATE ${copied})
        file(WRITE ${stamp} "${fingerprint}")
    endif()

    get_target_property(sources ${module} INTERFACE_SOURCES)
    list(TRANSFORM sources REPLACE "^${JUCE_MODULES_DIR}/" "${zorvyPatchedJuceDir}/")
    set_property(TARGET ${module} PROPERTY INTERFACE_SOURCES ${sources})
endfunction()

zorvy_patch_juce_module(juce_events)
zorvy_patch_juce_module(juce_graphics)
zorvy_patch_juce_module(juce_gui_basics)
