#include "core/gui/EscolhaGrade.h"

#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"

#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <string>

namespace qv::core::gui {

std::int64_t EscolheGradeProduto(QWidget* dono, std::int64_t produto, qv::core::TClasseBase& grade) {
  while (true) {
    QWidget* janela = nullptr;
    dono->setProperty("CODPRODUTOGRADE", QVariant::fromValue<qlonglong>(produto));
    if (TRegistroJanelas::Registrada("TForm_input_ProdutoGrade") &&
        API::CriaForm(janela, "TForm_input_ProdutoGrade", dono) && janela) {
      // The picker is registered to be shown by its caller: here, modally, and gone once answered.
      std::int64_t escolha = 0;
      if (auto* dialogo = qobject_cast<QDialog*>(janela)) {
        // Kept through its answer, then let go.
        dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
        // A picker that frees itself on its way out must not be touched again.
        const QPointer<QDialog> vivo(dialogo);
        const bool aceito = dialogo->exec() == QDialog::Accepted;
        if (vivo && aceito) escolha = vivo->property("GRADE").toLongLong();
        if (vivo) vivo->deleteLater();
      } else {
        escolha = janela->property("GRADE").toLongLong();
        janela->close();
      }
      if (escolha > 0 && grade.Read(std::to_string(escolha))) return escolha;
    }
    if (!API::Mensagem("Nenhuma grade foi selecionada\rDeseja tentar novamente?", qv::core::TmConfirma)) return 0;
  }
}

}  // namespace qv::core::gui
