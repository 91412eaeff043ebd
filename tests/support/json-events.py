#!/usr/bin/env python3
"""Checks every line of a --json run against the schema of docs/json-events.md
(version 1) and prints each event in short, one a line, for the tests to
compare: 'pedal PORT|IDENTITY|MODE', 'verdict PORT|IDENTITY|VERDICT|AFTER',
'end CODE'; status and progress lines are checked but not printed.
Exits 1 on the first line that breaks the schema.
  json-events.py FILE"""
import json
import sys

FIELDS = {
    "pedal": {"port": str, "identity": str, "mode": str},
    "status": {"text": str},
    "progress": {"percent": int},
    "verdict": {"port": str, "identity": str, "verdict": str, "text": str, "revisionBefore": type(None),
                "revisionAfter": (int, type(None)), "imageRevision": (int, type(None)), "seconds": (int, float)},
    "end": {"exitCode": int},
}
VERDICTS = {"succeeded", "failed", "notInBootMode", "pedalGone", "pedalNotIdentified"}


def fail(number, line, why):
    print(f"line {number}: {why}: {line}", file=sys.stderr)
    sys.exit(1)


def check(number, line):
    try:
        event = json.loads(line)
    except ValueError as error:
        fail(number, line, f"not JSON ({error})")
    if not isinstance(event, dict) or list(event)[:2] != ["version", "event"]:
        fail(number, line, "not an object that begins with version and event")
    if event["version"] != 1:
        fail(number, line, "not version 1")
    fields = FIELDS.get(event["event"])
    if fields is None:
        fail(number, line, "unknown event")
    if set(event) - {"version", "event"} != set(fields):
        fail(number, line, f"fields are not {sorted(fields)}")
    for name, kind in fields.items():
        if isinstance(event[name], bool) or not isinstance(event[name], kind):
            fail(number, line, f"{name} is not {kind}")
    if event["event"] == "pedal" and event["mode"] not in ("boot", "normal"):
        fail(number, line, "mode is neither boot nor normal")
    if event["event"] == "verdict" and event["verdict"] not in VERDICTS:
        fail(number, line, "unknown verdict")
    if event["event"] == "progress" and not 10 <= event["percent"] <= 100:
        fail(number, line, "percent out of range")
    return event


def main():
    events = []
    with open(sys.argv[1], encoding="ascii") as lines:
        for number, line in enumerate(lines, 1):
            events.append(check(number, line.rstrip("\n")))
    if not events or events[-1]["event"] != "end" or [e["event"] for e in events].count("end") != 1:
        print("the end is not the last event, once", file=sys.stderr)
        sys.exit(1)
    for event in events:
        kind = event["event"]
        if kind == "pedal":
            print(f"pedal {event['port']}|{event['identity']}|{event['mode']}")
        elif kind == "verdict":
            print(f"verdict {event['port']}|{event['identity']}|{event['verdict']}|{event['revisionAfter']}")
        elif kind == "end":
            print(f"end {event['exitCode']}")


if __name__ == "__main__":
    main()
