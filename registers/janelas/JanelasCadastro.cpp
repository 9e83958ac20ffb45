/*
 * Announces this module's windows, ribbon buttons and user rights to the rest of the program. Two
 * constant tables describe the buttons and the rights; RegistraJanelasCadastros hands them over,
 * then registers the classes, the roles that lower layers ask for, and the windows themselves.
 * Names written as text hold it all together: a ribbon button refers to its window by the name the
 * window is registered under, and a look-up refers to it by the same name, paired with the class
 * it searches.
 */
#include "registers/janelas/JanelasCadastro.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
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

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {10, "tabCadastro", "Geral", "Pessoas", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Pessoa"},
    {20, "tabCadastro", "Geral", "Produtos", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Produto"},
    {30, "tabCadastro", "Geral", "Produtos Serviços", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Servico"},
    {40, "tabCadastro", "Geral", "Funções", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Funcao"},
    {50, "tabCadastro", "Geral", "Grupo", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Grupo"},
    {60, "tabCadastro", "Geral", "Sub Grupo", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_SubGrupo"},
    {70, "tabCadastro", "Geral", "Grade", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Grade"},
    {90, "tabCadastro", "Geral", "Local de Estoque", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_LocalEstoque"},
    {120, "tabCadastro", "Geral", "Tabela Preço", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_ProdutoPrecoV2"},
    {130, "tabCadastro", "Geral", "Setor", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Setor"},
    {140, "tabCadastro", "Geral", "Prazo", 2, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Prazo"},
    {160, "tabCadastro", "Geral", "NCM", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_NCM"},
    {170, "tabCadastro", "Geral", "Inf. Complementar", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Informacao_Complementar"},
    {190, "tabCadastro", "Geral", "Fabricante", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Fabricante"},
    {200, "tabCadastro", "Geral", "Marca", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Marca"},
    {210, "tabCadastro", "Geral", "Preço Promocional", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Preco_Promocional"},
    {220, "tabCadastro", "Geral", "Tags", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Tags"},
    {290, "tabCadastro", "Outros", "CFOP", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Cfop"},
    {300, "tabCadastro", "Outros", "Bancos", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Banco"},
    {990, "TabUtilitarios", "Configurações", "Empresa", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Empresa"},
    {1070, "TabUtilitarios", "Exportação", "Dados Balança", 2, qv::app::TAcaoComando::AbreJanela, "TForm_input_ExportaArquivoBalanca"},
    {1090, "TabUtilitarios", "Etiqueta", "Emissão Etiqueta", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Utilitario_Etiqueta"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Cadastros", 101, "Pessoas", "Form_Cadastro_Pessoa", 1, "Consultar"},
    {"Cadastros", 101, "Pessoas", "Form_Cadastro_Pessoa", 2, "Inserir"},
    {"Cadastros", 101, "Pessoas", "Form_Cadastro_Pessoa", 3, "Alterar"},
    {"Cadastros", 101, "Pessoas", "Form_Cadastro_Pessoa", 4, "Excluir"},
    {"Cadastros", 101, "Pessoas", "Form_Cadastro_Pessoa", 5, "Visualizar Dados"},
    {"Cadastros", 102, "Funções", "Form_Cadastro_Funcao", 1, "Consultar"},
    {"Cadastros", 102, "Funções", "Form_Cadastro_Funcao", 2, "Inserir"},
    {"Cadastros", 102, "Funções", "Form_Cadastro_Funcao", 3, "Alterar"},
    {"Cadastros", 102, "Funções", "Form_Cadastro_Funcao", 4, "Excluir"},
    {"Cadastros", 103, "Grupos", "Form_Cadastro_Grupo", 1, "Consultar"},
    {"Cadastros", 103, "Grupos", "Form_Cadastro_Grupo", 2, "Inserir"},
    {"Cadastros", 103, "Grupos", "Form_Cadastro_Grupo", 3, "Alterar"},
    {"Cadastros", 103, "Grupos", "Form_Cadastro_Grupo", 4, "Excluir"},
    {"Cadastros", 104, "Produtos", "Form_Cadastro_Produto", 1, "Consultar"},
    {"Cadastros", 104, "Produtos", "Form_Cadastro_Produto", 2, "Inserir"},
    {"Cadastros", 104, "Produtos", "Form_Cadastro_Produto", 3, "Alterar"},
    {"Cadastros", 104, "Produtos", "Form_Cadastro_Produto", 4, "Excluir"},
    {"Cadastros", 104, "Produtos", "Form_Cadastro_Produto", 5, "Alterar Estoque"},
    {"Cadastros", 104, "Produtos", "Form_Cadastro_Produto", 6, "Visualizar Dados"},
    {"Cadastros", 105, "Serviços", "Form_Cadastro_Servico", 1, "Consultar"},
    {"Cadastros", 105, "Serviços", "Form_Cadastro_Servico", 2, "Inserir"},
    {"Cadastros", 105, "Serviços", "Form_Cadastro_Servico", 3, "Alterar"},
    {"Cadastros", 105, "Serviços", "Form_Cadastro_Servico", 4, "Excluir"},
    {"Cadastros", 113, "Local de Estoque", "Form_Cadastro_LocalEstoque", 1, "Consultar"},
    {"Cadastros", 113, "Local de Estoque", "Form_Cadastro_LocalEstoque", 2, "Inserir"},
    {"Cadastros", 113, "Local de Estoque", "Form_Cadastro_LocalEstoque", 3, "Alterar"},
    {"Cadastros", 113, "Local de Estoque", "Form_Cadastro_LocalEstoque", 4, "Excluir"},
    {"Cadastros", 114, "CFOP", "Form_Cadastro_Cfop", 1, "Consultar"},
    {"Cadastros", 114, "CFOP", "Form_Cadastro_Cfop", 2, "Alterar"},
    {"Cadastros", 117, "Prazo", "Form_Cadastro_Prazo", 1, "Consultar"},
    {"Cadastros", 117, "Prazo", "Form_Cadastro_Prazo", 2, "Inserir"},
    {"Cadastros", 117, "Prazo", "Form_Cadastro_Prazo", 3, "Alterar"},
    {"Cadastros", 117, "Prazo", "Form_Cadastro_Prazo", 4, "Excluir"},
    {"Cadastros", 118, "Tabela Preço", "Form_Cadastro_ProdutoPrecoV2", 1, "Consultar"},
    {"Cadastros", 118, "Tabela Preço", "Form_Cadastro_ProdutoPrecoV2", 2, "Inserir"},
    {"Cadastros", 118, "Tabela Preço", "Form_Cadastro_ProdutoPrecoV2", 3, "Alterar"},
    {"Cadastros", 118, "Tabela Preço", "Form_Cadastro_ProdutoPrecoV2", 4, "Excluir"},
    {"Cadastros", 119, "Setor", "Form_Cadastro_Setor", 1, "Consultar"},
    {"Cadastros", 119, "Setor", "Form_Cadastro_Setor", 2, "Inserir"},
    {"Cadastros", 119, "Setor", "Form_Cadastro_Setor", 3, "Alterar"},
    {"Cadastros", 119, "Setor", "Form_Cadastro_Setor", 4, "Excluir"},
    {"Cadastros", 121, "Grade", "Form_Cadastro_Grade", 1, "Consultar"},
    {"Cadastros", 121, "Grade", "Form_Cadastro_Grade", 2, "Inserir"},
    {"Cadastros", 121, "Grade", "Form_Cadastro_Grade", 3, "Alterar"},
    {"Cadastros", 121, "Grade", "Form_Cadastro_Grade", 4, "Excluir"},
    {"Cadastros", 123, "NCM", "Form_Cadastro_NCM", 1, "Consultar"},
    {"Cadastros", 123, "NCM", "Form_Cadastro_NCM", 2, "Inserir"},
    {"Cadastros", 123, "NCM", "Form_Cadastro_NCM", 3, "Alterar"},
    {"Cadastros", 123, "NCM", "Form_Cadastro_NCM", 4, "Excluir"},
    {"Cadastros", 124, "Sub Grupo", "Form_Cadastro_SubGrupo", 1, "Consultar"},
    {"Cadastros", 124, "Sub Grupo", "Form_Cadastro_SubGrupo", 2, "Inserir"},
    {"Cadastros", 124, "Sub Grupo", "Form_Cadastro_SubGrupo", 3, "Alterar"},
    {"Cadastros", 124, "Sub Grupo", "Form_Cadastro_SubGrupo", 4, "Excluir"},
    {"Cadastros", 125, "Inf. Complementar", "Form_Cadastro_Informacao_Complementar", 1, "Consultar"},
    {"Cadastros", 125, "Inf. Complementar", "Form_Cadastro_Informacao_Complementar", 2, "Inserir"},
    {"Cadastros", 125, "Inf. Complementar", "Form_Cadastro_Informacao_Complementar", 3, "Alterar"},
    {"Cadastros", 125, "Inf. Complementar", "Form_Cadastro_Informacao_Complementar", 4, "Excluir"},
    {"Cadastros", 127, "Marca", "Form_Cadastro_Marca", 1, "Consultar"},
    {"Cadastros", 127, "Marca", "Form_Cadastro_Marca", 2, "Inserir"},
    {"Cadastros", 127, "Marca", "Form_Cadastro_Marca", 3, "Alterar"},
    {"Cadastros", 127, "Marca", "Form_Cadastro_Marca", 4, "Excluir"},
    {"Cadastros", 128, "Fabricante", "Form_Cadastro_Fabricante", 1, "Consultar"},
    {"Cadastros", 128, "Fabricante", "Form_Cadastro_Fabricante", 2, "Inserir"},
    {"Cadastros", 128, "Fabricante", "Form_Cadastro_Fabricante", 3, "Alterar"},
    {"Cadastros", 128, "Fabricante", "Form_Cadastro_Fabricante", 4, "Excluir"},
    {"Cadastros", 129, "Preço Promocional", "Form_Cadastro_Preco_Promocional", 1, "Consultar"},
    {"Cadastros", 129, "Preço Promocional", "Form_Cadastro_Preco_Promocional", 2, "Inserir"},
    {"Cadastros", 129, "Preço Promocional", "Form_Cadastro_Preco_Promocional", 3, "Alterar"},
    {"Cadastros", 129, "Preço Promocional", "Form_Cadastro_Preco_Promocional", 4, "Excluir"},
    {"Cadastros", 130, "Tags", "Form_Cadastro_Tags", 1, "Consultar"},
    {"Cadastros", 130, "Tags", "Form_Cadastro_Tags", 2, "Inserir"},
    {"Cadastros", 130, "Tags", "Form_Cadastro_Tags", 3, "Alterar"},
    {"Cadastros", 130, "Tags", "Form_Cadastro_Tags", 4, "Excluir"},
    {"Cadastros", 131, "Bancos", "Form_Cadastro_Banco", 1, "Consultar"},
    {"Cadastros", 131, "Bancos", "Form_Cadastro_Banco", 2, "Inserir"},
    {"Cadastros", 131, "Bancos", "Form_Cadastro_Banco", 3, "Alterar"},
    {"Cadastros", 131, "Bancos", "Form_Cadastro_Banco", 4, "Excluir"},
    {"Utilitários", 601, "Empresa", "Form_Cadastro_Empresa", 1, "Consultar"},
    {"Utilitários", 601, "Empresa", "Form_Cadastro_Empresa", 2, "Alterar"},
    {"Utilitários", 607, "Dados Balança", "Form_input_ExportaArquivoBalanca", 1, "Consultar"},
    {"Utilitários", 609, "Emissão Etiqueta", "Form_Utilitario_Etiqueta", 1, "Consultar"},
};

}  // namespace

// A new window may need an entry in up to four places: a Registra line with its type and name, a
// button in kComandosDaSala if the ribbon opens it, rows in kPermissoesDaSala for its rights, and
// a RegistraJanelaCadastro pair if look-ups should offer to include a new record. The rights table
// spells the name without the leading T: the window TForm_Cadastro_Prazo has its rights under
// Form_Cadastro_Prazo.
void RegistraJanelasCadastros() {
  // The number that opens each entry is its place, and the gaps leave room for buttons of other
  // rooms: between Grade at 70 and Local de Estoque at 90 another one can still fit. The window is
  // given as plain text, so the compiler does not notice a misspelt name. For example, entry 140
  // puts "Prazo" in the group "Geral" of tabCadastro and names TForm_Cadastro_Prazo as the window
  // to open.
  qv::app::RegistraComandos(kComandosDaSala);
  // The action number has a meaning only together with its window: 2 is Inserir for Pessoas (101)
  // but Alterar for CFOP (114) and Empresa (601), which have no insertion right. Likewise 5 is
  // Visualizar Dados for Pessoas and Alterar Estoque for Produtos, where Visualizar Dados is 6. As
  // the codes are stored per user, renumbering a row would give users a different right from the
  // one they were granted; a new action should take a number its window has not used.
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  // This is the class half of the work; the calls further down deal with roles and windows.
  RegistraClassesCadastros();
  // The windows below the registers that read persons, CNAEs and tags get the registers' classes.
  qv::core::TClasseDeCima<qv::app::PapelPessoa>::Instala<TPessoa>();
  // A role lets lower code use a class it cannot include: code in app asks for PapelCnae and gets
  // a TCnae, while the dependency between the modules keeps pointing downwards.
  qv::core::TClasseDeCima<qv::app::PapelCnae>::Instala<TCnae>();
  // The tags role is declared in core/gui, a layer below the app roles above, but it is filled in
  // the same way.
  qv::core::TClasseDeCima<qv::core::gui::PapelTags>::Instala<TTags>();
  // This role gets a function instead of a class, because the object needs a setting after it is
  // built. It is still a TPessoa, but with FiltroAtivo switched off, whereas the one installed for
  // PapelPessoa keeps the class's default.
  qv::core::TClasseDeCima<qv::core::gui::PapelPessoaComInativas>::Instala([] {
    auto pessoa = std::make_unique<TPessoa>();
    // The setting belongs to the object just made, so other TPessoa objects keep their filter.
    pessoa->FiltroAtivo = false;
    // The conversion is written out so that the lambda returns a pointer to the base class and not
    // to TPessoa. The receiver owns the object and deletes it through TClasseBase.
    return std::unique_ptr<qv::core::TClasseBase>(std::move(pessoa));
  });
  using qv::core::gui::TRegistroJanelas;
  // The template argument gives the type and the string gives the name it is found by. The two are
  // written separately and nothing compares them at compile time, so a copied line must be changed
  // in both places.
  TRegistroJanelas::Registra<TForm_Cadastro_Pessoa>("TForm_Cadastro_Pessoa");
  // The company window has no look-up pair below and its rights are only Consultar and Alterar, so
  // neither table offers the insertion of a company.
  TRegistroJanelas::Registra<TForm_Cadastro_Empresa>("TForm_Cadastro_Empresa");
  TRegistroJanelas::Registra<TForm_Cadastro_Prazo>("TForm_Cadastro_Prazo");
  // This window and the next two are reached both from the ribbon (entries 40, 130 and 220) and
  // from the look-up pairs below, so a change of name has to be made in each of those places.
  TRegistroJanelas::Registra<TForm_Cadastro_Funcao>("TForm_Cadastro_Funcao");
  TRegistroJanelas::Registra<TForm_Cadastro_Setor>("TForm_Cadastro_Setor");
  TRegistroJanelas::Registra<TForm_Cadastro_Tags>("TForm_Cadastro_Tags");
  // The look-ups over these registers offer "Incluir Novo" through their windows.
  using qv::core::gui::TForm_Pesquisa_v2;
  // The first text is the class a look-up searches, the second the window that includes a new
  // record of it. Both are only names, so a pair can be given before its window is registered.
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TPessoa", "TForm_Cadastro_Pessoa");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TPrazo", "TForm_Cadastro_Prazo");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TFuncao", "TForm_Cadastro_Funcao");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TSetor", "TForm_Cadastro_Setor");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TTags", "TForm_Cadastro_Tags");
  // The windows of this pair and of the next three are registered further down; the names
  // therefore have to be resolved when a look-up is used, not while this function runs.
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TProduto", "TForm_Cadastro_Produto");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TGrade", "TForm_Cadastro_Grade");
  // The window's name cannot be worked out from the class's: TProdutoPreco goes with
  // TForm_Cadastro_ProdutoPrecoV2, and TProdutoPrecoPromocional below with
  // TForm_Cadastro_Preco_Promocional. That is why each pair is spelled out.
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TProdutoPreco", "TForm_Cadastro_ProdutoPrecoV2");
  TForm_Pesquisa_v2::RegistraJanelaCadastro("TProdutoPrecoPromocional", "TForm_Cadastro_Preco_Promocional");
  // The classification windows are registered by a function of their own, so a window added to
  // that family belongs there and not in this list.
  RegistraJanelasClassificacao();
  // The windows registered with false have neither a ribbon button nor rows in the rights table of
  // this module; opening them is left to other code.
  TRegistroJanelas::Registra<TForm_Pesquisa_Produto>("TForm_Pesquisa_Produto", false);
  TRegistroJanelas::Registra<TForm_input_ProdutoGrade>("TForm_input_ProdutoGrade", false);
  // The name has a small "input", unlike TForm_Input_Atualiza_ValorVendaProduto below. The ribbon
  // and rights tables repeat the small form, so the spelling must stay equal in all three.
  TRegistroJanelas::Registra<TForm_input_ExportaArquivoBalanca>("TForm_input_ExportaArquivoBalanca");
  // Like the scale export above, this window has its button under TabUtilitarios and a single
  // right, Consultar (609 here, 607 there).
  TRegistroJanelas::Registra<TForm_Utilitario_Etiqueta>("TForm_Utilitario_Etiqueta");
  TRegistroJanelas::Registra<TForm_Cadastro_Grade>("TForm_Cadastro_Grade");
  TRegistroJanelas::Registra<TForm_Cadastro_Preco_Promocional>("TForm_Cadastro_Preco_Promocional");
  TRegistroJanelas::Registra<TForm_Cadastro_ProdutoPrecoV2>("TForm_Cadastro_ProdutoPrecoV2");
  TRegistroJanelas::Registra<TForm_Input_Atualiza_ValorVendaProduto>("TForm_Input_Atualiza_ValorVendaProduto", false);
  // Ribbon entry 20 and the TProduto look-up pair both reach the product window by this name.
  TRegistroJanelas::Registra<TForm_Cadastro_Produto>("TForm_Cadastro_Produto");
  // Filled by its caller (the inbound invoice, the import declaration) before it is shown.
  TRegistroJanelas::Registra<TForm_Cadastro_ProdutoXML>("TForm_Cadastro_ProdutoXML", false);
}

}  // namespace qv::registers
