// The NF-e window's actions end to end, headless, against the local state authority, cloud storage,
// the application server and PostgreSQL: a saved note goes through "Envio Simplificado" to
// authorised with its stock moved and its receivables made; its DANFE saved as PDF reads back (text
// and the key's bar code); the cancellation reverses the stock and writes the titles off; a
// correction letter is sent from its window; a range is voided through the dialog's values.
#include "fiscal/nfe/envio/tests/NFeEnvioFixture.h"
#include "fiscal/nfe/janelas/Form_Cadastro_CartaCorrecaoNFe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "finance/receber/EfeitosReceberNFe.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "stock/EfeitosEstoqueNFe.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>

#include <filesystem>

namespace {

using namespace qvenviotest;
using qv::nfe::TForm_Cadastro_NFe;
using qv::nfe::TNFeUtils;

class Permite : public qv::core::gui::IPermissao {
 public:
  bool VerificaPermissao(std::string_view, std::string_view, bool) override { return true; }
};

std::string Roda(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

class AcoesNFeTest : public NFeEnvioTest {
 protected:
  void SetUp() override {
    NFeEnvioTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    qv::core::gui::SetPermissao(std::make_shared<Permite>());
    qv::nfe::RegistraJanelasNFe();
    qv::estoque::RegistraEfeitosEstoqueNFe();
    qv::finance::RegistraEfeitosReceberNFe();
  }
  void TearDown() override {
    qv::nfe::RemoveEfeitosNFe("estoque");
    qv::nfe::RemoveEfeitosNFe("receber");
    TNFeUtils::SetEscolhePasta({});
    TNFeUtils::SetDialogoInutilizacao({});
    if (janela_) delete janela_.data();
    NFeEnvioTest::TearDown();
  }

  std::string Valor(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  }
  void Executa(const std::string& sql) { dao_->SQLOpenExecute(sql, true, nullptr, "Teste"); }

  std::string Caixas() {
    std::string t;
    for (const auto& b : ui_->boxes()) t += b.text.toStdString() + "\n";
    return t;
  }

  TForm_Cadastro_NFe* Janela() {
    janela_ = new TForm_Cadastro_NFe;
    janela_->resize(1280, 720);
    janela_->show();
    QApplication::processEvents();
    return janela_;
  }

  QPointer<TForm_Cadastro_NFe> janela_;
};

TEST_F(AcoesNFeTest, SimplifiedSendAuthorisesMovesStockMakesTitlesThenCancelReversesThem) {
  // A product with 10 in the principal location and a note of 2 with one duplicate, saved by the record.
  const std::string e = std::to_string(empresa_);
  const auto produto = ProdutoDoCadastro();
  Executa("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) VALUES "
          "('PRINCIPAL', 'S', " + e + ", 'S')");
  const std::string local = Valor("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = " + e);
  Executa("INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) VALUES (" + produto.AsString() +
          ", " + local + ", 10)");
  const std::string saldo = "SELECT est_vl_quantidade::numeric(15,2) FROM estoque WHERE est_cd_produto = " +
                            produto.AsString() + " AND est_cd_local_estoque = " + local;
  auto nota = NovaNota();
  for (const char* f : {"NFEVIAPEDIDO", "NFEVIAORDEMSERVICO", "NFEVIAPRODUTOPERDA", "NFEVIACONSIGNACAO",
                        "NFEVIAPRODUTODEVOLUCAO", "NFEVIAPRODUTOTRANSFNOTAENTRADA"})
    nota->SetCampo(f, Variant("N"));
  for (auto& i : nota->ListItem) {
    i->SetCampo("CODPRODUTO", produto);
    i->SetCampo("LOCALESTOQUE", Variant(std::stoll(local)));
    i->SetCampo("ALTERAESTOQUE", Variant("S"));
  }
  auto dup = std::make_shared<qv::core::TClasseBase>("TNFeDuplicata");
  dup->SetCampo("NUMERODUPLICATA", Variant("001"));
  dup->SetCampo("DATAVENCIMENTO", Variant(qv::data::Date::Hoje().AddDias(30)));
  dup->SetCampo("VALORDUPLICATA", qvnfetest::Reais(10000));
  nota->DuplicatasNFe.push_back(dup);
  nota->Atualiza();
  const std::string codigo = nota->GetCampo("CODIGO").AsString();

  auto* j = Janela();
  ASSERT_TRUE(j->Pesquisar()) << Caixas();
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigo))}));
  ui_->defaultAnswer = true;  // "executar a operação?", then the receivables question
  j->EnvioSimplificado();
  auto lida = Rele(*nota);
  ASSERT_EQ(lida->GetCampo("STATUS").AsString(), "A") << Caixas();
  EXPECT_EQ(Valor(saldo), "8");
  const std::string titulos = "FROM titulo_receber WHERE tre_cd_documentogerador = " + codigo + " AND tre_fl_tipodocumento = '4'";
  EXPECT_EQ(Valor("SELECT count(*) " + titulos), "1");
  EXPECT_EQ(j->cdsPesquisa.FieldByName("CODIGO").AsString(), codigo) << "the cursor back on the sent note";
  EXPECT_EQ(j->cdsPesquisa.FieldByName("STATUS").AsString(), "A");

  // The DANFE saved as PDF from the list: number, series, recipient, totals and protocol in its
  // text, the access key in its Code 128.
  const std::string chave = lida->GetCampo("CHAVEACESSO").AsString();
  const auto pasta = con_->root / "danfe";
  std::filesystem::create_directories(pasta);
  TNFeUtils::SetEscolhePasta([&](const std::string&) { return pasta.string() + "/"; });
  ui_->defaultAnswer = false;  // do not open the folder
  j->SalvarPDF();
  const std::string numero = lida->GetCampo("NUMERONFE").AsString();
  const std::string pdf = (pasta / (chave + "-NFE" + numero + "-1.pdf")).string();
  ASSERT_TRUE(std::filesystem::exists(pdf)) << Caixas();
  const std::string texto = Roda("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  std::string nove = std::string(9 - numero.size(), '0') + numero;
  const std::string formatado = nove.substr(0, 3) + "." + nove.substr(3, 3) + "." + nove.substr(6, 3);
  for (const std::string& parte : {formatado, std::string("SÉRIE"), std::string("11.444.777/0001-61"), std::string("100,00"),
                                   lida->GetCampo("PROTOCOLO").AsString()})
    EXPECT_NE(texto.find(parte), std::string::npos) << parte;
  const QString png = QString::fromStdString((pasta / "pagina").string());
  Roda("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-png", QString::fromStdString(pdf), png});
  EXPECT_NE(Roda("zbarimg", {"--raw", "-q", "-Sdisable", "-Scode128.enable", png + "-1.png"}).find(chave),
            std::string::npos);

  // The cancellation from the list: stock back, the title written off.
  ui_->clear();
  ui_->answerText(QStringLiteral("Venda desfeita pelo cliente"));
  j->CancelarNFe();
  EXPECT_EQ(Rele(*nota)->GetCampo("STATUS").AsString(), "C") << Caixas();
  EXPECT_EQ(Valor(saldo), "10");
  EXPECT_EQ(Valor("SELECT string_agg(tre_fl_status, ',') " + titulos), "B");
  ui_->clear();
  j->CancelarNFe();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Esta NF-e está cancelada não é possível cancelar novamente.");
}

