// The user window over the real server: grants and the user row in one batch, the last-user rule,
// login and employee checks, and passwords that only ever travel to the login resource.
#include "app/cadastros/Form_Cadastro_Usuario.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include "app/cadastros/ArvorePermissao.h"
#include "app/cadastros/Form_Cadastro_Filial.h"
#include "app/cadastros/Usuario.h"
#include "app/cadastros/tests/CadastrosTeste.h"
#include "app/login/ControleLogin.h"
#include "app/login/ListaEmpresas.h"
#include "app/permissao/CarregadorSessao.h"
#include "app/permissao/Permissao.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "tests/support/TestEnv.h"

using qv::app::TArvorePermissao;
using qv::app::TForm_Cadastro_Usuario;

namespace {

using qv::app::teste::CadastrosDbTest;

class FormCadastroUsuarioTest : public CadastrosDbTest {
 protected:
  void Fecha() override { janela_.reset(); }
  TForm_Cadastro_Usuario& Abre() {
    janela_ = std::make_unique<TForm_Cadastro_Usuario>();
    janela_->resize(1024, 640);
    janela_->show();
    QApplication::processEvents();
    return *janela_;
  }
  // "Módulo/Janela/Ação" of the window's tree.
  QTreeWidgetItem* No(const QString& caminho) {
    QTreeWidgetItem* atual = nullptr;
    for (const QString& p : caminho.split('/')) {
      QTreeWidgetItem* achado = nullptr;
      auto* t = janela_->Arvore();
      const int n = atual ? atual->childCount() : t->topLevelItemCount();
      for (int i = 0; i < n && !achado; ++i) {
        auto* c = atual ? atual->child(i) : t->topLevelItem(i);
        if (c->text(0) == p) achado = c;
      }
      if (!achado) return nullptr;
      atual = achado;
    }
    return atual;
  }
  void Recusa(const QString& caminho) {
    auto* no = No(caminho);
    ASSERT_NE(no, nullptr) << caminho.toStdString();
    TArvorePermissao::Alterna(*no);
    if (TArvorePermissao::Estado(*no) == TArvorePermissao::kConcedida) TArvorePermissao::Alterna(*no);
  }
  void NovoUsuario(const std::string& nome, const std::string& login) {
    janela_->BT_INSERIRClick();
    janela_->cdsDados.FieldByName("NOME").SetAsString(nome);
    janela_->cdsDados.FieldByName("LOGIN").SetAsString(login);
  }
  void Edita(std::int64_t codigo) {
    janela_->Pesquisar();
    ASSERT_TRUE(janela_->cdsPesquisa.Locate("CODIGO", {qv::core::Variant(codigo)}));
    janela_->BT_EDITARClick();
    ASSERT_TRUE(janela_->cdsDados.State() == qv::data::DataSetState::dsEdit);
  }
  QLineEdit* Editor(const char* nome) { return janela_->findChild<QLineEdit*>(QString::fromLatin1(nome)); }

