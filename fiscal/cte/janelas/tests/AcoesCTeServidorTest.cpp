// The CT-e window's actions on the listed document, through the drivers, against the local
// authority (HTTPS on loopback with the client certificate and the signature checked there), the
// insurer, the local application server and PostgreSQL: "Envio Simplificado" turns the row green
// "Autorizado", "Cancelar CT-e" red "Cancelado" with the insurer told; the guards refuse what the
// status does not allow, before anything travels.
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"
#include "fiscal/cte/modelo/RegrasCTe.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>
#include <QSpinBox>
#include <QTest>
#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QTimer>
#include <QColor>
#include <QDateTime>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <QPushButton>
#include <QToolButton>

#include "app/integracao/Dominio.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "fiscal/cte/janelas/CTeXML.h"
#include "fiscal/cte/janelas/Form_Cadastro_Cc_Cte.h"
#include "fiscal/cte/janelas/Form_Input_Atualizar_Xml_Cte.h"
#include "fiscal/cte/janelas/Form_Input_DadosEntregaCTe.h"
#include "fiscal/cte/janelas/JanelasCTe.h"
#include "fiscal/cte/janelas/tests/JanelaCTeTeste.h"
#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "fiscal/cte/envio/StatusCTe.h"
#include "fiscal/nfe/envio/tests/LeituraDanfe.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "standins/Fakes.h"
// The engine's model, which the fixture brings in, has a member named as Qt's `emit` macro.
#undef emit
#include "fiscal/cte/envio/tests/CteEnvioFixture.h"

