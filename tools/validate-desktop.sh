#!/usr/bin/env bash
# The desktop files as `cmake --install` puts them: the launcher entry passes
# desktop-file-validate and the AppStream metadata `appstreamcli validate --pedantic`,
# both without a single remark (hints and pedantic notes fail too), the installed tree as
# a whole (the metadata's launcher entry is there) passes `appstreamcli validate-tree`, and
# the icon that the entry names is installed.
#
#   tools/validate-desktop.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: validate-desktop.sh BUILD_DIR}
work=$(mktemp -d /tmp/rawcast-desktop-XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() { echo "validate-desktop: FAILED: $*" >&2; exit 1; }

root=$work/root
cmake --install "$build" --prefix "$root/usr" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
share=$root/usr/share
entries=("$share"/applications/*.desktop)
metainfos=("$share"/metainfo/*.metainfo.xml)
((${#entries[@]} == 1)) || fail "one launcher entry expected, found ${#entries[@]}"
((${#metainfos[@]} == 1)) || fail "one metainfo file expected, found ${#metainfos[@]}"
entry=${entries[0]}
metainfo=${metainfos[0]}
id=$(basename "$entry" .desktop)

remarks=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $remarks"
[[ -z $remarks ]] || fail "desktop-file-validate has remarks: $remarks"

remarks=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    fail "appstreamcli: $remarks"
[[ $(grep -cv '^\s*$' <<<"$remarks") == 1 && $remarks == *"Validation was successful."* ]] ||
    fail "appstreamcli has remarks: $remarks"
remarks=$(appstreamcli validate-tree --pedantic --no-net "$root" 2>&1) ||
    fail "appstreamcli validate-tree: $remarks"
[[ $(grep -cv '^\s*$' <<<"$remarks") == 1 && $remarks == *"Validation was successful."* ]] ||
    fail "appstreamcli validate-tree has remarks: $remarks"

icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16x16 32x32 48x48 128x128; do
    [[ -s $share/icons/hicolor/$size/apps/$icon.png ]] || fail "no $size icon $icon.png"
done
[[ -s $share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon $icon.svg"
echo "validate-desktop: $id: entry, metainfo and icons valid"
