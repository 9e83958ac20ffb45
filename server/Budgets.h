#pragma once
// What one company, address or person may spend of the shared server, in one place: the bounds
// below are the ones the resources apply, and server/README.md's table of endpoints names them.

namespace qvserver::budgets {

// Mails the server sends for one network in a day (monthly packages and recovery codes together).
inline constexpr int kMailsPerNetworkDay = 50;

}  // namespace qvserver::budgets
