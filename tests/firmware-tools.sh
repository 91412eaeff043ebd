#!/usr/bin/env bash
# Command-line tests of zorvy-image and zorvy-firmware-standin; ctest runs one
# case per call:
#   firmware-tools.sh CASE ZORVY_IMAGE ZORVY_FIRMWARE_STANDIN STANDIN_FIRMWARE STANDIN_IMAGE WORK_DIR
source "$(dirname "$0")/lib/harness.sh"
case_name=$1 image_tool=$2 standin_tool=$3 standin_firmware=$4 standin_image=$5 work=$6
rm -rf "$work"
mkdir -p "$work"

readonly opening_size=9 data_frame_size=599 image_size=221049


# run STATUS COMMAND...: runs COMMAND, keeping its output in $work/out and
# $work/err, and fails unless it exits with STATUS.
run() {
    local expected=$1 status=0
    shift
    "$@" >"$work/out" 2>"$work/err" || status=$?
    if [[ $status != "$expected" ]]; then
        cat "$work/out" "$work/err" >&2
        fail "'$*' exited with $status, expected $expected"
    fi
}

# holds FILE TEXT: FILE contains TEXT, as a fixed string.
holds() {
    grep -qF -- "$2" "$1" || { cat "$1" >&2; fail "$1 does not contain: $2"; }
}

same() {
    cmp -s "$1" "$2" || fail "$1 and $2 differ"
}

size_of() {
    stat -c %s "$1"
}

frame_start() {
    echo $(( $1 == 0 ? 0 : opening_size + ($1 - 1) * data_frame_size ))
}

# put_byte FILE OFFSET HEX
put_byte() {
    printf "\\x$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# frame FILE N: the bytes of data frame N
frame() {
    dd if="$1" bs=1 skip="$(frame_start "$2")" count=$data_frame_size status=none
}

# rejected FILE MESSAGE: the checker and the unpacker refuse FILE with MESSAGE
# and exit with status 1.
rejected() {
    run 1 "$image_tool" check "$1"
    holds "$work/err" "zorvy-image: $1: $2"
    run 1 "$image_tool" unpack "$1" "$work/unpacked.bin"
    holds "$work/err" "zorvy-image: $1: $2"
    [[ ! -e "$work/unpacked.bin" ]] || fail "unpack wrote a firmware file from a damaged image"
}

case $case_name in
help)
    run 0 "$image_tool" --help
    holds "$work/out" "Usage: zorvy-image pack [--model-id HEX] FIRMWARE IMAGE"
    holds "$work/out" "       zorvy-image check IMAGE"
    holds "$work/out" "       zorvy-image unpack IMAGE FIRMWARE"
    [[ ! -s "$work/err" ]] || fail "--help wrote to stderr"
    run 0 "$standin_tool" --help
    holds "$work/out" "Usage: zorvy-firmware-standin [--svn NUMBER] [--version-text TEXT] [--blocks COUNT] OUTPUT"
    ;;

usage)
    run 2 "$image_tool"
    holds "$work/err" "zorvy-image: no command given"
    holds "$work/err" "Usage: zorvy-image pack"
    run 2 "$image_tool" frobnicate
    holds "$work/err" "zorvy-image: unknown command 'frobnicate'"
    run 2 "$image_tool" pack only-one
    holds "$work/err" "zorvy-image: pack takes a firmware file and an image file"
    run 2 "$image_tool" pack --model-id 80 a b
    holds "$work/err" "zorvy-image: --model-id takes a hexadecimal value from 00 to 7F, not '80'"
    run 2 "$image_tool" pack --level 3 a b
    holds "$work/err" "zorvy-image: unknown option '--level' for pack"
    run 2 "$image_tool" check a b
    holds "$work/err" "zorvy-image: check takes one image file"
    run 2 "$image_tool" unpack a
    holds "$work/err" "zorvy-image: unpack takes an image file and a firmware file"
    run 1 "$image_tool" check "$work/missing.syx"
    holds "$work/err" "zorvy-image: cannot open $work/missing.syx"

    run 2 "$standin_tool"
    holds "$work/err" "zorvy-firmware-standin: one output file is needed"
    holds "$work/err" "Usage: zorvy-firmware-standin"
    run 2 "$standin_tool" --svn 11x62 "$work/out.bin"
    holds "$work/err" "zorvy-firmware-standin: --svn takes a 32-bit signed decimal number, not '11x62'"
    run 2 "$standin_tool" --version-text 12345678901234567 "$work/out.bin"
    holds "$work/err" "--version-text takes at most 16 bytes of text"
    run 2 "$standin_tool" --blocks 0 "$work/out.bin"
    holds "$work/err" "--blocks takes a number from 1 to 65535, not '0'"
    ;;