  std::unique_ptr<TForm_Cadastro_Usuario> janela_;
};

TEST_F(FormCadastroUsuarioTest, LastActiveUserKeepsTheUserWindowButNotASecondUser) {
  auto& j = Abre();
  // The sole active user refusing itself the user window: stored granted all the same.
  Edita(adm_);
  Recusa("Utilitários/Usuários");
  j.btnSalvarClick();
  EXPECT_EQ(Grant(adm_, 603, 1), "1") << Caixas().toStdString();
  EXPECT_EQ(Grant(adm_, 603, 3), "1");
  EXPECT_EQ(Grant(adm_, 603, 2), "2");
  // A new second user: the administrator is still active, so the refusal stands.
  NovoUsuario("SEGUNDO", "SEG");
  Recusa("Utilitários/Usuários");
  j.btnSalvarClick();
  const auto seg = CodigoDe("SEG");
  ASSERT_GT(seg, 0) << Caixas().toStdString();
  EXPECT_NE(Grant(seg, 603, 1), "1");
  EXPECT_NE(Grant(seg, 603, 3), "1");
}

// The list's "Código" is each user's number: a new user saved through the window gets the next of
// its company, and none is left empty.
TEST_F(FormCadastroUsuarioTest, EveryUserHasItsNumberInTheListsCodigo) {
  auto& j = Abre();
  NovoUsuario("TERCEIRO", "TER");
  j.btnSalvarClick();
  const auto ter = CodigoDe("TER");
  ASSERT_GT(ter, 0) << Caixas().toStdString();
  j.Pesquisar();
  ASSERT_GE(j.cdsPesquisa.RecordCount(), 2);
  EXPECT_EQ(j.cdsPesquisa.FieldByName("CODIGOEXTERNO").DisplayLabel, "Código");
  std::int64_t maior = 0, novo = 0;
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next()) {
    const auto numero = j.cdsPesquisa.FieldByName("CODIGOEXTERNO").Value().TryInt64().value_or(0);
    EXPECT_GT(numero, 0) << j.cdsPesquisa.FieldByName("NOME").AsString();
    if (j.cdsPesquisa.FieldByName("CODIGO").AsInteger() == ter) novo = numero;
    else maior = std::max(maior, numero);
  }
  EXPECT_EQ(novo, maior + 1);
}

TEST_F(FormCadastroUsuarioTest, LoginChecksAndTheEmployeeLink) {
  auto& j = Abre();
  NovoUsuario("OUTRO", "ADM");
  j.btnSalvarClick();
  EXPECT_TRUE(Caixas().contains(QString::fromUtf8(TForm_Cadastro_Usuario::kMsgLoginCadastrado)));
  EXPECT_EQ(CodigoDe("ADM"), adm_);
  EXPECT_TRUE(j.Incluindo);

  auto* rotulo = j.findChild<QLabel*>("lblDisponivel");
  struct Caso {
    const char* login;
    bool visivel;
    const char* texto;
  } casos[] = {{"ADM", true, "Já existe alguém com este Login"}, {"LIVRE", true, "Está disponível"}, {"", false, ""}};
  for (const auto& c : casos) {
    Editor("edtLogin")->setText(QString::fromUtf8(c.login));
    j.VerificaLogin();
    EXPECT_EQ(rotulo->isVisible(), c.visivel) << c.login;
    if (c.visivel) {
      EXPECT_EQ(rotulo->text(), QString::fromUtf8(c.texto));
    }
  }

  // An employee standing for two users already: both named, the link cleared.
  const std::string e = std::to_string(empresa_), pes = std::to_string(empresa_ * 10 + 5);
  Sql("INSERT INTO public.pessoa (pes_cd_pessoa, pes_cd_codigo_externo, pes_ds_nome, pes_fl_funcionario, pes_cd_rede) "
      "VALUES (" + pes + ", 77, 'JOANA', 'S', " + e + ")");
  for (auto [n, nome] : {std::pair{2, "PRIMEIRO"}, {3, "SEGUNDO"}})
    Sql("INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_fl_status, "
        "usu_fl_excluido, usu_cd_pessoa) VALUES (" + std::to_string(empresa_ * 10 + n) + ", '" + nome + "', '" + nome +
        "', " + e + ", 'N', 'N', " + pes + ")");
  ui_->clear();
  j.VinculaFuncionario(std::stoll(pes));
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].text.toStdString(),
            "Funcionário: JOANA já está vinculado ao(s) usuário(s): \n - PRIMEIRO\n - SEGUNDO");
  EXPECT_TRUE(j.cdsDados.FieldByName("CODFUNCIONARIO").IsNull());
  EXPECT_TRUE(j.cdsDados.FieldByName("NOMEFUNCIONARIO").IsNull());

  // "Usa Pdv" without an employee stops the save.
  ui_->clear();
  j.cdsDados.FieldByName("LOGIN").SetAsString("LIVRE");
  j.cdsDados.FieldByName("FUNCAOVENDEDOR").SetAsString("S");
  j.btnSalvarClick();
  EXPECT_TRUE(Caixas().contains(QString::fromUtf8(TForm_Cadastro_Usuario::kMsgFuncionario)));
  EXPECT_EQ(CodigoDe("LIVRE"), 0);
}

