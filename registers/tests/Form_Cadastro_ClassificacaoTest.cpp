// The family of the product's small registers: each window saves its record, and the rules of
// the stock locations and the FCP rows hold against what is stored.
#include "registers/janelas/Form_Cadastro_Classificacao.h"

#include <QApplication>
#include <fstream>
#include <set>
#include <sstream>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/sessao/Sistema.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Csv.h"

#include "registers/tests/JanelasTeste.h"

namespace qv::registers {
namespace {

using namespace qv::core;

class Form_Cadastro_ClassificacaoTest : public teste::JanelasDbTest {
 protected:
  void TearDown() override {
    if (dao_) {
      const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
      try {
        Executa({"DELETE FROM subgrupo WHERE sub_cd_empresa = " + e, "DELETE FROM grupo WHERE gru_cd_rede = " + r,
                 "DELETE FROM marca WHERE mar_cd_rede = " + r, "DELETE FROM fabricante WHERE fab_cd_rede = " + r,
                 "DELETE FROM informacao_complementar WHERE inf_cd_empresa = " + e,
                 "DELETE FROM servico WHERE tse_cd_empresa = " + e,
                 "DELETE FROM fcp_transporte WHERE fcp_cd_empresa = " + e,
                 "DELETE FROM local_estoque WHERE loe_cd_empresa = " + e,
                 "DELETE FROM auxiliares.banco WHERE ban_ds_nome LIKE 'BANCO INCLUIDO%'"});
      } catch (...) {
      }
    }
    JanelasDbTest::TearDown();
  }

  // Inserts through the window: the fields given, then "Salvar".
  void Insere(TForm_Cadastro_Classificacao& j, std::initializer_list<std::pair<const char*, const char*>> campos) {
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
    for (const auto& [campo, valor] : campos) j.cdsDados.FieldByName(campo).SetAsString(valor);
    j.btnSalvarClick();
  }

