#!/usr/bin/env bash
# Builds trambolt-scores (Release) and serves many players from PostgreSQL: a local cluster is
# initialised on first use, started when it is not running, and given a "trambolt" database.
#
#   TRAMBOLT_PG_DIR        the cluster's folder (default ~/.local/share/trambolt-scores/postgres)
#   TRAMBOLT_PG_PORT       its port on 127.0.0.1 (default 5433)
#   TRAMBOLT_SCORES_LISTEN where the score server listens (default 0.0.0.0:47810)
# Extra arguments go to trambolt-scores (see trambolt-scores --help). Several servers on several
# machines may share one database: point their --db at it and put any HTTP balancer in front.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target trambolt-scores

pg_dir=${TRAMBOLT_PG_DIR:-$HOME/.local/share/trambolt-scores/postgres}
pg_port=${TRAMBOLT_PG_PORT:-5433}
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)

# initdb and the server refuse to run as root: as root the cluster belongs to "postgres".
owner=$(id -un)
as_owner() { if [ "$(id -u)" -eq 0 ]; then runuser -u "$owner" -- "$@"; else "$@"; fi; }
[ "$(id -u)" -eq 0 ] && owner=postgres

mkdir -p "$pg_dir"
[ "$(id -u)" -eq 0 ] && chown "$owner" "$pg_dir"
if [ ! -f "$pg_dir/data/PG_VERSION" ]; then
  echo "Initialising a PostgreSQL cluster in $pg_dir"
  as_owner "$bin/initdb" -D "$pg_dir/data" -A trust -U postgres >"$pg_dir/initdb.log"
fi
if ! as_owner "$bin/pg_ctl" -D "$pg_dir/data" status >/dev/null 2>&1; then
  as_owner "$bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w \
    -o "-p $pg_port -k $pg_dir -c listen_addresses=127.0.0.1 -c max_connections=200" start
fi
if ! "$bin/psql" -h 127.0.0.1 -p "$pg_port" -U postgres -tAc "select 1 from pg_database where datname='trambolt'" | grep -q 1; then
  "$bin/createdb" -h 127.0.0.1 -p "$pg_port" -U postgres trambolt
fi

exec ./build/release/bin/trambolt-scores --db "postgresql://postgres@127.0.0.1:$pg_port/trambolt" \
  --listen "${TRAMBOLT_SCORES_LISTEN:-0.0.0.0:47810}" "$@"
