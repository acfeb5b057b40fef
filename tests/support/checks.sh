# The checks the shell tests share (sourced): counted checks, bounded waits and an X server. The
# sourcing script sets `passed`, `failed`, `limit` (seconds any one wait may take), `scratch` (its
# scratch folder) and `started` (the processes its clean-up kills).

check() {  # check DESCRIPTION COMMAND...: counts and reports the command's success, and returns it
  local description="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok      $description"
    return 0
  fi
  failed=$((failed + 1))
  echo "FAILED  $description"
  return 1
}

# Polls the command every 50 ms until it succeeds; false after $limit seconds.
wait_until() {
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

same_bytes() { cmp -s "$1" "$2"; }

# Starts Xvfb with one screen of the size given (WIDTHxHEIGHTxDEPTH) on a display it picks itself,
# notes it for the clean-up and exports DISPLAY once the server takes clients; false, with the
# server's log on standard error, when it does not come. -r: no key auto-repeat, so that a key held
# by a slow xdotool cannot type twice.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset -r 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
  started+=($!)
  if ! wait_until grep -qs '^[0-9][0-9]*$' "$scratch/display"; then
    echo "Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$scratch/display")"
  export DISPLAY
}
