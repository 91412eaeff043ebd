# What the pedal emulator's record must show after an update, for the test
# machine's cases (the desktop program's and the browser's): run with
# `source`, after tests/lib/harness.sh.

# The image's frames: the opening frame, 369 data frames, the closing frame.
readonly updateFrames=371
readonly dataFrames=369
readonly imageRevision=1162
readonly oldRevision=1100
# The updater pauses 40 ms between data frames, 50 ms when interactive.
readonly autoPauseMs=40 interactivePauseMs=50
# After the opening frame it pauses 20 s when interactive, not at all else.
readonly interactiveLeadMs=20000
# How much shorter than its pauses a stretch of gaps may be: arrival times
# under emulation jitter by 5 to 10 ms, a missing pause costs a whole one.
readonly gapAllowanceMs=20

# The pedal's record, one entry a line:
#   <ms> frame F0 00 7E 5A 00 1B 52 00 ... (599 bytes)
#   gap <ms> ms
#   <ms> <verdict>: <what>
#   revision <number>

# Prints "count first last" of the record's update frames as
# "<command><flag>" codes, e.g. "371 5101 5201".
update_frame_summary() {
    awk '$2 == "frame" && $3 == "F0" && $4 == "00" && $5 == "7E" && $6 == "5A" && $7 == "00" && $8 == "1B" \
         && ($9 == "51" || $9 == "52") { n++; code = $9 $10; if (n == 1) first = code; last = code }
         END { print n + 0, first, last }' "$1"
}

# Checks that the record shows the whole image received in order: 371 update
# frames from the opening frame to the closing frame, every data frame taken
# in order, the firmware sound, and the new revision. Sets `detail`.
check_whole_update() {
    local record=$1
    local summary accepted revision
    summary=$(update_frame_summary "$record")
    [[ "$summary" == "$updateFrames 5101 5201" ]] \
        || { detail="update frames (count first last): $summary, expected $updateFrames 5101 5201"; return 1; }
    accepted=$(awk '
        $2 == "accepted:" && $3 == "data" && $4 == "frame" {
            if ($5 != n) { print "data frame " $5 " taken as number " n; bad = 1; exit }
            n++ }
        END { if (!bad) print n + 0 }' "$record")
    [[ "$accepted" == "$dataFrames" ]] || { detail="data frames accepted: $accepted of $dataFrames"; return 1; }
    if grep -Eq '^[0-9.]+ (rejected|lost): ' "$record"; then
        detail="the pedal rejected or lost: $(grep -E '^[0-9.]+ (rejected|lost): ' "$record" | head -n 1)"
        return 1
    fi
    record_has "$record" "closing frame: firmware sound, revision $imageRevision" \
        || { detail="no sound firmware at the closing frame"; return 1; }
    revision=$(awk '$1 == "revision" { revision = $2 } END { print revision }' "$record")
    [[ "$revision" == "$imageRevision" ]] || { detail="revision $revision, expected $imageRevision"; return 1; }
    record_has "$record" "SVN number query answered with 4 bytes of $imageRevision" \
        || { detail="the SVN number query was not answered with $imageRevision"; return 1; }
    detail="$updateFrames frames whole and in order, revision $imageRevision"
}

# Checks that no pause between data frames is missing, and tells the gaps'
# smallest, 1st percentile, median, 99th percentile and largest. Under
# emulation a frame now and then reaches the pedal late: its own gap grows
# and the next one shrinks by as much, so a single gap may fall far below
# the pause. A missing pause
# shortens the time for good instead. So a gap passes when it, or it with
# the one or two gaps before it, spans as many pauses less `gapAllowanceMs`.
# Before the first gap comes the lead, from the opening frame to data frame
# 0, which spans the pause after the opening frame (`leadMs`): a late data
# frame 0 is made up there. Sets `detail`.
check_gaps() {
    local record=$1 pauseMs=$2 leadMs=$3 spread judged
    spread=$(awk '$1 == "gap" { print $2 }' "$record" | sort -n | awk '
        function rank(p) { r = int(p * NR + 0.5); return gap[r < 1 ? 1 : r] }
        { gap[NR] = $1 }
        END { if (NR == 0) { print "none"; exit }
              median = NR % 2 ? gap[(NR + 1) / 2] : (gap[NR / 2] + gap[NR / 2 + 1]) / 2
              printf "%d %s %s %.1f %s %s\n", NR, gap[1], rank(0.01), median, rank(0.99), gap[NR] }')
    [[ "$spread" != none ]] || { detail="no gaps between data frames recorded"; return 1; }
    judged=$(awk -v pause="$pauseMs" -v lead="$leadMs" -v allowance="$gapAllowanceMs" '
        $2 == "accepted:" && $3 == "opening" { opened = $1 }
        $3 == "data" && $4 == "frame" && ($5 == "0" || $5 == "0:") && opened != "" { gap[0] = $1 - opened }
        $1 == "gap" { gap[++count] = $2 }
        END {
            for (n = 1; n <= count; ++n) {
                span = 0; spanned = 0; madeUp = 0
                for (k = n; k >= 0 && k > n - 3 && (k > 0 || 0 in gap); --k) {
                    span += gap[k]
                    spanned += k > 0 ? pause : lead
                    if (span >= spanned - allowance) { madeUp = 1; break }
                }
                if (!madeUp && !missing++) first = n
                if (gap[n] < pause - allowance) short++
            }
            print short + 0, missing + 0, first + 0
        }' "$record")
    local count smallest low median high largest short missing first
    read -r count smallest low median high largest <<<"$spread"
    read -r short missing first <<<"$judged"
    detail="gaps smallest/1st percentile/median/99th percentile/largest $smallest/$low/$median/$high/$largest ms over $count (pause $pauseMs ms"
    ((short == 0)) || detail="$detail; $short shortened by a late frame, made up after"
    detail="$detail)"
    ((count == dataFrames - 1)) || { detail="$detail, expected $((dataFrames - 1)) gaps"; return 1; }
    ((missing == 0)) || { detail="$detail: $missing pauses missing, the first before data frame $first"; return 1; }
}
