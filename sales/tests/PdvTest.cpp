// Checkout terminals on the "db" fixture: the settings document's exact text (defaults, key counts,
// escapes, numbers, ignored sections, read-then-write against a golden file), the terminal register
// with its description check, and the settings editor storing a document or saying why it could not.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sales/ConfiguracoesPdv.h"

#include <stdexcept>
#include <tuple>
#include "sales/janelas/Form_Cadastro_Configuracao_Pdv.h"
#include "sales/janelas/Form_Cadastro_Pdv.h"
#include "platform/text/Arquivo.h"
#include "sales/tests/JanelaVendaTeste.h"

namespace qv::vendas {
namespace {

using qv::data::Variant;

// ConfiguracoesPdv() hands out a reference to one settings object that the reader fills and the
// writer reads, so values set here stay in place for whatever runs next in the same process.
TEST(ConfiguracoesPdvTest, DefaultsKeysEscapesAndNumbers) {
  auto& c = ConfiguracoesPdv();
  // Set against its default first: the true expected below then shows that unreadable text resets
  // the object without throwing, rather than leaving the old values.
  c.PDV.EmitePreVenda = false;
  LeConfiguracoesPdv("not json");
  EXPECT_TRUE(c.PDV.PermiteVendaEstoqueNegativo && c.PDV.ExibeCustoConsultaProduto && c.PDV.ExibeSaldoConsultaCliente &&
              c.PDV.EmitePreVenda);
  EXPECT_EQ(c.PDV.TamanhoCodigoBalanca, 6);
  EXPECT_TRUE(c.NFCe.ImprimeDANFEConsumidorFinal && c.NFCe.GeraNFCeAutomaticamente && c.NFCe.SalvarEventos &&
              c.NFCe.SalvarArquivosEnvioResposta && c.NFCe.SepararXMLsPorMes);
  EXPECT_EQ(c.NFCe.MensagemFimCupom, "Obrigado pela compra!");
  EXPECT_EQ(c.NFCe.Ambiente, 0);

  const auto doc = nlohmann::json::parse(DocumentoConfiguracoesPdv());
  std::vector<std::pair<std::string, std::size_t>> contagem;
  // Sections are compared as an ordered list, so moving a section, changing the case of its Tipo
  // or adding a key to its Valores fails here.
  for (const auto& s : doc["Configuracoes"]) contagem.emplace_back(s["Tipo"], s["Valores"].size());
  EXPECT_EQ(contagem, (std::vector<std::pair<std::string, std::size_t>>{{"PDV", 22},
                                                                        {"NFC-e", 21},
                                                                        {"Impressora", 5},
                                                                        {"Balanca", 6},
                                                                        {"TEF", 6},
                                                                        {"Restaurante", 12},
                                                                        {"delivery", 11}}));

  // The last four bytes are U+1F600, beyond 16 bits, so the writer has to split it: 0x1F600 -
  // 0x10000 = 0xF600, giving 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00.
  c.NFCe.MensagemFimCupom = "Promoção/\"hoje\"\r\n\xF0\x9F\x98\x80";
  c.Restaurante.ValorCouvert = *qv::data::Currency::Parse("2.5");
  c.Restaurante.PercentualComissao = 10;
  const auto texto = DocumentoConfiguracoesPdv();
  EXPECT_NE(texto.find(R"("MensagemFimCupom":"Promo\u00E7\u00E3o\/\"hoje\"\r\n\uD83D\uDE00")"), std::string::npos)
      << texto;
  // The comma in the pattern pins where the number ends: 2.5 must not be written as 2.5000, nor 10
  // below as 10.0.
  EXPECT_NE(texto.find(R"("ValorCouvert":2.5,)"), std::string::npos);
  EXPECT_NE(texto.find(R"("PercentualComissao":10,)"), std::string::npos);
  // The first blank of the whole text must be the one inside the key "Edita Valor", five
  // characters from its start; a blank after an earlier colon or comma would be found sooner.
  EXPECT_EQ(texto.find(' '), texto.find("Edita Valor") + 5) << "no blanks between tokens";
  // The loop variable is unsigned because with a signed char the bytes of an unescaped "ç" would
  // be negative and pass the test.
  for (unsigned char ch : texto) ASSERT_LT(ch, 128);
  LeConfiguracoesPdv(texto);
  EXPECT_EQ(c.NFCe.MensagemFimCupom, "Promoção/\"hoje\"\r\n\xF0\x9F\x98\x80");
  EXPECT_EQ(c.Restaurante.ValorCouvert.Formata(4), "2,5000");

  // Missing keys keep defaults, later sections still read, "Delivery" and code 5 ignored.
  LeConfiguracoesPdv(R"({"Configuracoes":[{"Tipo":"PDV","Valores":{"Caixa Rapido":true,)"
                     R"("TipoCodigoPreferencialPesquisa":5}},{"Tipo":"NFC-e","Valores":{"CSC":"X1"}},)"
                     R"({"Tipo":"Delivery","Valores":{"utiliza":true}},"lixo",{"Tipo":"TEF"}]})");
  EXPECT_TRUE(c.PDV.CaixaRapido);
  // Neither key is in the document just read, so each read starts from the defaults and not from
  // what the previous one left.
  EXPECT_TRUE(c.PDV.ExibeSaldoConsultaCliente && c.PDV.EmitePreVenda);
  EXPECT_FALSE(c.PDV.RequerSenhaCancelamentoItem);
  EXPECT_EQ(c.PDV.TipoCodigoPreferencialPesquisa, cpCodigoExterno);
  // This section follows the one with the rejected code, and the stray string and the TEF entry
  // without Valores come later; none of them stops the read or makes it throw.
  EXPECT_EQ(c.NFCe.CSC, "X1");
  // Section names match by exact case: the writer spells this one "delivery".
  EXPECT_FALSE(c.Delivery.Utiliza);
}

// A whole number past its setting's type refuses the document naming the setting: the scale's COM port of 65539
// was cut to 3 (int16), its speed of 4294977296 to 9600 (int).
TEST(ConfiguracoesPdvTest, ANumberPastItsSettingsTypeIsRefusedNamingIt) {
  for (const auto& [valor, campo, limites] :
       {std::tuple{"\"Porta COM\":65539", "Porta COM", "entre -32768 e 32767"},
        std::tuple{"\"Velocidade\":4294977296", "Velocidade", "entre -2147483648 e 2147483647"}}) {
    // The fragment lands inside Valores, and the closing "}}]}" ends Valores, the section, the
    // list and the document in that order.
    const std::string texto = std::string(R"({"Configuracoes":[{"Tipo":"Balanca","Valores":{)") + valor + "}}]}";
    try {
      LeConfiguracoesPdv(texto);
      // Reached when the read did not throw; ADD_FAILURE is not fatal, so the other value is still
      // tried.
      ADD_FAILURE() << valor << ": read as " << ConfiguracoesPdv().Balanca.PortaCOM << " / "
                    << ConfiguracoesPdv().Balanca.Velocidade;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("O campo ") + campo + " tem o valor"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(limites), std::string::npos) << e.what();
    }
  }
}

// The terminal's key is kept through a reset to the defaults and a document read, past 2^31 as a
// database many companies share draws its keys.
TEST(ConfiguracoesPdvTest, TheTerminalsKeyOutlivesTheDefaults) {
  auto& c = ConfiguracoesPdv();
  // 3000000001 is above 2147483647, the largest 32-bit signed value, so a narrower field or a cast
  // on the way would change it.
  c.PDV.Codigo = 3000000001;
  CarregaPadroesPdv();
  LeConfiguracoesPdv(R"({"Configuracoes":[]})");
  EXPECT_EQ(c.PDV.Codigo, 3000000001);
  // Put back by hand, since neither the reset nor the read clears the key from the shared object.
  c.PDV.Codigo = 0;
}

TEST(ConfiguracoesPdvTest, ReadThenWriteIsByteIdenticalToTheGoldenFile) {
  // With QV_ATUALIZA_GOLDEN set to any value the golden file is rewritten from the current writer
  // before it is compared, so such a run proves the round trip but not that the format stayed the
  // same.
  if (std::getenv("QV_ATUALIZA_GOLDEN")) {
    // Without this reset, settings left by earlier tests would be written into the golden file.
    CarregaPadroesPdv();
    auto& c = ConfiguracoesPdv();
    c.PDV.CaixaRapido = true;
    c.PDV.PathArquivoDisparo = "/srv/disparo/";
    c.PDV.TipoCodigoPreferencialPesquisa = cpReferencia;
    c.PDV.TamanhoCodigoBalanca = 5;
    c.NFCe.Ambiente = 2;
    c.NFCe.CSC = "CSC-123";
    c.NFCe.MensagemFimCupom = "Obrigado pela preferência!\r\n";
    c.NFCe.VersaoSSL = 5;
    // These three sections are filled by position, so adding or reordering fields in their structs
    // changes which setting each value reaches.
    c.Impressora = {true, "LPT1", 9600, "EPSON", 3};
    c.Balanca = {true, "TOLEDO", 2, 2400, 1, true};
    c.TEF = {true, "SITEF", "00000001", "10.0.0.5", "PDV01", 1};
    c.Restaurante.Ativo = true;
    c.Restaurante.PercentualComissao = 12.5;
    c.Restaurante.ValorCouvert = *qv::data::Currency::Parse("7.25");
    c.Restaurante.MensagemDesconto = "Desconto \"especial\"";
    c.Delivery.Utiliza = true;
    c.Delivery.IfoodClientID = "id\tcom tab";
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // it is read below; binary mode keeps line ends as written.
    std::ofstream(std::filesystem::path(QV_SALES_DATA) / "ConfiguracoesPdv.json", std::ios::binary)
        << DocumentoConfiguracoesPdv();
  }
  // A file that cannot be read becomes an empty text, which the assertion below stops on before
  // anything is compared.
  const auto golden = qv::text::LeArquivo(std::filesystem::path(QV_SALES_DATA) / "ConfiguracoesPdv.json").value_or("");
  ASSERT_FALSE(golden.empty());
  LeConfiguracoesPdv(golden);
  EXPECT_EQ(ConfiguracoesPdv().Balanca.Modelo, "TOLEDO");
  EXPECT_EQ(ConfiguracoesPdv().PDV.TipoCodigoPreferencialPesquisa, cpReferencia);
  EXPECT_EQ(DocumentoConfiguracoesPdv(), golden);
  CarregaPadroesPdv();
  LeConfiguracoesPdv("");
  // The defaults must give another text, so the equality above cannot come from a document that
  // merely holds defaults.
  EXPECT_NE(DocumentoConfiguracoesPdv(), golden);
}

// Drives two windows in one test. Both have buttons named BT_EDITAR and btnSalvar, so atual_,
// which Janela() returns, has to be switched before acting on the other window; it points to a
// window but does not own it.
class PdvJanelaTest : public teste::JanelaVendaTeste {
 protected:
  // The windows are destroyed before the base class tears down, so they do not outlive what it set
  // up. On a failure the message boxes gathered so far are printed first, as they often hold the
  // reason.
  void TearDown() override {
    if (HasFailure() && ui_)
      for (const auto& b : ui_->boxes()) std::cerr << "caixa: " << b.text.toStdString() << "\n";
    if (HasFailure()) std::cerr << "mensagens: " << mensagens_ << "\n";
    pdv_.reset();
    config_.reset();
    JanelaVendaTeste::TearDown();
  }
  QWidget* Janela() const override { return atual_; }
  // Qt emits textEdited for typing but not for setText, so it is emitted by hand for slots that
  // listen to the user's edits.
  void Digita(const char* nome, const QString& texto) {
    auto* e = Filho<QLineEdit>(nome);
    e->setText(texto);
    emit e->textEdited(texto);
  }
  // The first argument may be any SQL expression over the row, not just a column name; the row is
  // found by description within the test's company.
  std::string Coluna(const std::string& coluna, const std::string& nome) {
    return Valor("SELECT " + coluna + " FROM pdv WHERE pdv_cd_empresa = " + std::to_string(empresa_) +
                 " AND pdv_ds_pdv = '" + nome + "'");
  }
  std::unique_ptr<TForm_Cadastro_Pdv> pdv_;
  std::unique_ptr<TForm_Cadastro_Configuracao_Pdv> config_;
  QWidget* atual_ = nullptr;
};

TEST_F(PdvJanelaTest, RegisterChecksTheNameAndTheEditorStoresTheDocument) {
  pdv_ = std::make_unique<TForm_Cadastro_Pdv>();
  atual_ = pdv_.get();
  pdv_->show();
  QApplication::processEvents();
  EXPECT_FALSE(Filho<QToolButton>("BT_EXCLUIR")->isVisible());
  Clica("BT_INSERIR");
  // Four characters, yet refused as shorter than three: the leading blanks do not count.
  Digita("edtDescricao", QStringLiteral("  AB"));
  Clica("btnSalvar");
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().back().text.toStdString(), "Informe mínimo 3 caracteres na descrição!");
  EXPECT_EQ(pdv_->PageControl()->currentWidget(), pdv_->AbaDados()) << "stays in edit";
  Digita("edtDescricao", QStringLiteral("CAIXA 1 "));
  Clica("btnSalvar");
  // Joins the flag 'N' and the text of a comparison, so one query checks both that the terminal is
  // not a checkout and that its change time is under a minute old.
  EXPECT_EQ(Coluna("pdv_fl_caixa || (pdv_ts_ultima_alteracao > now() - interval '1 minute')::text", "CAIXA 1 "), "Ntrue");
  EXPECT_EQ(pdv_->cdsPesquisa.FieldByName("CAIXA_STR").AsString(), "Não");
  const std::string codigo = Coluna("pdv_cd_pdv", "CAIXA 1 ");
  // The remainder plus one differs from empresa_ for every company key: 3 gives 4, 7 gives 1, and
  // keys above 7 give something from 1 to 7.
  Owner("INSERT INTO pdv (pdv_ds_pdv, pdv_fl_caixa, pdv_cd_empresa, pdv_ts_ultima_alteracao) VALUES ('OUTRA', 'S', " +
        std::to_string(empresa_ % 7 + 1) + ", now())");
  pdv_->Pesquisar();
  EXPECT_EQ(pdv_->cdsPesquisa.RecordCount(), 1) << "only the company's terminals";
  pdv_->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/Form_Cadastro_Pdv.png"));

