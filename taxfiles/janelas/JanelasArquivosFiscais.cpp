/*
 * Makes ten tax-file windows known to the program by filling its run-time registries from two
 * constant tables and a list of window classes. A ribbon button holds the name of the window it
 * opens as text, and that name has to be registered here with the class that implements it. The
 * rights table names the same windows without the leading "T". The compiler compares none of these
 * strings, so a new or renamed window has to be changed in both tables and in the registration
 * together.
 */
#include "taxfiles/janelas/JanelasArquivosFiscais.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "taxfiles/ciap/Form_DocFiscais_Ciap.h"
#include "taxfiles/janelas/Form_Cadastro_PlanoContaContabil.h"
#include "taxfiles/janelas/Form_Cadastro_Sintegra.h"
#include "taxfiles/janelas/Form_Exportar_Dados.h"
#include "taxfiles/janelas/Form_FechamentoMensal.h"
#include "taxfiles/janelas/Form_Input_ExportaArquivoContabil.h"
#include "taxfiles/janelas/Form_Input_Unificador_Sped_Contribuicoes.h"
#include "taxfiles/janelas/Form_Utilitario_Auditoria_Produto_Tributo.h"
#include "taxfiles/janelas/Form_cadastro_SpedContruibuicao.h"
#include "taxfiles/janelas/Form_cadastro_SpedFiscal.h"

