#!/usr/bin/env bash
# Memory-safety stage: the program, its test harness and its unit and gui tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer in a folder of their own; the tests run
# (the real program among them, with a polite end while each kind of dialog is open), then
# a few `rawcast -p` jobs against private CUPS demo printers: a normal file, a FIFO, a
# missing file, block size 0, a spooler that refuses the document and one that asks for a
# password nobody can give. Any sanitizer report fails the script.
#
#   tools/sanitize.sh [BUILD_DIR]      (default: build-asan)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-asan}

# -O1 and line tables only: a quicker build whose reports still name file and line.
flags="-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"$(nproc)" --target rawcast rawcast-private-cups \
    tests_unit tests_gui tests_large-file

# Every report goes to a file of its own as well; leaks at exit (Qt's own) are not looked at.
reports=$build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=0:allocator_may_return_null=1:abort_on_error=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1"

status=0
ctest --test-dir "$build" -L 'unit|gui|large-file' --output-on-failure -j"$(nproc)" || status=1

# ---- rawcast -p, headless, against private demo printers ---------------------------------
# shellcheck source=tools/lib/workfolder.sh
source "$top/tools/lib/workfolder.sh"
work_folder rawcast-sanitize

# demo NAME [OPTIONS...]: a demo printer whose CUPS_SERVER lands in $work/NAME.env.
demo() {
    local name=$1
    shift
    start_demo_printer "$work" "$name" "$work/$name-jobs" "$@" && return 0
    echo "sanitize: the demo printer $name did not start" >&2
    cat "$work/$name.log" >&2
    return 1
}
demo ok
demo refusing --limit-request-body 4096
demo locked --require-auth

head -c 300000 /dev/urandom >"$work/file.prn"
mkfifo "$work/fifo.prn"

# job NAME PRINTER BLOCKSIZE EXPECTED FILE: one `rawcast -p FILE` with its own profile.
job() {
    local name=$1 printer=$2 block=$3 expected=$4 file=$5 code=0
    mkdir -p "$work/config-$name"
    printf '[Default]\nBlockSize=%s\n' "$block" >"$work/config-$name/rawcast.INI"
    (
        # shellcheck disable=SC1090
        source "$work/$printer.env"
        export CUPS_SERVER
        # A session of its own: no terminal to ask a password on.
        XDG_CONFIG_HOME=$work/config-$name QT_QPA_PLATFORM=offscreen timeout 120 \
            setsid -w "$build/app/rawcast" -p "$file" >"$work/$name.out" 2>&1 </dev/null
    ) || code=$?
    if ((code != expected)); then
        echo "sanitize: rawcast -p ($name) exited with $code, not $expected" >&2
        tail -n 30 "$work/$name.out" >&2
        status=1
    else
        echo "sanitize: rawcast -p ($name): exit code $code"
    fi
}
job normal ok 10 0 "$work/file.prn"
job fifo ok 10 1 "$work/fifo.prn"
job missing ok 10 1 "$work/missing.prn"
job blocksize0 ok 0 1 "$work/file.prn"
job refusing refusing 10 1 "$work/file.prn"
job locked locked 10 1 "$work/file.prn"

if compgen -G "$reports/*" >/dev/null; then
    for report in "$reports"/*; do
        echo "---- ${report##*/}" >&2
        cat "$report" >&2
    done
    echo "sanitize: FAILED: sanitizer reports above" >&2
    exit 1
fi
((status == 0)) || { echo "sanitize: FAILED" >&2; exit 1; }
echo "sanitize: no sanitizer report"
