#!/usr/bin/env bash
# The installer in a Wine prefix, silently, once for the current user and
# once for all users: it puts the program, its console companion, a
# Start-menu entry and an uninstall entry where that kind of installation
# belongs; the installed
# program starts, finds no pedal and ends with -1 (255); the uninstaller
# takes everything away again. The uninstall entry's name is the one given,
# which marks a test build. The zip holds the same two programs and the
# licence, in a folder of the package's name.
#   installer.sh <setup.exe> <wine prefix> <name of the uninstall entry> <zip>
source "$(dirname "$0")/../lib/harness.sh"
setup=$1 display_name=$3 zip=$4
source "$(dirname "$0")/environment.sh" "$2"

readonly product="Zorvy Firmware Updater"
readonly uninstallKey='Software\Microsoft\Windows\CurrentVersion\Uninstall\ZorvyFirmwareUpdater'


# mode | registry root | where the program goes | where the Start-menu entry goes
readonly modes=(
    "CurrentUser|HKCU|users/root/AppData/Local/Programs|users/root/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
    "AllUsers|HKLM|Program Files|ProgramData/Microsoft/Windows/Start Menu/Programs"
)

# uninstall_value ROOT NAME
uninstall_value() {
    wine reg query "$1\\$uninstallKey" /v "$2" 2>/dev/null | tr -d '\r' \
        | sed -n "s/^ *$2 *REG_SZ *//p"
}

for entry in "${modes[@]}"; do
    IFS='|' read -r mode root programs startMenu <<<"$entry"
    folder="$WINEPREFIX/drive_c/$programs/$product"
    shortcut="$WINEPREFIX/drive_c/$startMenu/$product.lnk"

    wine "$setup" /S "/$mode" || fail "$mode: the installer failed"
    wineserver --wait
    for file in zorvy-updater.exe zorvy-updater-cli.exe uninstall.exe; do
        [[ -f "$folder/$file" ]] || fail "$mode: no $file in $folder"
    done
    [[ -f "$shortcut" ]] || fail "$mode: no Start-menu entry $shortcut"
    strings -a "$shortcut" | grep -Fqx "C:\\${programs//\//\\}\\$product\\zorvy-updater.exe" \
        || fail "$mode: the Start-menu entry does not lead to the installed program"
    location=$(uninstall_value "$root" InstallLocation)
    [[ "$location" == "C:\\${programs//\//\\}\\$product" ]] || fail "$mode: uninstall entry in $root says \"$location\""
    name=$(uninstall_value "$root" DisplayName)
    [[ "$name" == "$display_name" ]] || fail "$mode: the uninstall entry is called \"$name\", expected \"$display_name\""
    echo "ok: $mode: installed in C:\\$programs\\$product, Start-menu entry and uninstall entry in $root"

    # start /wait reports the Windows process's own exit code.
    status=0
    timeout 120 wine start /wait /unix "$folder/zorvy-updater.exe" --autoupdate >/dev/null 2>&1 || status=$?
    [[ "$status" == 255 ]] || fail "$mode: the installed program ended with $status, expected 255 (no pedal)"
    echo "ok: $mode: the installed program ran and found no pedal (exit code -1)"

    wine "$folder/uninstall.exe" /S "/$mode" || fail "$mode: the uninstaller failed"
    wineserver --wait
    [[ ! -e "$folder" && ! -e "$shortcut" ]] || fail "$mode: the uninstaller left $folder or $shortcut"
    [[ -z "$(uninstall_value "$root" InstallLocation)" ]] || fail "$mode: the uninstaller left the uninstall entry in $root"
    echo "ok: $mode: uninstalled without a trace"
done

package=$(basename "$zip" -windows.zip)
listed=$(python3 -m zipfile -l "$zip" | awk 'NR > 1 && $1 !~ /\/$/ { print $1 }' | LC_ALL=C sort | paste -sd ' ')
[[ "$listed" == "$package/LICENSE.txt $package/zorvy-updater-cli.exe $package/zorvy-updater.exe" ]] \
    || fail "the zip holds: $listed"
echo "ok: the zip holds both programs and the licence"
