// The registers a user meets before the first sale, on what a fresh installation holds: the codes
// come from the shipped tables, and every row the user keeps is written through its window.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <filesystem>

#include "core/data/ClasseBase.h"
#include "app/sessao/Sistema.h"
#include "platform/os/InstallRoot.h"
#include "registers/janelas/Form_Cadastro_Classificacao.h"
#include "registers/janelas/Form_Cadastro_Empresa.h"
#include "registers/janelas/Form_Cadastro_Pessoa.h"
#include "registers/janelas/Form_Cadastro_Produto.h"
#include "registers/tests/JanelasTeste.h"

namespace qv::registers {
namespace {

using namespace qv::core;
using qv::data::DataSet;

class CadastrosInstalacaoNovaTest : public teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The folder the opening leaves for the cached tables; the windows fill it from the server.
    std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares());
  }
  void TearDown() override {
    if (dao_) {
      const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
      try {
        Executa({"DELETE FROM estoque WHERE est_cd_produto IN (SELECT pro_cd_produto FROM produto WHERE pro_cd_rede = " +
                     r + ")",
                 "DELETE FROM produto WHERE pro_cd_rede = " + r, "DELETE FROM grupo WHERE gru_cd_rede = " + r,
                 "DELETE FROM ncm_mva WHERE ncv_cd_rede = " + r, "DELETE FROM cfop_cliente WHERE cfp_cd_empresa = " + e,
                 "DELETE FROM versaoauxiliares_empresa WHERE vae_cd_empresa = " + e,
                 "DELETE FROM pessoa_endereco WHERE end_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE "
                 "pes_cd_rede = " + r + ")",
                 "DELETE FROM pessoa_juridica WHERE pju_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE "
                 "pes_cd_rede = " + r + ")",
                 "DELETE FROM pessoa WHERE pes_cd_rede = " + r});
      } catch (...) {
      }
    }
    JanelasDbTest::TearDown();
  }

  // The key of the list row whose `campo` reads `valor`; 0 when the list has none.
  static std::int64_t Chave(const DataSet& lista, const char* campo, const char* valor) {
    if (!lista.Active()) return 0;
    DataSet copia;
    copia.CopyFrom(lista, true);
    return copia.Locate(campo, {Variant(valor)}) ? copia.FieldByName("CODIGO").AsInteger() : 0;
  }
};