TEST_F(FormCadastroUsuarioTest, AFailingGrantWriteStoresNeitherUserNorGrants) {
  auto& j = Abre();
  NovoUsuario("FALHA", "FALHA");
  // A grant row the server refuses (a window code out of the column's range) in the same batch.
  j.cdsPermissao.Append();
  j.cdsPermissao.FieldByName("CODFORM").SetValue(qv::core::Variant(std::int64_t{99999999999}));
  j.cdsPermissao.FieldByName("CODROTINA").SetValue(qv::core::Variant(std::int64_t{1}));
  j.cdsPermissao.FieldByName("PERMISSAO").SetAsString("1");
  j.cdsPermissao.Post();
  j.btnSalvarClick();
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].kind, qv::ui::MessageKind::Error);
  EXPECT_EQ(CodigoDe("FALHA"), 0);
  EXPECT_TRUE(j.Incluindo) << "the record stays being inserted";
}

TEST_F(FormCadastroUsuarioTest, TheLoggedUsersSavedGrantsTakeEffectAtOnce) {
  auto& j = Abre();
  ASSERT_FALSE(qv::app::TPermissao::VerificaPermissao("Form_Cadastro_Pessoa", "Consultar", false));
  Edita(adm_);
  auto* pessoas = No(QStringLiteral("Cadastros/Pessoas/Consultar"));
  ASSERT_NE(pessoas, nullptr);
  TArvorePermissao::Alterna(*pessoas);
  j.btnSalvarClick();
  EXPECT_TRUE(qv::app::TPermissao::VerificaPermissao("Form_Cadastro_Pessoa", "Consultar", false)) << Caixas().toStdString();
  EXPECT_TRUE(ui_->waitLog().contains(QStringLiteral("show:Carregando permissões")));
}

