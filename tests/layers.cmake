# The layers' boundaries: a header of a layer that is not linked is not found.
# Each row names a target, a header, and whether the target's own sources
# reach it; the probe preprocesses an include of it with the target's include
# path. The reachable rows show that the probe finds what is linked.
set(zorvyLayerProbes
    zorvy_message        controller/ControllerIF.h       unreachable
    zorvy_message        core/BootMode.h                 unreachable
    zorvy_controller     core/BootMode.h                 reachable
    zorvy_view           protocol/Frame.h                unreachable
    zorvy_controller     message/BaseMessage.h           reachable
    zorvy_controller     model/ModelInterface.h          reachable
    zorvy_controller     model/Model.h                   unreachable
    zorvy_controller     downloader/Downloader.h         unreachable
    zorvy_controller     view/MainUI.h                   unreachable
    zorvy_midi           message/BaseMessage.h           unreachable
    zorvy_midi           controller/ControllerIF.h       unreachable
    zorvy_model          view/MainUI.h                   unreachable
    zorvy_model          midi/MidiIf.h                   unreachable
    zorvy_view           model/Model.h                   unreachable
    zorvy_view           downloader/Downloader.h         unreachable
    zorvy_downloader     midi/MidiIf.h                   reachable
    zorvy_downloader     model/Model.h                   unreachable
    zorvy_downloader     view/MainUI.h                   unreachable
    zorvy_downloader     app/Application.h               unreachable
    zorvy_engine         downloader/Downloader.h         reachable
    zorvy_engine         view/ViewInterface.h            reachable
    zorvy_engine         view/MainUI.h                   unreachable
    zorvy_engine         app/Application.h               unreachable
    zorvy_engine         pedal/VirtualPedal.h            unreachable
    zorvy_pedal          controller/ControllerIF.h       unreachable
    zorvy_pedal          midi/Midi.h                     unreachable
    zorvy_pedal          protocol/Frame.h                reachable
    zorvy_protocol       juce_core/juce_core.h           unreachable
    zorvy_core           juce_core/juce_core.h           unreachable
    zorvy_core           protocol/UpdatePlan.h           reachable
    zorvy_core           midi/MidiIf.h                   unreachable
    zorvy_midi           core/PedalSearch.h              reachable
    zorvy_protocol       midi/SysexProtocol.h            unreachable
    zorvy_midi           protocol/Frame.h                reachable
    zorvy-pedal-emulator midi/Midi.h                     unreachable
    zorvy-pedal-emulator midi/PortSystem.h               reachable
    zorvy_image_format   midi/SysexProtocol.h            unreachable)

while(zorvyLayerProbes)
    list(POP_FRONT zorvyLayerProbes target header expect)
    set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    add_test(NAME layers.${target}.${header}
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/layers/probe-include ${expect} ${header}
                ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD}
                "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
                "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
        COMMAND_EXPAND_LISTS)
endwhile()

# The engine's tests run the update session without a window: their link
# takes neither the view nor the X libraries. (The AddressSanitizer build
# links the X libraries into everything that links JUCE, see
# cmake/JuceModules.cmake; there only the view is checked.)
set(zorvyWindowLibraries zorvy_view zorvy_app)
if(NOT WITH_ASAN_UBSAN)
    list(APPEND zorvyWindowLibraries X11)
endif()
add_test(NAME layers.engine-tests-link-no-window
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/layers/check-links ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles
            "${zorvyWindowLibraries}" ${zorvyEngineTests})