  std::string Local(const char* nome, const char* campo) {
    return Valor(std::string("SELECT ") + campo + " FROM local_estoque WHERE loe_ds_descricao = '" + nome +
                 "' AND loe_cd_empresa = " + std::to_string(empresa_));
  }
};

TEST_F(Form_Cadastro_ClassificacaoTest, EachWindowSavesItsRecord) {
  const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
  struct Caso {
    std::function<TForm_Cadastro_Classificacao&()> abre;
    const char* titulo;
    std::initializer_list<std::pair<const char*, const char*>> campos;
    std::string confere;
    const char* esperado;
  };
  const Caso casos[] = {
      {[&]() -> TForm_Cadastro_Classificacao& { return Abre<TForm_Cadastro_Grupo>(); }, "Cadastro de Grupo",
       {{"DESCRICAO", "BEBIDAS"}}, "SELECT gru_ds_grupo FROM grupo WHERE gru_cd_rede = " + r, "BEBIDAS"},
      {[&]() -> TForm_Cadastro_Classificacao& { return Abre<TForm_Cadastro_Marca>(); }, "Cadastro de Marca",
       {{"DESCRICAO", "ACME"}}, "SELECT mar_ds_marca FROM marca WHERE mar_cd_rede = " + r, "ACME"},
      {[&]() -> TForm_Cadastro_Classificacao& { return Abre<TForm_Cadastro_Fabricante>(); }, "Cadastro Fabricante",
       {{"DESCRICAO", "FABRICA"}, {"EMAIL", "a@b.com"}},
       "SELECT fab_ds_email FROM fabricante WHERE fab_cd_rede = " + r, "a@b.com"},
      {[&]() -> TForm_Cadastro_Classificacao& { return Abre<TForm_Cadastro_Informacao_Complementar>(); },
       "Cadastro Informações Complementares", {{"DESCRICAO", "GARANTIA"}, {"INFCOMPLEMENTAR", "Um ano"}},
       "SELECT inf_tx_informacao_complementar FROM informacao_complementar WHERE inf_cd_empresa = " + e, "Um ano"},
      {[&]() -> TForm_Cadastro_Classificacao& { return Abre<TForm_Cadastro_Servico>(); }, "Cadastro Serviço",
       {{"DESCRICAO", "MONTAGEM"}, {"VALOR", "50"}},
       "SELECT tse_fl_issretido FROM servico WHERE tse_cd_empresa = " + e, "N"},
      {[&]() -> TForm_Cadastro_Classificacao& { return Abre<TForm_Cadastro_SubGrupo>(); }, "Cadastro de SubGrupos",
       {{"DESCRICAO", "SUCOS"}}, "SELECT count(*) FROM subgrupo WHERE sub_cd_empresa = " + e, "1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    auto& j = c.abre();
    EXPECT_EQ(j.windowTitle().toStdString(), c.titulo);
    if (std::string(c.titulo) == "Cadastro de SubGrupos") {
      j.BT_INSERIRClick();
      j.cdsDados.FieldByName("CODGRUPO").SetAsString(Valor("SELECT gru_cd_grupo FROM grupo WHERE gru_cd_rede = " + r));
      j.cdsDados.FieldByName("DESCRICAO").SetAsString("SUCOS");
      j.btnSalvarClick();
    } else {
      Insere(j, c.campos);
    }
    EXPECT_FALSE(j.Incluindo) << Caixas().toStdString();
    EXPECT_EQ(Valor(c.confere), c.esperado);
    EXPECT_EQ(j.cdsPesquisa.RecordCount(), 1);
  }
  for (const char* nome : {"TForm_Cadastro_Grupo", "TForm_Cadastro_SubGrupo", "TForm_Cadastro_Marca",
                           "TForm_Cadastro_Fabricante", "TForm_Cadastro_Informacao_Complementar",
                           "TForm_Cadastro_Servico", "TForm_Cadastro_Fcp_Transporte", "TForm_Cadastro_LocalEstoque",
                           "TForm_Cadastro_NCM"})
    EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada(nome)) << nome;
}

// The banks are the installation's shared reference rows: the register lists them and saves none
// (the program's role may not write a shared table), and the bank look-up offers no "Incluir Novo".
// FEBRABAN's clearing code 237 is Bradesco's.
TEST_F(Form_Cadastro_ClassificacaoTest, TheBankRegisterListsTheShippedBanksAndWritesNone) {
  EXPECT_EQ(qv::core::gui::TForm_Pesquisa_v2::JanelaCadastro("TBanco"), "");
  EXPECT_EQ(qv::core::gui::TForm_Pesquisa_v2::JanelaCadastro("TServico"), "TForm_Cadastro_Servico");
  EXPECT_EQ(Valor("SELECT ban_ds_nome FROM auxiliares.banco WHERE ban_ds_numero = '237'"), "BRADESCO");
  // The names shown are the banks' with their accents (the slips and files carry each layout's own).
  EXPECT_EQ(Valor("SELECT ban_ds_nome FROM auxiliares.banco WHERE ban_ds_numero = '104'"), "CAIXA ECONÔMICA FEDERAL");
  EXPECT_EQ(Valor("SELECT ban_ds_nome FROM auxiliares.banco WHERE ban_ds_numero = '341'"), "BANCO ITAÚ SA");

  auto& j = Abre<TForm_Cadastro_Banco>();
  EXPECT_EQ(j.windowTitle().toStdString(), "Cadastro de Bancos");
  ui_->clear();
  Insere(j, {{"NUMERO", "077"}, {"NOME", "BANCO INCLUIDO AQUI"}});
  EXPECT_EQ(Caixas().toStdString(),
            "Os bancos são comuns a todas as empresas e vêm com a instalação: não são incluídos nem alterados por "
            "uma empresa.|");
  EXPECT_TRUE(j.Incluindo) << "the typed row stays on screen";
  j.CancelaEdicao();
  // Other tests add banks of their own beside this one, so the typed row itself is looked for.
  EXPECT_EQ(Valor("SELECT count(*) FROM auxiliares.banco WHERE ban_ds_nome = 'BANCO INCLUIDO AQUI'"), "0");
}

// A service is registered from the service look-up's "Incluir Novo", as the NFS-e item asks for one
// on a fresh install: the service register opens over the look-up on a new row, and the row saved
// there comes back picked, stored under the session's company.
TEST_F(Form_Cadastro_ClassificacaoTest, TheServiceLookUpRegistersANewServiceAndPicksIt) {
  ASSERT_EQ(Valor("SELECT count(*) FROM servico WHERE tse_cd_empresa = " + std::to_string(empresa_)), "0");
  bool incluindo = false, habilitado = false;
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& busca) {
    auto* incluir = busca.findChild<QPushButton*>(QStringLiteral("btnIncluir"));
    ASSERT_NE(incluir, nullptr);
    habilitado = incluir->isEnabled();
    if (!habilitado) {
      busca.Cancelar();
      return;
    }
    qv::core::gui::teste::QuandoModal<TForm_Cadastro_Servico>([&](TForm_Cadastro_Servico& servico) {
      incluindo = servico.Incluindo;
      servico.cdsDados.FieldByName("DESCRICAO").SetAsString("INSTALACAO DE REDE");
      servico.cdsDados.FieldByName("VALOR").SetAsString("150");
      servico.btnSalvarClick();
      if (servico.isVisible()) {
        ui_->defaultAnswer = true;
        servico.close();
      }
    });
    incluir->click();
    if (busca.isVisible()) busca.Cancelar();
  });
  auto escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<TClasseBase>("TServico"));
  EXPECT_TRUE(habilitado) << "\"Incluir Novo\" is offered over an empty service register";
  EXPECT_TRUE(incluindo) << "the register opened on a new row";
  ASSERT_NE(escolhido, nullptr) << Caixas().toStdString() << mensagens_;
  EXPECT_EQ(escolhido->GetCampo("DESCRICAO").AsString(), "INSTALACAO DE REDE");
  const std::string codigo = escolhido->GetCampo("CODIGO").AsString();
  EXPECT_EQ(Valor("SELECT tse_cd_empresa FROM servico WHERE tse_cd_servico = " + codigo), std::to_string(empresa_));
  EXPECT_EQ(Valor("SELECT tse_ds_descricao FROM servico WHERE tse_cd_servico = " + codigo), "INSTALACAO DE REDE");
}