namespace qv::cte::teste {
namespace {

class AcoesCTeTest : public CteEnvioTest {
 protected:
  void SetUp() override {
    CteEnvioTest::SetUp();
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasCTe();
    janela_ = std::make_unique<TForm_Cadastro_CTe>();
    janela_->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  void TearDown() override {
    janela_.reset();
    CteEnvioTest::TearDown();
  }
  // The list on the document of `codigo`.
  void Seleciona(const Variant& codigo) {
    janela_->Pesquisar();
    ASSERT_TRUE(janela_->cdsPesquisa.Locate("CODIGO", {codigo}));
  }
  std::string Coluna(const char* campo) { return janela_->cdsPesquisa.FieldByName(campo).AsString(); }
  void Aciona(const char* nome) {
    auto* a = janela_->findChild<QAction*>(QString::fromLatin1(nome));
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  }
  // The listed document of `codigo` opened for edit and turned waterway, with its vessel typed.
  void EditadoComoAquaviario(const Variant& codigo) {
    Seleciona(codigo);
    auto& j = *janela_;
    j.BT_EDITARClick();
    ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Textos();
    Escolhe(j, "lcbModal", QStringLiteral("Aquaviário"));
    Digita(j, "edtValorBCAFRMM", QStringLiteral("1000,00"));
    Digita(j, "edtValorAFRMM", QStringLiteral("250,00"));
    Digita(j, "edtNavio", QStringLiteral("NAVIO ESCOLA"));
    Digita(j, "edtNumeroViagem", QStringLiteral("12"));
    Escolhe(j, "lcbDirecao", QStringLiteral("Sul"));
    Digita(j, "edtIrin", QStringLiteral("PP1234"));
    Escolhe(j, "lcbTipoNavegacao", QStringLiteral("Cabotagem"));
  }
  // The edit saved, then the document of `codigo` sent from the list; the XML the authority
  // authorised, empty when it was not.
  std::string SalvoEEnviado(const Variant& codigo) {
    auto& j = *janela_;
    ui_->clear();
    j.btnSalvarClick();
    EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << Textos();
    Seleciona(codigo);
    ui_->clear();
    j.findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
    EXPECT_EQ(Coluna("STATUS"), "A") << Textos();
    return Coluna("STATUS") == "A" ? Valor("SELECT cte_tx_xml FROM cte WHERE cte_cd_cte = " + codigo.AsString())
                                   : std::string();
  }
  std::unique_ptr<TForm_Cadastro_CTe> janela_;
};

TEST_F(AcoesCTeTest, SentFromTheListThenCancelledWithTheInsurerTold) {
  using qvfakes::FakeSeguros;
  FakeSeguros seguros;
  const auto redeAntes = SeguroAtm(seguros);
  Pessoas();
  auto cte = NovoCte(41);
  const Variant codigo = cte->GetCampo("CODIGO");
  Seleciona(codigo);
  EXPECT_EQ(Coluna("STATUS_STR"), "Não Processado");

  // Not sent yet: neither cancelled nor given a delivery event, and nothing travels.
  const int recepcoes = Recepcoes();
  Aciona("actCancelarCTe");
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Este CT-e não enviado, não é possível realizar cancelamento. ");
  EXPECT_EQ(Recepcoes(), recepcoes);

  ui_->clear();
  janela_->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
  EXPECT_EQ(Recepcoes(), recepcoes + 1) << Textos();
  EXPECT_EQ(Coluna("CODIGO"), codigo.AsString()) << "the list stays on the document";
  EXPECT_EQ(Coluna("STATUS"), "A") << Textos();
  EXPECT_EQ(Coluna("STATUS_STR"), "Autorizado");
  EXPECT_EQ(janela_->CorDaCelula(janela_->cdsPesquisa.RecNo() - 1, "STATUS_STR"), QColor(Qt::darkGreen));
  const std::string chave = Coluna("CHAVE");
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(Sefaz().cte.situacao(chave), 100);

  // Sent again from the list: refused by the record's status.
  ui_->clear();
  janela_->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
  EXPECT_EQ(Recepcoes(), recepcoes + 1);
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Este CT-e está Autorizado, não é possível realizar alterações. ");

  ui_->clear();
  ui_->answerText(QStringLiteral("Frete contratado em duplicidade"));
  Aciona("actCancelarCTe");
  qv::core::SetConfiguracaoRede(redeAntes);
  EXPECT_EQ(Coluna("CODIGO"), codigo.AsString());
  EXPECT_EQ(Coluna("STATUS_STR"), "Cancelado") << Textos();
  EXPECT_EQ(janela_->CorDaCelula(janela_->cdsPesquisa.RecNo() - 1, "STATUS_STR"), QColor(Qt::red));
  EXPECT_EQ(Sefaz().cte.situacao(chave), 101);
  ASSERT_EQ(seguros.requests(FakeSeguros::Seguradora::ATM), 1);
  EXPECT_NE(seguros.lastBody(FakeSeguros::Seguradora::ATM).find(chave), std::string::npos);
  ui_->clear();
  Aciona("actCancelarCTe");
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Este CT-e está Cancelado, não é possível realizar operação.");
}

// A road CT-e turned waterway in the window: the vessel and its barge typed there are saved with
// it and travel in the document the authority authorises.
TEST_F(AcoesCTeTest, WaterwayDataTypedInTheWindowGoInTheSentDocument) {
  Pessoas();
  const Variant codigo = NovoCte(42)->GetCampo("CODIGO");
  EditadoComoAquaviario(codigo);
  auto& j = *janela_;
  Digita(j, "edtValorFrete", QStringLiteral("1234,56"));
  Clica(j, "btnAdicionarBalsa");
  Digita(j, "edtBalsa", QStringLiteral("BALSA UM"));
  Clica(j, "btnGravarBalsa");
  const std::string xml = SalvoEEnviado(codigo);
  for (const char* esperado : {"<modal>03</modal>", "<vAFRMM>250.00</vAFRMM>", "<xNavio>NAVIO ESCOLA</xNavio>",
                               "<balsa><xBalsa>BALSA UM</xBalsa></balsa>", "<nViag>12</nViag>", "<direc>S</direc>",
                               "<irin>PP1234</irin>", "<tpNav>1</tpNav>"})
    EXPECT_NE(xml.find(esperado), std::string::npos) << esperado << "\n" << xml;
}

// A CT-e whose ICMS was retained by substitution (CST 60): the rate and base typed on "Valores do CTe"
// give the retained value base × rate (1.000,00 × 12 % = 120,00, the layout's vICMSSTRet), and the three
// go in the ICMS60 group of the authorised document. With them the time forecast typed on "Dados da
// Entrega" ("No intervalo de tempo", 08:00 to 12:00 typed on the keyboard: the layout's noInter, tpHor 4) and the withdrawal
// details of "Dados da Retirada" (retira 0, "yes", with xDetRetira).
TEST_F(AcoesCTeTest, RetainedIcmsTimeForecastAndWithdrawalTypedInTheWindowGoInTheSentDocument) {
  // The folders the program makes at its start: the CST list is read into its cache file there.
  qv::os::InstallRoot::CriaPastas();
  janela_ = std::make_unique<TForm_Cadastro_CTe>();
  janela_->setAttribute(Qt::WA_DeleteOnClose, false);
  // On the screen: the delivery times are typed on the keyboard.
  janela_->show();
  QApplication::processEvents();
  Pessoas();
  const Variant codigo = NovoCte(43)->GetCampo("CODIGO");
  Seleciona(codigo);
  auto& j = *janela_;
  j.BT_EDITARClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Textos();
  auto* finalidade = j.findChild<QComboBox*>(QStringLiteral("lcbFinalidade"));
  ASSERT_NE(finalidade, nullptr);
  EXPECT_EQ(finalidade->currentText().toStdString(), "Normal");
  EXPECT_FALSE(finalidade->isEnabled()) << "read from the document's kind";
  Escolhe(j, "lcbCST", QStringLiteral("60"));
  for (const char* nome : {"edtPerIcmsStRetido", "edtBCIcmsStRetido"})
    EXPECT_FALSE(j.findChild<QLineEdit*>(QString::fromLatin1(nome))->isReadOnly()) << nome << " open for CST 60";
  EXPECT_TRUE(j.findChild<QLineEdit*>(QStringLiteral("edtBCICMS"))->isReadOnly()) << "no own ICMS under CST 60";
  Digita(j, "edtPerIcmsStRetido", QStringLiteral("12,00"));
  Digita(j, "edtBCIcmsStRetido", QStringLiteral("1000,00"));
  EXPECT_EQ(j.cdsDados.FieldByName("VALORICMSSTRETIDO").AsCurrency().Formata(2), "120,00");
  Escolhe(j, "lcbTipoHora", QStringLiteral("No intervalo de tempo"));
  auto* inicio = j.findChild<QTimeEdit*>(QStringLiteral("edtHoraInicial"));
  auto* fim = j.findChild<QTimeEdit*>(QStringLiteral("edtHoraFinal"));
  ASSERT_TRUE(inicio && fim);
  EXPECT_FALSE(fim->isHidden()) << "an interval shows its end";
  DigitaTeclas(j, "edtHoraInicial", QStringLiteral("08:00"));
  DigitaTeclas(j, "edtHoraFinal", QStringLiteral("12:00"));
  Digita(j, "edtDetRetirada", QStringLiteral("RETIRAR NA PORTARIA 2"));
  const std::string xml = SalvoEEnviado(codigo);
  for (const char* esperado :
       {"<ICMS60><CST>60</CST><vBCSTRet>1000.00</vBCSTRet><vICMSSTRet>120.00</vICMSSTRet><pICMSSTRet>12.00</pICMSSTRet>",
        "<noInter><tpHor>4</tpHor><hIni>08:00:00</hIni><hFim>12:00:00</hFim></noInter>", "<retira>0</retira>",
        "<xDetRetira>RETIRAR NA PORTARIA 2</xDetRetira>"})
    EXPECT_NE(xml.find(esperado), std::string::npos) << esperado << "\n" << xml;
}

// An intermediate redispatch by water: each container typed in the window travels with its own
// seals and documents, paper invoices by series and number, NF-e by key, both with the apportioned
// quantity.
TEST_F(AcoesCTeTest, ContainersTypedInTheWindowTravelWithTheirOwnSealsAndDocuments) {
  Pessoas();
  // The sender and the recipient are clients with codes to type as the expediter and the receiver.
  for (const auto& [pessoa, externo] : {std::pair{remetente_, 801}, std::pair{destinatario_, 802}})
    Executa("UPDATE pessoa SET pes_fl_cliente = 'S', pes_cd_codigo_externo = " + std::to_string(externo) +
            " WHERE pes_cd_pessoa = " + pessoa.AsString());
  const Variant codigo = NovoCte(43)->GetCampo("CODIGO");
  EditadoComoAquaviario(codigo);
  auto& j = *janela_;
  Escolhe(j, "lcbTipoServico", QStringLiteral("Redespacho Intermediário"));
  for (const auto& [caixa, editor, externo] : {std::tuple{"chkPossuiEXPEDIDOR", "edtCodExpedidor", "801"},
                                               std::tuple{"chkPossuiRECEBEDOR", "edtCodRecebedor", "802"}}) {
    j.findChild<QCheckBox*>(QString::fromLatin1(caixa))->setChecked(true);
    Digita(j, editor, QString::fromLatin1(externo), true);
  }
  EXPECT_EQ(j.cdsDados.FieldByName("CODEXPEDIDOR").AsString(), remetente_.AsString());
  EXPECT_EQ(j.cdsDados.FieldByName("CODRECEBEDOR").AsString(), destinatario_.AsString());
  // The previous leg: the sender's own CT-e.
  Clica(j, "btnAdicionarTransAnt");
  Digita(j, "edtChaveCTeAnterior", QStringLiteral("35240304252011000110570010000000011123456789"));
  Digita(j, "edtCodEmissorAnterior", QStringLiteral("801"), true);
  Clica(j, "btnGravarTransAnt");
  const std::string nfe = "35240411222333000181550010000000011123456789";
  struct Documento {
    const char* serieOuChave;
    const char* numero;
    const char* rateio;
  };
  const auto container = [&](const char* nome, std::vector<const char*> lacres, std::vector<Documento> docs) {
    Clica(j, "btnAdicionarContainer");
    Digita(j, "edtIdentificacaoContainer", QString::fromLatin1(nome));
    for (const char* l : lacres) {
      Clica(j, "btnAdicionarLacre");
      Digita(j, "edtLacre", QString::fromLatin1(l));
      Clica(j, "btnGravarLacre");
    }
    for (const Documento& d : docs) {
      Clica(j, "btnAdicionarDocumentos");
      if (std::string_view(d.serieOuChave).size() == 44) {
        j.findChild<QRadioButton*>(QStringLiteral("rbNotaFiscalEletronica"))->click();
        Digita(j, "edtChaveDocContainer", QString::fromLatin1(d.serieOuChave));
        Digita(j, "edtUnidadeRateadaNFe", QString::fromLatin1(d.rateio));
      } else {
        Digita(j, "edtSerieDocContainer", QString::fromLatin1(d.serieOuChave));
        Digita(j, "edtNumeroDocContainer", QString::fromLatin1(d.numero));
        Digita(j, "edtUnidadeRateadaNF", QString::fromLatin1(d.rateio));
      }
      Clica(j, "btnGravarDocumentos");
    }
    Clica(j, "btnGravarContainer");
    ASSERT_FALSE(EmEdicao(&j.cdsModalAquaviarioContainer)) << nome << Textos();
  };
  container("MSKU1234565", {"LA1", "LA2"}, {{"1", "101", "5"}, {"2", "102", "2,5"}});
  container("TGHU7654321", {"LB1"}, {{nfe.c_str(), "", "7"}});
  const std::string xml = SalvoEEnviado(codigo);
  for (const std::string& esperado :
       {std::string("<detCont><nCont>MSKU1234565</nCont><lacre><nLacre>LA1</nLacre></lacre><lacre><nLacre>LA2</nLacre>"
                    "</lacre><infDoc><infNF><serie>1</serie><nDoc>101</nDoc><unidRat>5.00</unidRat></infNF>"
                    "<infNF><serie>2</serie><nDoc>102</nDoc><unidRat>2.50</unidRat></infNF></infDoc></detCont>"),
        "<detCont><nCont>TGHU7654321</nCont><lacre><nLacre>LB1</nLacre></lacre><infDoc><infNFe><chave>" + nfe +
            "</chave><unidRat>7.00</unidRat></infNFe></infDoc></detCont>"})
    EXPECT_NE(xml.find(esperado), std::string::npos) << esperado << "\n" << xml;
}

// One CT-e from its customer's NF-e files to its cancellation, all through the window of a company
// with no CT-e yet: two NF-e XML files fill it, the freight and a toll component take the ICMS of
// 12 % of the company's CT-e section; saved under its first number, sent ("Autorizado", green), its
// DACTE saved as PDF and read back as people and scanners read it, a correction letter typed in its
// editor and registered, then cancelled ("Cancelado", red) with the insurer told, and its PDF then
// the cancellation event.
// An NF-e's numbers past their fields refuse the capture naming them, and no note is taken: a new
// recipient's address number and the recipient's SUFRAMA registration of 1e+20 went through a double into a
// 64-bit integer, which is undefined past its range (and stored whatever came of it), and "1.000" read as 1.
// A registration of 9007199254740993 is taken whole (through a double it was ...992).
TEST_F(AcoesCTeTest, AnNFesNumbersPastTheirFieldsRefuseTheCaptureNamingThem) {
  Pessoas();
  qv::core::gui::TRegistroJanelas::Registra(
      "TForm_NumeroSerie", [](QWidget* dono) -> QWidget* { return new NumeroSerieConfirmado(dono); }, false);
  const fs::path pasta = con_->root / "cte-numeros";
  fs::create_directories(pasta);
  std::string novo = XmlNFe("35261204252011000110550010000000011000000014", 1, "04252011000110", "MESA", "KG",
                            "10.0000", "100.00");
  novo.replace(novo.find("<CNPJ>11444777000161</CNPJ>"), 27, "<CNPJ>11222333000181</CNPJ>");
  novo.replace(novo.find("<nro>5</nro>"), 12, "<nro>1e+20</nro>");
  std::string novoMilhar = novo;
  novoMilhar.replace(novoMilhar.find("<nro>1e+20</nro>"), 16, "<nro>1.000</nro>");
  const std::string semSuframa = XmlNFe("35261204252011000110550010000000021000000020", 2, "04252011000110",
                                        "CADEIRA", "CX", "30.0000", "250.50");
  const auto comSuframa = [&](const std::string& isuf) {
    std::string x = semSuframa;
    x.replace(x.find("<IE>110042490114</IE></dest>"), 28, "<IE>110042490114</IE><ISUF>" + isuf + "</ISUF></dest>");
    return x;
  };
  const std::string suframa = comSuframa("1e+20"), suframaMilhar = comSuframa("1.000");
  struct Volta {
    ~Volta() {
      TCTeXML::SetEscolheArquivos({});
      qv::core::gui::TRegistroJanelas::Remove("TForm_NumeroSerie");
    }
  } volta;
  auto& j = *janela_;
  for (const auto& [nome, xml, campo, valor] :
       {std::tuple{"novo.xml", novo, "nro", "1e+20"}, std::tuple{"suframa.xml", suframa, "ISUF", "1e+20"},
        std::tuple{"novo-milhar.xml", novoMilhar, "nro", "1.000"},
        std::tuple{"suframa-milhar.xml", suframaMilhar, "ISUF", "1.000"}}) {
    SCOPED_TRACE(nome);
    const std::string arquivo = (pasta / nome).string();
    std::ofstream(arquivo) << xml;
    TCTeXML::SetEscolheArquivos([arquivo](bool) { return std::vector<std::string>{arquivo}; });
    j.BT_INSERIRClick();
    ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Textos();
    ui_->clear();
    Clica(j, "btnAdicionarViaXML");
    EXPECT_NE(Textos().find(std::string("O campo ") + campo + " tem o valor \"" + valor +
                            "\", que não é um número inteiro entre -9223372036854775808 e 9223372036854775807."),
              std::string::npos)
        << Textos();
    EXPECT_EQ(j.cdsNFeCte.RecordCount(), 0) << Textos();
    j.btnCancelarClick();
  }
  const std::string inteiro = (pasta / "suframa-inteiro.xml").string();
  std::ofstream(inteiro) << comSuframa("9007199254740993");
  TCTeXML::SetEscolheArquivos([inteiro](bool) { return std::vector<std::string>{inteiro}; });
  j.BT_INSERIRClick();
  ui_->clear();
  Clica(j, "btnAdicionarViaXML");
  ASSERT_EQ(j.cdsNFeCte.RecordCount(), 1) << Textos();
  EXPECT_EQ(j.cdsNFeCte.FieldByName("PINSUFRAMA").AsString(), "9007199254740993");
  j.btnCancelarClick();
  EXPECT_EQ(Valor("SELECT count(*) FROM pessoa_juridica WHERE regexp_replace(pju_ds_cnpj, '[^0-9]', '', 'g') = "
                  "'11222333000181'"),
            "0");
}

TEST_F(AcoesCTeTest, FromNFeFilesToCancellationThroughTheWindow) {
  using qvfakes::FakeSeguros;
  FakeSeguros seguros;
  const auto redeAntes = SeguroAtm(seguros);
  Pessoas();
  // The company's CT-e section names its freight CFOP, a row of its own above the shipped keys.
  Executa("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES (" +
          std::to_string(empresa_) + ", '6.353', 'PRESTACAO DE SERVICO DE TRANSPORTE') ON CONFLICT DO NOTHING");
  {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.CTe().Setcodcfop(static_cast<int>(empresa_));
    cfg.MontaJsonSecao("CTE");
    cfg.Salva();
  }
  qv::core::gui::TRegistroJanelas::Registra(
      "TForm_NumeroSerie", [](QWidget* dono) -> QWidget* { return new NumeroSerieConfirmado(dono); }, false);
  const fs::path pasta = con_->root / "cte-janela";
  fs::create_directories(pasta / "pdf");
  const auto grava = [&](const char* nome, const std::string& texto) {
    std::ofstream(pasta / nome) << texto;
    return (pasta / nome).string();
  };
  const std::vector<std::string> arquivos = {
      grava("a.xml", XmlNFe("35261204252011000110550010000000011000000014", 1, "04252011000110", "MESA", "KG",
                            "10.0000", "100.00")),
      grava("b.xml", XmlNFe("35261204252011000110550010000000021000000020", 2, "04252011000110", "CADEIRA", "CX",
                            "30.0000", "250.50"))};
  TCTeXML::SetEscolheArquivos([&](bool) { return arquivos; });
  TForm_Cadastro_CTe::SetEscolhePasta([&](const std::string&) { return (pasta / "pdf").string(); });
  struct Volta {
    ~Volta() {
      TCTeXML::SetEscolheArquivos({});
      TForm_Cadastro_CTe::SetEscolhePasta({});
      qv::core::gui::TRegistroJanelas::Remove("TForm_NumeroSerie");
    }
  } volta;

  auto& j = *janela_;
  j.BT_INSERIRClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Textos();
  Clica(j, "btnAdicionarViaXML");
  ASSERT_EQ(j.cdsNFeCte.RecordCount(), 2) << Textos();
  EXPECT_EQ(j.cdsDados.FieldByName("CODREMETENTE").AsString(), remetente_.AsString()) << "found by its CNPJ";
  EXPECT_EQ(j.cdsDados.FieldByName("CODDESTINATARIO").AsString(), destinatario_.AsString());
  Escolhe(j, "lcbTomador", QStringLiteral("Remetente"));
  Digita(j, "edtValorFrete", QStringLiteral("1000,00"));
  Digita(j, "edtDespesaNome", QStringLiteral("PEDAGIO"));
  Digita(j, "edtDespesaValor", QStringLiteral("50,00"));
  Clica(j, "btn1");
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("VALORICMS").AsFloat(), 126.0);
  Digita(j, "edtValorAverbacao", QStringLiteral("350,50"));
  ui_->clear();
  j.btnSalvarClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << Textos();
  const std::string codigo = Valor("SELECT cte_cd_cte FROM cte WHERE cte_cd_empresa = " + std::to_string(empresa_));
  ASSERT_FALSE(codigo.empty());
  EXPECT_EQ(Valor("SELECT cte_cd_serie || '/' || cte_cd_nct FROM cte WHERE cte_cd_cte = " + codigo), "1/1");

