#include "fiscal/nfe/envio/DriverDFe.h"

#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"

namespace qv::nfe::driver {

bool PedeJustificativa(const std::string& titulo, const std::string& aviso, std::string& justificativa) {
  auto& ui = qv::ui::service();
  for (;;) {
    ui.closeWait();
    QString texto;
    if (!ui.input(QString::fromStdString(titulo), QStringLiteral("Justificativa\n(Mínimo 15 caracteres)"), texto))
      return false;
    justificativa = std::string(qv::text::Apara(texto.toStdString()));
    if (QString::fromStdString(justificativa).size() >= 15) return true;
    ui.message(qv::ui::MessageKind::Warning, QString::fromStdString(aviso));
  }
}

}  // namespace qv::nfe::driver
