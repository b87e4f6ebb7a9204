#!/usr/bin/env bash
# A private CUPS scheduler for the print tests: its own configuration folder,
# listening on 127.0.0.1 at a free port, with one raw queue whose backend (ours,
# below) copies each job whole into the jobs folder.
#
#   scripts/test-printer.sh start   start it (stops an earlier one first)
#   scripts/test-printer.sh stop    stop it and remove its folder
#   scripts/test-printer.sh env     print the variables that point the tests at it
#
# The folder is $VELLOMARK_TEST_PRINTER (default /tmp/vellomark-test-printer);
# the tests read its "server" file when CUPS_SERVER is not set, and skip when
# no scheduler answers there.
set -euo pipefail

dir="${VELLOMARK_TEST_PRINTER:-/tmp/vellomark-test-printer}"
queue="Vellomark_Test"

free_port() {
  local port
  for _ in $(seq 1 200); do
    port=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  echo "no free port found" >&2
  return 1
}

write_backend() {
  # Called by the scheduler as: backend job-id user title copies options [file].
  # Without a file argument the job comes on standard input. The data and the
  # title land under temporary names and are renamed when complete, so a test
  # that sees a ".title" file always finds its whole job beside it.
  cat >"$1" <<'BACKEND'
#!/bin/sh
umask 022
jobs="${DEVICE_URI#vellomark-job:}"
if [ $# -eq 0 ]; then
  echo 'direct vellomark-job "Unknown" "Vellomark test printer"'
  exit 0
fi
name="$jobs/job-$1"
if [ -n "$6" ]; then cat "$6" >"$name.part"; else cat >"$name.part"; fi || exit 1
printf '%s' "$3" >"$name.title.part"
mv "$name.part" "$name.data"
mv "$name.title.part" "$name.title"
exit 0
BACKEND
  chmod 0700 "$1"
}

stop() {
  if [ -f "$dir/cupsd.pid" ]; then
    local pid
    pid="$(cat "$dir/cupsd.pid")"
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null || true
    fi
  fi
  rm -rf "$dir"
}

start() {
  command -v cupsd >/dev/null || { echo "cupsd is not installed (scripts/install-deps.sh)" >&2; exit 1; }
  stop
  mkdir -p "$dir"/{conf,spool,tmp,cache,state,log,serverbin,jobs}
  chmod 0755 "$dir" "$dir/serverbin"
  chmod 1777 "$dir/jobs"

  # The system's programs by link, our backend beside them.
  local sys=/usr/lib/cups
  for sub in "$sys"/*/; do
    local name
    name="$(basename "$sub")"
    mkdir -p "$dir/serverbin/$name"
    for prog in "$sub"*; do
      [ -e "$prog" ] && ln -s "$prog" "$dir/serverbin/$name/$(basename "$prog")"
    done
  done
  mkdir -p "$dir/serverbin/backend"
  chmod 0755 "$dir/serverbin"/*
  write_backend "$dir/serverbin/backend/vellomark-job"

  cat >"$dir/conf/cups-files.conf" <<CONF
ServerBin $dir/serverbin
DataDir /usr/share/cups
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice No
SystemGroup root
CONF

  local port started=0
  for _ in 1 2 3 4 5; do
    port="$(free_port)"
    cat >"$dir/conf/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
ServerName 127.0.0.1
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
DefaultEncryption Never
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    setsid cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
      </dev/null >>"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    for _ in $(seq 1 50); do
      if lpstat -h "127.0.0.1:$port" -r 2>/dev/null | grep -qx "scheduler is running"; then
        started=1
        break
      fi
      kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break
      sleep 0.1
    done
    [ "$started" = 1 ] && break
    kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
  done
  if [ "$started" != 1 ]; then
    echo "the test scheduler did not start; see $dir/log" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null >&2 || true
    exit 1
  fi

  lpadmin -h "127.0.0.1:$port" -p "$queue" -E -v "vellomark-job:$dir/jobs"
  lpadmin -h "127.0.0.1:$port" -d "$queue"
  echo "127.0.0.1:$port" >"$dir/server"
  echo "test printer $queue at 127.0.0.1:$port, jobs in $dir/jobs"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  env)
    [ -f "$dir/server" ] || { echo "the test printer is not running" >&2; exit 1; }
    echo "export CUPS_SERVER=$(cat "$dir/server")"
    echo "export VELLOMARK_TEST_PRINTER=$dir"
    ;;
  *) echo "usage: $0 start|stop|env" >&2; exit 2 ;;
esac
