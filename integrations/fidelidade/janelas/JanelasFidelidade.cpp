/*
 * Announces the loyalty windows to the application: a ribbon button, the access rights, and a
 * registry that ties class names to window types. The parts are joined by plain strings, so the
 * class name in the ribbon command has to match one registered here.
 */
#include "integrations/fidelidade/janelas/JanelasFidelidade.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "core/gui/RegistroJanelas.h"
#include "integrations/fidelidade/janelas/Form_Cadastro_Fidelidade.h"
#include "integrations/fidelidade/janelas/Form_Cadastro_Fidelizacao.h"
#include "integrations/fidelidade/janelas/Form_Lista_Produtos_Fidelidade.h"
#include "integrations/fidelidade/janelas/Form_Pontos_Fidelidade.h"

namespace qv::fidelidade {

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {700, "tabFinanceiro", "Utilitários", "Fidelização de cliente", 0, qv::app::TAcaoComando::AbreJanelaModalLivre, "TForm_Cadastro_Fidelidade"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Utilitários", 616, "Configuração fidelidade", "Form_Cadastro_Fidelidade", 1, "Consultar"},
    {"Utilitários", 616, "Configuração fidelidade", "Form_Cadastro_Fidelidade", 2, "Inserir"},
    {"Utilitários", 616, "Configuração fidelidade", "Form_Cadastro_Fidelidade", 3, "Alterar"},
    {"Utilitários", 616, "Configuração fidelidade", "Form_Cadastro_Fidelidade", 4, "Excluir"},
};

}  // namespace

// Only TForm_Cadastro_Fidelidade has a ribbon button and catalogue entries here; the other windows
// are just registered by name. The catalogue spells the window without the leading T that the
// button and the registry use.
void RegistraJanelasFidelidade() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  using qv::core::gui::TRegistroJanelas;
  // The type and the string are given separately and the compiler does not compare them, so
  // renaming a class means changing its string too, along with any command that opens it.
  TRegistroJanelas::Registra<TForm_Cadastro_Fidelidade>("TForm_Cadastro_Fidelidade", false);
  TRegistroJanelas::Registra<TForm_Cadastro_Fidelizacao>("TForm_Cadastro_Fidelizacao", false);
  TRegistroJanelas::Registra<TForm_Cadastro_Pontos_Fidelidade>("TForm_Cadastro_Pontos_Fidelidade", false);
  TRegistroJanelas::Registra<TForm_Baixa_Pontos_Fidelidade>("TForm_Baixa_Pontos_Fidelidade", false);
  TRegistroJanelas::Registra<TForm_Lista_Produtos_Fidelidade>("TForm_Lista_Produtos_Fidelidade", false);
  TRegistroJanelas::Registra<TForm_Cadastro_Produto_Pontua_Fidelidade>("TForm_Cadastro_Produto_Pontua_Fidelidade",
                                                                       false);
  TRegistroJanelas::Registra<TForm_Cadastro_Produtos_Fidelidade>("TForm_Cadastro_Produtos_Fidelidade", false);
}

}  // namespace qv::fidelidade