// On a fresh installation a service names its item of the federal list (LC 116/2003: 14.01 "Lubrificação,
// limpeza, ..."), typed as its code and taken by Enter: the item's wording shows read-only beside the code
// and its number becomes the service's federal and municipal item; saved, the service keeps the item.
// Its longest wording runs past 480 characters, and the register still fits a 1024 px screen.
TEST_F(Form_Cadastro_ClassificacaoTest, TheServiceRegisterTakesTheFederalItemByItsCodeAndShowsItsWording) {
  const std::string chave = Valor("SELECT sev_cd_servicotipo FROM auxiliares.servico_tipo WHERE sev_ds_numero = '14.01'");
  ASSERT_FALSE(chave.empty()) << "the federal list is shipped with the install";
  auto& j = Abre<TForm_Cadastro_Servico>();
  j.resize(1024, 640);
  j.BT_INSERIRClick();
  ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
  auto* codigo = j.findChild<QLineEdit*>(QStringLiteral("edtCODSERVICO"));
  auto* nome = j.findChild<QLineEdit*>(QStringLiteral("edtNOMESERVICO"));
  ASSERT_TRUE(codigo && nome);
  EXPECT_TRUE(nome->isReadOnly());
  EXPECT_NE(j.findChild<QToolButton*>(QStringLiteral("btnCODSERVICO")), nullptr);
  j.findChild<QLineEdit*>(QStringLiteral("edtDESCRICAO"))->setFocus();
  QTest::keyClicks(j.findChild<QLineEdit*>(QStringLiteral("edtDESCRICAO")), "LUBRIFICACAO");
  codigo->setFocus();
  QTest::keyClicks(codigo, "x" + QString::fromStdString(chave));  // the box takes digits only
  QTest::keyClick(codigo, Qt::Key_Return);
  EXPECT_EQ(codigo->text().toStdString(), chave);
  EXPECT_TRUE(nome->text().startsWith(QStringLiteral("Lubrificação, limpeza"))) << nome->text().toStdString();
  EXPECT_EQ(j.cdsDados.FieldByName("CODFEDERAL").AsString() + " " + j.cdsDados.FieldByName("CODMUNICIPAL").AsString(),
            "14.01 14.01");
  EXPECT_LE(j.minimumSizeHint().width(), 1024);
  j.btnSalvarClick();
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT tse_cd_servicotipo || ' ' || tse_ds_municipal FROM servico WHERE tse_cd_empresa = " +
                  std::to_string(empresa_) + " AND tse_ds_descricao = 'LUBRIFICACAO'"),
            chave + " 14.01");
  Executa({"DELETE FROM servico WHERE tse_cd_empresa = " + std::to_string(empresa_)});
}

