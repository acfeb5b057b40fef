# The checks the shell tests share (sourced): counted checks and bounded waits. The sourcing
# script sets `passed`, `failed` and `limit` (seconds any one wait may take).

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
