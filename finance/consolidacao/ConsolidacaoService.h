#pragma once
// The reconciliation calls to the maker's web API: the acquirer's CSV and the bank's OFX are
// uploaded byte for byte (the server reads them, never the program), and a statement line is linked
// to or unlinked from an account movement. Each call renews the session on 401 or 403, up to five
// attempts in all.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "finance/consolidacao/ModelosConsolidacao.h"

namespace qv::core {
class TAuthorization;
}

namespace qv::finance {

class TConsolidacaoCartaoService {
 public:
  // The web API's base address is the session's.
  explicit TConsolidacaoCartaoService(qv::core::TAuthorization& sessao);
  static std::unique_ptr<TConsolidacaoCartaoService> New();

  // POST /consolidation/card with the file as the part "file" (text/csv). An empty path sends
  // nothing and answers nullopt. Raises AppError: the file cannot be read, the service cannot be
  // reached, or "Erro ao Importar arquivo: \r\n" + code + " - " + message for the web API's refusal.
  std::optional<std::vector<TConsolidation>> UploadCsv(const std::string& pPath);

 private:
  qv::core::TAuthorization& sessao_;
};

class TConsolidacaoBancariaService {
 public:
  explicit TConsolidacaoBancariaService(qv::core::TAuthorization& sessao);
  static std::unique_ptr<TConsolidacaoBancariaService> New();

  // POST /consolidation/bank with the file as the part "file" (no content type); errors as the
  // card's, prefixed "Impossível importar arquivo: \r\n".
  std::optional<std::vector<TConsolidationMovement>> UploadOfx(const std::string& pPath);
  // POST / DELETE /consolidation/bank/{consolidação}/item/{item}/document/{documento}; a refusal
  // raises "Erro ao combinar item: \r\n" + code + " - " + message.
  void AdicionaDocumento(const TItemDocumento& pInput);
  void RemoveDocumento(const TItemDocumento& pInput);

 private:
  void EnviaDocumento(const std::string& metodo, const TItemDocumento& pInput);
  qv::core::TAuthorization& sessao_;
};

// The window's three actions, each over a service of its own.
struct TConsolidacaoBancariaProcessaOfx {
  // nullptr for an empty path.
  static std::unique_ptr<TConsolidacao> Execute(const std::string& pPath);
  static std::unique_ptr<TConsolidacao> Execute(const std::string& pPath, qv::core::TAuthorization& sessao);
};
// Link the line to its chosen movement; "Documento inválido" when none is chosen. The line's
// document changes only once the server took the link.
struct TAdicionaDocumento {
  static void Execute(TConsolidationMovement* pMovement);
  static void Execute(TConsolidationMovement* pMovement, qv::core::TAuthorization& sessao);
};
// Unlink it; the chosen movement stays chosen.
struct TRemoveDocumento {
  static void Execute(TConsolidationMovement* pMovement);
  static void Execute(TConsolidationMovement* pMovement, qv::core::TAuthorization& sessao);
};

}  // namespace qv::finance