// The service's IBS/CBS codes (LC 214/2025): a new service is taxed in full (000 / 000001); under
// CST 200 the classifications offered are that CST's whose documents name one a service is billed in
// (NFS-e, NF-e, NFC-e, CT-e), by the published table (data/cclasstrib.csv): 200001 (NF-e, NFS-e) among
// them, none of the passenger ticket's (200049, BP-e) or the special declaration's (200018, DERE); a code
// the list does not offer under the CST is refused on saving; chosen, it is stored.
TEST_F(Form_Cadastro_ClassificacaoTest, AServiceTakesTheClassificationsOfItsIbsCbsCstThatServiceDocumentsAllow) {
  auto& j = Abre<TForm_Cadastro_Servico>();
  j.resize(1024, 640);
  j.BT_INSERIRClick();
  ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(j.cdsDados.FieldByName("CSTIBSCBS").AsString() + "/" + j.cdsDados.FieldByName("CCLASSTRIB").AsString(),
            "000/000001");
  j.cdsDados.FieldByName("DESCRICAO").SetAsString("CONSULTORIA");
  auto* cst = j.findChild<QComboBox*>(QStringLiteral("edtCSTIBSCBS"));
  auto* classe = j.findChild<QComboBox*>(QStringLiteral("edtCCLASSTRIB"));
  ASSERT_TRUE(cst && classe);
  EXPECT_TRUE(cst->currentText().startsWith(QStringLiteral("000 - "))) << cst->currentText().toStdString();
  const int i = cst->findText(QStringLiteral("200 - "), Qt::MatchStartsWith);
  ASSERT_GE(i, 0);
  cst->setCurrentIndex(i);
  emit cst->activated(i);
  std::set<std::string> oferecidas;
  for (int k = 0; k < classe->count(); ++k) oferecidas.insert(classe->itemText(k).left(6).toStdString());
  // The official table's CST 200 classifications of a document a service is billed in.
  std::set<std::string> publicadas;
  {
    const qv::text::TabelaCsv csv(qv::text::LeArquivo(QV_TABELA_CCLASSTRIB).value_or(""));
    for (std::size_t i = 0; i < csv.Registros(); ++i) {
      if (csv.Campo(i, "CST-IBS/CBS") != "200") continue;
      for (const char* d : {"indNFSe", "indNFe", "indNFCe", "indCTe", "indCTeOS"})
        if (csv.Campo(i, d) == "1") publicadas.insert(csv.Campo(i, "cClassTrib"));
    }
  }
  EXPECT_EQ(oferecidas, publicadas);
  EXPECT_TRUE(oferecidas.count("200001"));
  EXPECT_FALSE(oferecidas.count("200049") || oferecidas.count("200018"));
  j.btnSalvarClick();
  EXPECT_TRUE(j.Incluindo) << "000001 is not a classification of CST 200";
  EXPECT_NE(Caixas().toStdString().find("A classificação 000001 não é do CST 200 do IBS/CBS"), std::string::npos)
      << Caixas().toStdString();
  const int k = classe->findText(QStringLiteral("200001 - "), Qt::MatchStartsWith);
  ASSERT_GE(k, 0);
  classe->setCurrentIndex(k);
  emit classe->activated(k);
  j.btnSalvarClick();
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT tse_ds_cst_ibscbs || '/' || tse_ds_cclasstrib FROM servico WHERE tse_cd_empresa = " +
                  std::to_string(empresa_) + " AND tse_ds_descricao = 'CONSULTORIA'"),
            "200/200001");
  Executa({"DELETE FROM servico WHERE tse_cd_empresa = " + std::to_string(empresa_)});
}

