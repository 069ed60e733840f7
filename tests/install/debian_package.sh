#!/bin/sh
# The Debian package, as a player's machine takes it: packed from the
# build (scripts/deb), checked by Debian's own tools, installed with
# apt-get, started through its menu entry's Exec line from another folder
# as root (who could write the data folder, and must not), a race of level
# 0 ridden to its results by the computer, the best stored under
# $XDG_DATA_HOME, and removed with apt-get leaving nothing behind.
#
# The install goes into a throwaway copy of this machine, an overlay over /
# in a mount and process namespace of the test's own: whatever happens,
# even a kill, nothing of it stays. Where no namespace can be made it goes
# into the machine itself, one test run at a time (a lock), and is removed
# again on any failure.
#   debian_package.sh SOURCE_DIR BUILD_DIR
set -u
package=kelvarostrindamuxelor
skip() { echo "debian_package: skipped: $*"; exit 77; }
fail() { echo "debian_package: $*"; exit 1; }

# Installs the package, plays it and removes it; run as root in the copy of
# the machine, or in the machine itself.
#   debian_package.sh play DEB
play() {
    deb=$1
    work=$(dirname "$deb")
    trap 'apt-get remove -y -qq $package >/dev/null 2>&1' EXIT
    apt-get install -y -qq -o DPkg::Lock::Timeout=120 --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; fail "apt-get install $deb failed"; }
    version=$(dpkg-deb -f "$deb" Version)
    [ "$(dpkg-query -W -f='${Status} ${Version}' $package)" = "install ok installed $version" ] ||
        fail "the package is not installed after apt-get install"

    exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/$package.desktop)
    data=/usr/share/games/$package
    xdg=$work/xdg
    mkdir -p "$xdg" "$work/elsewhere"
    touch "$work/installed"
    cd "$work/elsewhere" || fail "no working directory"
    XDG_DATA_HOME=$xdg SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $exec_line --level 0 --bot >"$work/game.log" 2>&1 &
    pid=$!
    # The race is over when the results store the best of level 0, the
    # first byte of the riders file.
    riders=$xdg/$package/riders.dat
    best=0
    for tick in $(seq 360); do
        sleep 0.25
        best=$(od -An -tu1 -N1 "$riders" 2>/dev/null | tr -d ' ')
        [ -n "$best" ] && [ "$best" != 0 ] && break
        kill -0 $pid 2>/dev/null || break
    done
    kill -TERM $pid 2>/dev/null
    wait $pid
    cd / || fail "no root folder"
    [ -n "$best" ] && [ "$best" != 0 ] || { cat "$work/game.log"; fail "no best of level 0 stored under XDG_DATA_HOME"; }
    grep -q "Player files go to $xdg/$package/" "$work/game.log" || { cat "$work/game.log"; fail "no word of where the player files go"; }
    changed=$(find $data -newer "$work/installed")
    [ -z "$changed" ] || fail "the game wrote into its data folder: $changed"

    apt-get remove -y -qq -o DPkg::Lock::Timeout=120 $package >"$work/remove.log" 2>&1 ||
        { cat "$work/remove.log"; fail "apt-get remove failed"; }
    trap - EXIT
    dpkg-query -W -f='${Status}' $package 2>/dev/null | grep -q "ok installed" && fail "still installed after apt-get remove"
    dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' | while read -r path; do
        case $path in
        */) [ "$path" = "$data/" ] || [ "$path" = "/usr/share/doc/$package/" ] || continue ;;
        esac
        [ -e "$path" ] && echo "$path"
    done >"$work/left"
    [ -s "$work/left" ] && fail "apt-get remove left $(cat "$work/left")"
    [ -s "$riders" ] || fail "the player's files went with the package"
    echo "debian_package: installed, played and removed $package $version"
}

