// The CT-e OS window against the local authority (HTTPS on loopback, the signature checked there),
// the local application server and PostgreSQL, for a company with no CT-e OS yet: a document typed
// through the window, saved under its first number, sent ("Autorizado", green), corrected in its
// letters' editor, mailed with others and cancelled ("Cancelado", red); the guards refuse what the
// status does not allow before anything travels.
#include "fiscal/cte/janelas/Form_Cadastro_CTeOS.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "fiscal/cte/janelas/Form_Cadastro_Cc_Cte.h"
#include "fiscal/cte/janelas/JanelasCTe.h"
#include "fiscal/cte/janelas/tests/JanelaCTeTeste.h"
#include "fiscal/nfe/envio/tests/LeituraDanfe.h"
#include "platform/ui/Ribbon.h"
// The engine's model, which the fixture brings in, has a member named as Qt's `emit` macro.
#undef emit
#include "fiscal/cte/envio/tests/CteEnvioFixture.h"

namespace qv::cte::teste {
namespace {

class AcoesCTeOSTest : public CteEnvioTest {
 protected:
  void SetUp() override {
    CteEnvioTest::SetUp();
    if (IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasCTe();
    qv::core::gui::TRegistroJanelas::Registra(
        "TForm_NumeroSerie", [](QWidget* dono) -> QWidget* { return new NumeroSerieConfirmado(dono); }, false);
    janela_ = std::make_unique<TForm_Cadastro_CTeOS>();
    janela_->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  void TearDown() override {
    janela_.reset();
    qv::core::gui::TRegistroJanelas::Remove("TForm_NumeroSerie");
    CteEnvioTest::TearDown();
  }
  std::string Coluna(const char* campo) { return janela_->cdsPesquisa.FieldByName(campo).AsString(); }
  QColor Cor() { return janela_->CorDaCelula(janela_->cdsPesquisa.RecNo() - 1, "STATUS_STR"); }
  void Aciona(const char* nome) {
    auto* a = janela_->findChild<QAction*>(QString::fromLatin1(nome));
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  }
  void Botao(const char* nome) {
    auto* b = janela_->findChild<QToolButton*>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    b->click();
  }
  void Seleciona(const std::string& codigo) {
    janela_->Pesquisar();
    ASSERT_TRUE(janela_->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(codigo))})) << codigo;
  }
  std::string Os(const std::string& colunas, const std::string& codigo) {
    return Valor("SELECT " + colunas + " FROM cteos WHERE cto_cd_cto = " + codigo);
  }
  // The company's CT-e OS section: an output CFOP of its own, CST 00 at 12 %.
  void SecaoCTeOS() {
    const std::string cfop = std::to_string(empresa_ + 2);
    Executa("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao, cfo_fl_tipo) VALUES (" + cfop +
            ", '6.357', 'PRESTACAO DE SERVICO DE TRANSPORTE DE PASSAGEIROS', 'S') ON CONFLICT DO NOTHING");
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.CTeOS().Setcodcfop(std::stoi(cfop));
    cfg.CTeOS().Setcsticms(std::stoi(Valor("SELECT cst_cd_cst FROM auxiliares.cst WHERE cst_ds_cst = '00' LIMIT 1")));
    cfg.CTeOS().Setaliquotaicms(12.0);
    cfg.CTeOS().Setnomeseguradora("SEGURADORA SA");
    cfg.CTeOS().Setnumeroapolice("123456");
    cfg.MontaJsonSecao("CTEOS");
    cfg.Salva();
  }
  // The taker as a customer of external code 901.
  void Tomador() {
    Executa("UPDATE pessoa SET pes_fl_cliente = 'S', pes_cd_codigo_externo = 901 WHERE pes_cd_pessoa = " +
            remetente_.AsString());
  }
  // A passenger CT-e OS typed through the window: taker by code, the delivery place, a route
  // state, the freight and one component; the save's key.
  std::string Digitado() {
    auto& j = *janela_;
    j.BT_INSERIRClick();
    EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Textos();
    Digita(j, "edtCodTomador", QStringLiteral("901"), true);
    Digita(j, "edtCodMunFim", QStringLiteral("4106902"), true);
    auto* uf = j.findChild<QComboBox*>(QStringLiteral("lcbUFPercurso"));
    EXPECT_NE(uf, nullptr);
    if (uf) uf->setCurrentIndex(uf->findText(QStringLiteral("PR"), Qt::MatchStartsWith));
    Clica(j, "btnAdicionarUF");
    EXPECT_EQ(j.cdsPercurso.FieldByName("DESCRICAOUF").AsString(), "Paraná");
    ui_->clear();
    Clica(j, "btnAdicionarUF");
    EXPECT_EQ(j.cdsPercurso.RecordCount(), 1);
    EXPECT_NE(Textos().find("UF já Inserida!"), std::string::npos);
    Digita(j, "edtServico", QStringLiteral("transporte de passageiros"));
    Digita(j, "edtQuantidade", QStringLiteral("40"));
    Digita(j, "edtValorFrete", QStringLiteral("3000,00"));
    // The component's value typed with no description is named; typed whole and saved without the
    // panel's "Gravar", it goes with the document (it was lost).
    Digita(j, "edtDescricaoValor", QString());
    Digita(j, "edtValorComponente", QStringLiteral("150,00"));
    ui_->clear();
    j.btnSalvarClick();
    EXPECT_NE(Textos().find("Preencha o campo obrigatório: Descrição do componente."), std::string::npos) << Textos();
    EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaDados());
    Digita(j, "edtDescricaoValor", QStringLiteral("bagagem"));
    ui_->clear();
    j.btnSalvarClick();
    EXPECT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << Textos();
    return Valor("SELECT max(cto_cd_cto) FROM cteos WHERE cto_cd_empresa = " + std::to_string(empresa_));
  }