TEST_F(FormCadastroUsuarioTest, PasswordsGoOnlyToTheServerWithTheLoggedUsersOwnPassword) {
  // Nothing the program composes for a user names a password column.
  qv::app::TUsuario u;
  u.SetFiltro("CODIGO", qv::core::tcIgual, qv::core::Variant(adm_));
  for (const std::string& sql : {u.MontaSelect(), u.MontaInsert(), u.MontaUpdate()})
    EXPECT_EQ(QString::fromStdString(sql).toLower().indexOf("senha"), -1) << sql;

  auto& j = Abre();
  EXPECT_EQ(j.cdsDados.FindField("SENHA"), nullptr);
  using R = qv::app::TVerificacaoLogin::Resultado;
  // A right password makes the session that user's: it goes back to the administrator after.
  auto entra = [&](const char* login, const char* senha) {
    const bool aceito = qv::app::TControleLogin::Verifica(empresa_, login, senha).resultado == R::Aceito;
    EntraComoAdministrador();
    return aceito;
  };

  NovoUsuario("NOVA", "NOVA");
  Editor("edtSenha")->insert(QStringLiteral("primeira"));  // upper-cased as typed, pasted alike
  EXPECT_EQ(Editor("edtSenha")->text(), QStringLiteral("PRIMEIRA"));
  ui_->answerText(QStringLiteral("MINHA"));
  j.btnSalvarClick();
  const auto nova = CodigoDe("NOVA");
  ASSERT_GT(nova, 0) << Caixas().toStdString();
  EXPECT_TRUE(entra("NOVA", "PRIMEIRA")) << Caixas().toStdString();
  EXPECT_TRUE(Sql("SELECT 1 FROM public.usuario WHERE usu_cd_usuario = " + std::to_string(nova) +
                  " AND coalesce(usu_ds_senha, '') <> ''").empty());

  // Replacing it: the logged user's wrong password changes nothing; the right one does.
  ui_->clear();
  Edita(nova);
  Editor("edtSenha")->setText(QStringLiteral("SEGUNDA"));
  ui_->answerText(QStringLiteral("ERRADA"));
  j.btnSalvarClick();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Senha do usuário logado incorreta."))) << Caixas().toStdString();
  EXPECT_TRUE(entra("NOVA", "PRIMEIRA"));
  EXPECT_FALSE(entra("NOVA", "SEGUNDA"));

  ui_->clear();
  Edita(nova);
  EXPECT_TRUE(Editor("edtSenha")->text().isEmpty()) << "a stored password is never shown";
  Editor("edtSenha")->setText(QStringLiteral("SEGUNDA"));
  ui_->answerText(QStringLiteral("MINHA"));
  j.btnSalvarClick();
  EXPECT_TRUE(entra("NOVA", "SEGUNDA")) << Caixas().toStdString();

  // Blank keeps it, and asks nothing.
  ui_->clear();
  Edita(nova);
  j.cdsDados.FieldByName("EMAIL").SetAsString("NOVA@EXEMPLO.TEST");
  j.btnSalvarClick();
  EXPECT_TRUE(ui_->inputs().empty());
  EXPECT_TRUE(entra("NOVA", "SEGUNDA"));

  // Without "Alterar" on "Usuários" the server refuses, whatever the window allowed.
  Sql("UPDATE public.sistema_permissao SET spe_fl_permissao = 2 WHERE spe_cd_usuario = " + std::to_string(adm_) +
      " AND spe_cd_modulo = 603 AND spe_cd_rotina = 3");
  ui_->clear();
  Edita(nova);
  Editor("edtSenha")->setText(QStringLiteral("TERCEIRA"));
  ui_->answerText(QStringLiteral("MINHA"));
  j.btnSalvarClick();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("não tem permissão para alterar usuários"))) << Caixas().toStdString();
  EXPECT_TRUE(entra("NOVA", "SEGUNDA"));

  // The window's picture, with the tree open.
  Edita(nova);
  QDir().mkpath(QStringLiteral(QV_CADASTROS_ARTEFACTS));
  EXPECT_TRUE(j.grab().save(QStringLiteral(QV_CADASTROS_ARTEFACTS "/Form_Cadastro_Usuario.png")));
  j.resize(1280, 800);
  QApplication::processEvents();
  EXPECT_TRUE(j.grab().save(QStringLiteral(QV_CADASTROS_ARTEFACTS "/Form_Cadastro_Usuario_grande.png")));
}

