#!/usr/bin/env bash
# The score server's load benchmark, side by side with the PHP peer, one after the other on the
# same cores: trambolt-scores over SQLite, trambolt-scores over PostgreSQL (the database server
# pinned to the same cores), then the PHP peer (nginx + php-fpm + SQLite, persistent connections).
# Each is seeded with PLAYERS players, then loaded by wrk with score posts, world board reads,
# country board reads and two-player board reads; the table gives requests/s, p50 and p99.
#
#   bench/scores/run.sh [SECONDS]                     default 10 s per scenario
# Environment:
#   SERVER_CPUS   cores of the server under test (default 0,1)
#   CLIENT_CPUS   cores of wrk (default 2,3)
#   CONNECTIONS   wrk connections (default 32)
#   PLAYERS       players seeded (default 100000)
#   PG_THREADS    serving threads over PostgreSQL (default: one per server core, as over SQLite)
#   TARGETS       what to measure (default "sqlite postgres php")
#   MODES         scenarios (default "post world country multiplayer")
#   SQLITE_THREADS serving threads over SQLite (default: one per server core)
#   PHP_PEER      folder of the PHP peer (start.sh, seed.php, stop.sh); without it the peer is skipped
#   BUILD         build folder of the bench preset (default build/bench; built here when missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-10}
server_cpus=${SERVER_CPUS:-0,1}
client_cpus=${CLIENT_CPUS:-2,3}
connections=${CONNECTIONS:-32}
players=${PLAYERS:-100000}
targets=${TARGETS:-sqlite postgres php}
build=${BUILD:-$root/build/bench}
modes=${MODES:-post world country multiplayer}
server_cores=$(taskset -c "$server_cpus" nproc)
pg_threads=${PG_THREADS:-$server_cores}
client_cores=$(taskset -c "$client_cpus" nproc)

command -v wrk > /dev/null || { echo "run.sh: wrk is not installed (apt-get install wrk)" >&2; exit 1; }
if [ ! -x "$build/bin/trambolt-scores" ] || [ ! -x "$build/bench/scores/scores_seed" ]; then
    (cd "$root" && cmake --preset bench > /dev/null && cmake --build --preset bench --target trambolt-scores scores_seed -j 3)
fi
exe=$build/bin/trambolt-scores
seed=$build/bench/scores/scores_seed
work=$(mktemp -d "${TMPDIR:-/tmp}/scores-bench.XXXXXX")
chmod 755 "$work"  # the peer's workers run as another user and must reach their run folder
results=$work/results
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null && wait "$server_pid" 2> /dev/null
    "$root/tests/servers/scores/postgres_cluster.sh" stop "$work/pg" > /dev/null 2>&1 || true
    if [ -n "${PHP_PEER:-}" ] && [ -d "$work/php" ]; then RUN_DIR=$work/php "$PHP_PEER/stop.sh" > /dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

free_port() {
    local p
    while :; do
        p=$((20000 + RANDOM % 40000))
        (echo > "/dev/tcp/127.0.0.1/$p") 2> /dev/null || { echo "$p"; return; }
    done
}

wait_ready() {
    for _ in $(seq 100); do
        curl -s --max-time 1 -d 'table=useTrambolt&limit=1' "http://127.0.0.1:$1/GetScoreQJ.php" > /dev/null && return 0
        sleep 0.1
    done
    echo "run.sh: no server on port $1" >&2
    return 1
}

load() {  # load NAME PORT
    for mode in $modes; do
        line=$(MODE=$mode taskset -c "$client_cpus" wrk -t"$client_cores" -c"$connections" -d"${seconds}s" --timeout 10s \
            -s "$root/bench/scores/scores.lua" "http://127.0.0.1:$2/" | grep '^RESULT') || { echo "run.sh: wrk failed" >&2; return 1; }
        echo "$1 ${line#RESULT }" >> "$results"
        echo "  $1 ${line#RESULT }"
    done
}