  std::unique_ptr<TForm_Cadastro_CTeOS> janela_;
};

// One CT-e OS from the empty window to its cancellation: the first number asked, the taker and
// places by code, the route, the freight and a component with the ICMS of the company's section;
// sent from the list, its correction letter typed and registered in its editor, mailed among
// several only as an authorised document, then cancelled. Each refusal sends nothing.
TEST_F(AcoesCTeOSTest, TypedSavedSentCorrectedAndCancelledThroughTheWindow) {
  Pessoas();
  Tomador();
  SecaoCTeOS();
  NumeroSerieConfirmado::tipoPedido = -1;
  const std::string codigo = Digitado();
  ASSERT_FALSE(codigo.empty()) << Textos();
  EXPECT_EQ(NumeroSerieConfirmado::tipoPedido, static_cast<int>(qv::app::tpDocCTEOS));
  EXPECT_EQ(Os("cto_ds_serie || '/' || cto_cd_numero || '/' || cto_cd_modelo || '/' || cto_fl_status", codigo),
            "1/1/67/N");
  EXPECT_EQ(Os("cto_cd_tomador", codigo), remetente_.AsString());
  EXPECT_EQ(Os("cto_cd_municipioinicial || '>' || cto_cd_municipiofim", codigo), "3550308>4106902")
      << "the company's municipality proposed as the collection place";
  EXPECT_EQ(Os("cto_vl_valorfrete::numeric(12,2) || '/' || cto_vl_total::numeric(12,2) || '/' || "
               "cto_vl_basecalculoicms::numeric(12,2) || '/' || cto_vl_icms::numeric(12,2)",
               codigo),
            "3000.00/3150.00/3000.00/360.00");
  EXPECT_EQ(Os("cto_ds_servico || '/' || cto_ds_seguro || '/' || cto_ds_numeroapolice", codigo),
            "TRANSPORTE DE PASSAGEIROS/SEGURADORA SA/123456");
  EXPECT_EQ(Valor("SELECT string_agg(ctv_ds_nome || '=' || ctv_vl_valor::numeric(12,2), ',') FROM cteos_valores "
                  "WHERE ctv_cd_cteos = " + codigo),
            "BAGAGEM=150.00");
  EXPECT_EQ(Valor("SELECT count(*) FROM cteos_percurso WHERE ctp_cd_cteos = " + codigo), "1");

  Seleciona(codigo);
  EXPECT_EQ(Coluna("STATUS_STR"), "Não Processado");
  EXPECT_EQ(Coluna("TIPOCTE_STR"), "Normal");
  EXPECT_EQ(Coluna("NOMETOMADOR"), "REMETENTE");
  // Not sent: neither cancelled nor corrected, and nothing travels.
  const int antes = static_cast<int>(Sefaz().cte.pedidos().size());
  ui_->clear();
  Aciona("actCancelar");
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Este CT-e OS não enviado, não é possível realizar cancelamento. ");
  ui_->clear();
  Aciona("actCartaCorrecao");
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Este CT-e OS não enviado, não é possível realizar operação. ");
  ui_->clear();
  Aciona("actSalvarPDF");
  Aciona("actEnviarEmail");
  EXPECT_EQ(static_cast<int>(Sefaz().cte.pedidos().size()), antes);

  ui_->clear();
  Botao("btnEnvioSimplificado");
  EXPECT_EQ(Coluna("CODIGO"), codigo) << "the list stays on the document";
  EXPECT_EQ(Coluna("STATUS_STR"), "Autorizado") << Textos();
  EXPECT_EQ(Cor(), QColor(Qt::darkGreen));
  const std::string chave = Coluna("CHAVE");
  ASSERT_EQ(chave.size(), 44u) << Textos();
  EXPECT_EQ(chave.substr(20, 2), "67");
  EXPECT_EQ(Sefaz().cte.situacao(chave), 100);
  // Its DACTE OS as PDF, read back as people and scanners read it.
  const std::string pdf = janela_->SalvarPDF();
  ASSERT_TRUE(fs::exists(pdf)) << pdf << Textos();
  const auto dacte = qvenviotest::LeDanfe(pdf);
  for (const std::string& esperado : {std::string("DACTE"), std::string("3.150,00"), std::string("BAGAGEM")})
    EXPECT_NE(dacte.texto.find(esperado), std::string::npos) << esperado << "\n" << dacte.texto;
  EXPECT_NE(dacte.barras.find(chave), std::string::npos) << dacte.barras;
  // Authorised: opened for viewing only, and sent no more.
  ui_->clear();
  Botao("btnEnvioSimplificado");
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Este CT-e está Autorizado, não é possível realizar alterações. ");

  // Its first correction letter, typed in its editor, which offers the CT-e OS's groups only.
  ui_->clear();
  QTimer::singleShot(0, [&] {
    auto* cc = JanelaVisivel<TForm_Cadastro_Cc_CteOs>();
    ASSERT_NE(cc, nullptr);
    struct Fecha {
      QWidget* w;
      ~Fecha() { w->close(); }
    } fecha{cc};
    EXPECT_EQ(cc->windowTitle().toStdString(), "Carta de Correção CT-e OS");
    EXPECT_EQ(cc->cdsGrupos.RecordCount(), 9);
    cc->BT_INSERIRClick();
    EXPECT_EQ(cc->cdsDados.FieldByName("SEQUENCIA").AsInteger(), 1);
    cc->dxBarLargeButton1Click();
    Escolhe(*cc, "lcbGrupo", QStringLiteral("Dados complementares do CT-e"));
    Escolhe(*cc, "lcbCampo", QStringLiteral("Observações Gerais"));
    EXPECT_TRUE(cc->EditorValor()->isVisibleTo(cc));
    Digita(*cc, "edtValor", QStringLiteral("embarque no terminal 2"));
    cc->dxBarLargeButton4Click();
    cc->btnSalvarClick();
    ASSERT_EQ(cc->cdsPesquisa.RecordCount(), 1) << Textos();
    ui_->clear();
    cc->Imprimir();
    ASSERT_TRUE(ui_->lastBox());
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), "CC-e não registrada e vinculada ao CT-e Os.Impressão não permitida!");
    cc->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->click();
    EXPECT_EQ(cc->cdsPesquisa.FieldByName("STATUS").AsInteger(), 1) << Textos();
    ui_->clear();
    EXPECT_FALSE(cc->Excluir());
    ASSERT_TRUE(ui_->lastBox());
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), "CC-e já Registrada e vinculada ao CT-e Os.Exclusão não permitida!");
  });
  Aciona("actCartaCorrecao");
  EXPECT_EQ(Valor("SELECT ctc_cd_status || '/' || ctc_cd_sequencia || '/' || cti_ds_grupo || '/' || cti_ds_campo || "
                  "'/' || cti_ds_valor FROM cteos_carta_correcao JOIN cteos_cartao_correcao_item ON "
                  "cti_cd_carta_correcao = ctc_cd_cteos_carta_correcao WHERE ctc_cd_cteos = " + codigo),
            "1/1/compl/xObs/EMBARQUE NO TERMINAL 2");

  // Mailing several: a second, unsent document keeps no mark, by Space or by "Marcar Todos".
  const std::string outro = Digitado();
  ASSERT_NE(outro, codigo);
  Seleciona(outro);
  ui_->clear();
  Aciona("actEnviarEmailVarios");
  ASSERT_TRUE(janela_->EmModoEnvioEmail());
  // Shown by the window, in the ribbon's strip or in its fold at a narrow screen.
  EXPECT_FALSE(janela_->BarraEmail()->isHidden());
  EXPECT_TRUE(janela_->BarraAcoes()->isHidden());
  QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(janela_->Grid(), &espaco);
  EXPECT_EQ(Coluna("CODIGO"), outro) << "the refused row stays current";
  EXPECT_EQ(Coluna("MARCADO"), "N");
  Botao("btnMarcarTodos");
  std::string marcas;
  for (janela_->cdsPesquisa.First(); !janela_->cdsPesquisa.Eof(); janela_->cdsPesquisa.Next())
    marcas += Coluna("CODIGO") + "=" + Coluna("MARCADO") + " ";
  EXPECT_EQ(marcas, codigo + "=S " + outro + "=N ");
  Botao("btnEmailCancelar");
  EXPECT_FALSE(janela_->EmModoEnvioEmail());
  EXPECT_TRUE(janela_->BarraEmail()->isHidden());

  Seleciona(codigo);
  ui_->clear();
  ui_->answerText(QStringLiteral("Viagem cancelada pelo contratante"));
  Aciona("actCancelar");
  EXPECT_EQ(Coluna("CODIGO"), codigo);
  EXPECT_EQ(Coluna("STATUS_STR"), "Cancelado") << Textos();
  EXPECT_EQ(Cor(), QColor(Qt::red));
  EXPECT_EQ(Sefaz().cte.situacao(chave), 101);
  ui_->clear();
  Aciona("actCancelar");
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Este CT-e OS está Cancelado, não é possível realizar cancelamento.");
  // Cancelled, its PDF is the cancellation event's.
  const std::string evento = janela_->SalvarPDF();
  ASSERT_TRUE(fs::exists(evento)) << evento << Textos();
  EXPECT_NE(evento, pdf);
  EXPECT_NE(qvenviotest::LeDanfe(evento).texto.find("Cancelamento"), std::string::npos);
}