TEST_F(CadastrosInstalacaoNovaTest, AProductWithShippedNcmAndCfopsIsSavedAndOpensAgain) {
  auto& grupo = Abre<TForm_Cadastro_Grupo>();
  grupo.BT_INSERIRClick();
  grupo.cdsDados.FieldByName("DESCRICAO").SetAsString("BEBIDAS");
  grupo.btnSalvarClick();
  ASSERT_FALSE(grupo.Incluindo) << Caixas().toStdString();

  // A national CFOP list cached before the CFOPs had their kind: the pickers follow the company's
  // list on the server, not this file.
  {
    TClasseBase cfop("TCfop");
    DataSet velho;
    cfop.CriaCamposCDS(velho, true);
    velho.Append();
    velho.FieldByName("CODIGO").SetValue(Variant(2));
    velho.FieldByName("CFOP").SetAsString("1.102");
    velho.FieldByName("DESCRICAO").SetAsString("COMPRA PARA COMERCIALIZAÇÃO");
    velho.Post();
    velho.SaveToFile(qv::os::InstallRoot::Auxiliares() / "CFOP.XML");
  }
  auto& j = Abre<TForm_Cadastro_Produto>();
  j.RegimeTributario = 1;
  ui_->answer(false);  // not reusing the last product
  j.BT_INSERIRClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Caixas().toStdString();
  EXPECT_EQ(j.cdsDados.FieldByName("GERAPRODUCAOAUTOMATICA").AsString(), "N");

  // The pickers offer the shipped rows, each list only its own direction inside the state.
  struct Lista {
    const DataSet& lista;
    const char* campo;
    const char* presente;
    const char* ausente;
  } listas[] = {{j.cdsCfopEntrada, "CFOP", "1.102", "5.102"}, {j.cdsCfopEntrada, "CFOP", "1.101", "2.102"},
                {j.cdsCfopSaida, "CFOP", "5.102", "1.102"},   {j.cdsCfopSaida, "CFOP", "5.101", "6.102"},
                {j.cdsNcm, "NCM", "22021000", "2202100"}};
  for (const auto& l : listas) {
    EXPECT_NE(Chave(l.lista, l.campo, l.presente), 0) << l.presente;
    EXPECT_EQ(Chave(l.lista, l.campo, l.ausente), 0) << l.ausente;
  }
  const std::int64_t ncm = Chave(j.cdsNcm, "NCM", "22021000");
  const std::int64_t entrada = Chave(j.cdsCfopEntrada, "CFOP", "1.102");
  const std::int64_t saida = Chave(j.cdsCfopSaida, "CFOP", "5.102");
  const std::pair<const char*, Variant> campos[] = {
      {"DESCRICAO", Variant("AGUA TONICA")},
      {"PRECO", Variant(6.5)},
      {"CUSTO", Variant(3.0)},
      {"CODUNIDADEENTRADA", Variant(Chave(j.cdsUnidade, "UNIDADE", "UN"))},
      {"CODUNIDADESAIDA", Variant(Chave(j.cdsUnidade, "UNIDADE", "UN"))},
      {"CODGRUPO", Variant(std::stoll(Valor("SELECT gru_cd_grupo FROM grupo WHERE gru_cd_rede = " + std::to_string(rede_))))},
      {"CODNCM", Variant(ncm)},
      {"CODCFOPENTRADA", Variant(entrada)},
      {"CODCFOPSAIDA", Variant(saida)},
      {"CODORIGEMCSTENTRADA", Variant(Chave(j.cdsCstOrigem, "ORIGEM", "0"))},
      {"CODCSTENTRADA", Variant(Chave(j.cdsCst, "CST", "00"))},
      {"ALIQUOTAICMS", Variant(18.0)},
      {"PERCENTUALREDBC", Variant(0.0)},
      {"CODCSTPISSAIDA", Variant(Chave(j.cdsCstPis, "CSTPIS", "01"))},
      {"CODCSTCOFINSSAIDA", Variant(Chave(j.cdsCstCofins, "CSTCOFINS", "01"))}};
  for (const auto& [campo, valor] : campos) j.cdsDados.FieldByName(campo).SetValue(valor);
  // The bottler is an industry: its exit IPI, CST 50 "saída tributada" of the IPI's table (Instrução
  // Normativa RFB 1.009/2010 annex), chosen in the window's list, which offers the exit CSTs only.
  {
    j.pcDadosProduto->setCurrentWidget(j.tsContabeis);
    auto* ipi = j.findChild<QComboBox*>(QStringLiteral("lcbCstIpiSaida"));
    ASSERT_NE(ipi, nullptr) << "the accounting tab has the exit IPI CST";
    EXPECT_TRUE(ipi->isVisible());
    EXPECT_EQ(ipi->findText(QStringLiteral("00 - ENTRADA COM RECUPERAÇÃO DE CRÉDITO")), -1) << "CST 00 is an entry's";
    // Each CST is read with its code before its wording.
    const int i = ipi->findText(QStringLiteral("50 - SAÍDA TRIBUTADA"));
    ASSERT_GE(i, 0);
    ipi->setCurrentIndex(i);
    emit ipi->activated(i);
    EXPECT_EQ(Valor("SELECT cip_ds_cstipi FROM auxiliares.cstipi WHERE cip_cd_cstipi = " +
                    j.cdsDados.FieldByName("CODCSTIPISAIDA").AsString()),
              "50");
    j.cdsDados.FieldByName("VALORIPISAIDA").SetValue(Variant(10.0));
    j.cdsDados.FieldByName("IPISAIDAPERCENT").SetAsString("S");
    j.resize(1024, 640);
    Foto(j, "produto-ipi-cst50");
  }
  j.findChild<QToolButton*>(QStringLiteral("btnSalvar"))->click();
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT pro_cd_ncm || ' ' || pro_cd_cfopentrada || ' ' || pro_cd_cfopsaida || ' ' || "
                  "pro_fl_producaoautomatica FROM produto WHERE pro_cd_rede = " + std::to_string(rede_)),
            std::to_string(ncm) + " " + std::to_string(entrada) + " " + std::to_string(saida) + " N");
  EXPECT_EQ(Valor("SELECT c.cip_ds_cstipi || ' ' || trim_scale(p.pro_vl_valoripisaida) || ' ' || "
                  "p.pro_fl_ipisaidapercentual FROM produto p JOIN auxiliares.cstipi c ON c.cip_cd_cstipi = "
                  "p.pro_cd_cstipisaida WHERE p.pro_cd_rede = " + std::to_string(rede_)),
            "50 10 S");

  ui_->clear();
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("AGUA TONICA"));
  j.btnNovaPesquisaClick();
  j.BT_EDITARClick();
  EXPECT_TRUE(Caixas().isEmpty()) << Caixas().toStdString();
  EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
  EXPECT_EQ(j.cdsDados.FieldByName("NCM").AsString(), "22021000");
  EXPECT_EQ(j.cdsDados.FieldByName("CODCFOPSAIDA").AsInteger(), saida);
}

