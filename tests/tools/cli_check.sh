# Shared checks for the mkutil command-line tests; sourced, not run.
# fail MESSAGE: count a failure. expect STATUS CMD...: run CMD, compare its exit status,
# and require a message on stderr whenever it fails.
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

expect() {
    local want=$1; shift
    "$@" 2> err.txt
    local got=$?
    [ "$got" -eq "$want" ] || fail "$* exited $got, wanted $want: $(cat err.txt)"
    if [ "$want" -ne 0 ] && [ ! -s err.txt ]; then fail "$* gave no message"; fi
}
