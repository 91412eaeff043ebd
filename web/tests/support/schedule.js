// What the page sent, and how long it waited when, as lines that a test can compare whole: one line per
// frame, "TIME KIND → DEVICE", except that frames to one device at a steady
// interval become one line: "20300 data 0-368 every 50 → pedal" for data
// frames in order, "41300 ping ×8 every 2800 → through" for the same frame.
export function describeSends(sends, kinds) {
    const lines = [];
    let run = null;
    for (const { at, device, bytes } of sends) {
        const kind = kinds.of(bytes);
        if (run !== null && continuesRun(run, at, device, kind)) {
            run.interval = at - run.lastAt;
            run.lastAt = at;
            run.lastKind = kind;
            ++run.count;
            continue;
        }
        if (run !== null)
            lines.push(describeRun(run));
        run = { at, device, firstKind: kind, lastKind: kind, lastAt: at, count: 1, interval: null };
    }
    if (run !== null)
        lines.push(describeRun(run));
    return lines;
}

function continuesRun(run, at, device, kind) {
    const interval = at - run.lastAt;
    if (device !== run.device || interval <= 0 || (run.interval !== null && interval !== run.interval))
        return false;

    const previous = dataFrameNumber(run.lastKind);
    return previous === null ? kind === run.lastKind : dataFrameNumber(kind) === previous + 1;
}

function dataFrameNumber(kind) {
    const match = /^data (\d+)$/.exec(kind);
    return match === null ? null : Number(match[1]);
}

function describeRun({ at, device, firstKind, lastKind, count, interval }) {
    if (count === 1)
        return `${at} ${firstKind} → ${device}`;
    if (dataFrameNumber(firstKind) !== null)
        return `${at} data ${dataFrameNumber(firstKind)}-${dataFrameNumber(lastKind)} every ${interval} → ${device}`;
    return `${at} ${firstKind} ×${count} every ${interval} → ${device}`;
}

// The program's waits, as lines "TIME wait MS", where equal waits at a steady
// interval become one line: "300 wait 500 ×40 every 500".
export function describeWaits(waits) {
    const lines = [];
    let run = null;
    for (const { at, ms } of waits) {
        const interval = run === null ? null : at - run.lastAt;
        if (run !== null && ms === run.ms && interval > 0 && (run.interval === null || interval === run.interval)) {
            run.interval = interval;
            run.lastAt = at;
            ++run.count;
            continue;
        }
        if (run !== null)
            lines.push(describeWaitRun(run));
        run = { at, ms, lastAt: at, count: 1, interval: null };
    }
    if (run !== null)
        lines.push(describeWaitRun(run));
    return lines;
}

function describeWaitRun({ at, ms, count, interval }) {
    return count === 1 ? `${at} wait ${ms}` : `${at} wait ${ms} ×${count} every ${interval}`;
}
