# Sourced by the tools' scripts. work_folder NAME: a temporary folder in $work, and the
# background processes a script adds to pids (pids+=($!)); when the script ends, however
# it ends, they are ended and the folder goes (kept when $keep_work is set).
work_folder() {
    work=$(mktemp -d "/tmp/$1-XXXXXX")
    work=$(cd "$work" && pwd -P)
    pids=()
    trap end_work EXIT
}

end_work() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [[ -n ${keep_work:-} ]]; then echo "work folder kept: $work"; else rm -rf "$work"; fi
}

# start_demo_printer FOLDER NAME JOBS [OPTIONS...]: the demo printer of $build (a private
# CUPS whose raw queue is the server's default and whose jobs land as files in JOBS) in the
# background, its pid in demo_pid and added to pids. Its lines for CUPS_SERVER and
# RAWCAST_QUEUE go to FOLDER/NAME.env, its messages to FOLDER/NAME.log. Waits up to 20 s
# for its pid file FOLDER/NAME.pid; false when it did not start.
start_demo_printer() {
    local folder=$1 name=$2 jobs=$3
    shift 3
    "$build/tools/privatecups/rawcast-private-cups" --jobs "$jobs" --pidfile "$folder/$name.pid" \
        "$@" >"$folder/$name.env" 2>"$folder/$name.log" &
    demo_pid=$!
    pids+=("$demo_pid")
    for _ in $(seq 200); do
        [[ -s $folder/$name.pid ]] && return 0
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.1
    done
    [[ -s $folder/$name.pid ]]
}