// The national NFS-e's correlation (its annex VIII) offers a service the operation indicators and the
// classifications of its LC 116 item and NBS: 14.01 with 1.2001.10.00 (the repair of metal products, as the
// shipped NBS table names it) takes
// 050101 to 050104, the places of a service on a movable good (annex VII), and 000001 alone, the first
// indicator chosen for it; 04.01 with 1.2301.22.00 (specialised medical services) takes 200029, annex III's
// 60 % reduction of both taxes, under CST 200. An indicator the correlation does not give is refused on
// saving, naming the item and the NBS.
TEST_F(Form_Cadastro_ClassificacaoTest, AServiceIsOfferedTheIndicatorsAndClassificationsOfItsItemAndNbs) {
  const std::string e = std::to_string(empresa_);
  auto& j = Abre<TForm_Cadastro_Servico>();
  j.resize(1024, 640);
  const auto digita = [&](const char* caixa, const std::string& codigo) {
    auto* c = j.findChild<QLineEdit*>(QString::fromLatin1(caixa));
    ASSERT_NE(c, nullptr) << caixa;
    c->setFocus();
    QTest::keyClicks(c, QString::fromStdString(codigo));
    QTest::keyClick(c, Qt::Key_Return);
  };
  const auto ofertas = [&](const char* nome) {
    std::vector<std::string> r;
    auto* c = j.findChild<QComboBox*>(QString::fromLatin1(nome));
    for (int k = 0; c && k < c->count(); ++k) r.push_back(c->itemText(k).section(QStringLiteral(" - "), 0, 0).toStdString());
    return r;
  };
  const auto servico = [&](const char* descricao, const char* item, const char* nbs) {
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
    j.cdsDados.FieldByName("DESCRICAO").SetAsString(descricao);
    digita("edtCODSERVICO",
           Valor(std::string("SELECT sev_cd_servicotipo FROM auxiliares.servico_tipo WHERE sev_ds_numero = '") + item + "'"));
    digita("edtNBS", nbs);
  };
  servico("MANUTENCAO DE MAQUINAS", "14.01", "1.2001.10.00");
  EXPECT_EQ(j.findChild<QLineEdit*>(QStringLiteral("edtNBS"))->text().toStdString(), "1.2001.10.00");
  EXPECT_EQ(j.findChild<QLineEdit*>(QStringLiteral("edtNBSDESCRICAO"))->text(),
            QStringLiteral("Serviços de manutenção e reparação de produtos metálicos"));
  EXPECT_EQ(ofertas("edtCINDOP"), (std::vector<std::string>{"050101", "050102", "050103", "050104"}));
  EXPECT_EQ(j.cdsDados.FieldByName("CINDOP").AsString(), "050101");
  EXPECT_EQ(ofertas("edtCSTIBSCBS"), std::vector<std::string>{"000"});
  EXPECT_EQ(ofertas("edtCCLASSTRIB"), std::vector<std::string>{"000001"});
  // An indicator of another operation (the remote services' 100301), typed past the list, is refused.
  j.cdsDados.FieldByName("CINDOP").SetAsString("100301");
  j.btnSalvarClick();
  EXPECT_TRUE(j.Incluindo);
  EXPECT_NE(Caixas().toStdString().find("O indicador da operação 100301 não se aplica ao item 14.01 com a NBS "
                                        "1.2001.10.00 (Anexo VIII da NFS-e nacional)."),
            std::string::npos)
      << Caixas().toStdString();
  auto* indicador = j.findChild<QComboBox*>(QStringLiteral("edtCINDOP"));
  const int i = indicador->findText(QStringLiteral("050102 - "), Qt::MatchStartsWith);
  ASSERT_GE(i, 0);
  indicador->setCurrentIndex(i);
  emit indicador->activated(i);
  j.btnSalvarClick();
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT tse_cd_nbs || ' ' || tse_ds_indop || ' ' || tse_ds_cst_ibscbs || '/' || tse_ds_cclasstrib "
                  "FROM servico WHERE tse_cd_empresa = " + e + " AND tse_ds_descricao = 'MANUTENCAO DE MAQUINAS'"),
            "120011000 050102 000/000001");

  servico("CONSULTA MEDICA", "04.01", "123012200");
  EXPECT_EQ(ofertas("edtCINDOP"),
            (std::vector<std::string>{"030101", "030102", "030103", "030104", "100301", "100302", "100401"}));
  EXPECT_EQ(j.cdsDados.FieldByName("CSTIBSCBS").AsString() + "/" + j.cdsDados.FieldByName("CCLASSTRIB").AsString(),
            "200/200029");
  EXPECT_EQ(ofertas("edtCCLASSTRIB"), std::vector<std::string>{"200029"});
  auto* reducoes = j.findChild<QLabel*>(QStringLiteral("lblCCLASSTRIB"));
  ASSERT_NE(reducoes, nullptr);
  EXPECT_EQ(reducoes->text(), QStringLiteral("Redução da alíquota: IBS 60,00%, CBS 60,00% (Anexo III da LC 214/2025)"));
  j.btnSalvarClick();
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT tse_ds_indop || ' ' || tse_ds_cclasstrib FROM servico WHERE tse_cd_empresa = " + e +
                  " AND tse_ds_descricao = 'CONSULTA MEDICA'"),
            "030101 200029");
  Executa({"DELETE FROM servico WHERE tse_cd_empresa = " + e});
}