  Seleciona(Variant(std::stoll(codigo)));
  ui_->clear();
  janela_->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
  EXPECT_EQ(Coluna("STATUS_STR"), "Autorizado") << Textos();
  EXPECT_EQ(janela_->CorDaCelula(janela_->cdsPesquisa.RecNo() - 1, "STATUS_STR"), QColor(Qt::darkGreen));
  const std::string chave = Coluna("CHAVE");
  ASSERT_EQ(chave.size(), 44u);
  const std::string protocolo = Valor("SELECT cte_ds_protocolocte FROM cte WHERE cte_cd_cte = " + codigo);
  ASSERT_FALSE(protocolo.empty());

  ui_->clear();
  Aciona("actSalvarPDF");
  fs::path pdf;
  for (const auto& e : fs::directory_iterator(pasta / "pdf"))
    if (e.path().extension() == ".pdf") pdf = e.path();
  ASSERT_FALSE(pdf.empty()) << Textos();
  const auto lido = qvenviotest::LeDanfe(pdf);
  // In homologation the parties' names give way to the environment's notice; their CNPJ stay.
  for (const std::string& esperado :
       {std::string("DACTE"), std::string("000.000.001"), std::string("SÉRIE: 1"), protocolo,
        std::string("04.252.011/0001-10"), std::string("11.444.777/0001-61"), std::string("PEDAGIO"),
        std::string("1.050,00"), std::string("1.000,00"), std::string("126,00"), std::string("CADEIRA"),
        std::string("3526 1204 2520 1100 0110 5500 1000 0000 0210 0000 0020")})
    EXPECT_NE(lido.texto.find(esperado), std::string::npos) << esperado << "\n" << lido.texto;
  EXPECT_NE(lido.barras.find(chave), std::string::npos) << lido.barras;
  // The emission and the protocol on the one clock of the company's state (the machine keeps UTC
  // or any zone): the DACTE shows the emission minutes before the protocol, never hours apart.
  {
    const std::string xml = Valor("SELECT cte_tx_xml FROM cte WHERE cte_cd_cte = " + codigo);
    const auto instante = [&](const char* tag) {
      const std::string abre = std::string("<") + tag + ">";
      const auto p = xml.find(abre);
      return p == std::string::npos ? std::string() : xml.substr(p + abre.size(), 25);
    };
    const std::string emissao = instante("dhEmi"), recebimento = instante("dhRecbto");
    ASSERT_EQ(emissao.substr(19), "-03:00") << emissao;
    ASSERT_EQ(recebimento.substr(19), "-03:00") << recebimento;
    const auto segundos = [](const std::string& t) {
      return QDateTime::fromString(QString::fromStdString(t.substr(0, 19)), Qt::ISODate).toSecsSinceEpoch();
    };
    const auto diferenca = segundos(recebimento) - segundos(emissao);
    EXPECT_GE(diferenca, 0) << emissao << " " << recebimento;
    EXPECT_LT(diferenca, 600) << emissao << " " << recebimento;
    const QString mostrada = QDateTime::fromString(QString::fromStdString(emissao.substr(0, 19)), Qt::ISODate)
                                 .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    EXPECT_NE(lido.texto.find(mostrada.toStdString()), std::string::npos) << mostrada.toStdString() << "\n" << lido.texto;
  }

