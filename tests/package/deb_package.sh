#!/usr/bin/env bash
# The Debian package of a build: its file name and fields, the files it
# installs, and the program in it, which must run and name the version.
# Usage: deb_package.sh BUILD_DIR VERSION; exits 77 (skipped) without dpkg-deb.
set -euo pipefail
build=$1 version=$2
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is missing"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb="$out/uxbridge_${version}_$(dpkg --print-architecture).deb"
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$out")"

[ "$(dpkg-deb -f "$deb" Package)" = uxbridge ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/uxbridge ./usr/share/man/man6/uxbridge.6.gz \
  ./usr/share/doc/uxbridge/README.md ./usr/share/doc/uxbridge/examples/uxbridge.rc; do
  grep -qxF "$file" <<<"$files" || fail "$file is missing; the package holds:"$'\n'"$files"
done

dpkg-deb -x "$deb" "$out/root"
[ "$("$out/root/usr/bin/uxbridge" --version)" = "uxbridge $version" ] || fail "--version"
# The manual page names the version of the program beside it.
zcat "$out/root/usr/share/man/man6/uxbridge.6.gz" | grep -q "^\.TH UXBRIDGE 6 .* \"uxbridge $version\"" ||
  fail "the manual page's .TH line does not name uxbridge $version"
echo "$(basename "$deb"): $(wc -l <<<"$files") entries, uxbridge --version answers"
