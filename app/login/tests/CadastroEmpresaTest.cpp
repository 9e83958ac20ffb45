// The login window's registration page against the real server: a new company typed in by its CNPJ
// is registered and is offered in this workstation's company list afterwards.
#include "app/login/ControleEmpresa.h"
#include "app/login/Form_Tela_Login.h"
#include "app/login/ListaEmpresas.h"
#include "app/sessao/Sistema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/ui/FakeUiService.h"

using qv::app::TControleEmpresa;
using qv::app::TListaEmpresas;

namespace cadastroempresatest_detail {

// A CNPJ of this process with valid check digits, masked.
std::string CnpjDoProcesso() {
  char base[16];
  std::snprintf(base, sizeof base, "93%06d0001", static_cast<int>(getpid() % 1000000));
  std::string d = base;
  for (int k = 0; k < 2; ++k) {
    int soma = 0, peso = static_cast<int>(d.size()) - 7;
    for (char c : d) {
      soma += (c - '0') * peso;
      peso = peso == 2 ? 9 : peso - 1;
    }
    d += static_cast<char>('0' + (soma % 11 < 2 ? 0 : 11 - soma % 11));
  }
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
}

template <class P>
bool Espera(P pronto) {
  QElapsedTimer t;
  t.start();
  while (!pronto() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return pronto();
}

}  // namespace cadastroempresatest_detail

TEST(CadastroEmpresa, ANewCompanyRegisteredThroughThePageIsInTheCompanyListAfterwards) {
  using namespace cadastroempresatest_detail;
  QV_REQUIRE_SERVER(env);
  qv::datamodel::RegistraMapeamento();
  qvnettest::ConexaoTeste con(*env, "qv_cadastro_empresa");
  qv::core::TDAOConexao::SetInstancia(con.dao.get());
  qv::app::TSistema sistema;
  sistema.SetServidor(con.sessao->Servidor());
  qv::app::TSistema::SetInstancia(&sistema);
  qv::core::SetSessao(&sistema);
  // The fixture's one server stands for tenant 1.
  TControleEmpresa::SetSelecaoServidor([](int t) { return t == 1; }, [] { return true; });
  qv::ui::ScopedFakeUi ui;
  // An empty list at this workstation: the window opens on the registration page.
  {
    qv::data::DataSet vazia;
    TListaEmpresas::CriaCampos(vazia);
    std::filesystem::create_directories(TListaEmpresas::Arquivo().parent_path());
    vazia.SaveToFile(TListaEmpresas::Arquivo());
  }
  const std::string cnpj = CnpjDoProcesso();
  const std::string rede = qvnettest::UniqueName("REDE");
  // Logins are unique on the server, and other tests register users at the same time.
  const std::string login = qvnettest::UniqueName("CAD");
  {
    qv::app::TForm_Tela_Login tela;
    tela.show();
    auto* paginas = tela.findChild<QStackedWidget*>("pgPrincipal");
    ASSERT_TRUE(Espera([&] { return paginas->currentWidget()->objectName() == "tabEmpresaCadastro"; }));
    auto* usuario = tela.findChild<QGroupBox*>("grpUsuario");
    EXPECT_FALSE(usuario->isVisibleTo(&tela));
    auto* edtCNPJ = tela.findChild<QLineEdit*>("edtCNPJ");
    edtCNPJ->setText(QString::fromStdString(cnpj));
    ASSERT_EQ(edtCNPJ->text().toStdString(), cnpj) << "the mask keeps its characters";
    edtCNPJ->setModified(true);
    emit edtCNPJ->editingFinished();
    ASSERT_TRUE(usuario->isVisibleTo(&tela)) << "not found: the form of a new company";
    EXPECT_TRUE(ui->boxes().empty());
    auto* adicionar = tela.findChild<QPushButton*>("btnAdicionar");
    const std::pair<const char*, std::string> campos[] = {
        {"edtRazao", "CADASTRADA PELA TELA LTDA"}, {"edtNome", "ADMINISTRADOR"}, {"edtLogin", login},
        {"edtSenhaCadastro", "SEGREDO"},           {"edtNomeRede", rede}};
    for (const auto& [nome, texto] : campos) {
      EXPECT_FALSE(adicionar->isEnabled()) << "before " << nome;
      tela.findChild<QLineEdit*>(nome)->setText(QString::fromStdString(texto));
    }
    ASSERT_TRUE(adicionar->isEnabled());
    adicionar->click();
    for (const auto& b : ui->boxes()) ADD_FAILURE() << b.text.toStdString();
  }
  qv::data::DataSet lista;
  ASSERT_TRUE(TListaEmpresas::Carrega(lista));
  ASSERT_TRUE(lista.Locate("CNPJ", {qv::data::Variant(cnpj)}));
  EXPECT_EQ(lista.FieldByName("RAZAO").AsString(), "CADASTRADA PELA TELA LTDA");
  EXPECT_EQ(lista.FieldByName("TENANTE").AsInteger(), 1);
  EXPECT_GT(lista.FieldByName("EMPRESA").AsInteger(), 0);
  EXPECT_EQ(lista.FieldByName("EMPRESA").AsInteger(), sistema.IDEmpresa());
  EXPECT_EQ(qv::app::TControleLogin::Verifica(lista.FieldByName("EMPRESA").AsInteger(), login, "SEGREDO").resultado,
            qv::app::TVerificacaoLogin::Resultado::Aceito);

  TControleEmpresa::SetSelecaoServidor({}, {});
  qv::app::TSistema::SetInstancia(nullptr);
  qv::core::TDAOConexao::SetInstancia(nullptr);
}