  // A correction letter typed in its editor and registered from there.
  ui_->clear();
  QTimer::singleShot(0, [&] {
    auto* cc = JanelaVisivel<TForm_Cadastro_Cc_Cte>();
    ASSERT_NE(cc, nullptr);
    struct Fecha {
      QWidget* w;
      ~Fecha() { w->close(); }
    } fecha{cc};
    cc->BT_INSERIRClick();
    EXPECT_EQ(cc->cdsDados.FieldByName("SEQUENCIA").AsInteger(), 1);
    cc->dxBarLargeButton1Click();
    Escolhe(*cc, "lcbGrupo", QStringLiteral("Dados complementares do CT-e"));
    Escolhe(*cc, "lcbCampo", QStringLiteral("Observações Gerais"));
    Digita(*cc, "edtValor", QStringLiteral("entregar na doca 3"));
    cc->dxBarLargeButton4Click();
    cc->btnSalvarClick();
    ASSERT_EQ(cc->PageControl()->currentWidget(), cc->AbaPesquisa()) << Textos();
    ASSERT_EQ(cc->cdsPesquisa.RecordCount(), 1);
    cc->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
    EXPECT_EQ(cc->cdsPesquisa.FieldByName("STATUS").AsInteger(), 1) << Textos();
  });
  Aciona("actCartaCorrecao");
  EXPECT_EQ(Valor("SELECT ccc_cd_status || '/' || cci_ds_grupo || '/' || cci_ds_campo || '/' || cci_ds_valor FROM "
                  "cte_carta_correcao JOIN cte_carta_correcao_itens ON cci_cd_cte_carta_correcao = "
                  "ccc_cd_cte_carta_correcao WHERE ccc_cd_cte = " + codigo),
            "1/compl/xObs/ENTREGAR NA DOCA 3");

