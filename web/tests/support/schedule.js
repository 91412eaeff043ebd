// What the page sent, and how long it waited when, as lines that a test can
// compare whole. Entries to one place at a steady interval become one line:
// "20300 data 0-368 every 50 → pedal" for data frames in order,
// "41300 ping ×8 every 2800 → through" for the same frame again,
// "300 wait 500 ×40 every 500" for the same wait again.
export function describeSends(sends, kinds) {
    const entries = sends.map(({ at, device, bytes }) => ({ at, device, kind: kinds.of(bytes) }));
    const follows = (last, next) => next.device === last.device && followsKind(last.kind, next.kind);
    return runsOf(entries, follows).map(({ first, last, count, interval }) => {
        if (count === 1)
            return `${first.at} ${first.kind} → ${first.device}`;
        if (dataFrameNumber(first.kind) !== null)
            return `${first.at} data ${dataFrameNumber(first.kind)}-${dataFrameNumber(last.kind)} every ${interval} → ${first.device}`;
        return `${first.at} ${first.kind} ×${count} every ${interval} → ${first.device}`;
    });
}

export function describeWaits(waits) {
    return runsOf(waits, (last, next) => next.ms === last.ms).map(({ first, count, interval }) =>
        count === 1 ? `${first.at} wait ${first.ms}` : `${first.at} wait ${first.ms} ×${count} every ${interval}`);
}

// Entries, in order, grouped into runs of entries that each follow the one
// before (by `follows`) at one steady interval.
function runsOf(entries, follows) {
    const runs = [];
    for (const entry of entries) {
        const run = runs.at(-1);
        const interval = run === undefined ? null : entry.at - run.last.at;
        if (run !== undefined && interval > 0 && (run.interval === null || interval === run.interval) && follows(run.last, entry)) {
            run.interval = interval;
            run.last = entry;
            ++run.count;
        } else {
            runs.push({ first: entry, last: entry, count: 1, interval: null });
        }
    }
    return runs;
}

function followsKind(lastKind, kind) {
    const previous = dataFrameNumber(lastKind);
    return previous === null ? kind === lastKind : dataFrameNumber(kind) === previous + 1;
}

function dataFrameNumber(kind) {
    const match = /^data (\d+)$/.exec(kind);
    return match === null ? null : Number(match[1]);
}
