# Reading the pedal's record (the virtual pedal's and the emulator's), for
# the shell tests: run with `source`.

# The time from the first "ping answered" to the first "opening frame", in
# whole ms; nothing when either is missing.
answer_to_opening_ms() {
    awk '$2 == "accepted:" && $3 == "ping" && $4 == "answered" && a == "" { a = $1 }
         $2 == "accepted:" && $3 == "opening" && o == "" { o = $1 }
         END { if (a != "" && o != "") printf "%d\n", o - a }' "$1"
}
