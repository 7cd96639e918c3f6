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