// The service's data tab names its CNAE by the activity's national code (CNAE 2.3, the shipped table:
// 6920601 "Atividades de contabilidade"), an activity the company had not listed joining its activities,
// its NBS as the table writes it (1.1302.21.00 "Serviços de contabilidade"), each with its name beside it,
// and its PIS and COFINS CSTs by code and description (the Receita Federal's tables: 01 basic rate, 07
// exempt operation); chosen in the window, saved and read back.
TEST_F(Form_Cadastro_ClassificacaoTest, AServiceNamesItsCnaeNbsAndItsPisAndCofinsCstsByTheirCodes) {
  const std::string e = std::to_string(empresa_);
  // The company's PIS and COFINS rates under the non-cumulative regime (Law 10.637/2002 and 10.833/2003),
  // as the session holds them: a new service starts with them.
  qv::app::TSistema sistema;
  sistema.SetAliquotaPis(1.65);
  sistema.SetAliquotaCofins(7.6);
  qv::app::TSistema::SetInstancia(&sistema);
  auto& j = Abre<TForm_Cadastro_Servico>();
  j.BT_INSERIRClick();
  qv::app::TSistema::SetInstancia(nullptr);
  ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(j.cdsDados.FieldByName("ALIQUOTAPIS").AsString() + " " + j.cdsDados.FieldByName("ALIQUOTACOFINS").AsString(),
            "1.65 7.6");
  j.cdsDados.FieldByName("DESCRICAO").SetAsString("ESCRITURACAO");
  const auto escolhe = [&](const char* nome, const QString& texto) {
    auto* c = j.findChild<QComboBox*>(QString::fromLatin1(nome));
    ASSERT_NE(c, nullptr) << nome;
    const int i = c->findText(texto, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << nome << " " << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
  };
  // Each code is typed and taken on Enter, as the federal item is: the boxes take digits.
  const auto digita = [&](const char* caixa, const char* codigo) {
    auto* c = j.findChild<QLineEdit*>(QString::fromLatin1(caixa));
    ASSERT_NE(c, nullptr) << caixa;
    c->setFocus();
    QTest::keyClicks(c, QStringLiteral("x") + QString::fromLatin1(codigo));
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_EQ(c->text().toStdString(), codigo) << caixa;
  };
  auto* nomeCnae = j.findChild<QLineEdit*>(QStringLiteral("edtCNAEDESCRICAO"));
  auto* nomeNbs = j.findChild<QLineEdit*>(QStringLiteral("edtNBSDESCRICAO"));
  ASSERT_TRUE(nomeCnae && nomeNbs) << "the CNAE and the NBS are code boxes with their names beside them";
  EXPECT_TRUE(nomeCnae->isReadOnly());
  EXPECT_NE(j.findChild<QToolButton*>(QStringLiteral("btnCNAE")), nullptr);
  EXPECT_NE(j.findChild<QToolButton*>(QStringLiteral("btnNBS")), nullptr);
  EXPECT_EQ(Valor("SELECT count(*) FROM cnae WHERE cae_cd_empresa = " + e), "0") << "the company lists no activity";
  digita("edtCNAE", "6920601");
  EXPECT_EQ(nomeCnae->text(), QStringLiteral("Atividades de contabilidade"));
  // The NBS typed as its digits shows as the table writes it, and is kept as its digits.
  {
    auto* c = j.findChild<QLineEdit*>(QStringLiteral("edtNBS"));
    c->setFocus();
    QTest::keyClicks(c, QStringLiteral("113022100"));
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_EQ(c->text().toStdString(), "1.1302.21.00");
  }
  EXPECT_EQ(nomeNbs->text(), QStringLiteral("Serviços de contabilidade"));
  escolhe("edtCSTPIS", QStringLiteral("07 - "));
  escolhe("edtCSTCOFINS", QStringLiteral("07 - "));
  j.btnSalvarClick();
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT c.cae_cd_cnaetipo || ' ' || s.tse_cd_nbs || ' ' || p.cpi_ds_cstpis || ' ' || f.cco_ds_cstcofins "
                  "FROM servico s JOIN cnae c ON c.cae_cd_cnae = s.tse_cd_cnae AND c.cae_cd_empresa = " + e +
                  " JOIN auxiliares.cstpis p ON p.cpi_cd_cstpis = s.tse_cd_cstpis JOIN auxiliares.cstcofins f ON "
                  "f.cco_cd_cstcofins = s.tse_cd_cstcofins WHERE s.tse_cd_empresa = " + e +
                  " AND s.tse_ds_descricao = 'ESCRITURACAO'"),
            "6920601 113022100 07 07");
  // Opened again, the editors show what was saved, by the codes the user typed.
  j.BT_EDITARClick();
  EXPECT_EQ(j.findChild<QLineEdit*>(QStringLiteral("edtCNAE"))->text().toStdString(), "6920601");
  EXPECT_EQ(j.findChild<QLineEdit*>(QStringLiteral("edtCNAEDESCRICAO"))->text(), QStringLiteral("Atividades de contabilidade"));
  EXPECT_EQ(j.findChild<QLineEdit*>(QStringLiteral("edtNBS"))->text().toStdString(), "1.1302.21.00");
  EXPECT_TRUE(j.findChild<QComboBox*>(QStringLiteral("edtCSTPIS"))->currentText().startsWith(QStringLiteral("07 - ")));
  j.btnCancelarClick();
  Executa({"DELETE FROM servico WHERE tse_cd_empresa = " + e, "DELETE FROM cnae WHERE cae_cd_empresa = " + e});
}

