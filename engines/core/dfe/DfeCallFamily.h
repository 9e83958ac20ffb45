#pragma once
// DfeCallFamily: the rules the calls to an authority (status, reception, receipt polling,
// situation, events, distribution) share across kinds, as data of the kind and of the
// web-service configuration: the SOAP header by layout version and the receipt polling.

#include <functional>
#include <string>

namespace dfe {

struct DfeKind;
class TWebServicesConf;

// The SOAP header element of a call for the layout version: the kind's, or none where the kind
// sends no header (NF-e and CT-e 4.00).
std::string DfeSoapHeaderElement(const DfeKind& kind, double versao);

// Receipt polling: waits AguardarConsultaRet, queries, and while the answer says the batch is
// still being processed and fewer than Tentativas waits were made, waits the larger of
// IntervaloTentativas and 1,000 ms and queries again. With the defaults (5 attempts; 0 or less
// reads as 5) a batch is queried at most 6 times. The result is that of the last query.
bool DfePollReceipt(const TWebServicesConf& ws, const std::function<bool()>& consultar,
                    const std::function<void(unsigned ms)>& esperar);

}  // namespace dfe