  ui_->clear();
  ui_->answerText(QStringLiteral("Frete contratado em duplicidade"));
  Aciona("actCancelarCTe");
  qv::core::SetConfiguracaoRede(redeAntes);
  EXPECT_EQ(Coluna("STATUS_STR"), "Cancelado") << Textos();
  EXPECT_EQ(janela_->CorDaCelula(janela_->cdsPesquisa.RecNo() - 1, "STATUS_STR"), QColor(Qt::red));
  EXPECT_EQ(Sefaz().cte.situacao(chave), 101);
  ASSERT_EQ(seguros.requests(FakeSeguros::Seguradora::ATM), 1);
  EXPECT_NE(seguros.lastBody(FakeSeguros::Seguradora::ATM).find(chave), std::string::npos);

  // Cancelled, its PDF is the cancellation event's, written where the DACTE are kept.
  ui_->clear();
  Aciona("actSalvarPDF");
  fs::path evento;
  for (const auto& e : fs::recursive_directory_iterator(con_->root / "DFe"))
    if (e.path().extension() == ".pdf") evento = e.path();
  ASSERT_FALSE(evento.empty()) << Textos();
  const auto texto = qvenviotest::LeDanfe(evento).texto;
  EXPECT_NE(texto.find("Cancelamento"), std::string::npos) << texto;
}

// "Atualizar Xml CT-e" gives a record the key, protocol, status and XML of its own processed file;
// an altered file, another CT-e's file or a file without a CT-e is refused and the record stays as
// it was.
TEST_F(AcoesCTeTest, OnlyTheRecordsOwnProcessedFileUpdatesItsXml) {
  Pessoas();
  const auto envia = [&](int numero) {
    auto cte = NovoCte(numero);
    Seleciona(cte->GetCampo("CODIGO"));
    janela_->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
    EXPECT_EQ(Coluna("STATUS"), "A") << Textos();
    return cte->GetCampo("CODIGO").AsString();
  };
  const std::string codigo = envia(41);
  const std::string outro = envia(42);
  const auto coluna = [&](const char* c, const std::string& cod) {
    return Valor(std::string("SELECT ") + c + " FROM cte WHERE cte_cd_cte = " + cod);
  };
  const std::string xml = coluna("cte_tx_xml", codigo), chave = coluna("cte_ds_chave", codigo),
                    protocolo = coluna("cte_ds_protocolocte", codigo);
  ASSERT_NE(xml.find("<protCTe"), std::string::npos);
  const fs::path pasta = con_->root / "atualiza-xml";
  fs::create_directories(pasta);
  const auto grava = [&](const char* nome, const std::string& texto) {
    std::ofstream(pasta / nome) << texto;
    return (pasta / nome).string();
  };
  std::string alterado = xml;
  const auto v = alterado.find("<vTPrest>");
  ASSERT_NE(v, std::string::npos);
  alterado.replace(v + 9, 1, alterado[v + 9] == '9' ? "8" : "9");
  // The record lost its outcome (put back by the owner: no workstation takes an authorised CT-e back).
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE cte SET cte_fl_status = 'N', cte_ds_chave = '', cte_ds_protocolocte = '', "
                                                  "cte_tx_xml = '' WHERE cte_cd_cte = " + codigo);
  const auto atualiza = [&](const std::string& arquivo) {
    TForm_Input_Atualizar_Xml_Cte::SetEscolheArquivo([arquivo] { return arquivo; });
    ui_->clear();
    ui_->answer(true);
    QTimer::singleShot(0, [&] {
      auto* d = JanelaVisivel<TForm_Input_Atualizar_Xml_Cte>();
      ASSERT_NE(d, nullptr);
      d->findChild<QPushButton*>(QStringLiteral("btnProcurarXml"))->click();
      d->findChild<QPushButton*>(QStringLiteral("btnAtualizar"))->click();
      if (d->isVisible()) d->reject();
    });
    Seleciona(Variant(std::stoll(codigo)));
    Aciona("actAtualizarXmlCTe");
    TForm_Input_Atualizar_Xml_Cte::SetEscolheArquivo({});
  };
  const auto intacto = [&](const char* caso) {
    EXPECT_EQ(coluna("cte_fl_status || '/' || cte_ds_chave || '/' || cte_tx_xml", codigo), "N//") << caso;
  };
  atualiza(grava("alterado.xml", alterado));
  EXPECT_NE(Textos().find("A assinatura digital do arquivo não confere"), std::string::npos) << Textos();
  intacto("altered");
  atualiza(grava("outro.xml", coluna("cte_tx_xml", outro)));
  EXPECT_NE(Textos().find("O arquivo é de outro documento: número 42 no arquivo, 41 no registro."), std::string::npos)
      << Textos();
  intacto("another CT-e");
  atualiza(grava("vazio.xml", "<?xml version=\"1.0\"?><nada/>"));
  EXPECT_NE(Textos().find("Xml inválido. Favor verificar o arquivo!"), std::string::npos) << Textos();
  intacto("no CT-e");