// A new group starts on port 1 and without the kitchen display; ticking "Dispara Tela de KDS" shows its
// priority and preparation time, which are saved with the group.
TEST_F(Form_Cadastro_ClassificacaoTest, AGroupSentToTheKitchenDisplayKeepsItsPriorityAndPreparationTime) {
  auto& j = Abre<TForm_Cadastro_Grupo>();
  j.BT_INSERIRClick();
  ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
  auto* porta = j.findChild<QSpinBox*>(QStringLiteral("edtPORTADISPARO"));
  auto* kds = j.findChild<QCheckBox*>(QStringLiteral("edtDISPARAKDS"));
  auto* prioridade = j.findChild<QSpinBox*>(QStringLiteral("edtPRIORIDADEKDS"));
  auto* tempo = j.findChild<QSpinBox*>(QStringLiteral("edtTEMPOPREPAROKDS"));
  ASSERT_TRUE(porta && kds && prioridade && tempo);
  EXPECT_EQ(porta->value(), 1);
  EXPECT_FALSE(kds->isChecked());
  EXPECT_TRUE(prioridade->isHidden() && tempo->isHidden());
  kds->click();
  EXPECT_FALSE(prioridade->isHidden() || tempo->isHidden());
  j.cdsDados.FieldByName("DESCRICAO").SetAsString("LANCHES");
  porta->setValue(3);
  prioridade->setValue(2);
  tempo->setValue(15);
  j.btnSalvarClick();
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT gru_cd_porta_disparo || ' ' || gru_fl_dispara_kds || ' ' || gru_cd_prioridade_kds || ' ' || "
                  "gru_cd_tempo_preparo_kds FROM grupo WHERE gru_ds_grupo = 'LANCHES' AND gru_cd_rede = " +
                  std::to_string(rede_)),
            "3 S 2 15");
}

TEST_F(Form_Cadastro_ClassificacaoTest, OneMainStockLocationThatIsActive) {
  auto& j = Abre<TForm_Cadastro_LocalEstoque>();
  EXPECT_EQ(j.windowTitle().toStdString(), "Cadastro de estoque");
  Insere(j, {{"DESCRICAO", "LOJA"}, {"PRINCIPAL", "S"}});
  EXPECT_EQ(Local("LOJA", "loe_fl_principal"), "S");
  Insere(j, {{"DESCRICAO", "DEPOSITO"}});
  EXPECT_EQ(Local("DEPOSITO", "loe_fl_ativo"), "S") << "a new location starts active and secondary";
  EXPECT_EQ(Local("DEPOSITO", "loe_fl_principal"), "N");

  // A second main location is refused, naming the main one.
  ui_->clear();
  Insere(j, {{"DESCRICAO", "GALPAO"}, {"PRINCIPAL", "S"}});
  EXPECT_TRUE(j.Incluindo);
  EXPECT_EQ(Caixas().toStdString(),
            "Já existe um estoque marcado como principal\nFavor desmarcar a opção do local de estoque abaixo :\n"
            "Descrição : LOJA|");
  EXPECT_EQ(Valor("SELECT count(*) FROM local_estoque WHERE loe_cd_empresa = " + std::to_string(empresa_)), "2");
  j.CancelaEdicao();

  // The main location cannot be made inactive; unmarking it asks first.
  const std::string loja = Local("LOJA", "loe_cd_local_estoque");
  ui_->clear();
  j.EditandoAposPesquisar(loja);
  j.cdsDados.FieldByName("ATIVO").SetAsString("N");
  j.btnSalvarClick();
  EXPECT_EQ(Caixas().toStdString(), "Não é possível inativar o local de estoque principal, verifique.|");
  EXPECT_EQ(Local("LOJA", "loe_fl_ativo"), "S");
  ui_->clear();
  j.cdsDados.FieldByName("PRINCIPAL").SetAsString("N");
  ui_->answer(false);
  j.btnSalvarClick();
  EXPECT_EQ(Caixas().toStdString(), "Deseja realmente desmarcar principal desde local estoque?|");
  EXPECT_EQ(Local("LOJA", "loe_fl_principal"), "S");
  j.CancelaEdicao();

  // The list says what the flags mean.
  j.FiltroRapido()->setCurrentIndex(j.FiltroRapido()->findData(QStringLiteral("DESCRICAO")));
  j.TextoFiltroRapido()->setText(QStringLiteral("DEPOSITO"));
  ASSERT_TRUE(j.Pesquisar());
  const QAbstractItemModel* m = j.Grid()->model();
  QStringList celulas;
  for (int c = 0; c < m->columnCount(); ++c) celulas << m->index(0, c).data().toString();
  EXPECT_TRUE(celulas.join(QLatin1Char('|')).endsWith(QStringLiteral("DEPOSITO|Não|Sim"))) << celulas.join(QLatin1Char('|')).toStdString();
}

