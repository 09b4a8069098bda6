#!/usr/bin/env bash
# check_package.sh BUILD_DIR: builds the .deb with cpack into a temporary folder, unpacks it
# with dpkg-deb and checks what an install would put in place. Leaves nothing behind.
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB"
    exit 1
fi
debs=("$work"/out/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: cpack made no .deb" >&2; exit 1; }
deb="${debs[0]}"
echo "package: $(basename "$deb")"

# Control fields: a name, and dependencies found from the programs' libraries.
[ "$(dpkg-deb -f "$deb" Package)" = q2tools ] || fail "package name"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6widgets6 libqt6serialport6 libqt6network6 qt6-qpa-plugins; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
id=org.q2tools.Q2Tools
expect=(
    usr/bin/q2tools usr/bin/q2sim usr/bin/q2cmd
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/man/man1/q2tools.1.gz usr/share/man/man1/q2sim.1.gz usr/share/man/man1/q2cmd.1.gz
    usr/share/doc/q2tools/guide.md
)
for size in 16 24 32 48 64 128 256; do
    expect+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expect[@]}"; do
    [ -s "$root/$f" ] || fail "missing $f"
done
for program in q2tools q2sim q2cmd; do
    [ -x "$root/usr/bin/$program" ] || fail "$program is not executable"
done
# Nothing of the build or the tests comes along.
unexpected="$(cd "$root" && find . -type f | grep -Ev '^\./usr/(bin/q2(tools|sim|cmd)|share/(applications|metainfo|icons|man|doc)/)' || true)"
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"
# The guide's pictures travel with it.
while read -r picture; do
    [ -f "$root/usr/share/doc/q2tools/$picture" ] || fail "guide links a missing picture: $picture"
done < <(grep -o '([^()]*\.png)' "$root/usr/share/doc/q2tools/guide.md" | tr -d '()' | sort -u)

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log" >&2; fail "appstreamcli validate"; }
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "desktop entry names another icon"
grep -qx "Exec=q2tools" "$root/usr/share/applications/$id.desktop" || fail "desktop entry runs another program"
for page in q2tools q2sim q2cmd; do
    gzip -t "$root/usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is not gzip"
done

# The packaged (stripped) programs run.
"$root/usr/bin/q2sim" --help | grep -q '^usage: q2sim' || fail "q2sim --help"
"$root/usr/bin/q2cmd" --help | grep -q '^usage: q2cmd' || fail "q2cmd --help"

if ((failures)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package checks passed"
