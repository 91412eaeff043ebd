#!/usr/bin/env bash
# The exit codes are one table. The help's, which the program builds from
# the codes it returns, is the README's and the manual page's, row for row:
# the code and what it means.
#   exit-codes.sh <program> <README.md> <manual page source>
source "$(dirname "$0")/lib.sh"
program=$1
readme=$2
manual=$3

# Each prints one "CODE|MEANING" line per row.
help_rows() {
    env -u DISPLAY "$program" --help | sed -n '/^Exit codes/,$p' | tail -n +2 | awk '
        /^  [^ ]/ { if (row) print row; code = $1; $1 = ""; row = code "|" substr($0, 2); next }
        /^       / { sub(/^ +/, ""); row = row " " $0 }
        END { if (row) print row }'
}

readme_rows() {
    sed -n '/^| Exit code | When |$/,/^$/p' "$readme" | tail -n +3 | tr -d '`' \
        | sed -n 's/^| \(.*\) | \(.*\) |$/\1|\2/p'
}

manual_rows() {
    sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$manual" | sed 's/\\-/-/g' | awk '
        /^\.TP/ { if (row) print row; row = ""; expectCode = 1; next }
        /^\.B / && expectCode { row = $2 "|"; expectCode = 0; next }
        /^\./ { if (row) print row; row = ""; next }
        row != "" { row = row (row ~ /\|$/ ? "" : " ") $0 }
        END { if (row) print row }'
}

expected=$(help_rows)
(($(wc -l <<<"$expected") == 5)) || fail "the help lists not five exit codes: $expected"
for source in readme manual; do
    rows=$("${source}_rows")
    [[ "$rows" == "$expected" ]] \
        || fail "the $source's exit codes differ from the help's (<), row for row:"$'\n'"$(diff <(echo "$expected") <(echo "$rows"))"
done
echo "ok: the help, the README and the manual page give the same five exit codes"
