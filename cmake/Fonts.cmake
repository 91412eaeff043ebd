# The typeface of the program's text, compiled into the view layer: DejaVu
# Sans and DejaVu Sans Bold, cut down to the characters of European text
# (Latin, Greek, Cyrillic) and to what JUCE reads: outlines, metrics and the
# kerning table. From a system font file, JUCE maps the whole file and, for
# each character drawn, walks all 6,000 of the font's characters for kerning
# pairs; the cut-down faces are 60 KB each. A character beyond them is drawn
# as the font's box for a missing character, as one beyond DejaVu Sans was.
find_program(ZORVY_PYFTSUBSET pyftsubset REQUIRED)
set(ZORVY_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of the DejaVu Sans font files")

set(fontDir ${CMAKE_BINARY_DIR}/generated/view)
file(MAKE_DIRECTORY ${fontDir})
set(fontCharacters "U+0020-007E,U+00A0-017F,U+0370-03FF,U+0400-045F,U+2010-2027,U+2030-203A,U+20AC,U+2122")
set(fontSources)

# `style` names the array in view::embedded_fonts; `file` is the font file.
function(zorvy_embed_font style file)
    set(subset ${fontDir}/${style}.ttf)
    set(source ${fontDir}/${style}FontData.cpp)
    add_custom_command(
        OUTPUT ${subset}
        COMMAND ${ZORVY_PYFTSUBSET} ${ZORVY_FONT_DIR}/${file} --output-file=${subset}
                --unicodes=${fontCharacters} --no-hinting --legacy-kern --notdef-outline
                --drop-tables+=GPOS,GSUB,GDEF,MATH,FFTM
                # The copyright and the licence stay with the font.
                --name-IDs=0,1,2,3,4,5,6,13,14
        DEPENDS ${ZORVY_FONT_DIR}/${file}
        COMMENT "Cutting ${file} down to the program's characters"
        VERBATIM)
    add_custom_command(
        OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${subset} -DOUTPUT=${source}
                -DHEADER=view/EmbeddedFonts.h -DNAMESPACE=view::embedded_fonts
                -DARRAY=${style} -DSIZE=${style}Size
                -P ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake
        DEPENDS ${subset} ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake
        VERBATIM)
    set(fontSources ${fontSources} ${source} PARENT_SCOPE)
endfunction()

zorvy_embed_font(sans DejaVuSans.ttf)
zorvy_embed_font(sansBold DejaVuSans-Bold.ttf)
# The sources are made here and compiled in view/: a target of this folder
# makes them first.
add_custom_target(zorvy_fonts DEPENDS ${fontSources})
target_sources(zorvy_view PRIVATE ${fontSources})
add_dependencies(zorvy_view zorvy_fonts)
