#include "stock/janelas/JanelasEstoque.h"

#include <cstdint>
#include <vector>

#include <QDialog>
#include <QString>

#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "registers/janelas/AlteracaoEstoqueProduto.h"
#include "registers/janelas/Form_Utilitario_Etiqueta.h"
#include "stock/EfeitosEstoqueNFe.h"
#include "stock/Producao.h"
#include "stock/janelas/Form_AlteraEstoque.h"
#include "stock/janelas/Form_Cadastro_Fechamento_Estoque.h"
#include "stock/janelas/Form_Cadastro_Fechamento_Inventario.h"
#include "stock/janelas/Form_Cadastro_Producao.h"
#include "stock/janelas/Form_Movimento_Contagem_Estoque.h"
#include "stock/janelas/Form_Movimento_ControleUsoConsumo.h"
#include "stock/janelas/Form_Movimento_Pre_Contagem.h"

namespace qv::estoque {

void RegistraJanelasEstoque() {
  RegistraClassesEstoque();
  RegistraEfeitosEstoqueNFe();
  // The product window fills its rows before showing it.
  qv::core::gui::TRegistroJanelas::Registra<TForm_AlteraEstoque>("TForm_AlteraEstoque", false);
  qv::registers::SetAlteraEstoqueFiscal(
      [](QWidget* pai, const std::vector<qv::registers::LocalAlteracaoEstoque>& locais) {
        TForm_AlteraEstoque dialogo(pai, TTipoEstoque::teFiscal);
        for (const auto& l : locais)
          dialogo.AdicionaLocal(l.produto, l.local, QString::fromStdString(l.descricao), l.atual);
        return dialogo.exec() == QDialog::Accepted;
      });
  // The production window labels its produced products through the registers' label window.
  TForm_Cadastro_Producao::SetAbreEtiquetas([](std::int64_t producao) {
    qv::registers::TForm_Utilitario_Etiqueta* janela = nullptr;
    if (!qv::core::gui::API::CriaForm(janela, "TForm_Utilitario_Etiqueta")) return;
    janela->repaint();
    janela->PesquisaProdutoProducao(producao);
  });
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Fechamento_Estoque>("TForm_Cadastro_Fechamento_Estoque");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Fechamento_Inventario>("TForm_Cadastro_Fechamento_Inventario");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Producao>("TForm_Cadastro_Producao");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Contagem_Estoque>("TForm_Movimento_Contagem_Estoque");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Pre_Contagem>("TForm_Movimento_Pre_Contagem");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_ControleUsoConsumo>("TForm_Movimento_ControleUsoConsumo");
}

}  // namespace qv::estoque
