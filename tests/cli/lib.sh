# SPDX-License-Identifier: GPL-3.0-or-later
# The shared opening of the command-line scripts: `source "$(dirname "$0")/lib.sh" "$1"`.
# Sets VEKSS (the program under test) and dir (a scratch folder removed on exit, even when a
# test left it read-only), and defines fail.
set -euo pipefail
VEKSS="$1"
dir=$(mktemp -d)
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
