// The NF-e window's actions end to end, headless, against the local state authority, cloud storage,
// the application server and PostgreSQL: a saved note goes through "Envio Simplificado" to
// authorised with its stock moved and its receivables made; its DANFE saved as PDF reads back (text
// and the key's bar code); the cancellation reverses the stock and writes the titles off; a
// correction letter is sent from its window; a range is voided through the dialog's values.
#include "fiscal/nfe/envio/tests/NFeEnvioFixture.h"
#include "fiscal/nfe/envio/tests/ErroSchema.h"
#include "fiscal/nfe/envio/tests/LeituraDanfe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_CartaCorrecaoNFe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/Form_Input_ProdutoDI_NFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/receber/EfeitosReceberNFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/MotorNFe.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "platform/ui/ErrorGuard.h"
#include "stock/EfeitosEstoqueNFe.h"
#include "platform/text/Numero.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTimer>

#include <filesystem>
#include <regex>

namespace {

using namespace qvenviotest;
using qv::nfe::TForm_Cadastro_NFe;
using qv::nfe::TNFeUtils;

using qvnfetest::ErroSchema;

// The text of every element of that name, in document order.
std::vector<std::string> Textos(const std::string& xml, const std::string& tag) {
  std::vector<std::string> r;
  const std::regex re("<" + tag + ">([^<]*)</" + tag + ">");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), re); it != std::sregex_iterator(); ++it)
    r.push_back((*it)[1]);
  return r;
}

class AcoesNFeTest : public NFeEnvioTest {
 protected:
  void SetUp() override {
    NFeEnvioTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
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
  void Executa(const std::string& sql) {
    if (!qvnettest::EscreveReferencia(sql)) dao_->SQLOpenExecute(sql, true, nullptr, "Teste");
  }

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
  const auto danfe = LeDanfe(pdf);
  for (const std::string& parte : {NumeroNoDanfe(numero), std::string("SÉRIE"), std::string("11.444.777/0001-61"),
                                   std::string("100,00"), lida->GetCampo("PROTOCOLO").AsString()})
    EXPECT_NE(danfe.texto.find(parte), std::string::npos) << parte;
  EXPECT_NE(danfe.barras.find(chave), std::string::npos);

  // "Previsão Danfe" of the authorised note previews its authorised DANFE.
  ui_->clear();
  QString previa;
  auto* relogio = new QTimer;
  QObject::connect(relogio, &QTimer::timeout, [relogio, &previa] {
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) {
        relogio->stop();
        relogio->deleteLater();
        previa = d->windowTitle();
        d->resize(1024, 640);
        QDir().mkpath(QStringLiteral(QV_NFE_ARTEFACTS));
        d->grab().save(QStringLiteral(QV_NFE_ARTEFACTS "/nfe-previsao-danfe-autorizada.png"));
        d->reject();
        return;
      }
  });
  relogio->start(20);
  j->PrevisaoDanfe();
  EXPECT_FALSE(previa.isEmpty()) << Caixas();
  for (const auto& b : ui_->boxes()) EXPECT_EQ(b.kind, qv::ui::MessageKind::Information) << b.text.toStdString();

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
  // The list searched again after the mode ended: it shows the new status, nothing marked.
  for (const auto* n : {a.get(), b.get()}) {
    ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(n->GetCampo("CODIGO").AsString()))}));
    EXPECT_EQ(j->cdsPesquisa.FieldByName("STATUS").AsString(), "A");
    EXPECT_FALSE(j->cdsPesquisa.FieldByName("MARCADO").AsBoolean());
  }
}