// A company of the Lucro Presumido keeps the EFD-Contribuições, so its product states the nature of its
// revenue. Gasoline sold under the PIS/COFINS exit CST 02 (monophasic, differentiated rates) takes nature
// 101 of table 4.3.10, "Gasolinas, Exceto Gasolina de Aviação": the first row of the shipped
// data/natureza-receita.csv (4.3.10;"02;04";101;...). The regime is picked in the company window, the
// nature typed by its code in the product's list, saved and read back from the server and the window.
TEST_F(CadastrosInstalacaoNovaTest, ANatureOfRevenueIsTypedByItsCodeInALucroPresumidoCompany) {
  qv::app::TSistema sistema;
  qv::app::TSistema::SetInstancia(&sistema);
  struct Solta {
    ~Solta() { qv::app::TSistema::SetInstancia(nullptr); }
  } solta;
  {
    auto& empresa = Abre<TForm_Cadastro_Empresa>();
    empresa.Pesquisar();
    ASSERT_TRUE(empresa.cdsPesquisa.Locate("CODIGO", {Variant(empresa_)})) << Caixas().toStdString();
    empresa.BT_EDITARClick();
    auto* tributacao = empresa.findChild<QComboBox*>(QStringLiteral("lcbTipoImposto"));
    ASSERT_NE(tributacao, nullptr);
    const int i = tributacao->findText(QStringLiteral("LUCRO PRESUMIDO"));
    ASSERT_GE(i, 0) << "the shipped regimes list the Lucro Presumido";
    tributacao->setCurrentIndex(i);
    emit tributacao->activated(i);
    ui_->answer(true);
    empresa.btnSalvarClick();
    ASSERT_EQ(Valor("SELECT t.tri_ds_tributacao FROM empresa e JOIN auxiliares.tributacaopiscofins t ON "
                    "t.tri_cd_tributacaopiscofins = e.emp_cd_tipoimposto WHERE e.emp_cd_empresa = " +
                    std::to_string(empresa_)),
              "LUCRO PRESUMIDO")
        << Caixas().toStdString();
    EXPECT_EQ(sistema.TipoImposto(), 1) << "the session follows the company's regime";
  }

  auto& grupo = Abre<TForm_Cadastro_Grupo>();
  grupo.BT_INSERIRClick();
  grupo.cdsDados.FieldByName("DESCRICAO").SetAsString("COMBUSTIVEIS");
  grupo.btnSalvarClick();
  ASSERT_FALSE(grupo.Incluindo) << Caixas().toStdString();

  ui_->clear();
  auto& j = Abre<TForm_Cadastro_Produto>();
  EXPECT_EQ(j.RegimeTributario, 1);
  ui_->answer(false);  // not reusing the last product
  j.BT_INSERIRClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Caixas().toStdString();
  const std::int64_t ncm = Chave(j.cdsNcm, "NCM", "27101259");
  ASSERT_NE(ncm, 0) << "the shipped NCM of gasoline";
  const std::pair<const char*, Variant> campos[] = {
      {"DESCRICAO", Variant("GASOLINA COMUM")},
      {"PRECO", Variant(6.2)},
      {"CUSTO", Variant(5.0)},
      {"CODUNIDADEENTRADA", Variant(Chave(j.cdsUnidade, "UNIDADE", "UN"))},
      {"CODUNIDADESAIDA", Variant(Chave(j.cdsUnidade, "UNIDADE", "UN"))},
      {"CODGRUPO", Variant(std::stoll(Valor("SELECT gru_cd_grupo FROM grupo WHERE gru_cd_rede = " + std::to_string(rede_))))},
      {"CODNCM", Variant(ncm)},
      {"NCM", Variant("27101259")},
      {"CODCFOPENTRADA", Variant(Chave(j.cdsCfopEntrada, "CFOP", "1.102"))},
      {"CODCFOPSAIDA", Variant(Chave(j.cdsCfopSaida, "CFOP", "5.102"))},
      {"CODORIGEMCSTENTRADA", Variant(Chave(j.cdsCstOrigem, "ORIGEM", "0"))},
      {"CODCSTENTRADA", Variant(Chave(j.cdsCst, "CST", "00"))},
      {"ALIQUOTAICMS", Variant(18.0)},
      {"PERCENTUALREDBC", Variant(0.0)}};
  for (const auto& [campo, valor] : campos) j.cdsDados.FieldByName(campo).SetValue(valor);

  j.pcDadosProduto->setCurrentWidget(j.tsContabeis);
  j.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
  // The exit PIS CST 02 chosen by its code; its COFINS follows it.
  auto* pis = j.findChild<QComboBox*>(QStringLiteral("lcbCstPisSaida"));
  ASSERT_NE(pis, nullptr);
  int i = -1;
  for (int k = 0; k < pis->count() && i < 0; ++k)
    if (pis->itemText(k).startsWith(QStringLiteral("02 - "))) i = k;
  ASSERT_GE(i, 0) << "the exit PIS list offers CST 02";
  pis->setCurrentIndex(i);
  emit pis->activated(i);
  EXPECT_EQ(Valor("SELECT cpi_ds_cstpis FROM auxiliares.cstpis WHERE cpi_cd_cstpis = " +
                  j.cdsDados.FieldByName("CODCSTPISSAIDA").AsString()),
            "02");
  EXPECT_EQ(j.cdsDados.FieldByName("CODCSTCOFINSSAIDA").AsString(), j.cdsDados.FieldByName("CODCSTPISSAIDA").AsString());

  auto* natureza = j.findChild<QComboBox*>(QStringLiteral("lcbNaturezaReceita"));
  ASSERT_NE(natureza, nullptr);
  ASSERT_TRUE(natureza->isVisible()) << "the Lucro Presumido states the nature of revenue";
  natureza->setFocus();
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(natureza, QStringLiteral("101"));
  EXPECT_EQ(natureza->currentText().toStdString(), "101 - Gasolinas, Exceto Gasolina de Aviação");
  EXPECT_EQ(Valor("SELECT nre_ds_cstpiscofins || ' ' || nre_ds_natureza_receita || ' ' || nre_ds_descricao FROM "
                  "auxiliares.natureza_receita WHERE nre_cd_natureza_receita = " +
                  j.cdsDados.FieldByName("CODNATUREZARECEITA").AsString()),
            "02 101 Gasolinas, Exceto Gasolina de Aviação")
      << Caixas().toStdString();
  Foto(j, "produto-natureza-101");
  j.findChild<QToolButton*>(QStringLiteral("btnSalvar"))->click();
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT n.nre_ds_cstpiscofins || ' ' || n.nre_ds_natureza_receita FROM produto p JOIN "
                  "auxiliares.natureza_receita n ON n.nre_cd_natureza_receita = p.pro_cd_codnaturezareceita WHERE "
                  "p.pro_cd_rede = " + std::to_string(rede_)),
            "02 101");

  ui_->clear();
  j.cmbFiltroGeral->setCurrentIndex(2);
  j.edtbtnGeral->setText(QStringLiteral("GASOLINA COMUM"));
  j.btnNovaPesquisaClick();
  j.BT_EDITARClick();
  EXPECT_TRUE(Caixas().isEmpty()) << Caixas().toStdString();
  j.pcDadosProduto->setCurrentWidget(j.tsContabeis);
  QApplication::processEvents();
  EXPECT_EQ(natureza->currentText().toStdString(), "101 - Gasolinas, Exceto Gasolina de Aviação");
  j.btnCancelarClick();
}