  atualiza(grava("proprio.xml", xml));
  EXPECT_NE(Textos().find("Dados atualizados com sucesso"), std::string::npos) << Textos();
  EXPECT_EQ(coluna("cte_fl_status || '/' || cte_ds_chave || '/' || cte_ds_protocolocte", codigo),
            "A/" + chave + "/" + protocolo);
  EXPECT_EQ(coluna("cte_tx_xml", codigo), xml);
  EXPECT_EQ(Coluna("STATUS_STR"), "Autorizado") << "the list searched again";
  EXPECT_EQ(StatusDoProtocoloCTe(101), "C");
  EXPECT_EQ(StatusDoProtocoloCTe(135), "");
}

// "Enviar Email (Vários XMLs)" lists the authorised documents with their marks; "Marcar Todos"
// marks them all and one mail carries every XML. "Integra Cte's Filtrados" hands the listed
// authorised and cancelled CT-e to the accounting integration, and nothing while it is off.
TEST_F(AcoesCTeTest, SeveralDocumentsMailedTogetherAndHandedToTheAccounting) {
  Pessoas();
  std::vector<std::string> codigos;
  for (int numero : {41, 42, 43}) codigos.push_back(NovoCte(numero)->GetCampo("CODIGO").AsString());
  for (const auto& c : {codigos[0], codigos[2]}) {
    Seleciona(Variant(std::stoll(c)));
    janela_->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
    ASSERT_EQ(Coluna("STATUS"), "A") << Textos();
  }
  Executa("UPDATE cte SET cte_fl_status = 'C' WHERE cte_cd_cte = " + codigos[2]);

  const std::string caixa = (con_->root / "caixa-varios").string();
  qvfakes::FakeSmtp smtp(caixa);
  ContaEmailLocal(smtp.start(), "cte@empresa.test");
  Seleciona(Variant(std::stoll(codigos[1])));
  Aciona("actEnviarEmailVarios");
  ASSERT_TRUE(janela_->EmModoEnvioEmail());
  EXPECT_EQ(janela_->cdsPesquisa.RecordCount(), 1) << "only the authorised one is listed";
  EXPECT_EQ(Coluna("CODIGO"), codigos[0]);
  EXPECT_FALSE(janela_->Status()->isEnabled());
  janela_->findChild<QToolButton*>(QStringLiteral("btnMarcarTodos"))->click();
  EXPECT_EQ(Coluna("MARCADO"), "S");
  // The marked DACTE as PDF into the folder the user picks, which ends the mode.
  const fs::path pdfs = con_->root / "varios-pdf";
  fs::create_directories(pdfs);
  TForm_Cadastro_CTe::SetEscolhePasta([&](const std::string&) { return pdfs.string(); });
  janela_->findChild<QToolButton*>(QStringLiteral("btnEmailSalvarPDF"))->click();
  TForm_Cadastro_CTe::SetEscolhePasta({});
  int gerados = 0;
  for (const auto& e : fs::directory_iterator(pdfs)) gerados += e.path().extension() == ".pdf";
  EXPECT_EQ(gerados, 1) << Textos();
  EXPECT_FALSE(janela_->EmModoEnvioEmail());
  Aciona("actEnviarEmailVarios");
  janela_->findChild<QToolButton*>(QStringLiteral("btnMarcarTodos"))->click();
  ui_->clear();
  ui_->answerText(QStringLiteral("frete@cliente.test"));
  janela_->findChild<QToolButton*>(QStringLiteral("btnEmailEnviar"))->click();
  qv::core::SetContaEmailEmpresa({});
  ASSERT_EQ(smtp.messages().size(), 1u) << Textos();
  const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  EXPECT_NE(eml.find("RCPT TO:<frete@cliente.test>"), std::string::npos);
  EXPECT_NE(eml.find(Valor("SELECT cte_ds_chave FROM cte WHERE cte_cd_cte = " + codigos[0]) + "-cte.xml"),
            std::string::npos);
  EXPECT_FALSE(janela_->EmModoEnvioEmail()) << "a mail sent ends the mode";

  qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
  const auto redeAntes = WebApiLocal(api, false);
  janela_->Status()->setCurrentIndex(0);
  Seleciona(Variant(std::stoll(codigos[1])));
  ASSERT_EQ(janela_->cdsPesquisa.RecordCount(), 3);
  ui_->clear();
  Aciona("actIntegraDominioCTe");
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), qv::app::kDominioNaoConfigurado);
  EXPECT_TRUE(api.sentDocuments().empty());

  UsaDominio();
  ui_->clear();
  ui_->answer(true);
  Aciona("actIntegraDominioCTe");
  qv::core::SetConfiguracaoRede(redeAntes);
  EXPECT_EQ(ui_->lastBox() ? ui_->lastBox()->text.toStdString() : "", "Procedimento finalizado") << Textos();
  std::set<long long> enviados;
  for (const auto& d : api.sentDocuments()) {
    EXPECT_EQ(d.module, 5);
    EXPECT_FALSE(d.xml.empty());
    enviados.insert(d.document);
  }
  EXPECT_EQ(enviados, (std::set<long long>{std::stoll(codigos[0]), std::stoll(codigos[2])}))
      << "the authorised and the cancelled one, not the unsent";
  EXPECT_EQ(Coluna("CODIGO"), codigos[1]) << "the list back on its row";
}

// Runs `passo` on the delivery dialog once the window's event has it up.
void NoDialogoEntrega(std::function<void(TForm_Input_DadosEntregaCTe&)> passo) {
  auto tentativa = std::make_shared<std::function<void()>>();
  *tentativa = [passo, tentativa] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* dialogo = dynamic_cast<TForm_Input_DadosEntregaCTe*>(d);
    if (!dialogo) {
      QTimer::singleShot(5, *tentativa);
      return;
    }
    passo(*dialogo);
  };
  QTimer::singleShot(0, *tentativa);
}

// The delivery hash of the published rule: the Base64 of the SHA-1 of the CT-e's key followed by
// the Base64 of the image's bytes.
std::string HashEntrega(const std::string& chave, const std::string& bytes) {
  const QByteArray texto = QByteArray::fromStdString(chave) + QByteArray::fromStdString(bytes).toBase64();
  return QCryptographicHash::hash(texto, QCryptographicHash::Sha1).toBase64().toStdString();
}

