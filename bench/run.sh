#!/usr/bin/env bash
# Builds the benchmark and runs it (see bench/README.md). The words after the script go to
# rawcast-bench:
#   bash bench/run.sh --quick    small files and 3 rounds, for development (about a minute)
#   bash bench/run.sh            the full run, the figures of bench/README.md (about 20 minutes)
#   bash bench/run.sh --help     the other options
# Installs what is missing (tools/install-deps.sh) and needs root: the private cupsd runs its
# backends as user lp.
#   RAWCAST_BUILD   the build folder (default build-bench)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${RAWCAST_BUILD:-$top/build-bench}

if ((EUID != 0)); then
    echo "bench: run it as root (the private cupsd runs its backends as user lp)" >&2
    exit 1
fi
"$top/tools/install-deps.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CCACHE_BASEDIR=$top cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
CCACHE_BASEDIR=$top cmake --build "$build" -j"$(nproc)" --target rawcast-bench
exec "$build/bench/rawcast-bench" "$@"
