/*
 * A write-off request leaves this code after three gates, in this order: the row is open, the user
 * confirms, and the justification fits. Giving up at any gate returns nothing, so a caller that
 * holds a value has no question left to ask.
 */
#include "finance/janelas/Justificativa.h"

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "platform/data/DataSet.h"
#include "platform/ui/UiService.h"

namespace qv::finance {

using qv::core::gui::API;
using enum qv::core::TMensagem;

std::optional<QString> PedeJustificativa(const QString& titulo, const char* aviso) {
  QString texto;
  for (;;) {
    if (!qv::ui::service().input(titulo, QStringLiteral("Justificativa\r\n(Maximo 120 caracteres)"), texto))
      return std::nullopt;
    // The limit counts the trimmed text: 120 characters and a trailing blank pass, 121 ask again,
    // and an empty text is accepted.
    if (texto.trimmed().size() <= 120) return texto.trimmed();
    API::Mensagem(aviso, TmAdvertencia);
  }
}

std::optional<BaixaPedida> PedeBaixaDoAtual(qv::data::DataSet& cds, const char* soAbertos, RecusaBaixa recusa,
                                            const QString& titulo, const char* aviso) {
  if (!cds.Active() || cds.IsEmpty()) return std::nullopt;
  if (cds.FieldByName("STATUS").AsString() != "A") {
    if (recusa == RecusaBaixa::Erro) throw qv::core::AppError(soAbertos);
    API::Mensagem(soAbertos, TmAviso);
    return std::nullopt;
  }
  if (!API::Mensagem("Deseja realmente executar a operação?", TmConfirma)) return std::nullopt;
  // Taken before the justification box opens, so the request keeps the row that was confirmed.
  const std::int64_t codigo = cds.FieldByName("CODIGO").AsInteger();
  const auto texto = PedeJustificativa(titulo, aviso);
  if (!texto) return std::nullopt;
  return BaixaPedida{codigo, texto->toStdString()};
}

}  // namespace qv::finance
