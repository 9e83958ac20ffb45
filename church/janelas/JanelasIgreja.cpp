/*
 * Announces the church module to the rest of the program: its ribbon buttons, the rights of its
 * windows, its record classes, and the windows themselves. Everything is joined by text: a button
 * names the window it opens, the window registry ties that name to a C++ type, and a look-up ties
 * a record class to its registration window. A misspelt name therefore still compiles, and a new
 * window needs its entries in all the places that refer to it.
 */
#include "church/janelas/JanelasIgreja.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "church/janelas/Form_Cadastro_Atividade_Igreja.h"
#include "church/janelas/Form_Cadastro_Membros_Igreja.h"
#include "church/janelas/Form_Cadastro_TipoOferta_Igreja.h"
#include "church/janelas/Form_Movimento_Contribuicao_Igreja.h"
#include "church/records/Igreja.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"

namespace qv::igreja {

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {1130, "tabIgreja", "Cadastro", "Membro", 4, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Membros_Igreja"},
    {1140, "tabIgreja", "Cadastro", "Atividades", 4, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Atividade_Igreja"},
    {1150, "tabIgreja", "Cadastro", "Tipo de Oferta", 4, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_TipoOferta_Igreja"},
    {1160, "tabIgreja", "Movimentações", "Contribuições", 4, qv::app::TAcaoComando::AbreJanela, "TForm_Movimento_Contribuicao_Igreja"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Igreja", 701, "Membros", "Form_Cadastro_Membros_Igreja", 1, "Consultar"},
    {"Igreja", 701, "Membros", "Form_Cadastro_Membros_Igreja", 2, "Inserir"},
    {"Igreja", 701, "Membros", "Form_Cadastro_Membros_Igreja", 3, "Alterar"},
    {"Igreja", 701, "Membros", "Form_Cadastro_Membros_Igreja", 4, "Excluir"},
    {"Igreja", 702, "Atividades", "Form_Cadastro_Atividade_Igreja", 1, "Consultar"},
    {"Igreja", 702, "Atividades", "Form_Cadastro_Atividade_Igreja", 2, "Inserir"},
    {"Igreja", 702, "Atividades", "Form_Cadastro_Atividade_Igreja", 3, "Alterar"},
    {"Igreja", 702, "Atividades", "Form_Cadastro_Atividade_Igreja", 4, "Excluir"},
    {"Igreja", 703, "Tipo de Oferta", "Form_Cadastro_TipoOferta_Igreja", 1, "Consultar"},
    {"Igreja", 703, "Tipo de Oferta", "Form_Cadastro_TipoOferta_Igreja", 2, "Inserir"},
    {"Igreja", 703, "Tipo de Oferta", "Form_Cadastro_TipoOferta_Igreja", 3, "Alterar"},
    {"Igreja", 703, "Tipo de Oferta", "Form_Cadastro_TipoOferta_Igreja", 4, "Excluir"},
    {"Igreja", 801, "Contribuições", "Form_Movimento_Contribuicao_Igreja", 1, "Consultar"},
    {"Igreja", 801, "Contribuições", "Form_Movimento_Contribuicao_Igreja", 2, "Inserir"},
    {"Igreja", 801, "Contribuições", "Form_Movimento_Contribuicao_Igreja", 3, "Alterar"},
    {"Igreja", 801, "Contribuições", "Form_Movimento_Contribuicao_Igreja", 4, "Excluir"},
    {"Igreja", 801, "Contribuições", "Form_Movimento_Contribuicao_Igreja", 5, "Imprimir"},
};

}  // namespace

void RegistraJanelasIgreja() {
  // The window names in this table must equal, letter for letter, the names passed to Registra
  // below.
  qv::app::RegistraComandos(kComandosDaSala);
  // The rights table names the windows without the leading T, unlike the commands and the
  // registry.
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  RegistraClassesIgreja();
  using qv::core::gui::TRegistroJanelas;
  // The type in angle brackets is the window the name stands for; the compiler checks the type but
  // cannot check the text beside it.
  TRegistroJanelas::Registra<TForm_Cadastro_Membros_Igreja>("TForm_Cadastro_Membros_Igreja");
  TRegistroJanelas::Registra<TForm_Cadastro_Atividade_Igreja>("TForm_Cadastro_Atividade_Igreja");
  TRegistroJanelas::Registra<TForm_Cadastro_TipoOferta_Igreja>("TForm_Cadastro_TipoOferta_Igreja");
  // The contributions window is registered for opening only; it is not tied to any look-up below.
  TRegistroJanelas::Registra<TForm_Movimento_Contribuicao_Igreja>("TForm_Movimento_Contribuicao_Igreja");
  // The member look-ups offer "Incluir Novo" through the member window.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TMembro", "TForm_Cadastro_Membros_Igreja");
  // Activities and offering types get the same link as members: the first name is the record class
  // searched for, the second a window registered above.
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TAtividade", "TForm_Cadastro_Atividade_Igreja");
  qv::core::gui::TForm_Pesquisa_v2::RegistraJanelaCadastro("TTipoOferta", "TForm_Cadastro_TipoOferta_Igreja");
}

}  // namespace qv::igreja