// "Nova Filial": the branch is registered in this network with its first user and the password typed
// (letters upper-cased, as the login window types them), and joins this workstation's list; that
// user logs in to the branch at once with what was typed. A password and its confirmation that differ
// register nothing.
TEST_F(FormCadastroUsuarioTest, NovaFilialRegistersABranchWhoseFirstUserLogsInWithWhatWasTyped) {
  // A CNPJ of its own: the root from the test's number, the check digits by the modulo-11 rule.
  std::string cnpj = std::to_string(10000000 + empresa_ % 90000000) + "0002";
  for (int n : {12, 13}) {
    int soma = 0;
    for (int i = 0; i < n; ++i) soma += (cnpj[i] - '0') * ((n - 1 - i) % 8 + 2);
    cnpj += static_cast<char>('0' + (soma % 11 < 2 ? 0 : 11 - soma % 11));
  }
  auto& j = Abre();
  auto* botao = j.findChild<QToolButton*>(QStringLiteral("btnNovaFilial"));
  ASSERT_NE(botao, nullptr);
  auto preenche = [&](const char* confirmacao) {
    qv::core::gui::teste::QuandoModal<qv::app::TForm_Cadastro_Filial>([=](qv::app::TForm_Cadastro_Filial& f) {
      auto digita = [&](const char* nome, const std::string& texto) {
        QTest::keyClicks(f.findChild<QLineEdit*>(QString::fromLatin1(nome)), QString::fromStdString(texto));
      };
      digita("edtCNPJ", cnpj);
      digita("edtRazao", "filial do teste");
      digita("edtNome", "gerente da filial");
      digita("edtLogin", "filial");
      digita("edtSenha", "Segredo1");
      digita("edtConfirmaSenha", confirmacao);
      f.findChild<QPushButton*>(QStringLiteral("btnCadastrar"))->click();
      if (f.isVisible()) f.reject();
    });
    ui_->clear();
    botao->click();
    for (int n = 0; n < 5; ++n) QApplication::processEvents();
  };
  const std::string branch = "(SELECT emp_cd_empresa FROM public.empresa WHERE emp_ds_cnpj = '" +
                             cnpj.substr(0, 2) + "." + cnpj.substr(2, 3) + "." + cnpj.substr(5, 3) + "/" +
                             cnpj.substr(8, 4) + "-" + cnpj.substr(12) + "')";
  preenche("Segredo2");
  EXPECT_TRUE(Caixas().contains(QStringLiteral("não são iguais"))) << Caixas().toStdString();
  EXPECT_EQ(Sql("SELECT count(*) FROM public.empresa WHERE emp_cd_empresa = " + branch)[0][0], "0");

  preenche("Segredo1");
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Filial FILIAL DO TESTE cadastrada"))) << Caixas().toStdString();
  const auto filial = Sql("SELECT e.emp_cd_empresa, e.emp_cd_rede, u.usu_ds_nome FROM public.empresa e JOIN "
                          "public.usuario u ON u.usu_cd_empresa = e.emp_cd_empresa WHERE e.emp_cd_empresa = " + branch);
  ASSERT_EQ(filial.size(), 1u);
  EXPECT_EQ(filial[0][1], std::to_string(empresa_)) << "in the session's network";
  EXPECT_EQ(filial[0][2], "GERENTE DA FILIAL");
  const std::int64_t codigo = std::stoll(filial[0][0]);
  EXPECT_EQ(qv::app::TControleLogin::Verifica(codigo, "FILIAL", "SEGREDO1").resultado,
            qv::app::TVerificacaoLogin::Resultado::Aceito);
  // The login's read of its company finds the branch (its tax regime is the network company's).
  qv::data::DataSet empresa;
  qv::app::TCarregadorSessao::ConsultaEmpresasLogin(codigo, empresa);
  EXPECT_EQ(empresa.RecordCount(), 1) << "the branch's user logs in to no company";
  EXPECT_EQ(qv::app::TControleLogin::Verifica(codigo, "FILIAL", "Segredo1").resultado,
            qv::app::TVerificacaoLogin::Resultado::Incorreta);
  qv::data::DataSet lista;
  ASSERT_TRUE(qv::app::TListaEmpresas::Carrega(lista));
  EXPECT_TRUE(lista.Locate("EMPRESA", {qv::core::Variant(codigo)})) << "the branch is in this workstation's list";
  EntraComoAdministrador();
}

