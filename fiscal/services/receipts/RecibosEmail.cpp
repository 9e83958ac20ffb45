/*
 * Asks for the destination address, formats the issue moment and shows the wait screen; asking
 * closes a wait screen already up, so an EsperaRecibo is created after it.
 */
#include "fiscal/services/receipts/RecibosEmail.h"

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"

namespace qv::servicos {

void ConfereEnderecoEmail(const std::string& endereco) {
  // In mail headers a line break starts a new header, so "a", line feed, "Bcc: b" would add a
  // recipient.
  if (endereco.find_first_of("\r\n") != std::string::npos)
    throw qv::core::AppError("Email de destino inválido: o endereço não pode ter quebra de linha.");
}

std::optional<std::string> PedeEnderecoEmail(const qv::core::TClasseBase* recibo) {
  QString destino;
  // A null receipt, or a code that is 0 or not a number, skips the lookup and leaves the proposal
  // empty.
  if (const auto pessoa = recibo ? recibo->GetCampo("CODDESTINATARIO").TryInt64().value_or(0) : 0; pessoa > 0) {
    qv::core::TClasseBase p("TPessoa");
    if (p.Read(std::to_string(pessoa))) destino = QString::fromStdString(p.GetCampo("EMAIL").AsString());
  }
  auto& ui = qv::ui::service();
  // The address is asked over no wait screen.
  ui.closeWait();
  if (!ui.input(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), destino)) return std::nullopt;
  std::string e(qv::text::Apara(destino.toStdString()));
  ConfereEnderecoEmail(e);
  // Accepting an empty box returns an empty string, which is not the nullopt of giving up.
  return e;
}

std::string DataEmissaoRecibo(const qv::core::TClasseBase& recibo) {
  const auto v = recibo.GetCampo("DATAHORAEMISSAO");
  return v.IsEmptyOrNull() ? std::string() : v.AsDateTime().ToString();
}

EsperaRecibo::EsperaRecibo(const std::string& texto) { qv::ui::service().showWait(QString::fromStdString(texto), true); }
EsperaRecibo::~EsperaRecibo() { qv::ui::service().closeWait(); }

}  // namespace qv::servicos
