#!/usr/bin/env bash
# The parameter string selects the automatic run only when it is
# "--autoupdate" as a whole, in any case. On a machine without a pedal an
# automatic run ends by itself with -1 (255); an interactive one runs until
# it is closed, so only the time limit ends it (124). An automatic run of a
# build that carries the stand-in firmware says so on standard error, where
# nobody watches the window; a real release says nothing of it.
#   command-line.sh <program> <ON|OFF: the build carries the stand-in>
source "$(dirname "$0")/lib.sh"
program=$1
standin=$2
limit=6
notice="stand-in firmware for testing: not for a real pedal"

errors=$(timeout --kill-after=5 $limit "$program" --autoupdate 2>&1 >/dev/null) || true
if [[ "$standin" == ON ]]; then
    grep -qF -- "$notice" <<<"$errors" || fail "--autoupdate of a stand-in build: no notice on standard error"
    echo "ok: --autoupdate of a stand-in build announces it on standard error"
else
    grep -qF -- "$notice" <<<"$errors" && fail "--autoupdate of a real release: a stand-in notice on standard error"
    echo "ok: --autoupdate of a real release announces no stand-in"
fi

expect_status "--autoupdate, no pedal" 255 "$(status_of $limit "$program" --autoupdate)"
expect_status "--AUTOUPDATE" 255 "$(status_of $limit "$program" --AUTOUPDATE)"
expect_status "no parameter" 124 "$(status_of $limit "$program")"
expect_status "-autoupdate" 124 "$(status_of $limit "$program" -autoupdate)"
expect_status "--autoupdate with a further argument" 124 "$(status_of $limit "$program" --autoupdate --verbose)"
expect_status "\"--autoupdate \" (trailing blank, so quoted)" 124 "$(status_of $limit "$program" "--autoupdate ")"