// A location saved with its name left empty is refused naming its box, "Nome", not the record's
// description of the field ("Descrição").
TEST_F(Form_Cadastro_ClassificacaoTest, AnEmptyLocationNameIsRefusedByItsBoxsCaption) {
  auto& j = Abre<TForm_Cadastro_LocalEstoque>();
  j.BT_INSERIRClick();
  ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
  ui_->clear();
  j.btnSalvarClick();
  EXPECT_TRUE(j.Incluindo);
  EXPECT_EQ(Caixas().toStdString(), "Obrigatório(s) preenchimento do(s) Campo(s):\rNome|");
}

TEST_F(Form_Cadastro_ClassificacaoTest, ASecondFcpRowForAStateIsRefused) {
  auto& j = Abre<TForm_Cadastro_Fcp_Transporte>();
  EXPECT_EQ(j.windowTitle().toStdString(), "Cadastro Fcp Transporte");
  Insere(j, {{"CODUF", "1"}, {"PERCENTFCP", "2"}});
  EXPECT_FALSE(j.Incluindo) << Caixas().toStdString();
  ui_->clear();
  Insere(j, {{"CODUF", "1"}, {"PERCENTFCP", "1"}});
  EXPECT_TRUE(j.Incluindo);
  EXPECT_EQ(Caixas().toStdString(), "UF já inserida anteriormente!|");
  j.CancelaEdicao();
  // Editing the stored row is allowed.
  j.EditandoAposPesquisar(Valor("SELECT fcp_cd_fcp_transporte FROM fcp_transporte WHERE fcp_cd_empresa = " +
                                std::to_string(empresa_)));
  j.cdsDados.FieldByName("PERCENTFCP").SetAsString("1,5");
  ui_->clear();
  j.btnSalvarClick();
  EXPECT_EQ(Caixas().toStdString(), "");
  EXPECT_EQ(Valor("SELECT fcp_vl_percentfcp FROM fcp_transporte WHERE fcp_cd_empresa = " + std::to_string(empresa_)),
            "1.5");
}

TEST_F(Form_Cadastro_ClassificacaoTest, EditingAnNcmWithoutMvaCreatesTheNetworksRowThenUpdatesIt) {
  // A code among the shared national rows (1 to 7,000, which other tests count), added if missing.
  const std::string ncm = std::to_string(1 + empresa_ % 6999);
  Executa({"DELETE FROM ncm_mva WHERE ncv_cd_rede = " + std::to_string(rede_),
           "INSERT INTO auxiliares.ncm (ncm_cd_ncm, ncm_ds_ncm) VALUES (" + ncm + ", 'T" + ncm +
               "') ON CONFLICT DO NOTHING"});
  auto& j = Abre<TForm_Cadastro_NCM>();
  EXPECT_EQ(j.windowTitle().toStdString(), "Cadastro NCM");
  const int i = j.FiltroRapido()->findData(QStringLiteral("CODNCM"));
  ASSERT_GE(i, 0);
  j.FiltroRapido()->setCurrentIndex(i);
  j.TextoFiltroRapido()->setText(QString::fromStdString(ncm));
  auto mva = [&] {
    return Valor("SELECT string_agg(ncv_vl_mva::text, ',') FROM ncm_mva WHERE ncv_cd_ncm = " + ncm + " AND ncv_cd_rede = " +
                 std::to_string(rede_));
  };
  for (const char* valor : {"10", "20"}) {
    SCOPED_TRACE(valor);
    ASSERT_TRUE(j.Pesquisar());
    ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1);
    j.BT_EDITARClick();
    EXPECT_EQ(j.cdsDados.FieldByName("CODNCM").AsString(), ncm) << Caixas().toStdString();
    j.cdsDados.FieldByName("VALORMVA").SetAsString(valor);
    j.btnSalvarClick();
    EXPECT_EQ(Caixas().toStdString(), "");
  }
  EXPECT_EQ(mva(), "20") << "one row, created then updated";
  Executa({"DELETE FROM ncm_mva WHERE ncv_cd_rede = " + std::to_string(rede_)});
}

TEST_F(Form_Cadastro_ClassificacaoTest, Screenshots) {
  for (auto [largura, altura, sufixo] : {std::tuple{1280, 800, ""}, std::tuple{1024, 640, "_1024"}}) {
    auto& j = Abre<TForm_Cadastro_Servico>(largura, altura);
    j.BT_INSERIRClick();
    Foto(j, (std::string("cadastro_servico") + sufixo).c_str());
    auto& l = Abre<TForm_Cadastro_LocalEstoque>(largura, altura);
    Foto(l, (std::string("cadastro_local_estoque") + sufixo).c_str());
  }
}

}  // namespace
}  // namespace qv::registers