// Editing keeps the document's lists as rows, returns it to not processed, and a deletion of the
// last number of the series goes at once while an earlier one asks to void its number first.
TEST_F(AcoesCTeOSTest, EditedDocumentReturnsToNotProcessedAndOnlyTheLastNumberIsDeletedAtOnce) {
  Pessoas();
  Tomador();
  SecaoCTeOS();
  const std::string primeiro = Digitado();
  const std::string segundo = Digitado();
  ASSERT_FALSE(primeiro.empty());
  EXPECT_EQ(Os("cto_cd_numero", segundo), "2");
  Executa("UPDATE cteos SET cto_fl_status = 'G' WHERE cto_cd_cto = " + primeiro);
  const std::string percurso = Valor("SELECT ctp_cd_ctp FROM cteos_percurso WHERE ctp_cd_cteos = " + primeiro);

  auto& j = *janela_;
  Seleciona(primeiro);
  j.BT_EDITARClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Textos();
  EXPECT_EQ(j.cdsValores.RecordCount(), 1);
  EXPECT_EQ(j.cdsPercurso.RecordCount(), 1);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEMUNFIM").AsString(), "Curitiba");
  Digita(j, "edtValorFrete", QStringLiteral("2000,00"));
  j.btnSalvarClick();
  EXPECT_EQ(Os("cto_fl_status || '/' || cto_vl_total::numeric(12,2) || '/' || cto_vl_icms::numeric(12,2)", primeiro),
            "N/2150.00/240.00")
      << Textos();
  EXPECT_EQ(Valor("SELECT ctp_cd_ctp FROM cteos_percurso WHERE ctp_cd_cteos = " + primeiro), percurso)
      << "an unchanged route row is not rewritten";

  // Authorised meanwhile on another workstation: the stale list does not open it for change.
  Seleciona(primeiro);
  Executa("UPDATE cteos SET cto_fl_status = 'A' WHERE cto_cd_cto = " + primeiro);
  ui_->clear();
  j.BT_EDITARClick();
  EXPECT_NE(Textos().find("Este CT-e está Autorizado, não é possível realizar alterações. "), std::string::npos)
      << Textos();
  if (j.PageControl()->currentWidget() == j.AbaDados()) {
    ui_->answer(true);
    j.btnCancelarClick();
  }
  EXPECT_EQ(Os("cto_fl_status", primeiro), "A");
  // Back to a draft, as only the owner may put an authorised document.
  qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "UPDATE cteos SET cto_fl_status = 'N' WHERE cto_cd_cto = " + primeiro);

  // The first of two: its number must be voided first; declined, nothing is deleted.
  Seleciona(primeiro);
  ui_->clear();
  ui_->answer(true);
  ui_->answer(false);
  EXPECT_FALSE(j.Excluir());
  EXPECT_NE(Textos().find("Para exclusão deste Cte é necessário a Inutilização"), std::string::npos) << Textos();
  EXPECT_EQ(Os("count(*)", primeiro), "1");
  // The last one goes at once.
  Seleciona(segundo);
  ui_->clear();
  ui_->answer(true);
  EXPECT_TRUE(j.Excluir()) << Textos();
  EXPECT_EQ(Os("count(*)", segundo), "0");
}