// A company registered before its first login asks to join this network; the window's "Pedidos de
// Adesão" lists the requests to this network only, and accepting one, confirmed, moves that company
// in. Without "Alterar" on "Usuários" in the database the server accepts nothing.
TEST_F(FormCadastroUsuarioTest, AUserWhoMayChangeUsersAcceptsACompanyIntoTheNetwork) {
  const std::string e = std::to_string(empresa_);
  const std::int64_t nova = 900000 + qvtest::uniqueNumber(2), alheia = nova + 1;
  auto limpa = [&] {
    Sql("DELETE FROM public.rede_adesao WHERE rad_cd_empresa IN (" + std::to_string(nova) + ", " +
        std::to_string(alheia) + "); DELETE FROM sigilo.empresa_registro WHERE emp_cd_empresa IN (" +
        std::to_string(nova) + ", " + std::to_string(alheia) + ")");
    for (const std::int64_t c : {nova, alheia})
      Sql("DELETE FROM public.empresa WHERE emp_cd_empresa = " + std::to_string(c) +
          "; DELETE FROM public.rede WHERE red_cd_rede = " + std::to_string(c));
  };
  limpa();
  for (const std::int64_t c : {nova, alheia}) {
    const std::string n = std::to_string(c);
    Sql(qvnettest::InsereRede(c, "PROPRIA"));
    Sql("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + n + ", 'NOVA " + n + "', " + n + ")");
  }
  // As the registration before the first login leaves them: each company registered alone in its own
  // network (its first user not made here), its request naming that network.
  Sql("INSERT INTO sigilo.empresa_registro (emp_cd_empresa, red_cd_rede, usu_cd_usuario, reg_fl_origem) VALUES (" +
      std::to_string(nova) + ", " + std::to_string(nova) + ", 0, 'A'), (" + std::to_string(alheia) + ", " +
      std::to_string(alheia) + ", 0, 'A')");
  Sql("INSERT INTO public.rede_adesao (rad_cd_empresa, rad_cd_rede, rad_ds_razao, rad_ds_documento, rad_cd_rede_origem) "
      "VALUES (" + std::to_string(nova) + ", " + e + ", 'FILIAL NOVA', '11222333000181', " + std::to_string(nova) +
      "), (" + std::to_string(alheia) + ", 1, 'DE OUTRA REDE', '11444777000161', " + std::to_string(alheia) + ")");
  auto& j = Abre();
  auto* botao = j.findChild<QToolButton*>(QStringLiteral("btnPedidosAdesao"));
  ASSERT_NE(botao, nullptr);
  ASSERT_TRUE(botao->isVisible() && botao->isEnabled());
  auto redeDe = [&](std::int64_t c) {
    return Sql("SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = " + std::to_string(c))[0][0];
  };
  // Lists this network's request alone and accepts the one picked once confirmed.
  auto aceita = [&](bool confirma) {
    std::vector<std::string> listadas;
    qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& d) {
      auto* grade = d.findChild<QTableView*>(QStringLiteral("cxGrid1"));
      auto* m = grade->model();
      for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) listadas.push_back(m->index(r, c).data().toString().toStdString());
      if (m->rowCount() > 0) grade->setCurrentIndex(m->index(0, 0));
      d.findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
    });
    ui_->clear();
    ui_->answer(confirma);
    botao->click();
    for (int n = 0; n < 5; ++n) QApplication::processEvents();
    return listadas;
  };
  auto listadas = aceita(false);
  EXPECT_NE(std::find(listadas.begin(), listadas.end(), "FILIAL NOVA"), listadas.end());
  EXPECT_EQ(std::find(listadas.begin(), listadas.end(), "DE OUTRA REDE"), listadas.end()) << "another network's request";
  EXPECT_EQ(redeDe(nova), std::to_string(nova)) << "moved without the confirmation";

  // The right taken away in the database: the server refuses, and the company stays where it was.
  Sql("UPDATE public.sistema_permissao SET spe_fl_permissao = 2 WHERE spe_cd_usuario = " + std::to_string(adm_) +
      " AND spe_cd_modulo = 603 AND spe_cd_rotina = 3");
  aceita(true);
  EXPECT_EQ(redeDe(nova), std::to_string(nova));
  EXPECT_TRUE(std::any_of(ui_->boxes().begin(), ui_->boxes().end(),
                          [](const auto& b) { return b.kind == qv::ui::MessageKind::Error; }))
      << Caixas().toStdString();

  Sql("UPDATE public.sistema_permissao SET spe_fl_permissao = 1 WHERE spe_cd_usuario = " + std::to_string(adm_) +
      " AND spe_cd_modulo = 603 AND spe_cd_rotina = 3");
  aceita(true);
  EXPECT_EQ(redeDe(nova), e);
  EXPECT_TRUE(Caixas().contains(QStringLiteral("entrou nesta rede"))) << Caixas().toStdString();
  // Nothing is left to accept, and the other network's request was not touched.
  ui_->clear();
  botao->click();
  EXPECT_TRUE(Caixas().contains(QStringLiteral("Nenhuma empresa aguarda"))) << Caixas().toStdString();
  EXPECT_EQ(redeDe(alheia), std::to_string(alheia));
  limpa();
}

}  // namespace