namespace qv::arquivosfiscais {

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {310, "tabCadastro", "Outros", "Plano de Contas Contábil", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_PlanoContaContabil"},
    {810, "tabDocumentoFiscais", "Arquivos", "Sped Fiscal", 1, qv::app::TAcaoComando::AbreJanela, "TForm_cadastro_SpedFiscal"},
    {820, "tabDocumentoFiscais", "Arquivos", "Sped Contribuições", 1, qv::app::TAcaoComando::AbreJanela, "TForm_cadastro_SpedContruibuicao"},
    {830, "tabDocumentoFiscais", "Arquivos", "Unificador Sped Contribuições", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Input_Unificador_Sped_Contribuicoes"},
    {840, "tabDocumentoFiscais", "Arquivos", "Sintegra", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Sintegra"},
    {850, "tabDocumentoFiscais", "Arquivos", "Resumo Mensal", 1, qv::app::TAcaoComando::AbreJanela, "TForm_FechamentoMensal"},
    {860, "tabDocumentoFiscais", "Arquivos", "Ciap", 0, qv::app::TAcaoComando::AbreJanela, "TForm_DocFiscais_Ciap"},
    {1060, "TabUtilitarios", "Exportação", "Dados Contábeis", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Input_ExportaArquivoContabil"},
    {1080, "TabUtilitarios", "Exportação", "Exportar Cadastro", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Exportar_Dados"},
    {1100, "TabUtilitarios", "Auditoria", "Auditoria de Tributação", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Utilitario_Auditoria_Produto_Tributo"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Cadastros", 115, "Plano Contas Contábil", "Form_Cadastro_PlanoContaContabil", 1, "Consultar"},
    {"Cadastros", 115, "Plano Contas Contábil", "Form_Cadastro_PlanoContaContabil", 2, "Inserir"},
    {"Cadastros", 115, "Plano Contas Contábil", "Form_Cadastro_PlanoContaContabil", 3, "Alterar"},
    {"Cadastros", 115, "Plano Contas Contábil", "Form_Cadastro_PlanoContaContabil", 4, "Excluir"},
    {"Documentos Fiscais", 507, "Sped Fiscal", "Form_cadastro_SpedFiscal", 1, "Consultar"},
    {"Documentos Fiscais", 508, "Sped Contribuição", "Form_cadastro_SpedContruibuicao", 1, "Consultar"},
    {"Documentos Fiscais", 509, "Sintegra", "Form_Cadastro_Sintegra", 1, "Consultar"},
    {"Documentos Fiscais", 518, "Ciap", "Form_DocFiscais_Ciap", 1, "Consultar"},
    {"Documentos Fiscais", 518, "Ciap", "Form_DocFiscais_Ciap", 2, "Inserir"},
    {"Documentos Fiscais", 518, "Ciap", "Form_DocFiscais_Ciap", 3, "Alterar"},
    {"Documentos Fiscais", 518, "Ciap", "Form_DocFiscais_Ciap", 4, "Excluir"},
    {"Documentos Fiscais", 518, "Ciap", "Form_DocFiscais_Ciap", 5, "Opções Fiscais"},
    {"Documentos Fiscais", 519, "Unificador Sped Contribuições", "Form_Input_Unificador_Sped_Contribuicoes", 1, "Consultar"},
    {"Utilitários", 606, "Dados Contábeis", "Form_Input_ExportaArquivoContabil", 1, "Consultar"},
    {"Utilitários", 608, "Fechamento Mensal", "Form_FechamentoMensal", 1, "Consultar"},
    {"Utilitários", 612, "Auditoria de Tributação", "Form_Utilitario_Auditoria_Produto_Tributo", 1, "Consultar"},
    {"Utilitários", 612, "Auditoria de Tributação", "Form_Utilitario_Auditoria_Produto_Tributo", 2, "Inserir"},
    {"Utilitários", 612, "Auditoria de Tributação", "Form_Utilitario_Auditoria_Produto_Tributo", 3, "Alterar"},
    {"Utilitários", 612, "Auditoria de Tributação", "Form_Utilitario_Auditoria_Produto_Tributo", 4, "Excluir"},
    {"Utilitários", 614, "Exportar Excel", "Form_Exportar_Dados", 1, "Consultar"},
};

}  // namespace

// Has to run before the ribbon buttons or the rights of these windows are needed, as nothing here
// registers itself.
void RegistraJanelasArquivosFiscais() {
  // The tables are constexpr at namespace scope, so their rows and texts last as long as the
  // program and may be referred to after this call.
  qv::app::RegistraComandos(kComandosDaSala);
  // A right is found by its window's number and its own number within it: 518 with 5 is "Opções
  // Fiscais" of the Ciap window. As the server stores these codes, renumbering a row would give
  // users a different right from the one they were granted.
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  // The template argument gives the class and the text gives the key. The key must be spelled
  // exactly as in the last column of the commands table.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_PlanoContaContabil>("TForm_Cadastro_PlanoContaContabil");
  // The accounts' look-ups over the accounting plan offer "Incluir Novo" through it.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TPlanoContaContabil", "TForm_Cadastro_PlanoContaContabil");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Sintegra>("TForm_Cadastro_Sintegra");
  // The ribbon calls this window "Exportar Cadastro" and the rights table "Exportar Excel"; the
  // class name is what ties the two together.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Exportar_Dados>("TForm_Exportar_Dados");
  // Shown as "Resumo Mensal" on the ribbon's fiscal documents tab, but its right is listed as
  // "Fechamento Mensal" under "Utilitários", number 608.
  qv::core::gui::TRegistroJanelas::Registra<TForm_FechamentoMensal>("TForm_FechamentoMensal");
  qv::core::gui::TRegistroJanelas::Registra<TForm_cadastro_SpedFiscal>("TForm_cadastro_SpedFiscal");
  // "SpedContruibuicao" is the spelling used by the class, its button and its right; correcting it
  // in one place alone would part the button from its window.
  qv::core::gui::TRegistroJanelas::Registra<TForm_cadastro_SpedContruibuicao>("TForm_cadastro_SpedContruibuicao");
  qv::core::gui::TRegistroJanelas::Registra<TForm_DocFiscais_Ciap>("TForm_DocFiscais_Ciap");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_ExportaArquivoContabil>("TForm_Input_ExportaArquivoContabil");
  // Its button and the audit window's have 0 where the Sped and Sintegra buttons have 1, but the
  // registration is the same for both sorts.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_Unificador_Sped_Contribuicoes>(
      "TForm_Input_Unificador_Sped_Contribuicoes");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Utilitario_Auditoria_Produto_Tributo>(
      "TForm_Utilitario_Auditoria_Produto_Tributo");
}

}  // namespace qv::arquivosfiscais
