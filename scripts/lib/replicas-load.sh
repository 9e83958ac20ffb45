# The replicas load's pieces shared by scripts/bench-replicas and scripts/soak-replicas (sourced, not
# run; after scripts/lib/hosts.sh, with ROOT and BUILD set).

# The hosts of a set: NAME=CPUS for each. On 15 processors the primary and each standby get two, the
# servers six between them (two each of three), the balancer, the workstations and the report
# clients one each: sized by what the benchmark measured (server/README.md, "Which machine runs
# what"): with one processor each the servers were the hosts whose tasks waited most for one.
host_plan() {
  local servers=$1 standbys=$2 n
  if [ -n "${QV_HOST_CPUS:-}" ]; then echo "$QV_HOST_CPUS"; return; fi
  [ "$(nproc)" -ge 15 ] || { echo "the hosts' default plan needs 15 processors; give QV_HOST_CPUS" >&2; return 1; }
  [ "$standbys" -le 2 ] && [ "$servers" -le 3 ] || { echo "give QV_HOST_CPUS for $servers servers and $standbys standbys" >&2; return 1; }
  echo -n "primario=0-1"
  for n in $(seq "$standbys"); do echo -n " replica$n=$((2 * n))-$((2 * n + 1))"; done
  case $servers in
    1) echo -n " servidor1=6-11" ;;
    2) echo -n " servidor1=6-8 servidor2=9-11" ;;
    3) echo -n " servidor1=6-7 servidor2=8-9 servidor3=10-11" ;;
  esac
  echo " balanceador=12 estacoes=13 relatorios=14"
}

# run_load ENVFILE HOSTSFILE WORKSTATIONS REPORTS SECONDS: the load driver, on the workstations' host
# (its report clients on theirs) when HOSTSFILE describes hosts, here otherwise.
run_load() {
  local hosts_file=$2 cg
  local args=("$1" "$3" "$4" "$5")
  if [ -s "$hosts_file" ]; then
    cg=$(awk '$1 == "CGROUP" { print $2 }' "$hosts_file")
    (export QV_HOSTS=$hosts_file QV_REPORT_NETNS=/run/netns/$(QV_HOSTS=$hosts_file host_ns relatorios)
     if [ -n "$cg" ]; then export QV_REPORT_TASKS=$cg/relatorios/tasks QV_HOST_CGROUP=$cg
     else export QV_REPORT_CPUS=$(QV_HOSTS=$hosts_file host_field relatorios 5); fi
     host_exec estacoes "$BUILD/server/quorvane-replicas-load" "${args[@]}")
  else
    ${QV_CLIENT_CPUS:+taskset -c "$QV_CLIENT_CPUS"} "$BUILD/server/quorvane-replicas-load" "${args[@]}"
  fi
}


# start_set ENVDIR HOSTSFILE MODE SERVERS STANDBYS: the replicas fixture of a set, on hosts of their
# own (described in HOSTSFILE) when MODE is own, on this machine's loopback when it is shared.
start_set() {
  local envdir=$1 hosts_file=$2 mode=$3 servers=$4 standbys=$5 plan hosts=()
  if [ "$mode" = own ]; then
    [ "$(id -u)" -eq 0 ] || { echo "hosts of their own need root (namespaces, cpusets, tmpfs)" >&2; return 2; }
    plan=$(host_plan "$servers" "$standbys")
    echo "   hosts: $plan${QV_LINK_DELAY:+; links delayed $QV_LINK_DELAY each way}"
    # shellcheck disable=SC2086
    hosts_up "$hosts_file" $plan
    hosts=(QV_HOSTS="$hosts_file")
  fi
  # 200 workstations of one company: the pool is sized for them (16), as an installation of that
  # size would set it (QV_POOL=8 is scripts/run's own: a network holds 6 and queues 24 more).
  env "${hosts[@]}" QV_AUTOFAILOVER="${QV_AUTOFAILOVER-1}" QV_TLS=1 QV_POOL="${QV_POOL:-16}" QV_SERVERS="$servers" QV_STANDBYS="$standbys" QV_REPLICA_DELAY=0 \
    QV_SERVER_TIMING=1 "$ROOT/tests/support/testreplicas" start "$envdir" "$BUILD/server/quorvane-server" \
    "$ROOT/server/schema" "$ROOT/server/seed" >/dev/null
}

# The driver's lines without what the fixture's privileges script says to every new database.
load_lines() { grep --line-buffered -v '^NOTICE:\|^WARNING:  no privileges could be revoked' || true; }