// An importer of the United States registered in the person window: its address abroad takes the
// country from the shipped list of the Central Bank's codes (2496) and no Brazilian municipality,
// CNPJ or state registration; the NF-e writes it as the layout's EXTERIOR.
TEST_F(CadastrosInstalacaoNovaTest, AForeignCustomerIsSavedWithItsCountryAndNoBrazilianPlace) {
  auto& j = Abre<TForm_Cadastro_Pessoa>();
  ui_->clear();
  j.BT_INSERIRClick();
  ASSERT_TRUE(j.Incluindo) << Caixas().toStdString();
  auto campo = [](DataSet& ds, const char* nome, Variant v) {
    if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
    ds.FieldByName(nome).SetValue(v);
  };
  campo(j.cdsDados, "NOME", Variant("ACME IMPORTS INC"));
  campo(j.cdsDados, "TIPOPESSOA", Variant("J"));
  campo(j.cdsDados, "CLIENTE", Variant("S"));
  campo(j.cdsPessoaJuridica, "RAZAOSOCIAL", Variant("ACME IMPORTS INC"));
  campo(j.cdsPessoaJuridica, "TIPOCONTRIBUINTE", Variant("N"));
  campo(j.cdsEnderecoPrincipal, "LOGRADOURO", Variant("FIFTH AVENUE"));
  campo(j.cdsEnderecoPrincipal, "NUMERO", Variant(350));
  campo(j.cdsEnderecoPrincipal, "BAIRRO", Variant("MANHATTAN"));
  campo(j.cdsEnderecoPrincipal, "CEP", Variant("10118"));
  campo(j.cdsEnderecoPrincipal, "CODPAIS", Variant(2496));
  j.SelecionaPais(j.cdsEnderecoPrincipal);
  EXPECT_EQ(j.cdsEnderecoPrincipal.FieldByName("NOMEPAIS").AsString(), "ESTADOS UNIDOS") << Caixas().toStdString();
  // A ZIP code is no CEP: its box shows it as typed, without the CEP's mask ("10118-___").
  auto* cep = j.findChild<QLineEdit*>(QStringLiteral("edtCep"));
  ASSERT_NE(cep, nullptr);
  EXPECT_EQ(cep->displayText().toStdString(), "10118");
  Foto(j, "pessoa-exterior");
  j.btnSalvarClick();
  // Before, the CNPJ was required whatever the country: the window marked it and kept the person.
  std::vector<std::string> vazios;
  qv::core::gui::API::Valida(&j, j.cdsPessoaJuridica, &vazios);
  std::string marcados;
  for (const auto& v : vazios) marcados += v + "; ";
  ASSERT_FALSE(j.Incluindo) << Caixas().toStdString() << marcados;
  EXPECT_EQ(Valor("SELECT e.end_cd_pais || ' ' || coalesce(e.end_cd_municipio::text, '-') || ' ' || "
                  "coalesce(j.pju_ds_cnpj, '-') FROM pessoa p JOIN pessoa_endereco e ON e.end_cd_pessoa = p.pes_cd_pessoa "
                  "JOIN pessoa_juridica j ON j.pju_cd_pessoa = p.pes_cd_pessoa WHERE p.pes_cd_rede = " +
                  std::to_string(rede_) + " AND p.pes_ds_nome = 'ACME IMPORTS INC'"),
            "2496 - -");
  // The documents read the person by its principal address, which names the place abroad as the NF-e,
  // CT-e and MDF-e layouts do: municipality 9999999 "EXTERIOR", state "EX".
  const std::string chave = Valor("SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_rede = " + std::to_string(rede_) +
                                  " AND pes_ds_nome = 'ACME IMPORTS INC'");
  qv::core::TClasseBase pessoa("TPessoa");
  DataSet lida;
  ASSERT_TRUE(pessoa.Read(lida, chave) && !lida.IsEmpty());
  EXPECT_EQ(lida.FieldByName("CODMUNICIPIO").AsString() + " " + lida.FieldByName("MUNICIPIO").AsString() + " " +
                lida.FieldByName("UF").AsString() + " " + lida.FieldByName("CODPAIS").AsString(),
            "9999999 EXTERIOR EX 2496");
}

