#!/usr/bin/env bash
# The Debian package of scripts/package, unpacked with dpkg-deb -x into a
# root of its own: every file where it belongs (programs stripped, manual
# pages gzipped, the users' README, the licence, the data), dependencies
# computed from the programs, the programs hardened (bind now, fortified
# calls; no hardening tag of lintian), one maintainer throughout, and the
# unpacked programs at work: cltutor-check parses a term, and cltutor --home,
# started from elsewhere and as another user, fills its working directory
# from the unpacked data. Exit status 77: skipped.
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD

for tool in dpkg-deb dpkg-shlibdeps cpack readelf gzip setsid; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup --package installs what the package needs)"
    exit 77
  fi
done

fail() { echo "FAILED: $*" >&2; exit 1; }

deb=$(scripts/package --jobs "${CLTUTOR_PACKAGE_JOBS:-4}" | tail -n 1)
[ -f "$deb" ] || fail "scripts/package named no package: $deb"
version=$(sed -n 's/^project(cltutor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
case "$(basename "$deb")" in
  "cltutor_${version}_$(dpkg --print-architecture).deb") ;;
  *) fail "the package is named $(basename "$deb"), not cltutor_${version}_ARCH.deb" ;;
esac

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"
dpkg-deb -x "$deb" "$root/unpacked"
u=$root/unpacked

for program in usr/bin/cltutor usr/bin/cltutor-check; do
  [ -x "$u/$program" ] || fail "$program is missing or not executable"
  ! readelf -S "$u/$program" | grep -qE '\.symtab|\.debug_' || fail "$program is not stripped"
  grep -qE '\(FLAGS\).*BIND_NOW' <<<"$(readelf -d "$u/$program")" || fail "$program is not linked with -z now"
  grep -qE ' __[a-z]+_chk@' <<<"$(readelf --dyn-syms -W "$u/$program")" || fail "$program calls no fortified function"
done
for page in cltutor cltutor-check; do
  file=$u/usr/share/man/man1/$page.1.gz
  [ -f "$file" ] || fail "the manual page $page.1.gz is missing"
  cmp -s <(gzip -dc "$file") "man/$page.1" || fail "$page.1.gz is not man/$page.1 gzipped"
done
[ ! -e "$u/usr/share/man/man1/cltutor.1" ] || fail "an uncompressed manual page is in the package"
# The users' and teachers' README, not the developers' one.
cmp -s "$u/usr/share/doc/cltutor/README.md" packaging/user-guide.md ||
  fail "/usr/share/doc/cltutor/README.md is not packaging/user-guide.md"
! grep -q 'build/' "$u/usr/share/doc/cltutor/README.md" || fail "the package's README speaks of build directories"
# The licence, the same as the web server's manifest names, and one maintainer.
copyright=$u/usr/share/doc/cltutor/copyright
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$copyright" ||
  fail "the copyright file is not in Debian's machine-readable format"
grep -q '^License: Expat$' "$copyright" && grep -q 'Permission is hereby granted, free of charge' "$copyright" ||
  fail "the copyright file does not state the MIT (Expat) licence"
grep -q '"license": "MIT"' web/package.json || fail "web/package.json names another licence"
maintainer=$(head -n 1 packaging/maintainer)
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "the package's maintainer is not packaging/maintainer's"
grep -qF "Upstream-Contact: $maintainer" "$copyright" || fail "the copyright file names another contact"
gzip -dc "$u/usr/share/doc/cltutor/changelog.gz" | grep -qF " -- $maintainer  " ||
  fail "the changelog is signed by another maintainer"
if command -v lintian >/dev/null; then
  hardening=$(lintian --pedantic -I --tag-display-limit 0 "$deb" 2>&1 | grep 'hardening-' || true)
  [ -z "$hardening" ] || fail "lintian: $hardening"
fi
gzip -dc "$u/usr/share/doc/cltutor/changelog.gz" | grep -q "^cltutor ($version)" ||
  fail "the changelog does not name version $version"
cmp -s "$u/usr/share/cltutor/cmb.txt" data/cmb.txt || fail "/usr/share/cltutor/cmb.txt is not data/cmb.txt"
[ -f "$u/usr/share/cltutor/lab.txt" ] && [ ! -s "$u/usr/share/cltutor/lab.txt" ] ||
  fail "/usr/share/cltutor/lab.txt is not an empty journal"

# Nothing else is packaged.
listed=$(cd "$u" && find . -type f | sort | tr '\n' ' ')
expected="./usr/bin/cltutor ./usr/bin/cltutor-check ./usr/share/cltutor/cmb.txt ./usr/share/cltutor/lab.txt \
./usr/share/doc/cltutor/README.md ./usr/share/doc/cltutor/changelog.gz ./usr/share/doc/cltutor/copyright \
./usr/share/man/man1/cltutor-check.1.gz ./usr/share/man/man1/cltutor.1.gz "
[ "$listed" = "$expected" ] || fail "the package holds: $listed"

# The dependencies are those of the programs, as dpkg-shlibdeps finds them.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6 libstdc++6; do
  grep -q "$library (>= " <<<"$depends" || fail "Depends lacks $library: $depends"
done

parsed=$("$u/usr/bin/cltutor-check" parse SKK)
[ "$parsed" = SKK ] || fail "the unpacked cltutor-check parse SKK printed: $parsed"
told=$("$u/usr/bin/cltutor-check" --version)
[ "$told" = "cltutor-check $version" ] || fail "the unpacked cltutor-check --version printed: $told"

# --home from another directory: without a terminal the tutor fills its
# working directory, then stops with status 2.
start_home() {  # HOME-DIRECTORY [COMMAND PREFIX...]
  local home=$1; shift
  local status=0
  (cd / && "$@" setsid -w "$u/usr/bin/cltutor" "--home=$home" </dev/null >/dev/null 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "the unpacked cltutor --home=$home ended with status $status, not 2"
  cmp -s "$home/cmb.txt" data/cmb.txt || fail "cltutor --home did not copy cmb.txt into $home"
  [ -f "$home/lab.txt" ] || fail "cltutor --home did not give $home a lab.txt"
}
start_home "$root/own"
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  mkdir "$root/nobody" && chown 65534:65534 "$root/nobody"
  start_home "$root/nobody/lab" setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$root/nobody"
  [ "$(stat -c %u "$root/nobody/lab/lab.txt")" = 65534 ] || fail "the journal does not belong to its user"
fi
# The lab's service unit for the browser server reads without a warning.
if command -v systemd-analyze >/dev/null && [ -x /usr/bin/node ]; then
  said=$(systemd-analyze verify packaging/cltutor-web.service 2>&1) && [ -z "$said" ] ||
    fail "systemd-analyze verify packaging/cltutor-web.service: $said"
else
  echo "packaging/cltutor-web.service not verified: systemd-analyze or /usr/bin/node is missing"
fi
echo "package test: $(basename "$deb") holds every file, its programs work unpacked (Depends: $depends)"
