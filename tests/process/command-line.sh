#!/usr/bin/env bash
# The parameter string selects the automatic run only when it is
# "--autoupdate" as a whole, in any case. On a machine without a pedal an
# automatic run ends by itself with -1 (255); an interactive one runs until
# it is closed, so only the time limit ends it (124).
source "$(dirname "$0")/lib.sh"
program=$1
limit=6

expect_status "--autoupdate, no pedal" 255 "$(status_of $limit "$program" --autoupdate)"
expect_status "--AUTOUPDATE" 255 "$(status_of $limit "$program" --AUTOUPDATE)"
expect_status "no parameter" 124 "$(status_of $limit "$program")"
expect_status "-autoupdate" 124 "$(status_of $limit "$program" -autoupdate)"
expect_status "--autoupdate with a further argument" 124 "$(status_of $limit "$program" --autoupdate --verbose)"
expect_status "\"--autoupdate \" (trailing blank, so quoted)" 124 "$(status_of $limit "$program" "--autoupdate ")"
