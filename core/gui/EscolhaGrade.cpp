#include "core/gui/EscolhaGrade.h"

#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"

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
      const std::int64_t escolha = janela->property("GRADE").toLongLong();
      if (escolha > 0 && grade.Read(std::to_string(escolha))) return escolha;
    }
    if (!API::Mensagem("Nenhuma grade foi selecionada\rDeseja tentar novamente?", qv::core::TmConfirma)) return 0;
  }
}

}  // namespace qv::core::gui