  // The editor: a terminal without a document shows the defaults, no environment chosen.
  config_ = std::make_unique<TForm_Cadastro_Configuracao_Pdv>();
  atual_ = config_.get();
  config_->show();
  QApplication::processEvents();
  config_->Pesquisar();
  ASSERT_TRUE(config_->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigo))}));
  Clica("BT_EDITAR");
  ASSERT_EQ(config_->PageControl()->currentWidget(), config_->AbaDados());
  // Ambiente defaults to 0, but the editor shows that as no choice instead of checking the first
  // option.
  EXPECT_FALSE(Filho<QAbstractButton>("rgAmbiente0")->isChecked());
  EXPECT_FALSE(Filho<QCheckBox>("chkGeraNFCeAutomaticamente")->isVisible()) << "shown only when unchecked";
  // One row for each of the 22 keys the document's PDV section holds.
  EXPECT_EQ(config_->cdsConfig.RecordCount(), 22);
  Filho<QPlainTextEdit>("mmMensagemFimCupom")->setPlainText(QStringLiteral("Volte sempre, cação"));
  Filho<QLineEdit>("edtCSC")->setText(QStringLiteral("ABC/1"));
  // "GAVETA" finds the first row in description order whose key holds it.
  config_->Abas()->setCurrentWidget(Filho<QWidget>("tsPDV"));
  // Typed in lower case while the keys in the grid are in capitals, so the search ignores case.
  config_->PesquisaConfiguracao(QStringLiteral("gaveta"));
  EXPECT_NE(config_->cdsConfig.FieldByName("ConfigChave").AsString().find("GAVETA"), std::string::npos);
  config_->cdsConfig.Edit();
  config_->cdsConfig.FieldByName("Valor").SetValue(Variant("Sim"));
  config_->cdsConfig.Post();
  ASSERT_TRUE(config_->cdsConfig.Locate("ConfigChave", {Variant("TIPOCODIGOPREFERENCIALPESQUISA")}));
  config_->cdsConfig.Edit();
  // The grid takes the wording shown to the user; saving turns "Referência" into the code 1
  // checked in the stored document.
  config_->cdsConfig.FieldByName("Valor").SetValue(Variant("Referência"));
  config_->cdsConfig.Post();
  // The folder row's ellipsis: a chosen folder becomes the value, a cancelled choice changes nothing.
  ASSERT_TRUE(config_->cdsConfig.Locate("ConfigChave", {Variant("PATHARQUIVODISPARO")}));
  std::string aberta;
  // Replacing this function keeps a real folder dialog from blocking the test, and records the
  // folder the dialog would have opened at.
  config_->EscolhePasta = [&aberta](const std::string& inicial) {
    aberta = inicial;
    return std::string("/srv/disparo/");
  };
  EXPECT_EQ(config_->SelecionaPastaDisparo(), "/srv/disparo/");
  EXPECT_NE(aberta.find("CTe"), std::string::npos) << aberta;
  config_->EscolhePasta = [](const std::string&) { return std::string(); };
  EXPECT_EQ(config_->SelecionaPastaDisparo(), "");
  EXPECT_EQ(config_->ValorDaChave("PATHARQUIVODISPARO"), "/srv/disparo/");
  {
    // The row's editor carries the ellipsis button.
    const auto indice = config_->GridPdv()->model()->index(config_->cdsConfig.RecNo() - 1, 1);
    config_->GridPdv()->setCurrentIndex(indice);
    config_->GridPdv()->edit(indice);
    QApplication::processEvents();
    EXPECT_NE(config_->GridPdv()->findChild<QToolButton*>(QStringLiteral("btnPastaDisparo")), nullptr);
    config_->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/Form_Cadastro_Configuracao_Pdv-pasta.png"));
  }
  config_->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/Form_Cadastro_Configuracao_Pdv.png"));
  config_->resize(1024, 640);
  EXPECT_EQ(config_->size(), QSize(1024, 640));  // the tall pages scroll instead of growing the window
  config_->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/Form_Cadastro_Configuracao_Pdv-1024x640.png"));
  for (int i : {0, 6, 7}) {
    config_->Abas()->setCurrentIndex(i);
    QApplication::processEvents();
    config_->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/Form_Cadastro_Configuracao_Pdv-aba") + QString::number(i) +
                         QStringLiteral(".png"));
  }
  Clica("btnSalvar");
  EXPECT_EQ(config_->PageControl()->currentWidget(), config_->AbaPesquisa());
  const auto doc = Coluna("pdv_tx_configuracoes", "CAIXA 1 ");
  // The text was entered without a line end; the stored message gains a closing \r\n.
  EXPECT_NE(doc.find(R"("MensagemFimCupom":"Volte sempre, ca\u00E7\u00E3o\r\n")"), std::string::npos) << doc;
  EXPECT_NE(doc.find(R"("CSC":"ABC\/1")"), std::string::npos);
  // Leaving the environment unchosen still writes the key, as 0.
  EXPECT_NE(doc.find(R"("Ambiente":0,)"), std::string::npos);
  EXPECT_NE(doc.find(R"("TipoCodigoPreferencialPesquisa":1,)"), std::string::npos);
  EXPECT_EQ(config_->cdsPesquisa.FieldByName("CODIGO").AsString(), codigo) << "positioned on the terminal edited";

  // Renaming in the register keeps the document.
  atual_ = pdv_.get();
  // Searches again so that the edit starts from the stored row, which now carries a document the
  // register's update must leave alone.
  pdv_->Pesquisar();
  Clica("BT_EDITAR");
  Digita("edtDescricao", QStringLiteral("CAIXA UM"));
  Clica("btnSalvar");
  EXPECT_EQ(Coluna("pdv_tx_configuracoes", "CAIXA UM"), doc);

  // A store that fails says so and keeps the editor open.
  atual_ = config_.get();
  config_->Pesquisar();
  ASSERT_TRUE(config_->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigo))}));
  Clica("BT_EDITAR");
  // Deleted after the editor has opened, since the Locate above needs the row; the save then finds
  // nothing to update.
  Owner("DELETE FROM pdv WHERE pdv_cd_pdv = " + codigo);
  // Boxes pile up over the test, the short-description one included, so the count before saving is
  // what tells a new message from an old one.
  const auto caixas = ui_->boxes().size();
  Clica("btnSalvar");
  EXPECT_GT(ui_->boxes().size(), caixas);
  EXPECT_EQ(config_->PageControl()->currentWidget(), config_->AbaDados());
}

}  // namespace
}  // namespace qv::vendas
