import * as texts from './texts.js';

// The files the page needs beside it, fetched and checked before anything can
// be sent: the wire format's module, the product information and the firmware
// image. A file that is missing or wrong leaves nothing to update with; the
// user is told which and why.
//
// `fetchFile(name)` resolves to a fetch Response; `loadProtocol(source)` is
// protocol.js's. Resolves to { protocol, info, image } where each part that
// loaded is set; `standIn`, whether the page must say that the firmware is
// the stand-in (the image is it, or the product information says so); and
// `problem`, the text that says what is wrong, or null.
export async function loadFirmwareFiles(fetchFile, loadProtocol) {
    const [protocolFile, infoFile, imageFile] = await Promise.all(
        ['protocol.wasm', 'firmware.json', 'firmware.syx'].map((name) => fetchChecked(fetchFile, name)));

    const files = { protocol: null, info: null, image: null, standIn: false, problem: null };
    // The module first: the page's texts come from it too.
    files.problem = (await takeProtocol(files, protocolFile, loadProtocol))
        ?? (await takeProductInfo(files, infoFile))
        ?? (await takeImage(files, imageFile));
    return files;
}

// Each of these sets its part of `files` and returns null, or returns the
// problem that stops the page.
async function takeProductInfo(files, infoFile) {
    if (infoFile.problem)
        return infoFile.problem;

    const info = await readProductInfo(infoFile.response);
    files.info = info.value ?? null;
    files.standIn = files.info?.isStandIn ?? false;
    return info.problem ?? null;
}

async function takeProtocol(files, protocolFile, loadProtocol) {
    if (protocolFile.problem)
        return protocolFile.problem;

    try {
        files.protocol = await loadProtocol(protocolFile.response);
        return null;
    } catch (error) {
        return texts.fileMissing('protocol.wasm', reasonOf(error));
    }
}

async function takeImage(files, imageFile) {
    if (imageFile.problem)
        return imageFile.problem;

    const checked = files.protocol.checkImage(new Uint8Array(await imageFile.response.arrayBuffer()));
    if (!checked.ok)
        return texts.imageDamaged(checked.error);

    files.standIn ||= checked.standInSvnNumber !== null;
    const disagreement = productInfoDisagreement(files.info, checked.standInSvnNumber);
    if (disagreement !== null)
        return texts.imageDamaged(disagreement);

    files.image = { modelId: checked.modelId, frames: checked.frames };
    return null;
}

// The image's bytes tell whether it is the stand-in: its content is known,
// its CRC included. Product information that says otherwise comes from
// another build than the image, as when two build folders were mixed on a
// host; its revision is then not the one the pedal would report.
function productInfoDisagreement(info, standInSvnNumber) {
    if (standInSvnNumber === null)
        return info.isStandIn ? texts.standInNotWhole : null;
    if (!info.isStandIn)
        return texts.standInBesideRelease;
    return standInSvnNumber === info.svnNumber ? null : texts.standInOfOtherRevision(standInSvnNumber, info.svnNumber);
}

async function fetchChecked(fetchFile, name) {
    try {
        const response = await fetchFile(name);
        if (response.ok)
            return { response };
        return { problem: texts.fileMissing(name, `${response.status} ${response.statusText}`.trim()) };
    } catch (error) {
        return { problem: texts.fileMissing(name, reasonOf(error)) };
    }
}

function reasonOf(error) {
    return error?.message || String(error);
}

// { productName, version, svnNumber, isStandIn }, as the desktop build's
// settings give them.
async function readProductInfo(response) {
    let info;
    try {
        info = await response.json();
    } catch {
        return { problem: texts.productInfoInvalid('it is not JSON') };
    }

    const wrong = productInfoFault(info);
    return wrong === null ? { value: info } : { problem: texts.productInfoInvalid(wrong) };
}

function productInfoFault(info) {
    if (info === null || typeof info !== 'object')
        return 'it holds no object';
    if (typeof info.productName !== 'string' || info.productName === '')
        return 'no productName';
    if (typeof info.version !== 'string' || info.version === '')
        return 'no version';
    if (!Number.isInteger(info.svnNumber))
        return 'svnNumber is not a whole number';
    if (typeof info.isStandIn !== 'boolean')
        return 'isStandIn is not true or false';
    return null;
}