// The window's search and data tabs, and the letters' editor, drawn at 1024×640 for people to look at.
TEST_F(AcoesCTeOSTest, TabsAreDrawnForPeopleToLookAt) {
  Pessoas();
  Tomador();
  SecaoCTeOS();
  const std::string codigo = Digitado();
  ASSERT_FALSE(codigo.empty()) << Textos();
  auto& j = *janela_;
  const QString pasta = QStringLiteral(QV_CTE_ARTEFACTS);
  QDir().mkpath(pasta);
  j.resize(1024, 640);
  j.show();
  Seleciona(codigo);
  QApplication::processEvents();
  EXPECT_TRUE(j.grab().save(pasta + QStringLiteral("/cteos-pesquisa.png")));
  j.BT_EDITARClick();
  ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaDados()) << Textos();
  for (int i = 0; i < j.PaginasDados()->count(); ++i) {
    if (!j.PaginasDados()->isTabVisible(i)) continue;
    j.PaginasDados()->setCurrentIndex(i);
    QApplication::processEvents();
    EXPECT_TRUE(j.grab().save(pasta + QStringLiteral("/cteos-dados-%1.png").arg(i)));
  }
  ui_->answer(true);
  j.btnCancelarClick();
  j.hide();
  TForm_Cadastro_Cc_CteOs cc;
  cc.codCte = std::stoll(codigo);
  cc.setAttribute(Qt::WA_DeleteOnClose, false);
  cc.resize(1024, 640);
  cc.show();
  cc.BT_INSERIRClick();
  cc.dxBarLargeButton1Click();
  Escolhe(cc, "lcbGrupo", QStringLiteral("Corpo do CTE"));
  Escolhe(cc, "lcbCampo", QStringLiteral("CFOP"));
  EXPECT_TRUE(cc.ListaCfop()->isVisibleTo(&cc)) << "the CFOP field of ide offers the CFOP list";
  QApplication::processEvents();
  EXPECT_TRUE(cc.grab().save(pasta + QStringLiteral("/cteos-carta-correcao.png")));
  ui_->answer(true);
  cc.btnCancelarClick();
  cc.hide();
}

}  // namespace
}  // namespace qv::cte::teste
