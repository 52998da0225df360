#!/usr/bin/env bash
# Starts or stops a throwaway PostgreSQL cluster for the score server's tests.
#
#   postgres_cluster.sh start STATE_DIR    initdb + pg_ctl start on a free loopback port; writes
#                                          STATE_DIR/postgres.url ("postgresql://...") or, when
#                                          PostgreSQL cannot be started, STATE_DIR/postgres.unavailable
#                                          with the reason (the tests then skip themselves)
#   postgres_cluster.sh stop STATE_DIR     stops the cluster and removes its folder
#
# initdb refuses to run as root, so as root the cluster runs as the "postgres" user (or "nobody").
set -u
action=${1:?start or stop}
state=${2:?state folder}
mkdir -p "$state"
url_file=$state/postgres.url
reason_file=$state/postgres.unavailable
data_file=$state/postgres.data

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$owner" -- "$@"
    else
        "$@"
    fi
}

unavailable() {
    echo "$1" > "$reason_file"
    echo "PostgreSQL tests will be skipped: $1"
    exit 0
}

owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    id "$owner" > /dev/null 2>&1 || owner=nobody
fi

stop_recorded() {
    if [ -f "$data_file" ]; then
        dir=$(cat "$data_file")
        bin=$(cat "$state/postgres.bin")
        as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop > /dev/null 2>&1
        rm -rf "$dir"
    fi
    rm -f "$url_file" "$reason_file" "$data_file" "$state/postgres.bin"
}

if [ "$action" = stop ]; then
    stop_recorded
    exit 0
fi
# A cluster left by an earlier start on the same folder (a run cut short, a repeated setup).
stop_recorded

rm -f "$url_file" "$reason_file"
bin=$(ls -d /usr/lib/postgresql/*/bin 2> /dev/null | sort -V | tail -n 1)
[ -n "$bin" ] && [ -x "$bin/initdb" ] || unavailable "no initdb under /usr/lib/postgresql/*/bin (package postgresql)"

dir=$(mktemp -d "${TMPDIR:-/tmp}/trambolt-pg.XXXXXX")
chmod 755 "$dir"
[ "$(id -u)" -eq 0 ] && chown "$owner" "$dir"
echo "$dir" > "$data_file"
echo "$bin" > "$state/postgres.bin"
as_owner "$bin/initdb" -D "$dir/data" -A trust -U postgres --no-sync > "$dir/initdb.log" 2>&1 ||
    unavailable "initdb failed (see $dir/initdb.log)"

for attempt in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 40000))
    (echo > "/dev/tcp/127.0.0.1/$port") 2> /dev/null && continue
    if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 20 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start > /dev/null 2>&1; then
        echo "postgresql://postgres@127.0.0.1:$port/postgres" > "$url_file"
        echo "PostgreSQL test cluster on 127.0.0.1:$port"
        exit 0
    fi
done
unavailable "pg_ctl start failed (see $dir/server.log)"
