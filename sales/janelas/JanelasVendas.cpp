#include "sales/janelas/JanelasVendas.h"

#include "core/gui/RegistroJanelas.h"
#include "sales/Comissao.h"
#include "sales/ConfiguracoesPdv.h"
#include "sales/Orcamento.h"
#include "sales/Pedido.h"
#include "sales/janelas/Form_Cadastro_Comissao.h"
#include "sales/janelas/Form_Cadastro_Configuracao_Pdv.h"
#include "sales/janelas/Form_Cadastro_Orcamento.h"
#include "sales/janelas/Form_Cadastro_Pdv.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"

namespace qv::vendas {

void RegistraJanelasVendas() {
  RegistraClassesVendas();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Pedido>("TForm_Cadastro_Pedido");
  RegistraClassesOrcamento();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Orcamento>("TForm_Cadastro_Orcamento");
  RegistraClassesComissao();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Comissao>("TForm_Cadastro_Comissao");
  RegistraClassesPdv();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Pdv>("TForm_Cadastro_Pdv");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Configuracao_Pdv>("TForm_Cadastro_Configuracao_Pdv");
}

}  // namespace qv::vendas
