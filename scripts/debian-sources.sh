# Sourced by the library scripts (wasm-libraries.sh, windows-libraries.sh): fetches Debian's
# own source packages of the versions the desktop build links, with apt-get source through a
# source list and apt state of their own under a folder of the build, so that the system's
# apt configuration is left as it is.

# The source package and version of what the desktop build links for each binary package
# named, e.g. "expat=2.5.0-1", in the array desktop_sources.
desktop_sources_of() {
  desktop_sources=()
  for binary in "$@"; do
    desktop_sources+=("$(dpkg-query -W -f='${source:Package}=${source:Version}' "$binary")")
  done
}

# fetch_sources ROOT PACKAGE=VERSION...: unpacks each source package under ROOT/source and
# leaves what was fetched in the array fetched_sources. When the archive no longer holds the
# desktop's Debian revision (a security update replaced it) or cannot serve it, the newest
# revision of the same upstream version that it serves.
fetch_sources() {
  local root=$1
  shift
  mkdir -p "$root/apt/lists/partial" "$root/apt/cache/archives/partial"
  # The bookworm suites by name: "stable" has moved on since.
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  cat >"$root/apt/sources.list" <<END
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
END
  local apt_options=(-o "Dir::Etc::SourceList=$root/apt/sources.list"
    -o "Dir::Etc::SourceParts=/dev/null" -o "Dir::State::Lists=$root/apt/lists"
    -o "Dir::Cache=$root/apt/cache")
  apt-get "${apt_options[@]}" update -qq
  rm -rf "$root/source"
  mkdir -p "$root/source"
  fetched_sources=()
  local source_version package version available others candidate fetched
  for source_version in "$@"; do
    package=${source_version%%=*}
    version=${source_version#*=}
    available=$(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p')
    others=$(grep -F "${version%-*}-" <<<"$available" | grep -vxF "$version" | sort -rV || true)
    fetched=""
    for candidate in "$version" $others; do
      if grep -qxF "$candidate" <<<"$available" &&
        (cd "$root/source" && apt-get "${apt_options[@]}" source -qq "$package=$candidate" \
          >/dev/null 2>&1); then
        fetched=$candidate
        break
      fi
    done
    if [[ -z "$fetched" ]]; then
      echo "$(basename "$0" .sh): bookworm serves no source of $package ${version%-*}" >&2
      exit 1
    fi
    if [[ "$fetched" != "$version" ]]; then
      echo "$(basename "$0" .sh): $package $version is not in bookworm any more; taking $fetched"
    fi
    fetched_sources+=("$package=$fetched")
  done
}

# The unpacked tree of a source package under ROOT/source: NAME-UPSTREAMVERSION.
source_dir() {
  find "$1/source" -mindepth 1 -maxdepth 1 -type d -name "$2-*" | head -n 1
}

# build_expat ROOT CMAKE_OPTIONS...: expat as a static library, with CMake, into the prefix
# the options name.
build_expat() {
  local root=$1
  shift
  cmake -S "$(source_dir "$root" expat)/expat" -B "$root/build/expat" "$@" \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF >/dev/null
  # Debian's security patches test "XML_DTD == 1", as its autotools build defines it; expat's
  # CMake build defines XML_DTD empty.
  sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$root/build/expat/expat_config.h"
  cmake --build "$root/build/expat" -j 6 --target install >/dev/null
}
