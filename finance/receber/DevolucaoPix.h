#pragma once
// The refund of an integrated Pix payment, as the receivable reversal needs it: the provider's own
// client is installed by the module that builds it (tests install a client of a local fake).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/data/DateTime.h"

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

// Refunds the received transfer kept as JSON text `transferencia` through the installed client.
// Raises "Transferência não informada" for an empty text, "Autorização não informada" without the
// provider's transaction, and a refusal in the user's words once the refund log is written.
void CancelaOperacaoTovanel(const std::string& transferencia);
// The refund log, two lines (the transfer's JSON and the message): install root's
// Log/Pix/TDevolucao_pix_<ddmmyyyyhhnnss>_<user>.json; the file's path.
std::filesystem::path GravaLogDevolucao(const std::string& transferencia, const std::string& mensagem,
                                        const std::string& usuario, qv::data::DateTime quando);
// A name fit for a file name: every character but letters, digits, blank, "-", "_" and "." becomes "_".
std::string NomeParaArquivo(const std::string& nome);

}  // namespace qv::finance
