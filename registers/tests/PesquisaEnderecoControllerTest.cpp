// The person address picker of the sales windows: the principal address read directly, an address
// picked in the look-up window (only the person's own are offered), and no person at all.
#include "registers/janelas/PesquisaEnderecoController.h"

#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "core/gui/Pesquisa.h"
#include "registers/tests/JanelasTeste.h"

namespace qv::registers {
namespace {

using qv::core::Variant;

class PesquisaEnderecoControllerTest : public teste::JanelasDbTest {
 protected:
  // Saves one person with an address for each pair of description and principal flag, and returns
  // its CODIGO. The street is "RUA " plus the description, so a test can tell from LOGRADOURO
  // alone which address came back.
  std::int64_t Pessoa(const std::string& nome, std::initializer_list<std::pair<const char*, bool>> enderecos) {
    TPessoa p;
    p.SetCampo("NOME", nome);
    for (const auto& [descricao, principal] : enderecos) {
      auto e = std::make_shared<TPessoaEndereco>();
      e->SetCampo("DESCRICAO", descricao);
      e->SetCampo("LOGRADOURO", std::string("RUA ") + descricao);
      e->SetCampo("CEP", "29000-000");
      e->SetCampo("BAIRRO", "CENTRO");
      e->SetCampo("CODMUNICIPIO", municipio_);
      e->SetCampo("ENDERECOPRINCIPAL", principal);
      p.AddItem(e);
    }
    p.Insere("CODIGO", "CODPESSOA");
    // A code that can't be read as an integer becomes 0, the value the tests pass for no person.
    return p.GetCampo("CODIGO").TryInt64().value_or(0);
  }
};

TEST_F(PesquisaEnderecoControllerTest, ThePrincipalAddressOrNothing) {
  const auto com = Pessoa("COM", {{"PRINCIPAL", true}, {"DEPOSITO", false}});
  // This person does have an address, just not a principal one, so the empty result below shows
  // that no other address is returned in its place.
  const auto sem = Pessoa("SEM", {{"DEPOSITO", false}});
  auto e = TPesquisaEnderecoController::PesquisaEnderecoPrincipal(com);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetCampo("LOGRADOURO").AsString(), "RUA PRINCIPAL");
  // Pessoa sets only CODMUNICIPIO, so the municipality's name has to be filled in when the address
  // is read back.
  EXPECT_EQ(e->GetCampo("MUNICIPIO").AsString(), "MUNICIPIO TESTE");
  EXPECT_FALSE(TPesquisaEnderecoController::PesquisaEnderecoPrincipal(sem));
  EXPECT_FALSE(TPesquisaEnderecoController::PesquisaEnderecoPrincipal(0));
  // No QuandoDialogo is armed here, so nothing would close a dialog: the call has to return
  // without opening one.
  EXPECT_FALSE(TPesquisaEnderecoController::Pesquisa(0));
}

TEST_F(PesquisaEnderecoControllerTest, ThePickedAddressIsAPlainCopyOfThePersonsOwn) {
  const auto dono = Pessoa("DONO", {{"PRINCIPAL", true}, {"DEPOSITO", false}});
  // A second owner gives the table a third address, so the count of 2 below holds only if the list
  // is limited to the first person.
  Pessoa("OUTRO", {{"ALHEIO", true}});
  int linhas = -1;
  // Armed before Pesquisa(dono), because that call stays in the modal dialog until btnConfirmar is
  // clicked from this callback.
  QuandoDialogo([&](QDialog& w) {
    auto* grade = w.findChild<QTableView*>(QStringLiteral("cxGrid1"));
    w.findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
    linhas = grade->model()->rowCount();
    // Picks the address that is not principal, so the result must come from the selected row.
    for (int i = 0; i < linhas; ++i)
      if (grade->model()->index(i, 1).data().toString().contains(QStringLiteral("DEPOSITO")))
        grade->setCurrentIndex(grade->model()->index(i, 0));
    w.findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
  });
  auto e = TPesquisaEnderecoController::Pesquisa(dono);
  EXPECT_EQ(linhas, 2) << "the person's own addresses only";
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetCampo("DESCRICAO").AsString(), "DEPOSITO");
  EXPECT_EQ(e->FiltrosCount(), 0);
  EXPECT_TRUE(e->GetCampos(1).ValorOld().IsEmptyOrNull());
  EXPECT_EQ(e->EnderecoFormatado(), "RUA DEPOSITO,MUNICIPIO TESTE,0,CENTRO,29000-000,");
}

}  // namespace
}  // namespace qv::registers
