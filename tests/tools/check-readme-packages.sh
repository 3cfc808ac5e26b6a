#!/usr/bin/env bash
# Every Debian package the install script installs is named in the README's package list, so a
# machine set up by hand from the README builds and tests as one set up by the script.
set -euo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root"
# The words of the script's package lists: "packages=( ... )" and "packages+=( ... )".
packages=$(awk '{ sub(/#.*/, "") }
  /^ *packages\+?=\(/ { open = 1; sub(/^ *packages\+?=\(/, "") }
  open { if (sub(/\).*/, "")) { print; open = 0 } else print }' scripts/install-deps.sh)
[[ -n "${packages// /}" ]] || { echo "check-readme-packages: no package list in scripts/install-deps.sh" >&2; exit 1; }
missing=0
for package in $packages; do
  # Between spaces, commas or the line's ends: "libgtest-dev" must not pass as "libgtest".
  if ! grep -qE "(^|[ ,(])$(sed 's/[+.]/\\&/g' <<<"$package")([ ,.;)]|$)" README.md; then
    echo "README.md: the package list lacks $package (scripts/install-deps.sh installs it)" >&2
    missing=1
  fi
done
exit "$missing"