# The copy of the machine: / overlaid by a tmpfs that vanishes with the
# namespace. The play runs chrooted in it.
#   debian_package.sh overlay WORK DEB
overlay() {
    work=$1
    deb=$2
    mkdir -p "$work/layer" "$work/root"
    mount -t tmpfs layer "$work/layer" || exit 3
    mkdir "$work/layer/upper" "$work/layer/scratch"
    mount -t overlay machine -o "lowerdir=/,upperdir=$work/layer/upper,workdir=$work/layer/scratch" "$work/root" || exit 3
    mount -t proc proc "$work/root/proc" && mount --rbind /dev "$work/root/dev" || exit 3
    inside=/tmp/$package-package-test
    mkdir -p "$work/root$inside"
    cp "$0" "$deb" "$work/root$inside/"
    chroot "$work/root" sh "$inside/$(basename "$0")" play "$inside/$(basename "$deb")"
}

case ${1:-} in
play) play "$2"; exit ;;
overlay) overlay "$2" "$3"; exit ;;
esac

src=$1
build=$2
for tool in dpkg-buildpackage dh lintian appstreamcli desktop-file-validate apt-get man identify; do
    command -v $tool >/dev/null || skip "$tool is missing: make test's set-up installs Debian's packaging tools"
done
[ "$(id -u)" = 0 ] || skip "installing a package needs root"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/out" "$work/files"
sh "$src/scripts/deb" "$build" "$work/out" >"$work/pack.log" 2>&1 || { cat "$work/pack.log"; fail "packing failed"; }
deb=$(echo "$work"/out/${package}_*.deb)
[ -f "$deb" ] || { cat "$work/pack.log"; fail "no .deb was made"; }

# The install, the play and the removal in a copy of the machine, while
# Debian's tools check the package beside it: the race takes the longest.
# The copy goes with the test however the test ends, a kill included: unshare
# is killed with its parent, and takes its namespace's processes with it.
player=
if unshare --mount --pid --fork --kill-child true 2>/dev/null; then
    setpriv --pdeathsig KILL unshare --mount --pid --fork --kill-child sh "$0" overlay "$work" "$deb" \
        >"$work/play.log" 2>&1 &
    player=$!
    trap '[ -z "$player" ] || { kill -KILL $player; wait $player; }; rm -rf "$work"' EXIT
fi

# What the package holds, checked as Debian's tools check it.
dpkg-deb -x "$deb" "$work/files"
files=$work/files
for f in usr/games/$package usr/share/games/$package/Data/level0.lvl usr/share/games/$package/Sound \
         usr/share/applications/$package.desktop usr/share/man/man6/$package.6.gz \
         usr/share/doc/$package/copyright usr/share/doc/$package/README.md.gz; do
    [ -e "$files/$f" ] || fail "$f is not in the package"
done
for size in 32 48 64 128 256; do
    icon=$files/usr/share/icons/hicolor/${size}x$size/apps/$package.png
    [ "$(identify -format '%wx%h %[channels]' "$icon" 2>/dev/null)" = "${size}x$size srgba" ] ||
        fail "no $size pixel icon with a see-through ground: $(identify "$icon" 2>&1)"
done
metainfo=$(echo "$files"/usr/share/metainfo/*.metainfo.xml)
for shot in $(grep -o 'screenshots/[a-z0-9]*\.png' "$metainfo"); do
    [ -s "$files/usr/share/doc/$package/$shot" ] || fail "the screenshot $shot is not in the package"
done
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
version=$(dpkg-deb -f "$deb" Version)
[ "$release" = "$version" ] || fail "the metainfo's newest release is $release, the package's version $version"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the dependencies do not name SDL: $(dpkg-deb -f "$deb" Depends)"
desktop-file-validate "$files/usr/share/applications/$package.desktop" || fail "desktop-file-validate failed"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate failed"; }
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$files/usr/share/man/man6/$package.6.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "the manual page has faults: $man_warnings"
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian found faults"; }

if [ -n "$player" ]; then
    wait $player
    status=$?
    player=
    cat "$work/play.log"
    [ $status = 3 ] || exit $status
fi
# No copy of the machine could be made: the machine itself, one run at a time.
dpkg-query -W -f='${Status}' $package 2>/dev/null | grep -q "ok installed" &&
    skip "$package is installed on this machine, and the test does not replace it"
exec 9>/run/lock/$package-package-test.lock
flock -w 300 9 || fail "another run of this test held the lock for 5 minutes"
sh "$0" play "$deb"
