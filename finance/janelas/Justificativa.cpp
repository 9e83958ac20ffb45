#include "finance/janelas/Justificativa.h"

#include "core/gui/APIJanelas.h"
#include "platform/ui/UiService.h"

namespace qv::finance {

std::optional<QString> PedeJustificativa(const QString& titulo, const char* aviso) {
  QString texto;
  for (;;) {
    if (!qv::ui::service().input(titulo, QStringLiteral("Justificativa\r\n(Maximo 120 caracteres)"), texto))
      return std::nullopt;
    if (texto.trimmed().size() <= 120) return texto.trimmed();
    qv::core::gui::API::Mensagem(aviso, qv::core::TMensagem::TmAdvertencia);
  }
}

}  // namespace qv::finance
