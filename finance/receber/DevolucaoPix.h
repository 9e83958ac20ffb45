#pragma once
// The refund of an integrated Pix payment, as the receivable reversal needs it: the provider's own
// client is installed by the module that builds it (tests install a client of a local fake).

#include <functional>
#include <memory>
#include <string>

namespace qv::finance {

class IDevolucaoPix {
 public:
  virtual ~IDevolucaoPix() = default;
  // Refunds the payment of transaction `transacao`; false with the provider's text in `erro`.
  virtual bool Devolver(const std::string& transacao, std::string& erro) = 0;
};

using FabricaDevolucaoPix = std::function<std::unique_ptr<IDevolucaoPix>()>;
void SetFabricaDevolucaoPix(FabricaDevolucaoPix fabrica);
// nullptr when no client was installed.
std::unique_ptr<IDevolucaoPix> CriaDevolucaoPix();

}  // namespace qv::finance
