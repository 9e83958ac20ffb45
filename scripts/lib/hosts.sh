# Hosts of their own on one machine (sourced, not run; root only): each host a network namespace
# with its own address on one switch, its own processors (a cgroup cpuset where the cpuset
# controller is mounted, taskset otherwise) and, for its data, a tmpfs of its own, so that what one
# host's processes do to the processors, the network stack or a file system's flushes does not
# reach another's, as separate machines. Memory, the memory bus and the caches stay shared.
#
#   hosts_up FILE NAME=CPUS...  creates them and describes them in FILE (QV_HOSTS for the others);
#                               QV_LINK_DELAY (a tc netem delay, e.g. 0.2ms) delays what each host
#                               sends, so a round trip between two hosts takes twice it
#   hosts_down FILE             removes everything hosts_up made, whatever is left running in it
#   host_addr NAME, host_ns NAME, host_net: a host's address, its namespace, the switch's network
#   host_join NAME              the calling shell (and what it starts) moves to the host's processors
#   host_exec NAME COMMAND...   host_join, then COMMAND replaces the shell inside the host's network
#   host_disk NAME DIR          mounts a tmpfs of the host's own on DIR (QV_HOST_DISK_SIZE, 3g); with
#                               QV_HOST_DISK=disk, DIR stays on the machine's disk (a run longer
#                               than the memory holds)
# Every function but hosts_up reads the description from $QV_HOSTS.

HOSTS_NET_PREFIX=10.201.0

hosts_up() {
  local file=$1; shift
  local id sw n=1 spec name cpus ns cg=
  id="qv$$"
  sw="$id-switch"
  : >"$file"
  echo "ID $id" >>"$file"
  # The switch is a bridge in a namespace of its own: nothing is added to the machine's own network.
  ip netns add "$sw"
  echo "NS $sw" >>"$file"
  ip -n "$sw" link add br0 type bridge
  ip -n "$sw" link set br0 up
  if [ -w /sys/fs/cgroup/cpuset/cgroup.procs ] && [ -r /sys/fs/cgroup/cpuset/cpuset.mems ]; then
    cg=/sys/fs/cgroup/cpuset/$id
    mkdir "$cg"
    cat /sys/fs/cgroup/cpuset/cpuset.cpus >"$cg/cpuset.cpus"
    cat /sys/fs/cgroup/cpuset/cpuset.mems >"$cg/cpuset.mems"
    echo "CGROUP $cg" >>"$file"
  fi
  for spec in "$@"; do
    name=${spec%%=*} cpus=${spec#*=}
    ns="$id-$name"
    n=$((n + 1))
    ip netns add "$ns"
    echo "NS $ns" >>"$file"
    ip -n "$sw" link add "h$n" type veth peer name eth0 netns "$ns"
    ip -n "$sw" link set "h$n" master br0 up
    ip -n "$ns" link set lo up
    ip -n "$ns" addr add "$HOSTS_NET_PREFIX.$n/24" dev eth0
    ip -n "$ns" link set eth0 up
    if [ -n "${QV_LINK_DELAY:-}" ]; then
      command -v tc >/dev/null || { echo "hosts: QV_LINK_DELAY asked but tc is not installed" >&2; return 1; }
      tc -n "$ns" qdisc add dev eth0 root netem delay "$QV_LINK_DELAY"
    fi
    if [ -n "$cg" ]; then
      mkdir "$cg/$name"
      echo "$cpus" >"$cg/$name/cpuset.cpus"
      cat "$cg/cpuset.mems" >"$cg/$name/cpuset.mems"
    fi
    echo "HOST $name $ns $HOSTS_NET_PREFIX.$n $cpus" >>"$file"
  done
}

hosts_down() {
  local file=$1 id kind a b mnt left
  [ -f "$file" ] || return 0
  id=$(awk '$1 == "ID" { print $2 }' "$file")
  # Whatever still runs on a host is ours: it was started into the host's cpuset.
  for cg in $(awk '$1 == "CGROUP" { print $2 }' "$file"); do
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      left=$(cat "$cg"/*/tasks 2>/dev/null)
      [ -n "$left" ] || break
      # shellcheck disable=SC2086
      kill -9 $left 2>/dev/null || true
      sleep 0.2
    done
    rmdir "$cg"/*/ 2>/dev/null || true
    rmdir "$cg" 2>/dev/null || echo "hosts: $cg could not be removed" >&2
  done
  # The tmpfs of the hosts' data, by the name hosts_up gave them.
  while read -r src mnt _; do
    [ "$src" = "$id-disk" ] && { umount "$mnt" 2>/dev/null || umount -l "$mnt"; }
  done < <(tac /proc/mounts)
  while read -r kind a b; do
    [ "$kind" = NS ] && ip netns del "$a" 2>/dev/null
  done < <(tac "$file")
  rm -f "$file"
  return 0
}

host_field() { awk -v h="$1" -v f="$2" '$1 == "HOST" && $2 == h { print $f; found = 1 } END { exit !found }' "$QV_HOSTS"; }
host_addr() { host_field "$1" 4; }
host_ns() { host_field "$1" 3; }
host_net() { echo "$HOSTS_NET_PREFIX.0/24"; }

host_join() {
  local cg
  cg=$(awk '$1 == "CGROUP" { print $2 }' "$QV_HOSTS")
  if [ -n "$cg" ]; then
    echo "$BASHPID" >"$cg/$1/tasks"
  else
    taskset -pc "$(host_field "$1" 5)" "$BASHPID" >/dev/null
  fi
}

host_exec() {
  local name=$1 ns; shift
  ns=$(host_ns "$name")
  host_join "$name"
  exec nsenter --net=/run/netns/"$ns" "$@"
}

host_disk() {
  local id
  id=$(awk '$1 == "ID" { print $2 }' "$QV_HOSTS")
  mkdir -p "$2"
  [ "${QV_HOST_DISK:-tmpfs}" != disk ] || return 0
  mount -t tmpfs -o "size=${QV_HOST_DISK_SIZE:-3g},mode=700" "$id-disk" "$2"
}
