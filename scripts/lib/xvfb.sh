# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that need a display of their own.

# start_xvfb GEOMETRY: starts Xvfb on a display number the server picks itself (no race with
# another server starting at the same time), waits until it takes connections and exports
# DISPLAY. The server's pid is left in xvfb_pid.
start_xvfb() {
  local number_file display=
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    display=$(head -n 1 "$number_file")
    [ -n "$display" ] && break
    sleep 0.1
  done
  rm -f "$number_file"
  if [ -z "$display" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$display"
}
