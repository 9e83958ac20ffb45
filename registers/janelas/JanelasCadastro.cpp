#include "registers/janelas/JanelasCadastro.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QValidator>

#include "app/configuracao/PapeisCadastro.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/PapeisPesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/data/DataSet.h"
#include "registers/Empresa.h"
#include "registers/Pessoa.h"
#include "registers/Prazo.h"
#include "registers/Produto.h"
#include "registers/TabelaPreco.h"
#include "registers/janelas/Form_Cadastro_Empresa.h"
#include "registers/janelas/Form_Cadastro_Grade.h"
#include "registers/janelas/Form_Cadastro_Classificacao.h"
#include "registers/janelas/Form_Cadastro_Pessoa.h"
#include "registers/janelas/Form_Cadastro_Prazo.h"
#include "registers/janelas/Form_Cadastro_Preco_Promocional.h"
#include "registers/janelas/Form_Cadastro_ProdutoPrecoV2.h"
#include "registers/janelas/Form_Cadastro_Produto.h"
#include "registers/janelas/Form_Cadastro_Simples.h"
#include "registers/janelas/Form_Input_Atualiza_ValorVendaProduto.h"
#include "registers/janelas/Form_Pesquisa_Produto.h"
#include "registers/janelas/Form_input_ExportaArquivoBalanca.h"
#include "registers/janelas/Form_Utilitario_Etiqueta.h"
#include "registers/janelas/Form_Cadastro_ProdutoXML.h"

namespace qv::registers {

void RegistraJanelasCadastros() {
  RegistraClassesCadastros();
  // The windows below the registers that read persons, CNAEs and tags get the registers' classes.
  qv::core::TClasseDeCima<qv::app::PapelPessoa>::Instala<TPessoa>();
  qv::core::TClasseDeCima<qv::app::PapelCnae>::Instala<TCnae>();
  qv::core::TClasseDeCima<qv::core::gui::PapelTags>::Instala<TTags>();
  using qv::core::gui::TRegistroJanelas;
  TRegistroJanelas::Registra<TForm_Cadastro_Pessoa>("TForm_Cadastro_Pessoa");
  TRegistroJanelas::Registra<TForm_Cadastro_Empresa>("TForm_Cadastro_Empresa");
  TRegistroJanelas::Registra<TForm_Cadastro_Prazo>("TForm_Cadastro_Prazo");
  TRegistroJanelas::Registra<TForm_Cadastro_Funcao>("TForm_Cadastro_Funcao");
  TRegistroJanelas::Registra<TForm_Cadastro_Setor>("TForm_Cadastro_Setor");
  TRegistroJanelas::Registra<TForm_Cadastro_Tags>("TForm_Cadastro_Tags");
  // The look-ups over these registers offer "Incluir Novo" through their windows.
  using qv::core::gui::TForm_Pesquisa_v2;
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TPessoa", "TForm_Cadastro_Pessoa");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TPrazo", "TForm_Cadastro_Prazo");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TFuncao", "TForm_Cadastro_Funcao");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TSetor", "TForm_Cadastro_Setor");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TTags", "TForm_Cadastro_Tags");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TProduto", "TForm_Cadastro_Produto");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TGrade", "TForm_Cadastro_Grade");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TProdutoPreco", "TForm_Cadastro_ProdutoPrecoV2");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TProdutoPrecoPromocional", "TForm_Cadastro_Preco_Promocional");
  RegistraJanelasClassificacao();
  TRegistroJanelas::Registra<TForm_Pesquisa_Produto>("TForm_Pesquisa_Produto", false);
  TRegistroJanelas::Registra<TForm_input_ProdutoGrade>("TForm_input_ProdutoGrade", false);
  TRegistroJanelas::Registra<TForm_input_ExportaArquivoBalanca>("TForm_input_ExportaArquivoBalanca");
  TRegistroJanelas::Registra<TForm_Utilitario_Etiqueta>("TForm_Utilitario_Etiqueta");
  TRegistroJanelas::Registra<TForm_Cadastro_Grade>("TForm_Cadastro_Grade");
  TRegistroJanelas::Registra<TForm_Cadastro_Preco_Promocional>("TForm_Cadastro_Preco_Promocional");
  TRegistroJanelas::Registra<TForm_Cadastro_ProdutoPrecoV2>("TForm_Cadastro_ProdutoPrecoV2");
  TRegistroJanelas::Registra<TForm_Input_Atualiza_ValorVendaProduto>("TForm_Input_Atualiza_ValorVendaProduto", false);
  TRegistroJanelas::Registra<TForm_Cadastro_Produto>("TForm_Cadastro_Produto");
  // Filled by its caller (the inbound invoice, the import declaration) before it is shown.
  TRegistroJanelas::Registra<TForm_Cadastro_ProdutoXML>("TForm_Cadastro_ProdutoXML", false);
}

}  // namespace qv::registers