// A DI file taken all the way: imported in the window (goods linked to products), the entry note
// saved, and its signed document valid against the installed schemas and package PL_010b, with one
// DI and one adi group per item and the import tax only in the II group and the totals.
TEST_F(AcoesNFeTest, ImportedDIBecomesAValidDocumentWithDeclarationAndAdditionGroups) {
  const std::string e = std::to_string(empresa_);
  NovaNota();  // the series is in use
  Executa("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao, cfo_fl_tipo, cfo_cd_iddest) "
          "VALUES (241, '3.949', 'OUTRA ENTRADA DE MERCADORIA DO EXTERIOR', 'E', 3) ON CONFLICT DO NOTHING");
  // The codes the import gives its items, as the shared tables number them (PIS/COFINS 98, IPI 00).
  Executa("INSERT INTO auxiliares.cstpis (cpi_cd_cstpis, cpi_ds_cstpis, cpi_ds_descricao) VALUES (32, '98', "
          "'OUTRAS OPERAÇÕES DE ENTRADA') ON CONFLICT DO NOTHING");
  Executa("INSERT INTO auxiliares.cstcofins (cco_cd_cstcofins, cco_ds_cstcofins, cco_ds_descricao) VALUES (32, '98', "
          "'OUTRAS OPERAÇÕES DE ENTRADA') ON CONFLICT DO NOTHING");
  Executa("INSERT INTO auxiliares.cstipi (cip_cd_cstipi, cip_ds_cstipi, cip_ds_descricao) VALUES (1, '00', "
          "'ENTRADA COM RECUPERAÇÃO DE CRÉDITO') ON CONFLICT DO NOTHING");
  Executa(qvnfetest::SqlProdutosImportados(e));
  Executa("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_cd_codigo_externo, pes_fl_cliente, "
          "pes_fl_fornecedor) VALUES ('IMPORT TRADING LLC', " + e + ", " + e + ", 88, 'S', 'S')");
  const std::string exterior = Valor("SELECT max(pes_cd_pessoa) FROM pessoa WHERE pes_cd_empresa = " + e);
  Executa("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + exterior + ", 'MAIN STREET', 1, 'DOWNTOWN', 'EX', true)");
  QFile f(QStringLiteral(QV_DI_FIXTURE));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const std::string di = f.readAll().toStdString();

  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << Caixas();
  auto& d = j->cdsDados;
  d.FieldByName("TIPOOPERACAO").SetValue(Variant("0"));
  ASSERT_TRUE(j->PesquisaDestinatario(88)) << Caixas();
  d.FieldByName("CODCFOP").SetValue(Variant(241));
  d.FieldByName("NATUREZAOPERACAO").SetValue(Variant("IMPORTACAO"));
  std::vector<std::string> unitarios;
  TForm_Cadastro_NFe::SetExibeDialogoDI([&](qv::nfe::TForm_Input_ProdutoDI_NFe& dlg) {
    int i = 0;
    for (dlg.cdsItens.First(); !dlg.cdsItens.Eof(); dlg.cdsItens.Next(), ++i)
      EXPECT_TRUE(dlg.VinculaProduto(std::to_string(9201 + i), false, false));
    for (dlg.cdsItens.First(); !dlg.cdsItens.Eof(); dlg.cdsItens.Next())
      unitarios.push_back(dlg.cdsItens.FieldByName("valorunitarionota").AsCurrency().Formata(4));
    return true;
  });
  const bool importou = j->ImportaDI(di);
  TForm_Cadastro_NFe::SetExibeDialogoDI({});
  ASSERT_TRUE(importou) << Caixas();
  ASSERT_EQ(j->cdsItens.RecordCount(), 4);
  j->cdsFormaPagamento.Append();
  j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("90"));
  j->cdsFormaPagamento.FieldByName("VALOR").SetValue(Variant(qv::data::Currency()));
  j->cdsFormaPagamento.Post();
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  ASSERT_FALSE(j->Alterando) << Caixas();
  const std::string codigo = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e);

  TNFe nota;
  ASSERT_TRUE(nota.Read(codigo));
  TNFeUtils u(true, false);
  u.Gerar(nota, false);
  auto& notas = u.NFe().NotasFiscais();
  try {
    notas.Validar();
  } catch (const std::exception& erro) {
    FAIL() << erro.what() << "\n" << notas[0].ErroValidacaoCompleto();
  }
  const std::string xml = notas[0].XMLAssinado();
  EXPECT_EQ(ErroSchema("PL_010b_V1.30", xml), "");
  EXPECT_EQ(Textos(xml, "nDI"), (std::vector<std::string>(4, "2401234567")));
  EXPECT_EQ(Textos(xml, "nAdicao"), (std::vector<std::string>{"1", "1", "2", "3"}));
  EXPECT_EQ(Textos(xml, "nSeqAdic"), (std::vector<std::string>{"1", "2", "1", "1"}));
  EXPECT_EQ(Textos(xml, "UFDesemb"), (std::vector<std::string>(4, "SP")));
  // vUnCom is the dialog's unit value, without the import tax.
  std::vector<std::string> vUnCom;
  for (auto v : Textos(xml, "vUnCom")) vUnCom.push_back(qv::text::NumeroFixo(qv::text::LeNumero(v).value_or(0), 6));
  std::vector<std::string> esperados;
  for (auto v : unitarios) {
    std::replace(v.begin(), v.end(), ',', '.');
    esperados.push_back(qv::text::NumeroFixo(qv::text::LeNumero(v).value_or(0), 6));
  }
  EXPECT_EQ(vUnCom, esperados);
  const auto ii = Textos(xml, "vII");
  ASSERT_EQ(ii.size(), 5u) << "four items and the total";
  EXPECT_EQ(ii[0], "65.28");
  double soma = 0;
  for (int i = 0; i < 4; ++i) soma += qv::text::LeNumero(ii[static_cast<std::size_t>(i)]).value_or(0);
  EXPECT_NEAR(qv::text::LeNumero(ii[4]).value_or(0), soma, 0.001);
}

}  // namespace
