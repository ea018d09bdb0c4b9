# Shared by scripts/run, scripts/test and scripts/build-data.
set -euo pipefail

NERIKA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Packages every build needs.
NERIKA_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libpng-dev zlib1g-dev libsdl2-dev libsqlite3-dev sqlite3 fonts-dejavu-core clang-format)
# Packages the real data is built from.
NERIKA_DATA_PACKAGES=(edict kanjidic xjdic xfonts-base dict-freedict-eng-jpn fonts-ipafont-gothic)
# Packages the tests of the real window need: an X server without a screen, key presses sent
# through X, and window dumps (xwd).
NERIKA_TEST_PACKAGES=(xvfb xdotool x11-apps)

log() { printf '==> %s\n' "$*" >&2; }

# Installs the missing Debian packages when run as root; otherwise names the one command needed.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    printf 'Missing packages. Install them with:\n  sudo apt-get install %s\n' "${missing[*]}" >&2
    exit 1
  fi
}

# Configures and builds one preset ("release" or "asan").
build_preset() {
  local preset=$1; shift
  (cd "$NERIKA_ROOT" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" "$@")
}
