// Each room gives the main window its own buttons and the catalogue its own rights; assembled, they
// must be today's ribbon and catalogue to the letter: the buttons' order, captions and key tips are
// what users know, and the rights' names and codes are what the server stores per user and profile.
// The texts were written from the lists as they stood in the app before the rooms held them.
#include "app/permissao/CatalogoPermissao.h"
#include "app/principal/ComandosPrincipal.h"
#include "datamodel/Mapeamento.h"
#include "program/JanelasPrograma.h"
#include "program/tests/FaixaEmTexto.h"
#include "tests/support/DocumentoEmTexto.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using qv::app::teste::CatalogoEmTexto;
using qv::app::teste::FaixaEmTexto;

class FaixaDasSalasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qv::datamodel::RegistraMapeamento();
    qv::app::RegistraJanelasPrograma();
    // A second registration, as each test program's fixtures do, adds nothing.
    qv::app::RegistraJanelasPrograma();
  }
};

TEST_F(FaixaDasSalasTest, TheRibbonTheRoomsAssembleIsTodays) {
  qvtest::ComparaComGolden(QV_FAIXA_DADOS, "faixa-principal.txt", FaixaEmTexto());
}

TEST_F(FaixaDasSalasTest, TheRightsCatalogueTheRoomsAssembleIsTodays) {
  qvtest::ComparaComGolden(QV_CATALOGO_DADOS, "catalogo-permissao.txt", CatalogoEmTexto());
}

// Two rooms may not give one place or one stored code two meanings: the second is refused at once,
// at the program's start, not found later as a lost button or a right granted under another's code.
TEST_F(FaixaDasSalasTest, APlaceOrACodeAnotherRoomHoldsIsRefused) {
  const qv::app::TComandoPrincipal outro[] = {
      {10, "tabCadastro", "Geral", "Outra Janela", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Outra"}};
  EXPECT_THROW(qv::app::RegistraComandos(outro), std::logic_error);
  const qv::app::TComandoPrincipal semAba[] = {
      {15, "tabInexistente", "Geral", "Outra Janela", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Outra"}};
  EXPECT_THROW(qv::app::RegistraComandos(semAba), std::logic_error);
  const qv::app::EntradaCatalogo direito[] = {{"Cadastros", 101, "Outra", "Form_Outra", 1, "Consultar"}};
  EXPECT_THROW(qv::app::RegistraPermissoes(direito), std::logic_error);
  EXPECT_EQ(qv::app::CatalogoPermissao()[0].NomeForm, "Form_Cadastro_Pessoa");
  EXPECT_STREQ(qv::app::ComandosPrincipal()[0].legenda, "Pessoas");
}

}  // namespace
