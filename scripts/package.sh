#!/usr/bin/env bash
# Builds the Debian package and checks it the way a user meets it: builds the release preset
# for the package manager (upgrade check off), makes the package with CPack, lints it
# (lintian, desktop-file-validate, appstreamcli), installs it with apt-get, starts the
# installed launcher offscreen until its log-in dialog shows, and uninstalls it again.
# The package is left in build/package/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
# What only this check needs: the package linter and the shared-library dependency tool.
tools=(lintian dpkg-dev file)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

build=build/package
cmake --preset release -B "$build" -DFP_PACKAGE_MANAGED=ON -DFP_BUILD_BENCH=OFF
cmake --build "$build" -j 4
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
package=$(ls "$build"/*.deb)
echo "package: $package"

# Errors fail the check; warnings are printed for a person to read.
lintian --fail-on error --display-level '>=warning' "$package"
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
dpkg-deb -x "$package" "$files"
desktop-file-validate "$files"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$files"/usr/share/metainfo/*.metainfo.xml

name=$(dpkg-deb -f "$package" Package)
uninstall() {
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$name" >/dev/null || true
  rm -rf "$files"
}
trap uninstall EXIT
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$package"
bash scripts/start_check.sh "/usr/bin/$name"
echo "package: $package installs, starts and lints clean"
