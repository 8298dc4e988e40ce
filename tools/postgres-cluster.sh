#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the PostgreSQL half of the tests, sourced by .ci/run (and by
# a developer who wants that half): tolvaro_pg_start makes a cluster in a fresh temporary
# folder, serves it on a private socket folder only (no TCP), exports its address as
# TOLVARO_TEST_POSTGRES_URL and stops it and removes the folder when the shell exits.
# PostgreSQL refuses to run as root, so as root the cluster runs as the unprivileged "nobody".

tolvaro_pg_stop() {
  [ -n "${TOLVARO_PG_DIR:-}" ] || return 0
  (cd / && "${TOLVARO_PG_RUN[@]}" "$TOLVARO_PG_BIN/pg_ctl" -D "$TOLVARO_PG_DIR/data" -m immediate -w stop >/dev/null 2>&1) || true
  rm -rf "$TOLVARO_PG_DIR"
  TOLVARO_PG_DIR=
}

tolvaro_pg_start() {
  TOLVARO_PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  if [ -z "$TOLVARO_PG_BIN" ] || [ ! -x "$TOLVARO_PG_BIN/initdb" ]; then
    echo "PostgreSQL server programs not found; the PostgreSQL half of the tests is skipped" >&2
    return 0
  fi
  TOLVARO_PG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tolvaro-pg.XXXXXX")
  TOLVARO_PG_RUN=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$TOLVARO_PG_DIR"
    TOLVARO_PG_RUN=(runuser -u nobody --)
  fi
  trap tolvaro_pg_stop EXIT
  # The unprivileged user may not be able to enter the folder this runs from.
  pushd "$TOLVARO_PG_DIR" >/dev/null
  # A port number that nothing on this machine listens on names the socket file.
  local port
  port=$(( 20000 + RANDOM % 20000 ))
  while [ -e "/proc/net/tcp" ] && grep -qi ":$(printf '%04X' "$port") " /proc/net/tcp /proc/net/tcp6 2>/dev/null; do
    port=$(( 20000 + RANDOM % 20000 ))
  done
  "${TOLVARO_PG_RUN[@]}" mkdir -p "$TOLVARO_PG_DIR/sock"
  "${TOLVARO_PG_RUN[@]}" "$TOLVARO_PG_BIN/initdb" -D "$TOLVARO_PG_DIR/data" -A trust -U tolvaro -E UTF8 \
    --no-sync >"$TOLVARO_PG_DIR/initdb.log" 2>&1 || { cat "$TOLVARO_PG_DIR/initdb.log" >&2; return 1; }
  "${TOLVARO_PG_RUN[@]}" "$TOLVARO_PG_BIN/pg_ctl" -D "$TOLVARO_PG_DIR/data" -l "$TOLVARO_PG_DIR/data/server.log" -w \
    -o "-k $TOLVARO_PG_DIR/sock -p $port -c listen_addresses='' -c max_connections=1000 -c shared_buffers=64MB" \
    start >/dev/null || { cat "$TOLVARO_PG_DIR/data/server.log" >&2; return 1; }
  popd >/dev/null
  export TOLVARO_TEST_POSTGRES_URL="postgresql:///postgres?host=$TOLVARO_PG_DIR/sock&port=$port&user=tolvaro"
  echo "PostgreSQL for the tests: $TOLVARO_TEST_POSTGRES_URL" >&2
}