standin)
    run 0 "$standin_tool" "$work/a.bin"
    run 0 "$standin_tool" "$work/b.bin"
    same "$work/a.bin" "$work/b.bin"
    [[ $(size_of "$work/a.bin") == 188928 ]] || fail "the stand-in is not 188928 bytes"
    # ZRVY, SVN number 1162 = 48A little-endian, version text "1.2.00"
    [[ $(head -c 24 "$work/a.bin" | od -An -tx1 | tr -d ' \n') == 5a5256598a040000312e322e303000000000000000000000 ]] \
        || fail "the stand-in's first 24 bytes are $(head -c 24 "$work/a.bin" | od -An -tx1)"

    run 0 "$standin_tool" --svn 1163 --version-text 1.3.00 --blocks 2 "$work/c.bin"
    [[ $(size_of "$work/c.bin") == 1024 ]] || fail "two blocks are not 1024 bytes"
    [[ $(head -c 8 "$work/c.bin" | od -An -tx1 | tr -d ' \n') == 5a5256598b040000 ]] || fail "--svn 1163 is not in bytes 4-7"
    ;;

round-trip)
    run 0 "$image_tool" pack "$standin_firmware" "$work/image.syx"
    same "$work/image.syx" "$standin_image"
    [[ $(size_of "$work/image.syx") == $image_size ]] || fail "the image is not $image_size bytes"

    run 0 "$image_tool" check "$work/image.syx"
    holds "$work/out" "$work/image.syx: 221049 bytes, 371 frames, model identifier 1B"
    holds "$work/out" "  frame 0: opening frame, 9 bytes"
    holds "$work/out" "  frames 1 to 369: data frames, 599 bytes each, blocks 0 to 368 of 369"
    holds "$work/out" "  frame 370: closing frame, 9 bytes"
    holds "$work/out" "  firmware payload: 188928 bytes"
    holds "$work/out" '  stand-in firmware: yes (SVN number 1162, version text "1.2.00"): for testing, not for a real pedal'
    holds "$work/out" "$work/image.syx: OK"

    run 0 "$image_tool" unpack "$work/image.syx" "$work/back.bin"
    same "$work/back.bin" "$standin_firmware"

    run 0 "$image_tool" pack --model-id 2a "$standin_firmware" "$work/other.syx"
    run 0 "$image_tool" check "$work/other.syx"
    holds "$work/out" "model identifier 2A"
    holds "$work/out" "  stand-in firmware: yes"
    run 0 "$image_tool" unpack "$work/other.syx" "$work/other.bin"
    same "$work/other.bin" "$standin_firmware"

    # The stand-in's header over other bytes is a firmware of its own.
    { head -c 24 "$standin_firmware"; head -c 1000 /dev/zero; } >"$work/release.bin"
    run 0 "$image_tool" pack "$work/release.bin" "$work/release.syx"
    run 0 "$image_tool" check "$work/release.syx"
    holds "$work/out" "  stand-in firmware: no"

    head -c 1000 "$standin_firmware" >"$work/odd.bin"
    run 1 "$image_tool" pack "$work/odd.bin" "$work/odd.syx"
    holds "$work/err" "zorvy-image: $work/odd.bin: the firmware is 1000 bytes; it must be a non-zero multiple of 512"
    ;;

damaged)
    image=$work/manufacturer.syx
    cp "$standin_image" "$image"
    offset=$(( $(frame_start 12) + 2 ))
    put_byte "$image" $offset 7f
    rejected "$image" "frame 12, byte 2 (image offset $offset): the manufacturer identifier byte is 7F, expected 7E"

    image=$work/high-byte.syx
    cp "$standin_image" "$image"
    offset=$(( $(frame_start 10) + 300 ))
    put_byte "$image" $offset 90
    rejected "$image" "frame 10, byte 300 (image offset $offset): byte 90 inside the frame"

    image=$work/cut-short.syx
    head -c $(( image_size - 1 )) "$standin_image" >"$image"
    rejected "$image" "frame 370, byte 8 (image offset $(( image_size - 1 ))): the image ends inside the frame, before its F7 end byte"

    image=$work/swapped.syx
    {
        head -c "$(frame_start 5)" "$standin_image"
        frame "$standin_image" 6
        frame "$standin_image" 5
        tail -c +$(( $(frame_start 7) + 1 )) "$standin_image"
    } >"$image"
    [[ $(size_of "$image") == $image_size ]] || fail "swapping frames changed the size"
    rejected "$image" "frame 5, byte 9 (image offset $(( $(frame_start 5) + 9 ))): block index 5, expected 4"

    image=$work/trailing.syx
    { cat "$standin_image"; printf '\x00'; } >"$image"
    rejected "$image" "frame 371, byte 0 (image offset $image_size): bytes follow the closing frame"
    ;;

*)
    fail "unknown case $case_name"
    ;;
esac
echo "firmware-tools.sh $case_name: passed"
