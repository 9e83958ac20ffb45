# haproxy in front of several application servers on one port (sourced, not run). TCP mode: TLS
# goes through to the servers untouched, so each keeps its own certificate. A workstation's address
# goes to the same server while that server is up (its sessions' reads follow its own writes there);
# a server that stops answering is taken out within a second and its workstations reconnect to another.
# haproxy_start DIR PORT SERVER...: writes DIR/haproxy.cfg, starts haproxy, its pid in DIR/haproxy.pid.
# A SERVER is a port on 127.0.0.1 or ADDRESS:PORT; haproxy listens on HOST_LISTEN (127.0.0.1),
# in the network namespace HOST_NETNS when one is given (a host of its own, scripts/lib/hosts.sh).
# Each connection to a server starts with a PROXY protocol v2 header naming the workstation, so the
# server's rules per client address hold behind the balancer: a server takes it only from the
# addresses its "balancers" setting lists. HAPROXY_SOURCE is the address haproxy connects to the
# servers from (on one machine 127.0.0.2, apart from the clients of 127.0.0.1; by default the
# system's choice). HAPROXY_SEND_PROXY=0 sends no header: the servers then see haproxy as their one
# client (scripts/run on one machine, where any local process could bind haproxy's address).
haproxy_start() {
  local dir=$1 port=$2; shift 2
  {
    echo "global"
    echo "  maxconn 4000"
    # Its counters (sessions, queue, per server) for an operator: echo "show stat" | socat - DIR/haproxy.sock
    # (left out where the folder's path is too long for a local socket's name).
    [ ${#dir} -gt 90 ] || echo "  stats socket $dir/haproxy.sock mode 600 level user"
    echo "defaults"
    echo "  mode tcp"
    echo "  timeout connect 2s"
    echo "  timeout client 120s"
    echo "  timeout server 120s"
    echo "  retries 2"
    echo "  option redispatch"
    echo "frontend quorvane"
    echo "  bind ${HOST_LISTEN:-127.0.0.1}:$port"
    echo "  default_backend servidores"
    echo "backend servidores"
    echo "  balance ${QUORVANE_BALANCE:-source}"
    echo "  hash-type consistent"
    local n=0
    for p in "$@"; do
      n=$((n + 1))
      [[ $p == *:* ]] || p=127.0.0.1:$p
      local proxy=" send-proxy-v2"
      [ "${HAPROXY_SEND_PROXY:-1}" != 0 ] || proxy=
      echo "  server s$n $p check inter 500 fall 2 rise 2 on-marked-down shutdown-sessions$proxy${HAPROXY_SOURCE:+ source $HAPROXY_SOURCE}"
    done
  } >"$dir/haproxy.cfg"
  rm -f "$dir/haproxy.pid"
  local in=()
  [ -z "${HOST_NETNS:-}" ] || in=(nsenter --net=/run/netns/"$HOST_NETNS")
  "${in[@]}" haproxy -q -f "$dir/haproxy.cfg" -D -p "$dir/haproxy.pid" || haproxy -c -q -f "$dir/haproxy.cfg" >&2 || return 1
  [ -s "$dir/haproxy.pid" ]
}
