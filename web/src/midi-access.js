import * as texts from './texts.js';

// Asks the browser for MIDI access with SysEx, which the update's frames
// need. Resolves to { access } or { problem }: the text that tells the user
// what is missing. `environment`: { navigator, isSecureContext }.
export async function requestMidiAccess({ navigator, isSecureContext }) {
    // Browsers offer Web MIDI to secure pages only; on others the API is
    // simply absent, which would read as a browser without it.
    if (!isSecureContext)
        return { problem: texts.insecurePage };
    if (typeof navigator?.requestMIDIAccess !== 'function')
        return { problem: texts.noWebMidi };

    try {
        return { access: await navigator.requestMIDIAccess({ sysex: true }) };
    } catch (error) {
        return { problem: describeRefusal(error) };
    }
}

// Asks once more, where access was given: some browsers read the system's
// ports again only then (pedal-finder.js). Resolves to the new MIDIAccess,
// which the caller may drop: the first one's list is brought up to date too.
export function askAgain({ navigator }) {
    return navigator.requestMIDIAccess({ sysex: true });
}

// Chromium says NotAllowedError when the user or a policy refuses, older
// versions SecurityError; anything else is the MIDI system failing.
function describeRefusal(error) {
    if (error?.name === 'NotAllowedError' || error?.name === 'SecurityError')
        return texts.midiRefused;
    const reason = error?.message || error?.name || String(error);
    return texts.midiUnavailable(reason.replace(/\.$/, ''));
}
