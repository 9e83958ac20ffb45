#include "program/tests/salas/janela/JanelasAmostra.h"

#include "app/permissao/CatalogoPermissao.h"
#include "app/principal/ComandosPrincipal.h"
#include "core/gui/RegistroJanelas.h"
#include "program/tests/salas/janela/Form_Cadastro_Amostra.h"

namespace qv::amostra {

namespace {

// Between "Pessoas" (10) and "Produtos" (20) of the registers' tab.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {15, "tabCadastro", "Geral", "Amostras", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_Amostra"},
};

// A window code of the registers' module no other window holds.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Cadastros", 190, "Amostras", "Form_Cadastro_Amostra", 1, "Consultar"},
    {"Cadastros", 190, "Amostras", "Form_Cadastro_Amostra", 2, "Inserir"},
};

}  // namespace

void RegistraJanelasAmostra() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Amostra>("TForm_Cadastro_Amostra");
}

}  // namespace qv::amostra
