// The texts that only the page shows. Those that the desktop program shows
// too come from the program's own C++ (protocol.js's texts()), so that both
// front ends tell the user the same.

// The device line before the page may use the MIDI ports.
export const notConnected = 'Not connected';

// Each of the page's tabs could update the pedal.
export const updateInAnotherTab = 'An update is running in another tab. Wait until it has ended there.';

export function percent(fraction) {
    return `${Math.round(fraction * 100)}%`;
}

export const connectButton = 'Connect';
export const connectButtonTip = 'click here to let the page use your MIDI devices and look for the pedal';
export const closeHelp = 'Close';

// Why the page cannot reach the pedal; only the page has these.
export const insecurePage =
    'This page is not secure, so the browser gives it no MIDI access. Open the updater from an https:// address (or from localhost).';
export const noWebMidi =
    'This browser cannot talk to MIDI devices (it has no Web MIDI). Use a current Chrome, Edge or Firefox, or another Chromium-based browser.';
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