TEST_F(AcoesNFeTest, CorrectionLetterSentFromItsWindowAndARangeVoidedFromTheList) {
  auto nota = NovaNota();
  TNFeUtils(false, false).Enviar(*nota, false, false);
  auto lida = Rele(*nota);
  ASSERT_EQ(lida->GetCampo("STATUS").AsString(), "A");
  QPointer<qv::nfe::TForm_Cadastro_CartaCorrecaoNFe> w = new qv::nfe::TForm_Cadastro_CartaCorrecaoNFe;
  w->setProperty("CodigoNFe", static_cast<qlonglong>(std::stoll(lida->GetCampo("CODIGO").AsString())));
  w->setProperty("ChaveAcessoNFe", QString::fromStdString(lida->GetCampo("CHAVEACESSO").AsString()));
  w->show();
  QApplication::processEvents();
  w->BT_INSERIRClick();
  w->cdsDados.FieldByName("CORRECAO").SetValue(Variant("Endereco de entrega: Rua B, 20"));
  w->btnSalvarClick();
  ASSERT_TRUE(w->Pesquisar()) << Caixas();
  w->EnviarCCe();
  EXPECT_FALSE(w->cdsPesquisa.FieldByName("EVENTO").AsString().empty()) << Caixas();
  EXPECT_NE(Caixas().find(" Status da resposta: 135"), std::string::npos);
  delete w.data();

  // Voiding 10 to 12 from the list, 11 a generated note of the list.
  auto onze = NovaNota(1, 11);
  TNFeUtils::SetDialogoInutilizacao([](qv::nfe::TFaixaInutilizacao& f) {
    f.serie = 1;
    f.inicial = 10;
    f.final_ = 12;
    f.justificativa = "Numeracao pulada por falha";
    return true;
  });
  auto* j = Janela();
  j->InutilizarNFe();
  EXPECT_FALSE(TNFe().Read(onze->GetCampo("CODIGO").AsString())) << Caixas();
  EXPECT_EQ(Valor("SELECT string_agg(nfi_cd_numero::text, ',' ORDER BY nfi_cd_numero) FROM nfe_inutilizada WHERE "
                  "nfi_cd_empresa = " + std::to_string(empresa_)),
            "10,11,12");

  // "Excluir" of an unsent note voids its number: the record goes, the number is kept as voided.
  auto vinte = NovaNota(1, 20);
  NovaNota(1, 21);
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(vinte->GetCampo("CODIGO").AsString()))}));
  ui_->answer(true);
  j->BT_EXCLUIRClick();
  EXPECT_FALSE(TNFe().Read(vinte->GetCampo("CODIGO").AsString())) << Caixas();
  EXPECT_EQ(Valor("SELECT count(*) FROM nfe_inutilizada WHERE nfi_cd_numero = 20 AND nfi_cd_empresa = " +
                  std::to_string(empresa_)),
            "1");
}

// The batch-send mode: the generated notes marked, sent as one lot, the mode left and the list
// searched again.
TEST_F(AcoesNFeTest, BatchSendModeSendsTheMarkedGeneratedNotes) {
  auto a = NovaNota();
  auto b = NovaNota();
  auto* j = Janela();
  ASSERT_TRUE(j->Pesquisar());
  j->EnviarLote();  // off: it only enters the mode
  EXPECT_EQ(j->Modo(), TForm_Cadastro_NFe::ModoSelecao::EnvioLote);
  j->MarcarTodos();
  ui_->answer(true);   // "Deseja realmente executar a operação?"
  ui_->answer(false);  // "Deseja enviar por email?"
  j->EnviarLote();
  EXPECT_EQ(Rele(*a)->GetCampo("STATUS").AsString(), "A") << Caixas();
  EXPECT_EQ(Rele(*b)->GetCampo("STATUS").AsString(), "A");
  EXPECT_EQ(j->Modo(), TForm_Cadastro_NFe::ModoSelecao::Nenhum);
  EXPECT_NE(Caixas().find("Deseja enviar por email?"), std::string::npos);
}

}  // namespace