start_ours() {  # start_ours DB_URL THREADS
    port=$(free_port)
    taskset -c "$server_cpus" "$exe" --listen "127.0.0.1:$port" --db "$1" --threads "$2" 2> "$work/server.log" &
    server_pid=$!
    wait_ready "$port"
}

stop_ours() {
    kill "$server_pid"
    wait "$server_pid" 2> /dev/null || true
    server_pid=
}

echo "server cores $server_cpus, wrk cores $client_cpus ($client_cores threads), $connections connections, ${seconds} s per scenario, $players players"
for target in $targets; do
    case $target in
    sqlite)
        echo "trambolt-scores over SQLite (${SQLITE_THREADS:-$server_cores} threads)"
        "$seed" "sqlite://$work/scores.db" "$players" | sed 's/^/  /'
        start_ours "sqlite://$work/scores.db" "${SQLITE_THREADS:-$server_cores}"
        load sqlite "$port"
        stop_ours
        ;;
    postgres)
        echo "trambolt-scores over PostgreSQL ($pg_threads threads)"
        "$root/tests/servers/scores/postgres_cluster.sh" start "$work/pg" | sed 's/^/  /'
        [ -f "$work/pg/postgres.url" ] || { echo "  skipped: $(cat "$work/pg/postgres.unavailable")"; continue; }
        url=$(cat "$work/pg/postgres.url")
        # The database server runs on the server's cores too: the postmaster and the processes it
        # has forked so far; those it forks later inherit its cores.
        postmaster=$(head -n 1 "$(cat "$work/pg/postgres.data")/data/postmaster.pid")
        for pid in $postmaster $(pgrep -P "$postmaster"); do taskset -p -c "$server_cpus" "$pid" > /dev/null; done
        "$seed" "$url" "$players" | sed 's/^/  /'
        start_ours "$url" "$pg_threads"
        load postgres "$port"
        stop_ours
        "$root/tests/servers/scores/postgres_cluster.sh" stop "$work/pg" > /dev/null
        ;;
    php)
        if [ -z "${PHP_PEER:-}" ]; then echo "PHP peer skipped: set PHP_PEER to its folder"; continue; fi
        echo "PHP peer (nginx + php-fpm, PERSISTENT=1)"
        port=$(free_port)
        RUN_DIR=$work/php CPUS=$server_cpus PERSISTENT=1 FRESH=1 "$PHP_PEER/start.sh" "$port" | sed 's/^/  /'
        SCORES_DB=$work/php/db/scores.sqlite php "$PHP_PEER/seed.php" "$players" | sed 's/^/  /'
        [ "$(id -u)" -eq 0 ] && chown -R "$(stat -c %U "$work/php/db")" "$work/php/db"
        load php "$port"
        RUN_DIR=$work/php "$PHP_PEER/stop.sh" > /dev/null
        ;;
    esac
done

echo
awk -v modes="$modes" '
    { rps[$1 " " $2] = $3; p50[$1 " " $2] = $4; p99[$1 " " $2] = $5; err[$1 " " $2] = $6; seen[$1] = 1 }
    END {
        printf "%-9s %-12s %12s %9s %9s %7s %9s\n", "server", "scenario", "requests/s", "p50 ms", "p99 ms", "errors", "vs php"
        n = split("sqlite postgres php", order, " ")
        m = split(modes, mode, " ")
        for (i = 1; i <= n; i++) {
            if (!(order[i] in seen)) continue
            for (j = 1; j <= m; j++) {
                k = order[i] " " mode[j]
                if (!(k in rps)) continue
                ratio = ((("php " mode[j]) in rps) && rps["php " mode[j]] > 0) ? sprintf("%.1fx", rps[k] / rps["php " mode[j]]) : "-"
                printf "%-9s %-12s %12.0f %9.2f %9.2f %7d %9s\n", order[i], mode[j], rps[k], p50[k], p99[k], err[k], ratio
            }
        }
    }' "$results"