// The delivery dialog as its kinds arrange it: the failed attempt's reason, number and
// justification only for a failed attempt; the faults of what was typed listed at once, in order;
// a key that is not 44 digits, a justification under 15 characters once trimmed and a name of
// blanks refused; letters never typed into the key; the NF-e looked up among the CT-e's own; a
// cancelled image choice clearing the one before.
TEST_F(AcoesCTeTest, TheDeliveryDialogChecksWhatWasTypedBeforeItCloses) {
  Pessoas();
  auto cte = NovoCte(64);
  const std::string nfe = "35240411222333000181550010000000011123456789";
  const std::string imagem = (con_->root / "entrega.jpg").string();
  std::ofstream(imagem, std::ios::binary) << "jpeg";
  std::string escolhida = imagem;
  TForm_Input_DadosEntregaCTe::SetEscolheImagem([&](const std::string& pasta) {
    EXPECT_EQ(pasta, qv::os::InstallRoot::Caminho().string());
    return escolhida;
  });
  struct Desfaz {
    ~Desfaz() { TForm_Input_DadosEntregaCTe::SetEscolheImagem({}); }
  } desfaz;
  auto aviso = [this] {
    const auto* b = ui_->lastBox();
    return b ? b->text.toStdString() : std::string();
  };
  const std::string cabecalho =
      "Campo(s) informado(s) inválido(s). Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\n";
  for (int tipo : {0, 1}) {
    SCOPED_TRACE(tipo);
    TForm_Input_DadosEntregaCTe dialogo;
    dialogo.TipoDados = tipo;
    dialogo.CodigoCte = cte->GetCampo("CODIGO").TryInt64().value_or(0);
    dialogo.ChaveCte = "3526 chave";
    dialogo.CpfCnpjEmitente = "11.222.333/0001-81";
    dialogo.DataEntrega = qv::data::Date(2026, 12, 30);
    dialogo.HoraEntrega = qv::data::Time(14, 5, 0);
    NoDialogoEntrega([&, tipo](TForm_Input_DadosEntregaCTe& d) {
      EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("edtChaveCte"))->text(), QStringLiteral("3526 chave"));
      EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("edtChaveCte"))->isReadOnly());
      EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("edtDataEntrega"))->date(), QDate(2026, 12, 30));
      for (const char* insucesso : {"rgMotivoInsucesso", "edtTentativasEntrega", "edtJustificativa"})
        EXPECT_EQ(d.findChild<QWidget*>(QString::fromLatin1(insucesso))->isHidden(), tipo == 0) << insucesso;
      EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("edtNomeRecebedor"))->isReadOnly(), tipo == 1);
      EXPECT_EQ(d.focusWidget()->objectName(), tipo == 0 ? QStringLiteral("edtNomeRecebedor")
                                                         : QStringLiteral("edtChaveNFeReferencia"));
      EXPECT_LE(d.width(), 1024);
      EXPECT_LE(d.height(), 640);
      ui_->clear();
      EXPECT_FALSE(d.ValidaDadosEntrega());
      EXPECT_EQ(aviso(), cabecalho + (tipo == 0 ? " - Nome do Recebedor. \n - Número Doc. \n" : "") +
                             " - Chave NF-e de Referência. \n - Caminho da Imagem de Referência. \n" +
                             (tipo == 1 ? " - Justificativa. \n" : ""));
      auto* chave = d.findChild<QLineEdit*>(QStringLiteral("edtChaveNFeReferencia"));
      QTest::keyClicks(chave, QStringLiteral("35ab24-"));
      EXPECT_EQ(chave->text(), QStringLiteral("3524"));
      chave->setText(QString::fromStdString(nfe.substr(0, 43)));
      Digita(d, "edtNomeRecebedor", QStringLiteral("   "));
      Digita(d, "edtNumeroDoc", QStringLiteral("123456789"));
      Digita(d, "edtJustificativa", QStringLiteral("  QUATORZE LETRA  "));  // 14 characters once trimmed
      Clica(d, "btnSelecionaImagem");
      EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("edtCaminhoImagemReferencia"))->text().toStdString(), imagem);
      ui_->clear();
      Clica(d, "btnConfirmar");
      EXPECT_TRUE(d.isVisible()) << "invalid input never closes the dialog";
      EXPECT_EQ(aviso(), cabecalho + (tipo == 0 ? " - Nome do Recebedor. \n" : "") + " - Chave NF-e de Referência. \n" +
                             (tipo == 1 ? " - Justificativa. \n" : ""));
      // The NF-e picked among the CT-e's own.
      qv::core::gui::teste::QuandoAberta([](qv::core::gui::TForm_Pesquisa_v2& p) {
        p.Pesquisar();
        p.cdsPesquisa().First();
        p.Confirmar();
      });
      Clica(d, "btnPesquisaNFe");
      EXPECT_EQ(chave->text().toStdString(), nfe);
      Digita(d, "edtNomeRecebedor", QStringLiteral("jose recebedor"));
      Digita(d, "edtJustificativa", QStringLiteral("  QUINZE LETRAS!!  "));  // 15
      escolhida.clear();
      Clica(d, "btnSelecionaImagem");
      EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("edtCaminhoImagemReferencia"))->text().isEmpty());
      escolhida = imagem;
      Clica(d, "btnSelecionaImagem");
      if (tipo == 1) d.findChild<QRadioButton*>(QStringLiteral("rbMotivo2"))->click();
      ui_->clear();
      Clica(d, "btnConfirmar");
      EXPECT_TRUE(ui_->boxes().empty()) << Textos();
      EXPECT_FALSE(d.isVisible());
      if (d.isVisible()) d.reject();  // a failed check must not hold the test
    });
    dialogo.exec();
    EXPECT_TRUE(dialogo.Confirma);
    EXPECT_EQ(dialogo.ChaveNFeReferencia, nfe);
    EXPECT_EQ(dialogo.CaminhoImagemReferencia, imagem);
    EXPECT_EQ(dialogo.DataEntrega, qv::data::Date(2026, 12, 30));
    EXPECT_EQ(dialogo.HoraEntrega, qv::data::Time(14, 5, 0));
    if (tipo == 0) {
      EXPECT_EQ(dialogo.NomeRecebedor, "JOSE RECEBEDOR");
    } else {
      EXPECT_EQ(dialogo.MotivoInsucesso, 2);
      EXPECT_EQ(dialogo.Justificativa, "  QUINZE LETRAS!!  ");
    }
  }
  // Cancelled, every property is back to its value at creation.
  TForm_Input_DadosEntregaCTe dialogo;
  dialogo.TipoDados = 1;
  dialogo.CodigoCte = 7;
  NoDialogoEntrega([](TForm_Input_DadosEntregaCTe& d) {
    Digita(d, "edtJustificativa", QStringLiteral("UMA JUSTIFICATIVA LONGA"));
    Clica(d, "btnCancelar");
  });
  dialogo.exec();
  EXPECT_FALSE(dialogo.Confirma);
  EXPECT_EQ(dialogo.TipoDados, 0);
  EXPECT_EQ(dialogo.CodigoCte, 0);
  EXPECT_TRUE(dialogo.Justificativa.empty());
}

