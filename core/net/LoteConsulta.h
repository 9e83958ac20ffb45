#pragma once
// The session's read batch around a piece of work: every read `le` queues goes to the server in one
// request, answered (its targets filled) before EmUmPedido returns. With no connection, or with a
// batch already open (the caller's own, which then answers them, or another thread's), the reads
// run as they come. When `le` throws, what it queued is still answered (its targets are alive) and
// the first error is the one raised.

#include <functional>

namespace qv::core {

void EmUmPedido(const std::function<void()>& le);

}  // namespace qv::core
