# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that build: one build at a time on this machine, whichever script (or
# developer) starts it, so that two builds do not starve each other or a timing-sensitive test.

# with_build_lock COMMAND...: runs the command holding the machine's build lock.
with_build_lock() {
  if command -v flock >/dev/null; then
    flock /tmp/gimbal-build.lock "$@"
  else
    "$@"
  fi
}