// From the window, on a new company: the proof of delivery and the failed attempt typed in the
// delivery dialog are registered by the local authority and kept on the CT-e, each with the hash
// of its image by the published rule; a dialog left sends nothing and says so in one line, and a
// refusal is told with the authority's answer, the record as it was.
TEST_F(AcoesCTeTest, DeliveryProofAndFailureTypedInTheDialogAreRegisteredFromTheWindow) {
  Pessoas();
  auto cte = NovoCte(65);
  const Variant codigo = cte->GetCampo("CODIGO");
  Seleciona(codigo);
  janela_->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
  ASSERT_EQ(Coluna("STATUS"), "A") << Textos();
  const std::string chave = Coluna("CHAVE");
  const std::string nfe = "35240411222333000181550010000000011123456789";
  const std::string imagem = (con_->root / "canhoto.jpg").string();
  const std::string bytes = "foto do canhoto assinado";
  std::ofstream(imagem, std::ios::binary) << bytes;
  TForm_Input_DadosEntregaCTe::SetEscolheImagem([&](const std::string&) { return imagem; });
  struct Desfaz {
    ~Desfaz() { TForm_Input_DadosEntregaCTe::SetEscolheImagem({}); }
  } desfaz;
  auto evento = [&] { return Valor("SELECT cte_tx_xmlevento FROM cte WHERE cte_cd_cte = " + codigo.AsString()); };

  const int eventos = Sefaz().cte.eventos();
  ui_->clear();
  NoDialogoEntrega([](TForm_Input_DadosEntregaCTe& d) { Clica(d, "btnCancelar"); });
  Aciona("actComprovanteEntrega");
  EXPECT_EQ(Sefaz().cte.eventos(), eventos);
  ASSERT_EQ(ui_->boxes().size(), 1u) << Textos();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "O Comprovante de Entrega não foi enviado: os dados de entrega não foram confirmados.");
  EXPECT_FALSE(ui_->waitVisible());

  auto digita = [&](int tipo) {
    NoDialogoEntrega([&, tipo](TForm_Input_DadosEntregaCTe& d) {
      EXPECT_EQ(d.TipoDados, tipo);
      EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("edtChaveCte"))->text().toStdString(), chave);
      EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("edtCpfCnpjEmitente"))->text().toStdString(),
                "11.222.333/0001-81");
      EXPECT_FALSE(ui_->waitVisible()) << "the dialog is typed into without a wait text over it";
      Digita(d, "edtChaveNFeReferencia", QString::fromStdString(nfe));
      Clica(d, "btnSelecionaImagem");
      if (tipo == 0) {
        Digita(d, "edtNomeRecebedor", QStringLiteral("jose recebedor"));
        Digita(d, "edtNumeroDoc", QStringLiteral("12345678"));
      } else {
        d.findChild<QRadioButton*>(QStringLiteral("rbMotivo3"))->click();
        d.findChild<QSpinBox*>(QStringLiteral("edtTentativasEntrega"))->setValue(2);
        Digita(d, "edtJustificativa", QStringLiteral("portao fechado e ninguem atendeu"));
      }
      Clica(d, "btnConfirmar");
    });
  };
  ui_->clear();
  digita(0);
  Aciona("actComprovanteEntrega");
  EXPECT_EQ(Sefaz().cte.eventos(), eventos + 1);
  EXPECT_NE(Textos().find("Retorno CTe:\nStatus: 135"), std::string::npos) << Textos();
  const std::string prova = evento();
  for (const std::string& parte : std::vector<std::string>{
           "<tpEvento>110180</tpEvento>", "<xNome>JOSE RECEBEDOR</xNome>", "<nDoc>12345678</nDoc>",
           "<chNFe>" + nfe + "</chNFe>", "<hashEntrega>" + HashEntrega(chave, bytes) + "</hashEntrega>"})
    EXPECT_NE(prova.find(parte), std::string::npos) << parte << "\n" << prova.substr(0, 600);
  EXPECT_EQ(Coluna("STATUS"), "A") << "a delivery event keeps the status letter";

  ui_->clear();
  digita(1);
  Aciona("actInsucessoEntrega");
  EXPECT_EQ(Sefaz().cte.eventos(), eventos + 2);
  EXPECT_NE(Textos().find("Retorno CTe:\nStatus: 135"), std::string::npos) << Textos();
  const std::string falha = evento();
  // The layout codes the reasons from 1: "Outros" is 4.
  for (const std::string& parte : std::vector<std::string>{
           "<tpEvento>110190</tpEvento>", "<nTentativa>002</nTentativa>", "<tpMotivo>4</tpMotivo>",
           "<xJustMotivo>PORTAO FECHADO E NINGUEM ATENDEU</xJustMotivo>",
           "<hashTentativaEntrega>" + HashEntrega(chave, bytes) + "</hashTentativaEntrega>"})
    EXPECT_NE(falha.find(parte), std::string::npos) << parte << "\n" << falha.substr(0, 600);

  // A second proof of the same CT-e repeats the first event's identity: the authority refuses it as
  // a duplicate, which is said, and the record keeps its last registered event.
  ui_->clear();
  digita(0);
  Aciona("actComprovanteEntrega");
  EXPECT_EQ(Sefaz().cte.eventos(), eventos + 3);
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);
  EXPECT_EQ(ui_->lastBox()->text.toStdString().rfind("O Comprovante de Entrega não foi registrado.\nRetorno CTe:\nStatus: 631", 0),
            0u)
      << Textos();
  EXPECT_EQ(evento(), falha);
}

// A CT-e the authority rejects: the window shows the rejection in the authority's words and the
// record keeps its state; nothing says it was sent.
TEST_F(AcoesCTeTest, ARejectedCteIsShownAndTheRecordKeepsItsState) {
  Pessoas();
  auto cte = NovoCte(66);
  Sefaz().cte.defineResultado(66, 539);
  const Variant codigo = cte->GetCampo("CODIGO");
  Seleciona(codigo);
  ui_->clear();
  janela_->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
  EXPECT_EQ(Coluna("STATUS"), "N");
  EXPECT_EQ(Coluna("STATUS_STR"), "Não Processado");
  EXPECT_TRUE(Coluna("CHAVE").empty());
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);
  EXPECT_NE(Textos().find("Mensagem: " + RetornaErro(539)), std::string::npos) << Textos();
  EXPECT_EQ(Textos().find("Status da resposta: 100"), std::string::npos);
  EXPECT_FALSE(ui_->waitVisible());
}

// The guard of the events and of the documents made from a listed one, by status and kind.
TEST(RecusaOperacaoCTe, ByStatusAndKind) {
  const struct {
    const char* status;
    int tipo;
    const char* recusa;
  } casos[] = {{"", 0, "Seleciona um CTe. "},
               {"c", 0, "Este CT-e está Cancelado, não é possível realizar operação."},
               {"A", 2, "Este CT-e está Anulado, não é possível realizar operação. "},
               {"X", 4, "Este CT-e está Inutilizado, não é possível realizar operação. "},
               {"G", 0, "Este CT-e não enviado, não é possível realizar cancelamento. "},
               {"N", 3, "Este CT-e não enviado, não é possível realizar cancelamento. "},
               {"A", 0, ""},
               {"X", 1, ""},
               {"D", 0, ""}};
  for (const auto& c : casos) EXPECT_EQ(RecusaOperacaoCTe(c.status, c.tipo), c.recusa) << c.status << c.tipo;
}

}  // namespace
}  // namespace qv::cte::teste
