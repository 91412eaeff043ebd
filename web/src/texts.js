// Every text the page shows. Those the desktop program shows too are its own,
// word for word, so that both front ends tell the user the same.

export const productLineBeforeInfo = 'This software updater will update your Firmware';

export function productLine({ productName, version, svnNumber }) {
    return `This software updater will update your ${productName} firmware to version ${version} - R${svnNumber}`;
}

export const standInNotice = 'stand-in firmware for testing: not for a real pedal';

// On a line of its own, as the desktop's, so that the product line is not squeezed.
export function productLineOfStandIn(info) {
    return `${productLine(info)}\n(${standInNotice})`;
}

export function device(name) {
    return `Device: ${name}`;
}

export const deviceNotFound = device('Not found');
export const deviceSearching = device('Searching\u2026');
export const deviceNotConnected = device('Not connected');

export function status(text) {
    return `Status: ${text}`;
}

export const notInBootMode = 'Device is not in boot mode';

// What the status line says while an update runs, by its part.
export function underWay(part, secondsLeft) {
    const timeLeft = `${secondsLeft} s left`;
    if (part === 'restarting')
        return `The pedal is restarting: keep it connected. ${timeLeft}`;
    return `Updating: keep the pedal connected. ${timeLeft}`;
}

// Only the page has this: each of its tabs could update the pedal.
export const updateInAnotherTab = 'An update is running in another tab. Wait until it has ended there.';


export function percent(fraction) {
    return `${Math.round(fraction * 100)}%`;
}

export const progressCaption = 'Update progress:';
export const updateButton = 'update';
export const updateButtonTip = 'click here to update the product';
export const helpButton = 'Help';
export const helpButtonTip = 'click here to get help';
export const connectButton = 'Connect';
export const connectButtonTip = 'click here to let the page use your MIDI devices and look for the pedal';
export const helpTitle = 'Firmware Update Help';
export const closeHelp = 'Close';

export const helpText =
    'Firmware Update Procedure. \n' +
    'The procedure requires a PC or Mac with a standard USB Interface and a 9V/100mA DC power supply. \n' +
    '\n' +
    'Do following steps before you start the firmware update application on your PC or Mac: \n' +
    ' 1. Unplug all cables from the pedal. \n' +
    ' 2. Remove the battery. \n' +
    ' 3. Connect the pedal to a PC or Mac with the USB cable. \n' +
    ' 4. Press and hold the footswitch on the pedal. \n' +
    ' 5. Insert a DC plug with 9V/100mA power supply. \n' +
    ' 6. Check that the LED on the pedal turns on with green light. \n' +
    ' 7. Release the footswitch. \n' +
    '\n' +
    'Now your PC or Mac will recognize the pedal which is ready to receive a new firmware: \n' +
    ' 8. Launch the firmware update application. \n' +
    ' 9. (STEP1) Select the pedal in the combo box (see note). \n' +
    '10. (STEP2) Press the update button when it turns green. \n' +
    '11. Wait for the progress bar to reach 100% and for the pedal to automatically restart. \n' +
    '\n' +
    'Note: You should select "USB Audio Device", if you use Windows XP.\n' +
    '\n' +
    '\n' +
    'Trouble Shooting:\n' +
    ' - Please quit any MIDI related application on your PC or Mac.\n';

// Why the page cannot reach the pedal; only the page has these.
export const insecurePage =
    'This page is not secure, so the browser gives it no MIDI access. Open the updater from an https:// address (or from localhost).';
export const noWebMidi =
    'This browser cannot talk to MIDI devices (it has no Web MIDI). Use a current Chrome, Edge or another Chromium-based browser.';
export const midiRefused =
    'The browser refused MIDI access with SysEx, which the update needs. Allow this page to use MIDI devices (in the site settings beside the address bar), then press Connect again.';

// `reason`: the browser's own words, such as "Platform dependent initialization failed".
export function midiUnavailable(reason) {
    return `The browser could not open the computer's MIDI system (${reason}). Check that MIDI works on this computer (on Linux, that the snd-seq kernel module is loaded), then press Connect again.`;
}

// Why there is nothing to update with; the file names are those beside the page.
export function fileMissing(fileName, reason) {
    return `The page could not load ${fileName} (${reason}), so it cannot update the pedal. Reload the page; if this stays, the page was published incompletely.`;
}

export function imageDamaged(error) {
    return `The firmware image firmware.syx is damaged, so it is not sent: ${error}`;
}

export const standInNotWhole = 'the stand-in firmware inside is not whole (its content or CRC differs)';
export const standInBesideRelease = 'it holds the stand-in firmware for testing, but firmware.json describes a release';

export function standInOfOtherRevision(imageSvnNumber, infoSvnNumber) {
    return `it holds the stand-in firmware of R${imageSvnNumber}, but firmware.json describes R${infoSvnNumber}`;
}

export function productInfoInvalid(what) {
    return `The product information firmware.json is not usable (${what}), so the page cannot update the pedal.`;
}
