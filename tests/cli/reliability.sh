#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: failures that must not look like success, and names that must not reach the
# terminal raw.
source "$(dirname "$0")/lib.sh" "$1"
BIN=$(cd "$(dirname "$VEKSS")" && pwd)

"$VEKSS" make-capture --samples "$dir/s"
"$VEKSS" make-capture -o "$dir/p.png" --kind photo --name "Farm(1/1)" --player "ハナコ" \
  --game-date 1,1,5 --items 350:2

# A report that cannot be written is a failure, whatever the command and the format.
for args in "info $dir/p.png" "info --json $dir/p.png" "scan $dir/s" "scan --json $dir/s" \
            "archive $BIN/Common.dlz" "archive --json $BIN/Common.dlz"; do
  set +e
  # shellcheck disable=SC2086
  "$VEKSS" $args > /dev/full 2> "$dir/err"
  code=$?
  set -e
  [ $code -eq 1 ] || fail "$args > /dev/full exited $code"
  grep -q "standard output cannot be written: No space left on device" "$dir/err" \
    || fail "$args: $(cat "$dir/err")"
done

# Control characters and invalid UTF-8 in names come out escaped; JSON stays valid.
mkdir "$dir/t"
name=$'evil\033]0;owned\a\033[31m\377\n.png'
cp "$dir/p.png" "$dir/t/$name"
printf 'junk' > "$dir/t/bad"$'\033[2J'".png"
"$VEKSS" info "$dir/t/$name" > "$dir/out"
grep -q $'\033' "$dir/out" && fail "escape character reached the terminal"
grep -qF 'evil\033]0;owned\a\033[31m\377\n.png: capture' "$dir/out" || fail "$(cat "$dir/out")"
"$VEKSS" scan "$dir/t" > "$dir/out"
grep -q $'\033' "$dir/out" && fail "scan printed an escape character"
set +e
"$VEKSS" info "$dir/t/bad"$'\033[2J'".png" > /dev/null 2> "$dir/err"
set -e
grep -q $'\033' "$dir/err" && fail "message printed an escape character"
grep -qF 'bad\033[2J.png' "$dir/err" || fail "$(cat "$dir/err")"
"$VEKSS" info --json "$dir/t/$name" | python3 -c 'import json, sys; json.load(sys.stdin)'
"$VEKSS" scan --json "$dir/t" | python3 -c 'import json, sys; json.load(sys.stdin)'

# Missing or damaged archives: the picture is still written, with a warning that names the
# archive and says what is lost. A copy of the tool away from the build's archives.
mkdir -p "$dir/bin" "$dir/data"
cp "$VEKSS" "$dir/bin/vekss"
export VEKSSEDIT_DATA_DIR="$dir/data"
"$dir/bin/vekss" export "$dir/p.png" -o "$dir/out.png" 2> "$dir/err"
[ -s "$dir/out.png" ] || fail "no picture without Common.dlz"
grep -q "warning: Common.dlz was not found .*corner mark" "$dir/err" || fail "$(cat "$dir/err")"
printf 'MZ damaged' > "$dir/data/Common.dlz"
"$dir/bin/vekss" export "$dir/p.png" -o "$dir/out2.png" 2> "$dir/err"
grep -q "warning: Common.dlz is damaged: photo frames" "$dir/err" || fail "$(cat "$dir/err")"
cp "$BIN/Common.dlz" "$dir/data/Common.dlz"
"$dir/bin/vekss" export "$dir/p.png" -o "$dir/out3.png" 2> "$dir/err"
[ ! -s "$dir/err" ] || fail "warning with a sound archive: $(cat "$dir/err")"
set +e
"$dir/bin/vekss" profile "$dir/p.png" --design 1 -o "$dir/sheet.png" 2> "$dir/err"
set -e
grep -q "warning: zp_prof_b.dlz was not found" "$dir/err" || fail "$(cat "$dir/err")"
grep -q "zp_prof_a" "$dir/err" && fail "the other design was named: $(cat "$dir/err")"
# The archive command tells a damaged file from a missing one.
set +e
"$VEKSS" archive "$dir/data/none.dlz" 2> "$dir/err"; [ $? -eq 1 ] || fail "missing archive"
grep -q "none.dlz: not found" "$dir/err" || fail "$(cat "$dir/err")"
printf 'MZ damaged' > "$dir/bad.dlz"
"$VEKSS" archive "$dir/bad.dlz" 2> "$dir/err"; [ $? -eq 1 ] || fail "damaged archive"
set -e
grep -q "bad.dlz: damaged or not a resource archive" "$dir/err" || fail "$(cat "$dir/err")"
echo "cli reliability: ok"
