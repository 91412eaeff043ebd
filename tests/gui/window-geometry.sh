# The main window's geometry, for the tests that drive it with real X input
# and read its pixels. Sourced; in the window's own coordinates, with a
# window manager's frame: 4 pixels wide, the title bar 26 high.
readonly mainWindowTitle="Firmware Updater"
readonly mainWindowWidth=650 mainWindowHeight=270
readonly panelX=4 panelY=30

# The buttons, top left and size: the update button at (538,165) in the
# panel, the help button at (538,2).
readonly buttonWidth=94 buttonHeight=30
readonly updateButtonX=$((panelX + 538)) updateButtonY=$((panelY + 165))
readonly helpButtonX=$((panelX + 538)) helpButtonY=$((panelY + 2))

# The device and status lines, at (10,65) and (10,95) in the panel, 622x30;
# their texts start after the "Device: " and "Status: " prefixes.
readonly lineX=$((panelX + 10)) lineWidth=622 lineHeight=30
readonly deviceLineY=$((panelY + 65)) statusLineY=$((panelY + 95))