// The national NCM and CFOP rows are kept by the authorities; what a user writes in these windows
// is the first row of the network's MVA and of the company's CFOP settings.
TEST_F(CadastrosInstalacaoNovaTest, TheNcmAndCfopWindowsWriteTheirFirstRowOverShippedCodes) {
  auto& ncm = Abre<TForm_Cadastro_NCM>();
  ncm.FiltroRapido()->setCurrentIndex(ncm.FiltroRapido()->findData(QStringLiteral("NCM")));
  ncm.TextoFiltroRapido()->setText(QStringLiteral("22021000"));
  ASSERT_TRUE(ncm.Pesquisar());
  // The TIPI has 2202.10.00 and its EX 01, two codes of the table: the list tells them by the EX.
  ASSERT_EQ(ncm.cdsPesquisa.RecordCount(), 2);
  ASSERT_TRUE(ncm.cdsPesquisa.Locate("EXNCM", {Variant("01")}));
  ncm.cdsPesquisa.First();
  ASSERT_EQ(ncm.cdsPesquisa.FieldByName("EXNCM").AsString(), "");
  ncm.BT_EDITARClick();
  EXPECT_EQ(ncm.cdsDados.FieldByName("EXNCM").AsString(), "");
  ncm.cdsDados.FieldByName("VALORMVA").SetAsString("35");
  ncm.btnSalvarClick();
  EXPECT_EQ(Caixas().toStdString(), "");
  EXPECT_EQ(Valor("SELECT ncv_vl_mva || ' ' || ncm_ds_ncm FROM ncm_mva JOIN auxiliares.ncm ON ncm_cd_ncm = ncv_cd_ncm "
                  "WHERE ncv_cd_rede = " + std::to_string(rede_)),
            "35 22021000");

  auto& cfop = Abre<TForm_Cadastro_Cfop>();
  ASSERT_TRUE(cfop.Pesquisar());
  ASSERT_TRUE(cfop.cdsPesquisa.Locate("CFOP", {Variant("5.102")}));
  EXPECT_EQ(cfop.cdsPesquisa.FieldByName("PADRAO").AsString(), "S");
  cfop.BT_EDITARClick();
  ASSERT_EQ(Caixas().toStdString(), "");
  EXPECT_EQ(cfop.findChild<QLineEdit*>("edtTipo")->text().toStdString(), "SAIDA");
  EXPECT_EQ(cfop.cdsDados.FieldByName("IDDESTINO").AsInteger(), 1);
  cfop.cdsDados.FieldByName("NATUREZAOPERACAO").SetAsString("VENDA");
  cfop.btnSalvarClick();
  EXPECT_EQ(Caixas().toStdString(), "");
  EXPECT_EQ(Valor("SELECT cfp_fl_movimenta_estoque || ' ' || cfp_ds_natureza_operacao FROM cfop_cliente "
                  "JOIN auxiliares.cfop ON cfo_cd_cfop = cfp_cd_cfop WHERE cfo_ds_cfop = '5.102' AND cfp_cd_empresa = " +
                  std::to_string(empresa_)),
            "S VENDA");
}

}  // namespace
}  // namespace qv::registers
