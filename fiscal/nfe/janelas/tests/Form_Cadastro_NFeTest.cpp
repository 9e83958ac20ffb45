// The NF-e window against the local application server and PostgreSQL, offscreen, answering
// through the UI service: the list with its filters, colours, origin numbers and marks; a new note
// on a series in use with its defaults, saved whole in one batch; refused saves that write nothing;
// an edit that updates only what changed; a note authorised meanwhile from another connection.
// Screenshots of both pages go to the build's artefacts.
#include "fiscal/nfe/registro/OrigemNFe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"

#include <filesystem>

#include <QApplication>
#include <QDialog>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QDateEdit>
#include <QPointer>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeVariant.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/janelas/Form_Cadastro_CartaCorrecaoNFe.h"
#include "fiscal/nfe/janelas/Form_Input_Ajuste_NFCe.h"
#include "fiscal/nfe/janelas/Form_Input_Seleciona_Itens_Devolucao_NFe.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "fiscal/nfe/janelas/PainelImportacaoNFe.h"
#include "fiscal/nfe/janelas/PainelImpostosNFe.h"
#include "fiscal/nfe/janelas/PainelNFeReferenciada.h"
#include "core/gui/DataSetTableModel.h"
#include "fiscal/nfe/janelas/GruposItemNFe.h"
#include "fiscal/nfe/janelas/Form_Input_Veiculos_Transportador_NFe.h"
#include "fiscal/nfe/janelas/Form_Input_CalculaIcmsStRetido_NFe.h"
#include "fiscal/nfe/janelas/Form_Input_ProdutoDI_NFe.h"
#include "core/base/Erros.h"
#include "core/net/Configuracao.h"
#include "standins/FakeSeguros.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "tests/support/Rolagem.h"
#include "fiscal/nfe/registro/tests/NFeFixture.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/os/Versao.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "core/data/Filtro.h"
#include "platform/text/Texto.h"
#include "tests/support/TestEnv.h"

namespace qv::nfe {
namespace {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::DataSet;

Variant C(const char* v) { return Variant(*Currency::Parse(v)); }

class Form_Cadastro_NFeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_nfe_janela_db");
    dao_ = con_->dao.get();
    qv::core::TDAOConexao::SetInstancia(dao_);
    qv::core::SetNotificador([this](qv::core::TMensagem, const std::string& m, const std::string& d) {
      mensagens_ += m + " " + d + "\n";
    });
    qv::datamodel::RegistraMapeamento();
    qv::core::gui::InstalaServicosGui();
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    empresa_ = qvnettest::NovaEmpresa(540000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    Empresa(1);
    RegistraJanelasNFe();
    QDir().mkpath(QStringLiteral(QV_NFE_ARTEFACTS));
    destinatario_ = Pessoa("MARIA DA SILVA", 77);
  }

  void TearDown() override {
    if (janela_) delete janela_.data();
    qv::reports::TConsulta::SetFonteAmbiente({});
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    sessao_.reset();
    qv::core::SetNotificador({});
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // The logged company's row as the login leaves it on the connection.
  void Empresa(int regime) {
    auto& e = dao_->cdsEmpresa;
    e.Close();
    e.ClearFieldDefs();
    for (const char* c : {"TIPOIMPOSTO", "UF", "CNPJ", "CODIGOEXTERNO", "REMOVEICMSBCPISCOFINS"})
      e.AddFieldDef(c, qv::core::ftString, 20);
    e.CreateDataSet();
    e.Append();
    e.FieldByName("TIPOIMPOSTO").SetValue(Variant(std::to_string(regime)));
    e.FieldByName("UF").SetValue(Variant("SP"));
    e.FieldByName("CNPJ").SetValue(Variant("11222333000181"));
    e.FieldByName("CODIGOEXTERNO").SetValue(Variant("1"));
    e.FieldByName("REMOVEICMSBCPISCOFINS").SetValue(Variant("N"));
    e.Post();
  }

  std::string E() const { return std::to_string(empresa_); }

  void Executa(const std::string& sql) {
    dao_->AbreTransacaoWeb();
    if (!qvnettest::EscreveReferencia(sql)) dao_->SQLOpenExecute(sql, true, nullptr, "Teste");
    ASSERT_TRUE(dao_->ComiteWeb("Teste")) << mensagens_;
  }
  std::string Valor(const std::string& sql) {
    DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  }
  std::string Linhas(const std::string& sql) {
    DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next()) s += (s.empty() ? "" : "|") + ds.Fields(0).AsString();
    return s;
  }

  // A client and supplier by default, so that entry and exit notes alike find it.
  std::int64_t Pessoa(const std::string& nome, int codigo, const char* cliente = "S", const char* fornecedor = "S") {
    Executa("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_cd_codigo_externo, pes_fl_cliente, "
            "pes_fl_fornecedor) VALUES ('" + nome + "', " + E() + ", " + E() + ", " + std::to_string(codigo) + ", '" +
            cliente + "', '" + fornecedor + "')");
    return std::stoll(Valor("SELECT max(pes_cd_pessoa) FROM pessoa WHERE pes_cd_empresa = " + E()));
  }

  // A stored note of the company: `dias` before today, its status set afterwards as an answer of
  // the authority would, with a referenced key when given.
  std::int64_t Nota(const char* status, int dias, const std::string& referenciada = {}) {
    TNFe n;
    qvnfetest::Cabecalho(n);
    const auto dia = qv::data::Date::Hoje().AddDias(-dias);
    n.SetCampo("DATAHORAEMISSAO", Variant(qv::data::DateTime(dia, qv::data::Time(10, 0, 0))));
    n.SetCampo("DATAHORASAIDAENTRADA", Variant(qv::data::DateTime(dia, qv::data::Time(10, 0, 0))));
    n.SetCampo("CODDESTINATARIO", Variant(destinatario_));
    qvnfetest::Itens(n, 1);
    if (!referenciada.empty()) {
      auto r = qvnfetest::Linha("TNFeReferenciada");
      r->SetCampo("CHAVENFEREFERENCIADA", Variant(referenciada));
      r->SetCampo("TIPODOCUMENTO", Variant(1));
      n.ListNFeReferenciada.push_back(r);
    }
    n.Insere();
    const auto codigo = n.GetCampo("CODIGO").AsInt64();
    if (std::string(status) != "G")
      Executa("UPDATE nfe SET nfe_fl_status = '" + std::string(status) + "' WHERE nfe_cd_nfe = " +
              std::to_string(codigo));
    return codigo;
  }

  TForm_Cadastro_NFe* Janela() {
    janela_ = new TForm_Cadastro_NFe;
    janela_->resize(1280, 720);
    janela_->show();
    QApplication::processEvents();
    return janela_;
  }

  // The window at its size and at 1024x640: "<nome>.png" and "<nome>-1024x640.png".
  void Foto(QWidget& w, const char* nome) {
    const QSize tamanho = w.size();
    for (const bool pequena : {false, true}) {
      if (pequena) w.resize(1024, 640);
      QApplication::processEvents();
      const QString caminho = QStringLiteral(QV_NFE_ARTEFACTS "/") + QString::fromLatin1(nome) +
                              (pequena ? QStringLiteral("-1024x640.png") : QStringLiteral(".png"));
      ASSERT_TRUE(w.grab().save(caminho));
      EXPECT_GT(QFileInfo(caminho).size(), 1000);
    }
    w.resize(tamanho);
    QApplication::processEvents();
  }

  std::string Caixas() const {
    std::string s;
    for (const auto& b : ui_->boxes()) s += b.text.toStdString() + "\n";
    return s;
  }
  std::string UltimaMensagem() const { return ui_->lastBox() ? ui_->lastBox()->text.toStdString() : ""; }
  std::string Notas() { return Valor("SELECT count(*) FROM nfe WHERE nfe_cd_empresa = " + E()); }

  // The current item row of the window filled as the product look-up leaves it.
  static void Produto(TForm_Cadastro_NFe& j, const char* quantidade, const char* unitario) {
    j.btnIncluirItemClick();
    j.SetEstoqueLocal(1000);  // as the product look-up shows it
    auto& i = j.cdsItens;
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"CODPRODUTO", Variant(1)}, {"CODIGOEXTERNOPRODUTO", Variant(1)}, {"NOMEPRODUTO", Variant("PRODUTO TESTE")}, {"CODUNIDADE", Variant(1)},
             {"CODUNIDADETRIBUTADA", Variant(1)}, {"QUANTIDADE", C(quantidade)}, {"VALORUNITARIO", C(unitario)},
             {"CODCST", Variant(1)}, {"CODCSTORIGEM", Variant(1)}, {"CODCSTPIS", Variant(1)},
             {"CODCSTCOFINS", Variant(1)}, {"ALIQUOTAICMS", C("18")}, {"PERCENTUALREDBC", C("0")},
             {"VALORIMPOSTOITEM", C("0")}, {"ALIQUOTAISS", C("0")}, {"TIPO", Variant(0)}})
      i.FieldByName(c).SetValue(v);
  }

  // The payment kind chosen in the line's combo, as the user picks it.
  static void TipoPagamento(TForm_Cadastro_NFe& j, const char* codigo) {
    auto* combo = j.findChild<QComboBox*>(QStringLiteral("lcbTipoPagamento"));
    ASSERT_NE(combo, nullptr);
    auto& tipos = j.cdsTipoPagamento;
    int i = 0;
    for (tipos.First(); !tipos.Eof() && tipos.FieldByName("CODIGO").AsString() != codigo; tipos.Next()) ++i;
    ASSERT_LT(i, combo->count()) << codigo;
    combo->setCurrentIndex(i);
    emit combo->activated(i);
  }
  // A new sale note of a company under the normal regime to MARIA DA SILVA, on its items' tab; nullptr
  // where the window did not start the note.
  TForm_Cadastro_NFe* NovaVendaNaAbaDosItens() {
    Nota("A", 0);
    auto* j = Janela();
    j->BT_INSERIRClick();
    if (!j->Alterando) return nullptr;
    Empresa(1);
    j->cdsDados.FieldByName("CODCFOP").SetValue(Variant(242));
    if (!j->PesquisaDestinatario(77)) return nullptr;
    MostraAba(*j, "Dados dos Itens");
    return j;
  }

  void MostraAba(TForm_Cadastro_NFe& j, const char* aba) {
    auto* paginas = j.PaginasDados();
    for (int p = 0; p < paginas->count(); ++p)
      if (paginas->tabText(p) == QString::fromUtf8(aba)) paginas->setCurrentIndex(p);
    QApplication::processEvents();
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  qv::core::TDAOConexao* dao_ = nullptr;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  int empresa_ = 0;
  std::int64_t destinatario_ = 0;
  std::string mensagens_;
  QPointer<TForm_Cadastro_NFe> janela_;
};

TEST_F(Form_Cadastro_NFeTest, ListFiltersColoursOriginNumbersAndMarks) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_NFe"));
  const auto gerada = Nota("G", 0, "35261211222333000181550010000012341000012345");
  Nota("A", 1);
  Nota("X", 2);
  Nota("C", 10);
  // Another environment's note never shows.
  const auto outra = Nota("G", 0);
  Executa("UPDATE nfe SET nfe_fl_ambiente = 1 WHERE nfe_cd_nfe = " + std::to_string(outra));

  auto* j = Janela();
  ASSERT_TRUE(j->Pesquisar()) << mensagens_ << UltimaMensagem();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 3);
  // Ordered by number, the cursor on the last row.
  EXPECT_EQ(j->cdsPesquisa.RecNo(), 3);
  std::string status, cores, origem;
  for (int r = 0; r < 3; ++r) {
    status += j->TextoGrid(r, "STATUSNFE").toStdString() + ";";
    cores += j->CorGrid(r, "STATUSNFE").toStdString() + ";";
    origem += j->TextoGrid(r, "NUMERODOC").toStdString() + ";";
  }
  EXPECT_EQ(status, "Não Processada;Autorizada;Enviada;");
  EXPECT_EQ(cores, "#000000;#008000;#008000;");
  EXPECT_EQ(origem, "1234;;;");
  EXPECT_EQ(j->TextoGrid(0, "TIPONFETEXTO").toStdString(), "Normal");
  EXPECT_EQ(j->TextoGrid(0, "NOMEDESTINATARIO").toStdString(), "MARIA DA SILVA");
  Foto(*j, "nfe-lista");

  // The number excludes the other filters; an empty number stops the search and keeps the list.
  j->MostraFiltros(true);
  j->FiltraNumero()->setChecked(true);
  EXPECT_FALSE(j->FiltraData()->isChecked());
  EXPECT_FALSE(j->FiltraDestinatario()->isChecked());
  qv::ui::guarded([j] { j->Pesquisar(); });
  EXPECT_EQ(UltimaMensagem(), "Atenção\nDigite o número da nota!");
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 3);
  j->EdNumero()->setText(QString::fromStdString(Valor("SELECT nfe_cd_numeronfe FROM nfe WHERE nfe_cd_nfe = " +
                                                      std::to_string(gerada))));
  ASSERT_TRUE(j->Pesquisar());
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 1);

  // Cancelled notes of any date; a recipient's name in part.
  j->FiltraDestinatario()->setChecked(true);
  EXPECT_FALSE(j->FiltraNumero()->isChecked());
  j->EdDestinatario()->setText(QStringLiteral("da sil"));
  j->StatusFiltro()->setCurrentIndex(3);
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(j->TextoGrid(0, "STATUSNFE").toStdString(), "Cancelada");
  EXPECT_EQ(j->CorGrid(0, "STATUSNFE").toStdString(), "#ff0000");

  // Space marks the row and moves on.
  j->MostraFiltros(false);
  ASSERT_TRUE(j->Pesquisar());
  j->cdsPesquisa.First();
  j->Grid()->setFocus();
  QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(j->Grid(), &espaco);
  EXPECT_EQ(j->cdsPesquisa.RecNo(), 2);
  j->cdsPesquisa.First();
  EXPECT_TRUE(j->cdsPesquisa.FieldByName("MARCADO").AsBoolean());
  j->cdsPesquisa.Next();
  EXPECT_FALSE(j->cdsPesquisa.FieldByName("MARCADO").AsBoolean());

  // Escape on the list closes the window, as it does the register windows.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(j->Grid(), &escape);
  EXPECT_FALSE(j->isVisible());
}

// More notes than a page: the list shows 500 by number and counts them all; "Mais NF-e" reads on
// after the last note read, each note once and in number order, their texts filled in, and a mark
// made on the first page stays.
TEST_F(Form_Cadastro_NFeTest, MoreNotesThanAPageAreReadAPageAtATimeByNumber) {
  const auto modelo = Nota("A", 0);
  const std::string numeroModelo = Valor("SELECT nfe_cd_numeronfe FROM nfe WHERE nfe_cd_nfe = " + std::to_string(modelo));
  // Keys of this company's own range, within a 32-bit key, shuffled against the numbers (7919 is
  // prime to 1202); numbers 100001..101202, every tenth cancelled. Keys chosen by the test are the
  // fixture's, written as the owner: a session writes only the keys the server handed it.
  const std::string base = std::to_string(1000000000LL + (empresa_ % 100000) * 2000LL);
  qvtest::ownerSql(*env_, "INSERT INTO nfe (nfe_cd_nfe, nfe_cd_empresa, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
          "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
          "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_ambiente, nfe_cd_numeronfe, nfe_fl_status) SELECT " + base +
          " + (g * 7919) % 1202, t.nfe_cd_empresa, t.nfe_cd_serie, t.nfe_cd_modelo, t.nfe_cd_tipooperacaonf, "
          "t.nfe_cd_finalidadenf, t.nfe_cd_cfop, t.nfe_cd_inddest, t.nfe_dt_dhemi, t.nfe_dt_dhsaient, "
          "t.nfe_cd_indicadorpagamento, t.nfe_cd_tipoemissao, t.nfe_cd_destinatario, t.nfe_fl_ambiente, 100000 + g, "
          "CASE WHEN g % 10 = 0 THEN 'C' ELSE 'A' END FROM generate_series(1, 1202) g, nfe t WHERE t.nfe_cd_nfe = " +
          std::to_string(modelo));
  auto* j = Janela();
  ASSERT_TRUE(j->Pesquisar()) << mensagens_ << UltimaMensagem();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 500);
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 500 de 1.203 NF-e");
  j->cdsPesquisa.First();
  j->MarcaLinha();
  auto* mais = j->findChild<QPushButton*>(QStringLiteral("btnMaisNFe"));
  ASSERT_NE(mais, nullptr);
  mais->click();
  mais->click();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1203);
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 1.203 de 1.203 NF-e");
  EXPECT_FALSE(mais->isEnabled());
  std::vector<std::string> lidos, esperado{numeroModelo};
  for (int g = 1; g <= 1202; ++g) esperado.push_back(std::to_string(100000 + g));
  for (j->cdsPesquisa.First(); !j->cdsPesquisa.Eof(); j->cdsPesquisa.Next())
    lidos.push_back(j->cdsPesquisa.FieldByName("NUMERONFE").AsString());
  EXPECT_EQ(lidos, esperado);
  j->cdsPesquisa.First();
  EXPECT_TRUE(j->cdsPesquisa.FieldByName("MARCADO").AsBoolean()) << "the mark stays over the later pages";
  EXPECT_EQ(j->TextoGrid(1200, "STATUSNFE").toStdString(), "Cancelada") << "number 101200, on the last page";
  EXPECT_EQ(j->TextoGrid(1202, "STATUSNFE").toStdString(), "Autorizada");

  // Scrolled rather than asked: each time the bar reaches the list's end one page more is read,
  // and none once the search is read whole.
  ASSERT_TRUE(j->Pesquisar());
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 500);
  EXPECT_EQ(qvtest::LinhasAoRolar(*j->Grid(), 3, [j] { return j->cdsPesquisa.RecordCount(); }),
            (std::vector<int>{1000, 1203, 1203}));
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 1.203 de 1.203 NF-e");
  lidos.clear();
  for (j->cdsPesquisa.First(); !j->cdsPesquisa.Eof(); j->cdsPesquisa.Next())
    lidos.push_back(j->cdsPesquisa.FieldByName("NUMERONFE").AsString());
  EXPECT_EQ(lidos, esperado) << "every note once, in number order";
}

TEST_F(Form_Cadastro_NFeTest, NewNoteOnASeriesInUseSavedWholeInOneBatch) {
  Empresa(3);
  Nota("A", 0);
  const std::string ultimo = Valor("SELECT max(nfe_cd_numeronfe) FROM nfe WHERE nfe_cd_empresa = " + E());
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  auto& d = j->cdsDados;
  EXPECT_EQ(d.FieldByName("SERIENOTA").AsInteger(), 1);
  EXPECT_EQ(d.FieldByName("NUMERONFE").AsInteger(), std::stoll(ultimo) + 1);
  EXPECT_EQ(d.FieldByName("STATUS").AsString(), "G");
  EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edStatus"))->text().toStdString(), "G - Não Processada")
      << "the code with what it means";
  // Stamped on the company's clock (São Paulo), whatever the machine's zone.
  {
    const auto sp = dfe::Data(dfeAuxiliar::AgoraNaUF("SP")).AsDateTime().GetTime();
    const auto hora = qv::data::Time::Parse(d.FieldByName("HORAEMISSAO").AsString());
    ASSERT_TRUE(hora.has_value());
    const int diferenca = (sp.Hora() * 60 + sp.Minuto()) - (hora->Hora() * 60 + hora->Minuto());
    EXPECT_LE((diferenca + 1440) % 1440, 1) << d.FieldByName("HORAEMISSAO").AsString();
  }
  EXPECT_EQ(d.FieldByName("FINALIDADENOTA").AsInteger(), 1);
  EXPECT_EQ(d.FieldByName("TIPOOPERACAO").AsInteger(), 1);
  EXPECT_EQ(d.FieldByName("AMBIENTE").AsInteger(), 1);
  EXPECT_EQ(d.FieldByName("TIPOIMPOSTOINCLUSAONFE").AsInteger(), 3);
  // Which program wrote it, also as the document's verProc (required by the layout).
  EXPECT_EQ(d.FieldByName("NFEVERSAOQUORVANE").AsString(), qv::os::Versao::Programa());
  EXPECT_EQ(d.FieldByName("VERSAOPROC").AsString(), qv::os::Versao::Programa());
  EXPECT_EQ(d.FieldByName("INFORMACAOCOMPLEMENTAR").AsString().rfind(
                "DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL,  NÃO GERA DIREITO A CRÉDITO FISCAL "
                "DE IPI E ICMS.\n",
                0),
            0u);
  // No principal stock location in this company.
  EXPECT_NE(Caixas().find("Nenhum Estoque local localizado como principal"), std::string::npos);

  // The figures below are those of a company under the normal regime (CST items with ICMS).
  Empresa(1);
  d.FieldByName("CODCFOP").SetValue(Variant(242));
  d.FieldByName("AMBIENTE").SetValue(Variant(2));
  EXPECT_FALSE(j->PesquisaDestinatario(78));
  EXPECT_EQ(UltimaMensagem(), "Atenção\nDestinatário não encontrado");
  ASSERT_TRUE(j->PesquisaDestinatario(77));
  EXPECT_EQ(d.FieldByName("CODDESTINATARIO").AsInteger(), destinatario_);
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "MARIA DA SILVA");
  d.FieldByName("TOTALFRETE").SetValue(C("10"));
  Produto(*j, "1", "100");
  {  // the item's own additional information, typed on its tab
    auto* obs = j->findChild<QPlainTextEdit*>(QStringLiteral("mmInfAdicionais"));
    ASSERT_NE(obs, nullptr);
    obs->setPlainText(QStringLiteral("LOTE 42 VALIDADE 12/2027"));
  }
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  Produto(*j, "3", "100");
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  j->PaginasDados()->setCurrentIndex(1);
  Foto(*j, "nfe-itens");
  j->PaginasDados()->setCurrentIndex(0);
  Foto(*j, "nfe-dados");
  std::string bases;
  for (j->cdsItens.First(); !j->cdsItens.Eof(); j->cdsItens.Next())
    bases += j->cdsItens.FieldByName("VALORBCICMS").AsCurrency().Formata(2) + " ";
  EXPECT_EQ(bases, "102,50 307,50 ");
  EXPECT_EQ(d.FieldByName("TOTALICMS").AsCurrency().Formata(2), "73,80");
  EXPECT_EQ(d.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "410,00");
  // The "Totais" page shows the note's totals, read-only, as the items made them.
  for (int i = 0; i < j->PaginasDados()->count(); ++i)
    if (j->PaginasDados()->tabText(i) == QStringLiteral("Totais")) j->PaginasDados()->setCurrentIndex(i);
  for (const auto& [nome, valor] : {std::pair{"edTotaisTOTALICMS", "73,80"}, {"edTotaisTOTALBCICMS", "410,00"},
                                    {"edTotaisTOTALPRODUTOS", "400,00"}}) {
    auto* e = j->findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_NE(e, nullptr) << nome;
    EXPECT_TRUE(e->isVisible() && e->isReadOnly()) << nome;
    EXPECT_TRUE(e->text().contains(QString::fromLatin1(valor))) << nome << ": " << e->text().toStdString();
  }
  Foto(*j, "nfe-totais");
  j->PaginasDados()->setCurrentIndex(0);

  j->cdsFormaPagamento.Append();
  j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
  j->cdsFormaPagamento.FieldByName("VALOR").SetValue(C("410"));
  j->cdsFormaPagamento.Post();
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  ASSERT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;
  const std::string k = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + E());
  EXPECT_EQ(Linhas("SELECT to_char(nit_vl_bcicms, 'FM990.00') FROM nfe_item WHERE nit_cd_nfe = " + k +
                   " ORDER BY nit_cd_controleitem"),
            "102.50|307.50");
  EXPECT_EQ(Linhas("SELECT coalesce(nit_ds_infadicionais, '-') FROM nfe_item WHERE nit_cd_nfe = " + k +
                   " ORDER BY nit_cd_controleitem"),
            "LOTE 42 VALIDADE 12/2027|-");
  EXPECT_EQ(Valor("SELECT to_char(nfe_vl_totalnota, 'FM990.00') || ' ' || nfe_fl_status || ' ' || nfe_cd_numeronfe "
                  "FROM nfe WHERE nfe_cd_nfe = " + k),
            "410.00 G " + std::to_string(std::stoll(ultimo) + 1));
  EXPECT_EQ(Valor("SELECT count(*) FROM nfe_forma_pagamento WHERE nfp_cd_nfe = " + k), "1");
  // The list was searched again and holds the new note.
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 2);
}

// What the item's "Dados Gerais", "Dados Adicionais" and tax tabs and the note's volumes take, typed key
// by key, reaches the saved rows; the item's insurance is the note's spread (shown, not typed), and a new
// note's retained federal totals are stored as zero, as its other totals are.
TEST_F(Form_Cadastro_NFeTest, WhatTheItemsTabsAndTheVolumesTakeIsTypedAndSaved) {
  // A series in use: no numbering dialog.
  Empresa(3);
  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  Empresa(1);
  auto& d = j->cdsDados;
  d.FieldByName("CODCFOP").SetValue(Variant(242));
  d.FieldByName("AMBIENTE").SetValue(Variant(2));
  ASSERT_TRUE(j->PesquisaDestinatario(77));
  MostraAba(*j, "Dados dos Itens");
  Produto(*j, "2", "50");
  const auto digita = [j](const char* nome, const char* texto) {
    auto* e = j->findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_NE(e, nullptr) << nome;
    EXPECT_FALSE(e->isReadOnly()) << nome;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromUtf8(texto));
    e->clearFocus();
  };
  const auto escolhe = [j](const char* nome, const char* texto) {
    auto* c = j->findChild<QComboBox*>(QString::fromLatin1(nome));
    ASSERT_NE(c, nullptr) << nome;
    const int i = c->findText(QString::fromUtf8(texto));
    ASSERT_GE(i, 0) << nome << ": " << texto;
    c->setCurrentIndex(i);
    emit c->activated(i);
  };
  auto* seguro = j->findChild<QLineEdit*>(QStringLiteral("edValorSeguro"));
  ASSERT_NE(seguro, nullptr);
  EXPECT_TRUE(seguro->isReadOnly()) << "the note's insurance spread over the items";
  digita("edQuantidadeTributada", "24");
  digita("edPedidoCompra", "PC-77");
  digita("edPedidoCompraItem", "3");
  digita("edCodAnvisa", "1234567890123");
  digita("edPrecoMaximo", "61,5");
  digita("edCodBeneficioFiscal", "SP800001");
  digita("edUfOrigemComb", "SP");
  digita("edPercentBio", "12");
  // The relief reasons are the layout's motDesICMS codes: 9 is "outros".
  escolhe("lcbMotivoDesoneracao", "outros. (v2.0)");
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  MostraAba(*j, "Transporte");
  digita("edQuantidadeVolumes", "3");
  digita("edEspecieVolumes", "CAIXA");
  digita("edPesoLiquido", "10,5");
  digita("edPesoBruto", "11,25");
  // Counts and weights, not money.
  for (const auto& [nome, texto] : {std::pair{"edQuantidadeVolumes", "3,00"}, {"edPesoLiquido", "10,50"}, {"edPesoBruto", "11,25"}})
    EXPECT_EQ(j->findChild<QLineEdit*>(QString::fromLatin1(nome))->text().toStdString(), texto) << nome;
  Foto(*j, "nfe-transporte-volumes");
  MostraAba(*j, "Dados da Nota");
  j->cdsFormaPagamento.Append();
  j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
  j->cdsFormaPagamento.FieldByName("VALOR").SetValue(C("100"));
  j->cdsFormaPagamento.Post();
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  ASSERT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;
  const std::string k = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + E());
  EXPECT_EQ(Valor("SELECT concat_ws('|', to_char(nit_qt_tributada, 'FM990.00'), nit_ds_pedidocompra, nit_cd_pedidocompraitem,"
                  " nit_ds_codanvisa, to_char(nit_vl_precomaximo, 'FM990.00'), nit_ds_codbeneffiscal, nit_ds_uforigem,"
                  " to_char(nit_pc_bio, 'FM990.00'), nit_cd_motivodesoneracao, to_char(nit_vl_seguro, 'FM990.00'))"
                  " FROM nfe_item WHERE nit_cd_nfe = " + k),
            "24.00|PC-77|3|1234567890123|61.50|SP800001|SP|12.00|9|0.00");
  EXPECT_EQ(Valor("SELECT concat_ws('|', to_char(nfe_qt_volumes, 'FM990'), nfe_ds_especievolume,"
                  " to_char(nfe_qt_pesoliquido, 'FM990.00'), to_char(nfe_qt_pesobruto, 'FM990.00')) FROM nfe"
                  " WHERE nfe_cd_nfe = " + k),
            "3|CAIXA|10.50|11.25");
  EXPECT_EQ(Valor("SELECT count(*) FROM nfe WHERE nfe_cd_nfe = " + k +
                  " AND 0 = ALL (ARRAY[nfe_vl_totalretpis, nfe_vl_totalretcofins, nfe_vl_totalretcsll, nfe_vl_totalbcirrf,"
                  " nfe_vl_totalretirrf, nfe_vl_totalbcprevsoc, nfe_vl_totalretprevsoc])"),
            "1");
}

// "Indicador Total" cleared on an item (the layout's indTot 0): the item's value stays on it but makes up
// no total of the note, and its ICMS, PIS and COFINS are not computed; saved as the item's 0.
TEST_F(Form_Cadastro_NFeTest, AnItemOutsideTheTotalCountsInNoTotal) {
  Empresa(1);
  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  auto& d = j->cdsDados;
  d.FieldByName("CODCFOP").SetValue(Variant(242));
  ASSERT_TRUE(j->PesquisaDestinatario(77));
  Produto(*j, "1", "100");
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  Produto(*j, "2", "25");
  auto* indicador = j->findChild<QCheckBox*>(QStringLiteral("cxDBCheckBox1"));
  ASSERT_NE(indicador, nullptr);
  EXPECT_EQ(indicador->text().toStdString(), "Indicador Total");
  ASSERT_TRUE(indicador->isChecked()) << "a new item counts in the total";
  indicador->click();
  EXPECT_EQ(j->cdsItens.FieldByName("INDICADORTOTAL").AsInteger(), 0);
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  std::string itens;
  for (j->cdsItens.First(); !j->cdsItens.Eof(); j->cdsItens.Next())
    itens += j->cdsItens.FieldByName("VALORTOTAL").AsCurrency().Formata(2) + " " +
             j->cdsItens.FieldByName("VALORICMS").AsCurrency().Formata(2) + " | ";
  // 18 % of the counted item's 100,00; the other keeps its 50,00 and no tax.
  EXPECT_EQ(itens, "100,00 18,00 | 50,00 0,00 | ");
  EXPECT_EQ(d.FieldByName("TOTALPRODUTOS").AsCurrency().Formata(2) + " " + d.FieldByName("TOTALICMS").AsCurrency().Formata(2) +
                " " + d.FieldByName("TOTALNOTA").AsCurrency().Formata(2),
            "100,00 18,00 100,00");
  j->cdsFormaPagamento.Append();
  j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
  j->cdsFormaPagamento.FieldByName("VALOR").SetValue(C("100"));
  j->cdsFormaPagamento.Post();
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  ASSERT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;
  const std::string k = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + E());
  EXPECT_EQ(Linhas("SELECT nit_cd_indicadortotal FROM nfe_item WHERE nit_cd_nfe = " + k + " ORDER BY nit_cd_controleitem"),
            "1|0");
}

// A series without notes starts through the numbering dialog, opened by name; cancelling it
// leaves the window browsing.
TEST_F(Form_Cadastro_NFeTest, FirstNoteOfASeriesGoesThroughTheNumberingDialog) {
  auto* j = Janela();
  auto responde = [this](bool confirma) {
    QTimer::singleShot(0, [this, confirma] {
      auto* d = qobject_cast<TForm_NumeroSerie*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->EdNumero()->text().toStdString(), "1");
      // The company's first note: series 1 proposed, not the 0 the dialog itself refuses.
      EXPECT_EQ(d->EdSerie()->text().toStdString(), "1");
      if (!confirma) {
        d->cxButton2Click();
        return;
      }
      d->EdSerie()->setText(QStringLiteral("3"));
      d->EdNumero()->setText(QStringLiteral("101"));
      ui_->answer(true);
      ui_->answer(true);
      EXPECT_TRUE(d->btConfirmarClick()) << UltimaMensagem();
    });
  };
  responde(false);
  j->BT_INSERIRClick();
  EXPECT_FALSE(j->Alterando);
  EXPECT_TRUE(j->vCancelaInclusaoNumeracaoInicial);

  responde(true);
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando);
  EXPECT_EQ(j->cdsDados.FieldByName("SERIENOTA").AsInteger(), 3);
  EXPECT_EQ(j->cdsDados.FieldByName("NUMERONFE").AsInteger(), 101);
  EXPECT_EQ(Caixas(), "Deseja utilizar esse número e série como numeração da nota?\nIsso é importante, deseja "
                      "realmente utilizar esse número e série como numeração da nota?\nNenhum Estoque local "
                      "localizado como principal\nVerifique o cadastro de local de estoque\n");
}

// Each refused save names its tab and writes nothing.
TEST_F(Form_Cadastro_NFeTest, RefusedSavesWriteNothing) {
  Nota("G", 0);
  auto* j = Janela();
  struct Caso {
    const char* nome;
    std::function<void(TForm_Cadastro_NFe&)> prepara;
    const char* texto;
    const char* aba;
  };
  const Caso casos[] = {
      {"sem itens", [](TForm_Cadastro_NFe&) {}, "NFe sem itens!", "Dados dos Itens"},
      {"sem pagamento",
       [](TForm_Cadastro_NFe& j) {
         Produto(j, "1", "100");
         j.btnSalvarItemClick();
       },
       "NFe sem forma de pagamento!", "Dados Forma Pagamento"},
      {"pagamento diverge",
       [](TForm_Cadastro_NFe& j) {
         Produto(j, "1", "100");
         j.btnSalvarItemClick();
         j.cdsFormaPagamento.Append();
         j.cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
         j.cdsFormaPagamento.FieldByName("VALOR").SetValue(C("99.99"));
         j.cdsFormaPagamento.Post();
       },
       "Total da NF-e diverge da soma das formas de pagamento.\rTotal Nota: R$ 100,00\rTotal Forma Pagamento: R$ "
       "99,99",
       "Dados Forma Pagamento"},
      {"devolução sem referência",
       [](TForm_Cadastro_NFe& j) {
         j.cdsDados.FieldByName("CODCFOP").SetValue(Variant(306));
         Produto(j, "1", "100");
         j.cdsItens.FieldByName("CODCFOP").SetValue(Variant(306));
         j.btnSalvarItemClick();
       },
       "NF-e com CFOP de devolução sem NF-e referenciada!", "NFe Referenciada"},
  };
  const std::string antes = Notas();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    j->BT_INSERIRClick();
    ASSERT_TRUE(j->Alterando);
    j->cdsDados.FieldByName("CODCFOP").SetValue(Variant(242));
    j->cdsDados.FieldByName("CODDESTINATARIO").SetValue(Variant(destinatario_));
    j->cdsDados.FieldByName("CODIGOEXTERNO").SetValue(Variant(77));
    c.prepara(*j);
    qv::ui::guarded([j] { j->btnSalvarClick(); });
    EXPECT_EQ(UltimaMensagem(), c.texto);
    EXPECT_EQ(j->AbaAtual().toStdString(), c.aba);
    EXPECT_TRUE(j->Alterando);
    EXPECT_EQ(Notas(), antes);
    ui_->answer(true);
    j->btnCancelarClick();
    EXPECT_FALSE(j->Alterando);
  }
}

// A new note is written, with its read-back, in one request: refused by the server at its first, a
// middle or its last write, nothing of it is kept, the typed note stays in the window, and the message
// says at which step the save stopped.
TEST_F(Form_Cadastro_NFeTest, ASaveRefusedAtAnyStepKeepsNothingAndSaysWhichStep) {
  Empresa(1);
  Nota("A", 0);
  const std::string antes = Notas();
  auto* j = Janela();
  const struct {
    const char* tabela;
    const char* passo;
  } casos[] = {{"nfe", "inclusão em nfe)"}, {"nfe_item", "inclusão em nfe_item)"},
               {"nfe_forma_pagamento", "inclusão em nfe_forma_pagamento)"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    // The fault hits this company's rows only: other tests write notes beside it.
    const std::string f = qvtest::uniqueName("falha_nfe");
    qvtest::ownerSql(*env_, "CREATE FUNCTION " + f + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                            "public.sessao_empresa()::text = '" + E() + "' THEN RAISE EXCEPTION "
                            "'falha injetada'; END IF; RETURN NEW; END $$; CREATE TRIGGER " + f +
                            " BEFORE INSERT ON " + c.tabela + " FOR EACH ROW EXECUTE FUNCTION " + f + "()");
    j->BT_INSERIRClick();
    ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
    auto& d = j->cdsDados;
    d.FieldByName("CODCFOP").SetValue(Variant(242));
    d.FieldByName("AMBIENTE").SetValue(Variant(2));
    ASSERT_TRUE(j->PesquisaDestinatario(77));
    Produto(*j, "1", "100");
    ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
    Produto(*j, "3", "100");
    ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
    j->cdsFormaPagamento.Append();
    j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
    j->cdsFormaPagamento.FieldByName("VALOR").SetValue(d.FieldByName("TOTALNOTA").Value());
    j->cdsFormaPagamento.Post();
    const std::size_t vistas = Caixas().size();
    qv::ui::guarded([j] { j->btnSalvarClick(); });
    qvtest::ownerSql(*env_, "DROP TRIGGER " + f + " ON " + c.tabela + "; DROP FUNCTION " + f + "()");
    EXPECT_TRUE(j->Alterando) << "the typed note stays to be saved again";
    EXPECT_EQ(j->cdsItens.RecordCount(), 2);
    const std::string aviso = Caixas().substr(vistas);
    EXPECT_NE(aviso.find("falha injetada"), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("Parou na etapa "), std::string::npos) << aviso;
    EXPECT_NE(aviso.find(c.passo), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("nada foi gravado."), std::string::npos) << aviso;
    EXPECT_EQ(Notas(), antes);
    // Saved again once the fault is gone, from what the window kept.
    qv::ui::guarded([j] { j->btnSalvarClick(); });
    EXPECT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;
    EXPECT_EQ(std::stoll(Notas()), std::stoll(antes) + 1);
    qvtest::ownerSql(*env_, "DELETE FROM nfe_forma_pagamento WHERE nfp_cd_nfe IN (SELECT nfe_cd_nfe FROM nfe WHERE "
                            "nfe_cd_empresa = " + E() + " AND nfe_fl_status = 'G' AND nfe_cd_nfe > (SELECT min(nfe_cd_nfe) "
                            "FROM nfe WHERE nfe_cd_empresa = " + E() + "))");
    qvtest::ownerSql(*env_, "DELETE FROM nfe_item WHERE nit_cd_nfe IN (SELECT nfe_cd_nfe FROM nfe WHERE nfe_cd_empresa = " +
                            E() + " AND nfe_cd_nfe > (SELECT min(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + E() +
                            ")); DELETE FROM nfe WHERE nfe_cd_empresa = " + E() +
                            " AND nfe_cd_nfe > (SELECT min(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + E() + ")");
  }
}

TEST_F(Form_Cadastro_NFeTest, EditUpdatesOnlyWhatChangedAndANoteAuthorisedMeanwhileIsRefused) {
  const auto k = std::to_string(Nota("G", 0));
  // A second item, so one item can change and the other stay.
  {
    TNFe n;
    ASSERT_TRUE(n.Read(k));
    n.ListItem.push_back(qvnfetest::Item(2));
    n.Atualiza();
  }
  auto* j = Janela();
  auto edita = [&] {
    ASSERT_TRUE(j->Pesquisar());
    ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(k))}));
    j->BT_EDITARClick();
    ASSERT_TRUE(j->Alterando) << UltimaMensagem();
  };
  auto paga = [&](const char* valor) {
    j->cdsFormaPagamento.EmptyDataSet();
    j->cdsFormaPagamento.Append();
    j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
    j->cdsFormaPagamento.FieldByName("VALOR").SetValue(C(valor));
    j->cdsFormaPagamento.Post();
  };
  auto salva = [&] { qv::ui::guarded([j] { j->btnSalvarClick(); }); };
  auto versoes = [&] {
    return Linhas("SELECT xmin::text FROM nfe_item WHERE nit_cd_nfe = " + k + " ORDER BY nit_cd_controleitem");
  };
  // A first save writes the figures the kernel computes for both items.
  edita();
  ASSERT_TRUE(j->PodeSalvar());
  ASSERT_EQ(j->cdsItens.RecordCount(), 2);
  paga("200");
  salva();
  ASSERT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;

  edita();
  const std::string antes = versoes();
  j->cdsItens.Last();
  j->cdsItens.Edit();
  j->cdsItens.FieldByName("QUANTIDADE").SetValue(C("3"));
  j->cdsItens.Post();
  paga("250");
  salva();
  ASSERT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;
  const std::string depois = versoes();
  EXPECT_EQ(antes.substr(0, antes.find('|')), depois.substr(0, depois.find('|')));  // item 1 untouched
  EXPECT_NE(antes.substr(antes.find('|')), depois.substr(depois.find('|')));        // item 2 rewritten
  EXPECT_EQ(Valor("SELECT to_char(nit_qt_quantidade, 'FM990.00') FROM nfe_item WHERE nit_cd_nfe = " + k +
                  " AND nit_cd_controleitem = 2"),
            "3.00");

  // Read for editing, then authorised by another workstation: the save is refused whole.
  edita();
  ASSERT_TRUE(j->PodeSalvar());
  qvtest::ownerSql(*env_, "UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_nfe = " + k);
  const std::string congelado = versoes();
  j->cdsItens.First();
  j->cdsItens.Edit();
  j->cdsItens.FieldByName("QUANTIDADE").SetValue(C("5"));
  j->cdsItens.Post();
  paga("400");
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  EXPECT_NE(UltimaMensagem().find("Nota já autorizada, não é possível realizar alterações."), std::string::npos)
      << UltimaMensagem();
  EXPECT_TRUE(j->Alterando);
  EXPECT_EQ(versoes(), congelado);

  // Opened again, the authorised note is shown without a way to save.
  ui_->answer(true);
  j->btnCancelarClick();
  edita();
  EXPECT_EQ(UltimaMensagem(), "Nota já autorizada, não é possível realizar alterações.");
  EXPECT_FALSE(j->PodeSalvar());
}

}  // namespace
}  // namespace qv::nfe

namespace qv::nfe {
namespace {

// An item typed by its code: the code box takes digits only, an unknown code is refused, a known
// one takes the note's price table and shows its cost, price and the stock the note leaves.
TEST_F(Form_Cadastro_NFeTest, ItemByCodeTakesTheTablePriceAndShowsItsStock) {
  const std::string e = E();
  Executa("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
          "VALUES ('LOJA', 'S', " + e + ", 'S')");
  const std::string local = Valor("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = " + e);
  Executa("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
          "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopsaida, pro_cd_unidademedidasaida, "
          "pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_cstpissaida, pro_cd_cstcofinssaida) VALUES ('CANETA', 9101, "
          "50, 10, " + e + ", 'S', 0, 'N', 242, 1, 1, 1, 1, 1)");
  const std::string produto = Valor("SELECT pro_cd_produto FROM produto WHERE pro_cd_rede = " + e);
  Executa("INSERT INTO produto_preco (prp_ds_descricao, prp_cd_empresa, prp_cd_rede) VALUES ('ATACADO', " + e +
          ", " + e + ")");
  const std::string tabela = Valor("SELECT prp_cd_produto_preco FROM produto_preco WHERE prp_cd_empresa = " + e);
  Executa("INSERT INTO produto_preco_item (pri_cd_produto_preco, pri_cd_produto, pri_vl_valoravista, "
          "pri_vl_valoraprazo) VALUES (" + tabela + ", " + produto + ", 44, 45)");
  Executa("INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) VALUES (" + produto + ", " +
          local + ", 10)");

  Nota("A", 0);  // a series in use: no numbering dialog
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  auto& d = j->cdsDados;
  d.FieldByName("CODCFOP").SetValue(Variant(242));
  d.FieldByName("CODIGOPRODUTOPRECO").SetValue(Variant(std::stoll(tabela)));
  j->btnIncluirItemClick();
  auto* codigo = j->EdCodProduto();
  for (const QChar c : QStringLiteral("x9.")) {
    QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(codigo, &tecla);
  }
  EXPECT_EQ(codigo->text(), QStringLiteral("9"));
  codigo->setText(QStringLiteral("999999"));
  emit codigo->returnPressed();
  EXPECT_EQ(UltimaMensagem(), "Produto não encontrado");
  EXPECT_TRUE(j->cdsItens.FieldByName("CODPRODUTO").IsNull());
  j->btnExcluirItemClick();  // the empty row is dropped

  auto item = [&] {
    j->btnIncluirItemClick();
    codigo->setText(QStringLiteral("9101"));
    emit codigo->returnPressed();
  };
  item();
  EXPECT_EQ(j->cdsItens.FieldByName("CODPRODUTO").AsString(), produto) << mensagens_;
  EXPECT_EQ(j->cdsItens.FieldByName("VALORUNITARIO").AsCurrency().Formata(2), "45,00");
  // The look-up computes the item at once, before any save.
  EXPECT_EQ(j->cdsItens.FieldByName("VALORTOTAL").AsCurrency().Formata(2), "45,00");
  EXPECT_EQ(j->cdsItens.FieldByName("CODCFOP").AsInteger(), 242);
  EXPECT_EQ(j->cdsItens.FieldByName("LOCALESTOQUE").AsString(), local);
  EXPECT_EQ(j->VendaAtual(), QStringLiteral("R$ 50,00"));
  EXPECT_EQ(j->CustoAtual(), QStringLiteral("R$ 10,00"));
  EXPECT_EQ(j->EstoqueLocal(), QStringLiteral("10,00"));
  EXPECT_EQ(j->EstoqueTotal(), QStringLiteral("10,00"));
  j->cdsItens.FieldByName("QUANTIDADE").SetValue(C("3"));
  // The product has no ICMS rate and its box is open: the user is asked, and confirms.
  ASSERT_EQ(j->cdsItens.FieldByName("ALIQUOTAICMS").AsCurrency(), Currency());
  ui_->answer(true);
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  EXPECT_EQ(UltimaMensagem(), "Produto lançado sem alíquota\r\nDeseja confirmar operação?");
  // The second item of the product sees the 3 units the first one takes.
  item();
  EXPECT_EQ(j->EstoqueLocal(), QStringLiteral("7,00"));
  EXPECT_EQ(j->cdsItens.FieldByName("CODPRODUTO").AsString(), produto);
  EXPECT_EQ(codigo->text(), QStringLiteral("9101")) << "the box shows the code found";
  codigo->setText(QStringLiteral("555"));  // typed, never looked up
  j->cdsItens.First();
  EXPECT_EQ(j->cdsItens.FieldByName("QUANTIDADE").AsCurrency().Formata(2), "3,00");  // no blank row before it
  EXPECT_EQ(codigo->text(), QStringLiteral("9101")) << "the box follows the item under the cursor";
  EXPECT_EQ(j->cdsItens.FieldByName("CODIGOEXTERNOPRODUTO").AsInteger(), 9101) << "typing writes nothing";
  // The list's cursor on the first item (3 units), the second (1 unit) kept: the product's 10 at the
  // location less what the note's other items take (1), the item itself not counted, as when it is
  // altered; its cost beside it.
  QApplication::processEvents();
  ASSERT_EQ(j->cdsItens.RecordCount(), 2);
  EXPECT_EQ(j->EstoqueLocal(), QStringLiteral("9,00"));
  EXPECT_EQ(j->EstoqueTotal(), QStringLiteral("10,00"));
  EXPECT_EQ(j->CustoAtual(), QStringLiteral("R$ 10,00"));
  j->PaginasDados()->setCurrentIndex(1);
  Foto(*j, "nfe-item-produto");

  // "Calcular Valor": the calculator gets the item's current cost and price; its answer becomes the
  // price and the item is computed again; cancelled, the price stays.
  qv::data::Currency custoVisto, valorVisto;
  std::optional<qv::data::Currency> resposta = *qv::data::Currency::Parse("13.50");
  TForm_Cadastro_NFe::SetCalculoMarkup([&](qv::data::Currency c, qv::data::Currency v) {
    custoVisto = c;
    valorVisto = v;
    return resposta;
  });
  j->cdsItens.Edit();
  j->cdsItens.FieldByName("QUANTIDADE").SetValue(C("2"));
  j->btnCalculaVrMarkupClick();
  EXPECT_EQ(custoVisto.Formata(2), "10,00");
  EXPECT_EQ(valorVisto.Formata(2), "45,00");
  EXPECT_EQ(j->cdsItens.FieldByName("VALORUNITARIO").AsCurrency().Formata(2), "13,50");
  EXPECT_EQ(j->cdsItens.FieldByName("VALORTOTAL").AsCurrency().Formata(2), "27,00");
  resposta.reset();
  j->btnCalculaVrMarkupClick();
  EXPECT_EQ(j->cdsItens.FieldByName("VALORUNITARIO").AsCurrency().Formata(2), "13,50");
  TForm_Cadastro_NFe::SetCalculoMarkup({});
  j->cdsItens.FieldByName("CODPRODUTO").Clear();
  j->btnCalculaVrMarkupClick();
  EXPECT_EQ(UltimaMensagem(), "É necessário selecionar um produto para utilizar a opção!");
  j->cdsItens.FieldByName("CODPRODUTO").SetValue(Variant(std::stoll(produto)));

  // "Aplicar a todos itens" with the note's CFOP changed: every item stores it, and the item grid shows
  // its number (the CFOP register's) on every row.
  const std::string cfop = Valor("SELECT cfo_ds_cfop FROM auxiliares.cfop WHERE cfo_cd_cfop = 243");
  ASSERT_FALSE(cfop.empty());
  GravaCampo(d, "CODCFOP", Variant(243));
  j->findChild<QPushButton*>(QStringLiteral("btnAplicaCfopNotaItens"))->click();
  auto* grade = j->findChild<QTableView*>(QStringLiteral("grItensNF"));
  ASSERT_NE(grade, nullptr);
  int coluna = -1;
  for (int c = 0; c < grade->model()->columnCount(); ++c)
    if (grade->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("CFOP")) coluna = c;
  ASSERT_GE(coluna, 0);
  ASSERT_EQ(grade->model()->rowCount(), 2);
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(grade->model()->index(r, coluna).data().toString().remove(u'.').toStdString(),
              QString::fromStdString(cfop).remove(u'.').toStdString()) << "row " << r;
  }
  for (j->cdsItens.First(); !j->cdsItens.Eof(); j->cdsItens.Next())
    EXPECT_EQ(j->cdsItens.FieldByName("CODCFOP").AsInteger(), 243);
}


// The taxable quantity (the layout's qTrib) of an item: for a product with no taxable unit of its own,
// the quantity itself (uTrib = uCom, qTrib = qCom); for one taxed in another unit, the quantity times
// its units per sale unit. It follows the quantity whichever of the product and the quantity comes
// first, and a figure typed over it stays: the stored rows say so.
TEST_F(Form_Cadastro_NFeTest, ATaxableQuantityFollowsTheQuantityTypedBeforeOrAfterTheProduct) {
  const std::string e = E();
  for (const auto& [nome, codigo, unidadeTributada, porUnidade] :
       {std::tuple{"CANETA", "9201", "NULL", "0"}, {"CAIXA DE CANETAS", "9202", "2", "12"}})
    Executa(std::string("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, "
                        "pro_cd_rede, pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopsaida, "
                        "pro_cd_unidademedidasaida, pro_cd_unidadetributada, pro_vl_quantidadetributada, "
                        "pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_cstpissaida, pro_cd_cstcofinssaida, "
                        "pro_vl_aliquotaicms) VALUES ('") +
            nome + "', " + codigo + ", 10, 5, " + e + ", 'S', 0, 'N', 242, 1, " + unidadeTributada + ", " +
            porUnidade + ", 1, 1, 1, 1, 18)");
  auto* j = NovaVendaNaAbaDosItens();
  ASSERT_NE(j, nullptr) << UltimaMensagem() << mensagens_;
  auto* quantidade = j->findChild<QLineEdit*>(QStringLiteral("edQuantidade"));
  ASSERT_NE(quantidade, nullptr);
  const auto digita = [](QLineEdit* caixa, const char* texto) {
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClicks(caixa, QString::fromUtf8(texto));
    caixa->clearFocus();
    QApplication::processEvents();
  };
  const auto produto = [j](const char* codigo) {
    j->EdCodProduto()->setText(QString::fromLatin1(codigo));
    emit j->EdCodProduto()->returnPressed();
    j->SetEstoqueLocal(1000);
  };
  // Product first, then the quantity, 2 and 3 (the fault left 1, the quantity at the look-up); the
  // quantity first; another taxable unit, 12 to the sale unit, either way round; then a figure typed
  // over the computed one.
  const struct {
    const char* codigo;
    bool produtoPrimeiro;
    const char* quantidade;
    const char* tributadaDigitada;
  } kItens[] = {{"9201", true, "2", nullptr}, {"9201", true, "3", nullptr}, {"9201", false, "4", nullptr},
                {"9202", true, "2", nullptr}, {"9202", false, "3", nullptr}, {"9202", true, "5", "59"}};
  auto* tributada = j->findChild<QLineEdit*>(QStringLiteral("edQuantidadeTributada"));
  ASSERT_NE(tributada, nullptr);
  for (const auto& i : kItens) {
    j->btnIncluirItemClick();
    if (i.produtoPrimeiro) produto(i.codigo);
    digita(quantidade, i.quantidade);
    if (!i.produtoPrimeiro) produto(i.codigo);
    if (i.tributadaDigitada) digita(tributada, i.tributadaDigitada);
    ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  }

  j->cdsFormaPagamento.Append();
  j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
  j->cdsFormaPagamento.FieldByName("VALOR").SetValue(C("190"));
  j->cdsFormaPagamento.Post();
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  ASSERT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;
  const std::string k = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e);
  EXPECT_EQ(Linhas("SELECT to_char(nit_qt_quantidade, 'FM990') || ' ' || to_char(nit_qt_tributada, 'FM990') || ' ' || "
                   "coalesce(nit_cd_unidadetributada::text, '-') FROM nfe_item WHERE nit_cd_nfe = " + k +
                   " ORDER BY nit_cd_controleitem"),
            "2 2 1|3 3 1|4 4 1|2 24 2|3 36 2|5 59 2");
}

// An industry's product carries its exit IPI (CST 50, "saída tributada", at 10 %): looked up on a note
// with the NF-e settings as they come (no "Calcula Ipi autom. ao pesquisar produto"), the item takes its
// CST and rate, and the saved line keeps them.
TEST_F(Form_Cadastro_NFeTest, AProductsExitIpiGoesToTheItemWithTheSettingsAsTheyCome) {
  const std::string e = E();
  const std::string cst50 = Valor("SELECT cip_cd_cstipi FROM auxiliares.cstipi WHERE cip_ds_cstipi = '50'");
  ASSERT_FALSE(cst50.empty());
  Executa("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
          "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopsaida, pro_cd_unidademedidasaida, "
          "pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_cstpissaida, pro_cd_cstcofinssaida, pro_vl_aliquotaicms, "
          "pro_cd_cstipisaida, pro_vl_valoripisaida, pro_fl_ipisaidapercentual) VALUES ('MOTOR ELETRICO', 9301, 100, "
          "50, " + e + ", 'S', 0, 'N', 242, 1, 1, 1, 1, 1, 18, " + cst50 + ", 10, 'S')");
  auto* j = NovaVendaNaAbaDosItens();
  ASSERT_NE(j, nullptr) << UltimaMensagem() << mensagens_;
  j->btnIncluirItemClick();
  j->EdCodProduto()->setText(QStringLiteral("9301"));
  emit j->EdCodProduto()->returnPressed();
  EXPECT_EQ(j->cdsItens.FieldByName("CODCSTIPI").AsString(), cst50);
  EXPECT_EQ(j->cdsItens.FieldByName("IPI").AsCurrency(), *qv::data::Currency::Parse("10"));
  EXPECT_EQ(j->cdsItens.FieldByName("IPIPERCENTUAL").AsString(), "S");
}

// ---------------------------------------------------------------- "Opções"

std::vector<std::string> MarcadosDe(TForm_Cadastro_NFe& j) {
  std::vector<std::string> r;
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next())
    if (j.cdsPesquisa.FieldByName("MARCADO").AsBoolean()) r.push_back(j.cdsPesquisa.FieldByName("STATUS").AsString());
  return r;
}

bool Visivel(QWidget& j, const char* nome) {
  auto* w = j.findChild<QWidget*>(QString::fromLatin1(nome));
  return w && w->isVisibleTo(&j);
}

// The bar "Opções" and its menu; the rules of the single-note actions as the window applies them;
// the batch-send, e-mail and stub selection modes with their marks and bars.
TEST_F(Form_Cadastro_NFeTest, OptionsBarRulesAndSelectionModes) {
  Nota("G", 0);
  Nota("A", 0);
  Nota("G", 0);
  Nota("A", 0);
  Nota("C", 0);
  auto* j = Janela();
  ASSERT_TRUE(j->Pesquisar()) << mensagens_;
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 5);
  auto* opcoes = j->findChild<QToolButton*>(QStringLiteral("btnOpcoesNFe"));
  ASSERT_NE(opcoes, nullptr);
  EXPECT_TRUE(opcoes->isEnabled());
  EXPECT_TRUE(j->findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"))->isEnabled());
  std::string itens;
  for (QAction* a : opcoes->menu()->actions())
    if (!a->isSeparator()) itens += a->text().toStdString() + "|";
  EXPECT_EQ(itens,
            "Gerar NF-e (Visualiza o XML)|Imprimir Danfe|Salvar em formato PDF|Salvar em formato XML|Enviar por Email "
            "(único)|Enviar por Email (Vários XMLs)|Previsão Danfe|Gerar Vários Canhotos NFe|Inserir NF-e Complementar|"
            "Atualizar Xml NF-e|Inserir Nota de Crédito|Inserir Nota de Débito|Inserir Devolução da Venda|Inserir NF-e de Ajuste|Inserir NF-e de Ajuste (NFC-e)|Clonar|Cancelar NF-e|"
            "Inutilizar "
            "NF-e|Dados CC-e|Eventos do IBS/CBS|Enviar em Contingência|Verificar Status do Serviço|Verificar Status do NF-e|Integra NFe's "
            "Filtradas (Autorizadas/Canceladas)|");
  Foto(*j, "nfe-opcoes");
  opcoes->menu()->adjustSize();
  ASSERT_TRUE(opcoes->menu()->grab().save(QStringLiteral(QV_NFE_ARTEFACTS "/nfe-opcoes-menu.png")));

  // Rules on a generated row and on a cancelled one; the silent ones say nothing.
  auto vaiPara = [j](const char* status) {
    ASSERT_TRUE(j->cdsPesquisa.Locate("STATUS", {Variant(status)}));
  };
  vaiPara("G");
  ui_->clear();
  j->ImprimirDanfe();
  EXPECT_EQ(UltimaMensagem(), "Impressão só é permitida para NF-e autorizadas.");
  j->EnviarEmailUnico();
  EXPECT_EQ(UltimaMensagem(), "Envio de Email só é permitido para NF-e Autorizadas.");
  j->CancelarNFe();
  EXPECT_EQ(UltimaMensagem(), "Esta NF-e ainda não está autorizada não é possível cancelar.");
  ui_->clear();
  j->SalvarPDF();
  j->SalvarXML();
  EXPECT_TRUE(ui_->boxes().empty());
  vaiPara("C");
  j->CartaCorrecao();
  EXPECT_EQ(UltimaMensagem(), "Esta NF-e está cancelada não é possível gerar carta de correção.");
  j->EnvioSimplificado();
  EXPECT_EQ(UltimaMensagem(), "Esta NF-e está cancelada não é possível gerá-la novamente.");
  j->PrevisaoDanfe();
  EXPECT_EQ(UltimaMensagem(), "Nota já cancelada. Previsão de Danfe não permitida.");

  // Batch send: the mark column and the mode's menu; "Marcar Todos" takes the generated notes only.
  EXPECT_FALSE(Visivel(*j, "btnMenuEnvioLote"));
  j->EntraEnvioLote();
  EXPECT_TRUE(Visivel(*j, "btnMenuEnvioLote"));
  EXPECT_FALSE(Visivel(*j, "btnEnvioLote"));
  EXPECT_FALSE(j->Grid()->isColumnHidden(0));
  j->MarcarTodos();
  EXPECT_EQ(MarcadosDe(*j), (std::vector<std::string>{"G", "G"}));
  j->CancelarEnvioLote();
  EXPECT_TRUE(MarcadosDe(*j).empty());
  EXPECT_TRUE(j->Grid()->isColumnHidden(0));
  EXPECT_EQ(j->Modo(), TForm_Cadastro_NFe::ModoSelecao::Nenhum);

  // E-mail of several: the authorised notes listed, the first bar and "Opções" hidden.
  j->EntraEmailVarios();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 2);
  EXPECT_TRUE(Visivel(*j, "dxBarEmail"));
  EXPECT_FALSE(Visivel(*j, "dxBarOpcoes"));
  j->MarcarTodos();
  EXPECT_EQ(MarcadosDe(*j), (std::vector<std::string>{"A", "A"}));
  j->CancelarEmailVarios();
  EXPECT_TRUE(Visivel(*j, "dxBarOpcoes"));

  // Receipt stubs: none marked is refused; the marked ones' stub data goes to the printout, the
  // marks are cleared and the mode stays until "Cancelar".
  std::vector<std::string> impressos;
  const QString pdf = QStringLiteral(QV_NFE_ARTEFACTS "/nfe-canhotos.pdf");
  TForm_Cadastro_NFe::SetImpressaoCanhotos([&](const DataSet& ds) {
    auto& d = const_cast<DataSet&>(ds);
    for (d.First(); !d.Eof(); d.Next())
      impressos.push_back(d.FieldByName("NUMERONFE").AsString() + " " + d.FieldByName("RECEBEMOSRAZAO").AsString());
    d.First();
    const report::Report r = RelatorioCanhotosNFe(d);
    report::RenderPdf({&r}, pdf.toStdString());
  });
  j->EntraCanhotos();
  EXPECT_TRUE(Visivel(*j, "dxBarCanhoto"));
  EXPECT_EQ(j->Tipo()->currentText().toStdString(), "Normal");
  EXPECT_EQ(j->DataInicio()->date(), QDate::currentDate().addDays(-15));
  ui_->clear();
  j->GerarCanhoto();
  EXPECT_EQ(UltimaMensagem(), "Não há itens marcados");
  j->MarcarTodos();
  j->GerarCanhoto();
  TForm_Cadastro_NFe::SetImpressaoCanhotos({});
  ASSERT_EQ(impressos.size(), 2u) << Caixas();
  EXPECT_NE(impressos[0].find("RECEBEMOS DE"), std::string::npos);
  QProcess texto;
  texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  texto.waitForFinished(30000);
  const std::string lido = texto.readAllStandardOutput().toStdString();
  for (const char* parte : {"DATA DE RECEBIMENTO", "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", "NF-e", "SÉRIE 1",
                            "MARIA DA SILVA"})
    EXPECT_NE(lido.find(parte), std::string::npos) << parte << "\n" << lido;
  EXPECT_TRUE(MarcadosDe(*j).empty());
  EXPECT_EQ(j->Modo(), TForm_Cadastro_NFe::ModoSelecao::Canhoto);
  Foto(*j, "nfe-canhotos");
  ui_->answer(true);
  j->CancelarCanhotos();
  EXPECT_EQ(j->Modo(), TForm_Cadastro_NFe::ModoSelecao::Nenhum);
}

// The numbering dialog over the NF-e's numbering: a number already issued or voided is refused, the
// next number passes at once, a gap asks and confirms twice, an individual issuer keeps 920-969.
TEST_F(Form_Cadastro_NFeTest, NumberingDialogRefusesUsedNumbersAndConfirmsGaps) {
  for (int i = 0; i < 3; ++i) Nota("G", 0);  // 1, 2, 3 of series 1
  Executa("INSERT INTO nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_modelo, nfi_cd_serie, nfi_cd_numero) "
          "VALUES (" + E() + ", 2, 55, 1, 4)");
  {
    TNFe n;
    qvnfetest::Cabecalho(n);
    n.SetCampo("NUMERONFE", Variant(7));
    n.SetCampo("CODDESTINATARIO", Variant(destinatario_));
    qvnfetest::Itens(n, 1);
    n.Insere();
  }
  TForm_NumeroSerie d;
  d.EdSerie()->setText(QStringLiteral("1"));
  auto tenta = [&](const char* numero, std::vector<bool> respostas = {}) {
    ui_->clear();
    for (bool r : respostas) ui_->answer(r);
    d.EdNumero()->setText(QString::fromLatin1(numero));
    return d.btConfirmarClick();
  };
  EXPECT_FALSE(tenta("2"));
  EXPECT_EQ(Caixas(), "Já existe em nosso sistema o número 2 para essa série!\n");
  EXPECT_FALSE(tenta("4"));
  EXPECT_EQ(Caixas(), "Já existe em nosso sistema o número 4 para essa série!\n");
  EXPECT_TRUE(tenta("8"));
  EXPECT_TRUE(ui_->boxes().empty()) << "the next number needs no question";
  EXPECT_TRUE(tenta("6", {true, true}));
  EXPECT_EQ(Caixas(), "Deseja utilizar esse número e série como numeração da nota?\nIsso é importante, deseja realmente "
                      "utilizar esse número e série como numeração da nota?\n");
  EXPECT_FALSE(tenta("50", {false}));
  EXPECT_EQ(Caixas(), "A última numeração para essa série foi 7.\r\nDeseja emitir realmente com salto de numeração?\n");
  EXPECT_TRUE(tenta("50", {true, true, true}));
  EXPECT_EQ(d.Numero, 50);
  EXPECT_EQ(d.Serie, 1);

  Empresa(5);
  const std::string individual =
      "Número de série inválido para pessoa física, selecione um número de série entre 920-969.\n";
  for (const char* serie : {"919", "970"}) {
    d.EdSerie()->setText(QString::fromLatin1(serie));
    EXPECT_FALSE(tenta("1"));
    EXPECT_EQ(Caixas(), individual) << serie;
  }
  d.EdSerie()->setText(QStringLiteral("920"));
  EXPECT_FALSE(tenta("1", {false}));
  EXPECT_EQ(Caixas(), "Deseja utilizar esse número e série como numeração da nota?\n");
  d.EdNumero()->setText(QStringLiteral("1"));
  d.show();
  d.resize(360, 180);
  QApplication::processEvents();
  Foto(d, "nfe-numeracao");
}

// The same dialog numbers the other kinds by their own records: CT-e, CT-e OS and NFS-e numbers and
// voided numbers, MDF-e numbers, each of the company's environment for that kind.
TEST_F(Form_Cadastro_NFeTest, NumberingDialogCountsEachKindsOwnNumbers) {
  struct Caso {
    int tipo;
    const char* tabela;
    const char* prefixo;
    qv::reports::TAmbienteDocumento ambiente;
    const char* inutilizada;  // table, prefix
    const char* prefixoInutilizada;
  };
  using qv::reports::TAmbienteDocumento;
  const Caso casos[] = {{1, "nfs", "nfs", TAmbienteDocumento::adNFSe, "nfs_inutilizado", "inu"},
                        {2, "cte", "cte", TAmbienteDocumento::adCTe, "cte_inutilizado", "cti"},
                        {3, "mdfe", "mdfe", TAmbienteDocumento::adMDFe, nullptr, nullptr},
                        {4, "cteos", "cto", TAmbienteDocumento::adCTeOS, "cteos_inutilizado", "coi"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    const std::string p(c.prefixo), amb = std::to_string(qv::reports::TConsulta::Ambiente(c.ambiente));
    // The CT-e, the CT-e OS and the MDF-e keep number, environment and series in their own layouts' columns; the
    // MDF-e's key column has no default, so its key is one the server hands out, as the record takes it.
    const bool cte = std::string_view(c.tabela) == "cte", cteos = std::string_view(c.tabela) == "cteos",
               mdfe = std::string_view(c.tabela) == "mdfe", nfs = std::string_view(c.tabela) == "nfs";
    const std::string q = mdfe ? "mdf" : p;
    const std::string numero = cte ? "_cd_nct" : mdfe ? "_cd_nmdfe" : "_cd_numero",
                      ambiente = cte || cteos || mdfe || nfs ? "_fl_ambiente" : "_cd_ambiente",
                      serie = cteos ? "_ds_serie" : "_cd_serie";
    Executa("INSERT INTO " + std::string(c.tabela) + " (" + (mdfe ? "mdf_cd_mdf, " : "") + q + "_cd_empresa, " + q +
            ambiente + ", " + q + serie + ", " + q + numero + ") VALUES (" +
            (mdfe ? std::to_string(dao_->TiraChaves("public.mdfe", 1, "TMDFe").at(0)) + ", " : "") + E() + ", " + amb +
            ", '1', 5)");
    if (c.inutilizada) {
      const std::string i(c.prefixoInutilizada);
      Executa("INSERT INTO " + std::string(c.inutilizada) + " (" + i + "_cd_empresa, " + i +
              (nfs ? "_fl_ambiente, " : "_cd_ambiente, ") + i + "_cd_serie, " + i + (nfs ? "_cd_nfse" : "_cd_numero") +
              ") VALUES (" + E() + ", " + amb + ", 1, 3)");
    }
    TForm_NumeroSerie d;
    d.Tipo = c.tipo;
    d.EdSerie()->setText(QStringLiteral("1"));
    auto tenta = [&](const char* numero) {
      ui_->clear();
      d.EdNumero()->setText(QString::fromLatin1(numero));
      return d.btConfirmarClick();
    };
    EXPECT_FALSE(tenta("5"));
    EXPECT_EQ(Caixas(), "Já existe em nosso sistema o número 5 para essa série!\n");
    if (c.inutilizada) {
      EXPECT_FALSE(tenta("3"));
      EXPECT_EQ(Caixas(), "Já existe em nosso sistema o número 3 para essa série!\n");
    }
    EXPECT_TRUE(tenta("6"));
    EXPECT_TRUE(ui_->boxes().empty()) << "the next number of the kind needs no question";
    EXPECT_EQ(d.Numero, 6);
  }
}

// The correction letters of a note: numbered in order, text of 15 to 1000 characters, a new one
// only after the last was sent, a linked one neither changed, deleted nor sent again, 20 at most.
TEST_F(Form_Cadastro_NFeTest, CorrectionLetterWindowKeepsItsChain) {
  const auto nota = Nota("A", 0);
  const std::string chave = "35261211222333000181550010000000011000000010";
  Executa("UPDATE nfe SET nfe_ds_chaveacesso = '" + chave + "' WHERE nfe_cd_nfe = " + std::to_string(nota));
  QPointer<TForm_Cadastro_CartaCorrecaoNFe> w = new TForm_Cadastro_CartaCorrecaoNFe;
  w->setProperty("CodigoNFe", static_cast<qlonglong>(nota));
  w->setProperty("ChaveAcessoNFe", QString::fromStdString(chave));
  w->show();
  QApplication::processEvents();
  EXPECT_TRUE(w->OpcoesHabilitadas());
  auto escreve = [&](const std::string& texto) {
    w->BT_INSERIRClick();
    EXPECT_FALSE(w->OpcoesHabilitadas());
    w->cdsDados.FieldByName("CORRECAO").SetValue(Variant(texto));
    w->btnSalvarClick();
  };
  ui_->clear();
  escreve("Peso errado xx");  // 14
  EXPECT_EQ(UltimaMensagem(), "O texto da correção deve ter no mínimo 15 caracteres.");
  w->btnCancelarClick();
  ui_->clear();
  escreve("Peso bruto 12kg");
  EXPECT_TRUE(w->OpcoesHabilitadas()) << Caixas();
  const std::string carta = "FROM nfe_cartacorrecao WHERE nft_cd_nfe = " + std::to_string(nota);
  EXPECT_EQ(Linhas("SELECT nft_cd_sequencia " + carta), "1") << Caixas() << mensagens_;
  ASSERT_TRUE(w->Pesquisar());
  EXPECT_EQ(w->cdsPesquisa.FieldByName("CHAVENFE").AsString(), chave);
  ui_->clear();
  w->BT_INSERIRClick();
  EXPECT_EQ(UltimaMensagem(), "É preciso gerar o último para incluir um novo evento.");
  w->ImprimirCCe();
  EXPECT_EQ(UltimaMensagem(), "É preciso gerar carta de correção para pode efetuar a impressão.");

  Executa("UPDATE nfe_cartacorrecao SET nft_ds_evento = '135260000000001' WHERE nft_cd_nfe = " + std::to_string(nota));
  ASSERT_TRUE(w->Pesquisar());
  w->BT_EDITARClick();
  EXPECT_EQ(UltimaMensagem(), "Evento já vinculado a NF-e.Alteração não permitida.");
  w->BT_EXCLUIRClick();
  EXPECT_EQ(UltimaMensagem(), "Evento já vinculado a NF-e.Exclusão não permitida.");
  w->EnviarCCe();
  EXPECT_EQ(UltimaMensagem(), "Evento já vinculado a NF-e.Não é possível gerar novamente.");
  w->BT_INSERIRClick();
  w->cdsDados.FieldByName("CORRECAO").SetValue(Variant(std::string(1000, 'x')));
  Foto(*w, "nfe-cce-dados");
  w->btnSalvarClick();
  EXPECT_EQ(Linhas("SELECT nft_cd_sequencia " + carta + " ORDER BY 1"), "1|2") << Caixas();
  Foto(*w, "nfe-cce");

  // An earlier unsent letter cannot go; then twenty letters close the chain.
  Executa("INSERT INTO nfe_cartacorrecao (nft_cd_empresa, nft_cd_nfe, nft_cd_sequencia, nft_tx_correcao, nft_ds_evento) "
          "SELECT " + E() + ", " + std::to_string(nota) + ", s, 'Correcao de teste', NULL FROM generate_series(3, 20) s");
  ASSERT_TRUE(w->Pesquisar());
  w->cdsPesquisa.First();
  w->cdsPesquisa.Next();
  ui_->clear();
  w->BT_EXCLUIRClick();
  EXPECT_EQ(UltimaMensagem(), "Só é permitido excluir o último registro.");
  w->BT_INSERIRClick();
  EXPECT_EQ(UltimaMensagem(), "Somente 20 eventos são permitidos na carta de correção eletrônica.");
  delete w.data();
}

}  // namespace
}  // namespace qv::nfe

namespace qv::nfe {
namespace {

// The accounting integration needs the accountant's flag; a list of generated and denied notes only
// sends nothing, says so and keeps its rows.
TEST_F(Form_Cadastro_NFeTest, AccountingIntegrationNeedsTheFlagAndSendsOnlyAuthorisedOrCancelled) {
  Nota("G", 0);
  Nota("D", 0);
  auto* j = Janela();
  ASSERT_TRUE(j->Pesquisar());
  ui_->clear();
  j->IntegraDominio();
  EXPECT_EQ(UltimaMensagem(),
            "Configuração de integração com domínio não preenchida, siga até o caminho (Utilitários > Empresa > Aba "
            "de Contabilidade), marque a opção \"Utiliza sistema Domínio\" e preencha a chave de identificação com o "
            "Domínio. ");
  qv::core::TClasseBase contador("TContador");
  qvnettest::ContadorComDominio(contador, empresa_);
  ui_->answer(true);
  j->IntegraDominio();
  EXPECT_EQ(UltimaMensagem(), "Nenhuma NFe Autorizada ou cancelada filtrada no período!");
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 2);
}

}  // namespace
}  // namespace qv::nfe

namespace qv::nfe {
namespace {

// The listed note's row selected by its key.
bool Lista(TForm_Cadastro_NFe& j, std::int64_t nota) {
  j.FiltraData()->setChecked(false);
  return j.Pesquisar() && j.cdsPesquisa.Locate("CODIGO", {Variant(nota)});
}

TEST_F(Form_Cadastro_NFeTest, ComplementaryNoteOfAnAuthorisedOneIsZeroedAndReferencesIt) {
  const auto autorizada = Nota("A", 0);
  const std::string chave = "35261211222333000181550010000000011000000017";
  Executa("UPDATE nfe SET nfe_ds_chaveacesso = '" + chave + "' WHERE nfe_cd_nfe = " + std::to_string(autorizada));
  const auto cancelada = Nota("C", 0);
  const auto gerada = Nota("G", 0);
  const auto denegada = Nota("D", 0);
  const auto complementar = Nota("G", 0);
  Executa("UPDATE nfe SET nfe_cd_finalidadenf = 2, nfe_fl_status = 'A' WHERE nfe_cd_nfe = " +
          std::to_string(complementar));
  auto* j = Janela();
  const std::pair<std::int64_t, const char*> recusas[] = {
      {cancelada, "Esta NF-e está cancelada não é possível fazer nota complementar."},
      {gerada, "Esta NF-e não está autorizada não é possível fazer nota complementar."},
      {denegada, "Esta NF-e está denegada não é possível fazer nota complementar."},
      {complementar, "Não é possível fazer nota complementar de uma nota complementar."}};
  for (const auto& [nota, texto] : recusas) {
    ASSERT_TRUE(Lista(*j, nota));
    j->btnInserirNFeComplementarClick();
    EXPECT_EQ(UltimaMensagem(), texto);
    EXPECT_FALSE(j->Alterando);
  }

  const std::string numero = Valor("SELECT max(nfe_cd_numeronfe) + 1 FROM nfe WHERE nfe_cd_empresa = " + E());
  ASSERT_TRUE(Lista(*j, autorizada));
  qv::ui::guarded([j] { j->btnInserirNFeComplementarClick(); });
  ASSERT_TRUE(j->Alterando && j->Incluindo) << UltimaMensagem() << mensagens_;
  auto& d = j->cdsDados;
  EXPECT_EQ(d.FieldByName("FINALIDADENOTA").AsInteger(), 2);
  EXPECT_EQ(d.FieldByName("STATUS").AsString(), "G");
  EXPECT_EQ(d.FieldByName("NUMERONFE").AsString(), numero);
  EXPECT_TRUE(d.FieldByName("CHAVEACESSO").IsNull());
  EXPECT_EQ(d.FieldByName("CODDESTINATARIO").AsInteger(), destinatario_);
  EXPECT_EQ(d.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "0,00");
  ASSERT_EQ(j->cdsItens.RecordCount(), 1);
  EXPECT_EQ(j->cdsItens.FieldByName("QUANTIDADE").AsCurrency().Formata(2), "0,00");
  EXPECT_EQ(j->cdsItens.FieldByName("VALORUNITARIO").AsCurrency().Formata(2), "0,00");
  EXPECT_EQ(j->cdsItens.FieldByName("CODCFOP").AsInteger(), 243);
  ASSERT_EQ(j->cdsNFeReferenciada.RecordCount(), 1);
  EXPECT_EQ(j->cdsNFeReferenciada.FieldByName("CHAVENFEREFERENCIADA").AsString(), chave);
  EXPECT_EQ(j->cdsNFeReferenciada.FieldByName("TIPODOCUMENTO").AsInteger(), 1);
  EXPECT_FALSE(j->findChild<QWidget*>(QStringLiteral("btnIncluirItem"))->isEnabled());

  // The user types the complemented amount and saves.
  j->cdsItens.Edit();
  j->cdsItens.FieldByName("VALORUNITARIO").SetValue(C("10"));
  j->cdsItens.FieldByName("QUANTIDADE").SetValue(C("1"));
  j->cdsItens.Post();
  j->CalculaTotais();
  j->cdsFormaPagamento.Append();
  j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
  j->cdsFormaPagamento.FieldByName("VALOR").SetValue(d.FieldByName("TOTALNOTA").Value());
  j->cdsFormaPagamento.Post();
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  ASSERT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;
  const std::string k = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + E());
  EXPECT_EQ(Valor("SELECT nfe_cd_finalidadenf || ' ' || nfe_fl_status || ' ' || nfe_cd_numeronfe FROM nfe WHERE "
                  "nfe_cd_nfe = " + k),
            "2 G " + numero);
  EXPECT_EQ(Linhas("SELECT nrf_ds_chave FROM nfe_nfereferenciada WHERE nrf_cd_nfe = " + k), chave);
  Foto(*j, "nfe-opcoes");
}

// Opções › Inserir Nota de Crédito over an authorised NF-e: an entry (tpNF 0) of purpose 5 that
// references the source by its key, paid with nothing, no stock moved; the page IBS/CBS opens its kind
// (and not a debit note's), and the item's tab IBS/CBS/IS shows the line's CST and classification with
// the kernel's figures. A note that is not authorised gives none. Inserir Nota de Débito: an exit of 6.
TEST_F(Form_Cadastro_NFeTest, ACreditOrDebitNoteOfAnAuthorisedOneIsOfTheIbsAndCbsAndReferencesIt) {
  const auto autorizada = Nota("A", 0);
  const std::string chave = "35261211222333000181550010000000011000000017";
  Executa("UPDATE nfe SET nfe_ds_chaveacesso = '" + chave + "' WHERE nfe_cd_nfe = " + std::to_string(autorizada));
  const auto gerada = Nota("G", 0);
  auto* j = Janela();
  j->resize(1024, 640);
  ASSERT_TRUE(Lista(*j, gerada));
  j->btnInserirNotaCreditoDebitoClick(5);
  EXPECT_EQ(UltimaMensagem(), "A nota de crédito faz referência a uma NF-e autorizada: esta não está.");
  EXPECT_FALSE(j->Alterando);

  ASSERT_TRUE(Lista(*j, autorizada));
  qv::ui::guarded([j] { j->btnInserirNotaCreditoDebitoClick(5); });
  ASSERT_TRUE(j->Alterando && j->Incluindo) << UltimaMensagem() << mensagens_;
  EXPECT_NE(UltimaMensagem().find("Escolha o tipo da nota de crédito na página \"IBS/CBS\""), std::string::npos)
      << UltimaMensagem();
  auto& d = j->cdsDados;
  EXPECT_EQ(d.FieldByName("FINALIDADENOTA").AsInteger(), 5);
  EXPECT_EQ(d.FieldByName("TIPOOPERACAO").AsInteger(), 0);
  EXPECT_EQ(d.FieldByName("ALTERAESTOQUE").AsString(), "N");
  ASSERT_EQ(j->cdsNFeReferenciada.RecordCount(), 1);
  EXPECT_EQ(j->cdsNFeReferenciada.FieldByName("CHAVENFEREFERENCIADA").AsString(), chave);
  ASSERT_EQ(j->cdsFormaPagamento.RecordCount(), 1);
  EXPECT_EQ(j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").AsString(), "90");
  auto* pagina = j->findChild<QWidget*>(QStringLiteral("tsIbsCbsNota"));
  ASSERT_NE(pagina, nullptr);
  auto* credito = pagina->findChild<QComboBox*>(QStringLiteral("lcbTipoNotaCredito"));
  auto* debito = pagina->findChild<QComboBox*>(QStringLiteral("lcbTipoNotaDebito"));
  ASSERT_TRUE(credito && debito);
  EXPECT_TRUE(credito->isEnabled());
  EXPECT_FALSE(debito->isEnabled());
  EXPECT_EQ(pagina->findChild<QLabel*>(QStringLiteral("lblFinalidadeIbsCbs"))->text().toStdString(), "5 - Nota de crédito");
  const int reducao = credito->findText(QStringLiteral("04 - Redução de valores"));
  ASSERT_GE(reducao, 0);
  credito->setCurrentIndex(reducao);
  emit credito->activated(reducao);
  EXPECT_EQ(d.FieldByName("TIPONOTACREDITO").AsInteger(), 4);
  auto* paginas = j->PaginasDados();
  paginas->setCurrentWidget(pagina);
  QApplication::processEvents();
  Foto(*j, "nfe-nota-de-credito");
  // The item's tab: the source's line under the general rule, its figures the kernel's.
  paginas->setCurrentIndex(1);
  auto* item = j->findChild<QWidget*>(QStringLiteral("tsIbsCbsItem"));
  ASSERT_NE(item, nullptr);
  j->GruposItem()->setCurrentWidget(item);
  QApplication::processEvents();
  EXPECT_TRUE(item->findChild<QComboBox*>(QStringLiteral("lcbCstIbsCbsItem"))->currentText().startsWith(QStringLiteral("000 - ")));
  EXPECT_TRUE(item->findChild<QComboBox*>(QStringLiteral("lcbClassificacaoIbsCbsItem"))->currentText().startsWith(
      QStringLiteral("000001 - ")));
  // The source's 2 x 50.00 without its ICMS (B25-80): the base 100.00, the CBS at the suite's 8.8 %
  // 8.80, each IBS at 0.05 % 0.05, the item with them 108.90.
  auto& i = j->cdsItens;
  const auto reais = [&i](const char* c) { return i.FieldByName(c).AsCurrency().Formata(2); };
  EXPECT_EQ(reais("VALORICMS"), "0,00");
  EXPECT_EQ(reais("VALORBCIBSCBS"), "100,00");
  EXPECT_EQ(reais("VALORCBS"), "8,80");
  EXPECT_EQ(reais("VALORIBSUF"), "0,05");
  EXPECT_EQ(reais("VALORITEM"), "108,90");
  Foto(*j, "nfe-item-ibscbs");
  ui_->answer(true);
  j->btnCancelarClick();
  ASSERT_FALSE(j->Alterando);

  ASSERT_TRUE(Lista(*j, autorizada));
  qv::ui::guarded([j] { j->btnInserirNotaCreditoDebitoClick(6); });
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  EXPECT_EQ(d.FieldByName("FINALIDADENOTA").AsInteger(), 6);
  EXPECT_EQ(d.FieldByName("TIPOOPERACAO").AsInteger(), 1);
  EXPECT_TRUE(debito->isEnabled());
  EXPECT_FALSE(credito->isEnabled());
  ui_->answer(true);
  j->btnCancelarClick();
}

// A credit note and a return over a sale of today whose line (2 x 50.00 less its ICMS of 18.00: base
// 82.00) carried the CBS at 9 % (7.38) and each IBS at 0.05 % (0.04), a rate other than the day's (the
// suite's 8.8 %): the credit note of the whole line takes that base and rate (82.00, CBS 7.38; the day's
// rate would give 7.22, the line's gross value 8.80); the return of one of the two units, an entry under
// the return CFOP of the sale's 5.102, 1.202, with stock moved, half of them (41.00, CBS 3.69, each IBS
// 0.02). Saved, the list names each by its purpose.
TEST_F(Form_Cadastro_NFeTest, ACreditNoteAndAReturnOfASaleTakeItsLinesBaseAndRates) {
  // The sale's lines as it was authorised, before its status closes them.
  const auto venda = Nota("G", 0);
  const std::string chave = "35270111222333000181550010000000011000000017";
  Executa("UPDATE nfe_item SET nit_ds_cst_ibscbs = '000', nit_ds_cclasstrib = '000001', nit_vl_bcibscbs = 82, "
          "nit_pc_ibsuf = 0.05, nit_pc_efetibsuf = 0.05, nit_vl_ibsuf = 0.04, nit_pc_ibsmun = 0.05, "
          "nit_pc_efetibsmun = 0.05, nit_vl_ibsmun = 0.04, nit_vl_ibs = 0.08, nit_pc_cbs = 9, nit_pc_efetcbs = 9, "
          "nit_vl_cbs = 7.38 WHERE nit_cd_nfe = " + std::to_string(venda));
  Executa("UPDATE nfe SET nfe_ds_chaveacesso = '" + chave + "', nfe_fl_status = 'A' WHERE nfe_cd_nfe = " +
          std::to_string(venda));
  auto* j = Janela();
  auto& d = j->cdsDados;
  auto& i = j->cdsItens;
  const auto reais = [&i](const char* c) { return i.FieldByName(c).AsCurrency().Formata(2); };
  const auto salva = [&] {
    qv::ui::guarded([j] { j->btnSalvarClick(); });
    return !j->Alterando;
  };

  ASSERT_TRUE(Lista(*j, venda));
  qv::ui::guarded([j] { j->btnInserirNotaCreditoDebitoClick(5); });
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  EXPECT_EQ(reais("VALORBCIBSCBS"), "82,00");
  EXPECT_EQ(reais("ALIQUOTACBS"), "9,00");
  EXPECT_EQ(reais("VALORCBS"), "7,38");
  EXPECT_EQ(reais("VALORIBSUF"), "0,04");
  d.Edit();
  d.FieldByName("TIPONOTACREDITO").SetValue(Variant(4));
  j->CalculaTotais();
  EXPECT_EQ(d.FieldByName("TOTALCBS").AsCurrency().Formata(2), "7,38");
  ASSERT_TRUE(salva()) << UltimaMensagem() << mensagens_;
  const std::string credito = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + E());
  EXPECT_EQ(Valor("SELECT concat_ws('|', n.nfe_cd_finalidadenf, i.nit_vl_bcibscbs::numeric(15,2), "
                  "i.nit_pc_cbs::numeric(8,2), i.nit_vl_cbs::numeric(15,2), i.nit_vl_bcibscbs_origem::numeric(15,2)) "
                  "FROM nfe n JOIN nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe WHERE n.nfe_cd_nfe = " + credito),
            "5|82.00|9.00|7.38|82.00");

  ASSERT_TRUE(Lista(*j, venda));
  qv::ui::guarded([j] { j->btnInserirNotaCreditoDebitoClick(4); });
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  EXPECT_NE(UltimaMensagem().find("Deixe nos itens as quantidades devolvidas"), std::string::npos) << UltimaMensagem();
  EXPECT_EQ(d.FieldByName("FINALIDADENOTA").AsInteger(), 4);
  EXPECT_EQ(d.FieldByName("TIPOOPERACAO").AsInteger(), 0);
  EXPECT_EQ(d.FieldByName("ALTERAESTOQUE").AsString(), "S");
  EXPECT_EQ(i.FieldByName("CFOP").AsString(), "1.202");
  EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), i.FieldByName("CODCFOP").AsInteger());
  EXPECT_EQ(i.FieldByName("MOVIMENTAESTOQUE").AsString(), "S");
  i.Edit();
  i.FieldByName("QUANTIDADE").SetValue(C("1"));
  i.Post();
  j->CalculaTotais();
  EXPECT_EQ(reais("VALORBCIBSCBS"), "41,00");
  EXPECT_EQ(reais("VALORCBS"), "3,69");
  EXPECT_EQ(reais("VALORIBSUF"), "0,02");
  EXPECT_EQ(reais("VALORIBSMUN"), "0,02");
  ASSERT_TRUE(salva()) << UltimaMensagem() << mensagens_;
  const std::string devolucao = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + E());
  EXPECT_EQ(Valor("SELECT concat_ws('|', n.nfe_cd_finalidadenf, n.nfe_cd_tipooperacaonf, c.cfo_ds_cfop, "
                  "i.nit_vl_bcibscbs::numeric(15,2), i.nit_vl_cbs::numeric(15,2)) FROM nfe n JOIN nfe_item i ON "
                  "i.nit_cd_nfe = n.nfe_cd_nfe JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nit_cd_cfop WHERE "
                  "n.nfe_cd_nfe = " + devolucao),
            "4|0|1.202|41.00|3.69");
  ASSERT_TRUE(Lista(*j, std::stoll(credito)));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("TIPONFETEXTO").AsString(), "Nota de crédito");
  ASSERT_TRUE(Lista(*j, std::stoll(devolucao)));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("TIPONFETEXTO").AsString(), "Devolução");
  ASSERT_TRUE(Lista(*j, venda));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("STATUSNFE").AsString(), "Autorizada");
  Foto(*j, "nfe-lista-finalidades");
}

TEST_F(Form_Cadastro_NFeTest, CloneOfAnAuthorisedNoteIsANewUnsentNoteWithTheSameItems) {
  const auto fonte = Nota("G", 3);
  Executa("UPDATE nfe SET nfe_ds_chaveacesso = '35261211222333000181550010000000011000000017', "
          "nfe_ds_protocolo = '135260000000001', nfe_fl_nfeviapedido = 'S', nfe_fl_status = 'A' WHERE nfe_cd_nfe = " +
          std::to_string(fonte));
  const auto inutilizada = Nota("G", 0);
  Executa("UPDATE nfe SET nfe_cd_finalidadenf = 5, nfe_fl_status = 'I' WHERE nfe_cd_nfe = " +
          std::to_string(inutilizada));
  auto* j = Janela();
  ASSERT_TRUE(Lista(*j, inutilizada));
  if (j->cdsPesquisa.FieldByName("TIPONFE").AsInteger() == 5) {
    j->ClonarNFe();
    EXPECT_EQ(UltimaMensagem(), "Não é possível clonar NFe inutilizada!");
  }
  const std::string numero = Valor("SELECT max(nfe_cd_numeronfe) + 1 FROM nfe WHERE nfe_cd_empresa = " + E());
  ASSERT_TRUE(Lista(*j, fonte));
  qv::ui::guarded([j] { j->ClonarNFe(); });
  ASSERT_TRUE(j->Alterando && j->Incluindo) << UltimaMensagem() << mensagens_;
  auto& d = j->cdsDados;
  EXPECT_EQ(d.FieldByName("STATUS").AsString(), "G");
  EXPECT_EQ(d.FieldByName("NFEVIAPEDIDO").AsString(), "N");
  EXPECT_TRUE(d.FieldByName("CHAVEACESSO").IsNull());
  EXPECT_TRUE(d.FieldByName("PROTOCOLO").IsNull());
  EXPECT_TRUE(d.FieldByName("CODIGO").IsNull());
  EXPECT_EQ(d.FieldByName("NUMERONFE").AsString(), numero);
  // Dated on the company's clock, which the machine's own date leaves behind for hours each night.
  EXPECT_EQ(d.FieldByName("DATAHORAEMISSAO").AsDateTime().GetDate(),
            dfe::Data(dfeAuxiliar::AgoraNaUF("SP")).AsDateTime().GetDate());
  ASSERT_EQ(j->cdsItens.RecordCount(), 1);
  EXPECT_TRUE(j->cdsItens.FieldByName("CODIGO").IsNull());
  EXPECT_EQ(j->cdsItens.FieldByName("VALORTOTAL").AsCurrency().Formata(2), "100,00");
  j->cdsFormaPagamento.Append();
  j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
  j->cdsFormaPagamento.FieldByName("VALOR").SetValue(d.FieldByName("TOTALNOTA").Value());
  j->cdsFormaPagamento.Post();
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  ASSERT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;
  const std::string k = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + E());
  EXPECT_NE(k, std::to_string(fonte));
  EXPECT_EQ(Valor("SELECT nfe_fl_status || ' ' || nfe_cd_numeronfe || ' ' || coalesce(nfe_ds_chaveacesso, '-') FROM "
                  "nfe WHERE nfe_cd_nfe = " + k),
            "G " + numero + " -");
  EXPECT_EQ(Valor("SELECT count(*) FROM nfe_item WHERE nit_cd_nfe = " + k), "1");
}

}  // namespace
}  // namespace qv::nfe

#include "fiscal/nfe/janelas/Form_Input_Atualizar_Xml_Nfe.h"

namespace qv::nfe {
namespace {

// An authorised-looking file of key `chave`: the note, its protocol with `cStat`, no signature.
std::string XmlProcessado(const std::string& chave, int cStat) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<NFe><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><cUF>35</cUF><cNF>00000001</cNF>"
         "<natOp>VENDA</natOp><mod>" + chave.substr(20, 2) + "</mod><serie>1</serie><nNF>1</nNF>"
         "<dhEmi>2026-12-18T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
         "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>7</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal>"
         "<indPres>1</indPres><procEmi>0</procEmi><verProc>1</verProc></ide><emit><CNPJ>11222333000181</CNPJ>"
         "<xNome>EMPRESA</xNome></emit></infNFe></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
         "<verAplic>SP</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>2026-12-18T10:00:01-03:00</dhRecbto>"
         "<nProt>135260000000001</nProt><digVal>AAAA</digVal><cStat>" + std::to_string(cStat) +
         "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

// Closing a note built from an order: the order's window opens again even when giving up the note
// failed, and that failure is shown to the user instead of being swallowed.
TEST_F(Form_Cadastro_NFeTest, ClosingAfterAFailedCancelStillReopensTheOrderAndSaysWhy) {
  // The orders' kind as the sales room (above this one) registers it, with the window it reopens.
  static const DescricaoOrigemNFe pedido{.marcaNaNota = "NFEVIAPEDIDO", .janela = "TForm_Cadastro_Pedido"};
  if (!OrigemNFePelaMarca("NFEVIAPEDIDO")) RegistraOrigemNFe(pedido);
  int pedidos = 0;
  qv::core::gui::TRegistroJanelas::Registra("TForm_Cadastro_Pedido", [&](QWidget* dono) -> QWidget* {
    ++pedidos;
    return new QWidget(dono);
  });
  auto* j = Janela();
  j->origemReabre = OrigemNFePelaMarca("NFEVIAPEDIDO");
  // A grid bound to the note whose refresh fails while the note is emptied.
  struct Falha : qv::data::DataSetObserver {
    void DataSetChanged(qv::data::DataSet&) override { throw qv::core::AppError("Falha ao limpar a nota."); }
  } falha;
  j->cdsDados.AddObserver(&falha);
  ui_->clear();
  EXPECT_TRUE(j->close());
  j->cdsDados.RemoveObserver(&falha);
  EXPECT_EQ(pedidos, 1) << "the order's window opens again";
  EXPECT_EQ(j->origemReabre, nullptr);
  bool mostrada = false;
  for (const auto& b : ui_->boxes()) mostrada = mostrada || b.text.contains(QStringLiteral("Falha ao limpar a nota."));
  EXPECT_TRUE(mostrada) << "the failure reached the user";
  qv::core::gui::TRegistroJanelas::Remove("TForm_Cadastro_Pedido");
}

// A cancelled insert forgets the origin it would have marked, but a stock count's: the count's
// note is made again from the count; a new building forgets even that.
TEST_F(Form_Cadastro_NFeTest, ACancelledInsertForgetsItsOriginButAStockCounts) {
  static const DescricaoOrigemNFe pedido{.marcaNaNota = "NFEVIAPEDIDO", .janela = "TForm_Cadastro_Pedido"};
  static const DescricaoOrigemNFe contagem{.marcaNaNota = "NFEVIACONTAGEMESTOQUE"};
  for (const auto* d : {&pedido, &contagem})
    if (!OrigemNFePelaMarca(d->marcaNaNota)) RegistraOrigemNFe(*d);
  auto* j = Janela();
  j->origemInclusao = {OrigemNFePelaMarca("NFEVIAPEDIDO"), {12, 15}};
  EXPECT_TRUE(j->IncluindoVia("NFEVIAPEDIDO"));
  EXPECT_FALSE(j->IncluindoVia("NFEVIACONTAGEMESTOQUE"));
  j->LimpaOrigensInclusao(false);
  EXPECT_TRUE(j->OrigemInclusao().Vazia());
  j->origemInclusao = {OrigemNFePelaMarca("NFEVIACONTAGEMESTOQUE"), {7}};
  j->LimpaOrigensInclusao(false);
  EXPECT_TRUE(j->IncluindoVia("NFEVIACONTAGEMESTOQUE"));
  EXPECT_EQ(j->OrigemInclusao().codigos, std::vector<std::int64_t>{7});
  j->LimpaOrigensInclusao(true);
  EXPECT_TRUE(j->OrigemInclusao().Vazia());
}

TEST_F(Form_Cadastro_NFeTest, XmlUpdateRefusesAForeignUnsignedOrUnauthorisedFile) {
  const auto nota = Nota("G", 0);
  const std::string chave = "35261211222333000181550010000000011000000017";
  Executa("UPDATE nfe SET nfe_ds_chaveacesso = '" + chave + "' WHERE nfe_cd_nfe = " + std::to_string(nota));
  const std::string antes = Valor("SELECT nfe_fl_status || coalesce(nfe_ds_protocolo, '-') || "
                                  "coalesce(length(nfe_tx_xml), 0) FROM nfe WHERE nfe_cd_nfe = " + std::to_string(nota));
  const std::string outra = "35261211222333000181550010000000021000000023";
  const std::string nfce = "35261211222333000181650010000000011000000017";
  const std::pair<std::string, const char*> casos[] = {
      {"isto não é xml", "Xml inválido. Favor verificar o arquivo!"},
      {XmlProcessado(nfce, 100), "Xml inválido. Favor verificar o arquivo!"},
      {XmlProcessado(outra, 100), "O XML informado não pertence a esta NF-e: chave, número, série ou emitente diferentes."},
      {XmlProcessado(chave, 204), "O XML informado não possui protocolo de autorização válido."},
      {XmlProcessado(chave, 100), "A assinatura do XML informado não confere."}};
  const QString arquivo = QStringLiteral(QV_NFE_ARTEFACTS "/atualizar-xml.xml");
  TForm_Input_Atualizar_Xml_Nfe d;
  d.CodigoNFe = nota;
  for (const auto& [xml, texto] : casos) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(xml));
    f.close();
    d.CarregaArquivo(arquivo);
    EXPECT_EQ(UltimaMensagem(), texto);
    EXPECT_TRUE(d.Chave().isEmpty());
    d.btnAtualizarClick();
    EXPECT_EQ(UltimaMensagem(), "Selecione um arquivo xml para continuar.");
    EXPECT_FALSE(d.Atualizou);
  }
  EXPECT_EQ(Valor("SELECT nfe_fl_status || coalesce(nfe_ds_protocolo, '-') || coalesce(length(nfe_tx_xml), 0) FROM nfe "
                  "WHERE nfe_cd_nfe = " + std::to_string(nota)),
            antes);
  // The status letters of the answers the file may carry.
  const std::pair<int, const char*> letras[] = {{100, "A"}, {150, "A"}, {101, "C"}, {151, "C"}, {110, "D"},
                                                {301, "D"}, {204, ""},  {102, ""},  {0, ""}};
  for (const auto& [c, l] : letras) EXPECT_EQ(StatusDoCStat(c), l) << c;
  d.resize(640, 220);
  d.show();
  QApplication::processEvents();
  EXPECT_TRUE(d.grab().save(QStringLiteral(QV_NFE_ARTEFACTS "/nfe-atualizar-xml.png")));
}

}  // namespace
}  // namespace qv::nfe

#include "engines/nfe/tests/MotorNFeTestUtil.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"

namespace qv::nfe {
namespace {

// Counts the status transitions the record's save hands to the registered effects.
struct ContaTransicoes : IEfeitosNFe {
  int transicoes = 0;
  void NaTransicao(TNFe&, std::string_view) override { ++transicoes; }
  void NaExclusao(TNFe&) override {}
};

// The NF-e schemas (packages 010e and 010b with the events) in the installation's folder, where
// the program's setup lays them and the update window confers with them.
void EsquemasNaInstalacao() {
  namespace fs = std::filesystem;
  const fs::path pasta = qv::os::InstallRoot::DFe() / "Schemas" / "NFe";
  std::error_code ec;
  fs::remove(pasta, ec);
  fs::create_directories(pasta.parent_path());
  fs::create_directory_symlink(QV_NFE_SCHEMAS, pasta);
}

// A note as the authority received it, generated and signed by the engine, in an nfeProc with the
// protocol of status 100 that TProtNFe's infProt describes; its key in `chave`.
std::string ProcessadoAssinado(std::string& chave) {
  ::nfe::TMotorNFe c;
  ::nfe::teste::ConfigurarComponente(c);
  auto& gerada = ::nfe::teste::NovaNota(c, 55, 1);
  gerada.Assinar();
  std::string assinada = gerada.XMLAssinado();
  if (const auto p = assinada.find("?>"); assinada.rfind("<?xml", 0) == 0 && p != std::string::npos)
    assinada.erase(0, p + 2);
  chave = qv::text::SoDigitos(gerada.NFe().infNFe.ID);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + assinada +
         "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" +
         chave + "</chNFe><dhRecbto>2026-12-18T10:00:01-03:00</dhRecbto><nProt>135260000000777"
         "</nProt><digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
         "</xMotivo></infProt></protNFe></nfeProc>";
}

TEST_F(Form_Cadastro_NFeTest, XmlUpdateWithTheNotesSignedAuthorisedFileAuthorisesItOnce) {
  EsquemasNaInstalacao();
  std::string chave;
  const std::string arquivo = ProcessadoAssinado(chave);
  ASSERT_EQ(chave.size(), 44u);
  const QString caminho = QStringLiteral(QV_NFE_ARTEFACTS "/atualizar-xml-assinado.xml");
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(arquivo));
  }
  const auto nota = Nota("G", 0);
  Executa("UPDATE nfe SET nfe_ds_chaveacesso = '" + chave + "' WHERE nfe_cd_nfe = " + std::to_string(nota));
  auto efeitos = std::make_shared<ContaTransicoes>();
  RegistraEfeitosNFe("teste-atualizar-xml", efeitos);
  for (int vez = 0; vez < 2; ++vez) {
    TForm_Input_Atualizar_Xml_Nfe d;
    d.CodigoNFe = nota;
    d.CarregaArquivo(caminho);
    ASSERT_EQ(d.Chave().toStdString(), chave) << UltimaMensagem();
    EXPECT_EQ(d.StatusNFe, 100);
    d.btnAtualizarClick();
    EXPECT_TRUE(d.Atualizou) << UltimaMensagem() << mensagens_;
    EXPECT_EQ(UltimaMensagem(), "Dados atualizados com sucesso");
  }
  RemoveEfeitosNFe("teste-atualizar-xml");
  EXPECT_EQ(Valor("SELECT nfe_fl_status || ' ' || nfe_ds_protocolo || ' ' || (nfe_tx_xml = " +
                  qv::core::SqlLiteral(Variant(arquivo), qv::core::ftString) + ") FROM nfe WHERE nfe_cd_nfe = " +
                  std::to_string(nota)),
            "A 135260000000777 true");
  // Imported again, the authorised note moves nothing a second time.
  EXPECT_EQ(efeitos->transicoes, 1);
}

// The file takes the note's place as authorised only as procNFe_v4.00.xsd (package 010e) accepts
// it: a protocol without the verAplic TProtNFe's infProt requires is refused naming the schema; and
// an installation without the schema takes nothing unchecked, the missing file named. The note
// stays as it was.
TEST_F(Form_Cadastro_NFeTest, XmlUpdateTakesOnlyAFileItsSchemaAccepts) {
  namespace fs = std::filesystem;
  std::string chave;
  std::string arquivo = ProcessadoAssinado(chave);
  const auto nota = Nota("G", 0);
  Executa("UPDATE nfe SET nfe_ds_chaveacesso = '" + chave + "' WHERE nfe_cd_nfe = " + std::to_string(nota));
  const std::string estado = "SELECT nfe_fl_status || coalesce(nfe_ds_protocolo, '-') || "
                             "coalesce(length(nfe_tx_xml), 0) FROM nfe WHERE nfe_cd_nfe = " + std::to_string(nota);
  const std::string antes = Valor(estado);
  const fs::path esquemas = qv::os::InstallRoot::DFe() / "Schemas" / "NFe";
  const std::string semVerAplic = std::string(arquivo).erase(arquivo.find("<verAplic>SP</verAplic>"), 23);
  EsquemasNaInstalacao();
  const std::pair<std::string, std::string> casos[] = {
      {semVerAplic, "não confere com o schema procNFe_v4.00.xsd"},
      {arquivo, "o schema procNFe_v4.00.xsd não foi encontrado (" + esquemas.string() + "/procNFe_v4.00.xsd)"}};
  const QString caminho = QStringLiteral(QV_NFE_ARTEFACTS "/atualizar-xml-schema.xml");
  for (const auto& [xml, texto] : casos) {
    SCOPED_TRACE(texto);
    if (&xml == &casos[1].first) fs::remove(esquemas);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(xml));
    f.close();
    TForm_Input_Atualizar_Xml_Nfe d;
    d.CodigoNFe = nota;
    d.CarregaArquivo(caminho);
    EXPECT_NE(UltimaMensagem().find(texto), std::string::npos) << UltimaMensagem();
    EXPECT_TRUE(d.Chave().isEmpty());
    d.btnAtualizarClick();
    EXPECT_FALSE(d.Atualizou);
  }
  EsquemasNaInstalacao();
  EXPECT_EQ(Valor(estado), antes);
}

}  // namespace
}  // namespace qv::nfe

namespace qv::nfe {
namespace {

// The selection dialog of a return, when it opens: `quantidade` typed on its first row, then
// confirmed, or (nothing typed) cancelled; the dialog is photographed first.
void RespondeDevolucao(qv::ui::FakeUiService* ui, double quantidade) {
  auto* t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, t, [t, ui, quantidade] {
    auto* d = qobject_cast<TForm_Input_Seleciona_Itens_Devolucao_NFe*>(QApplication::activeModalWidget());
    if (!d) return;
    t->stop();
    t->deleteLater();
    d->grab().save(QStringLiteral(QV_NFE_ARTEFACTS "/nfe-devolucao-itens.png"));
    ui->answer(true);
    if (quantidade > 0) {
      d->cdsItem.First();
      d->SetQuantidadeDevolvida(quantidade);
      d->btnConfirmarClick();
    } else {
      d->btnCancelarClick();
    }
  });
  t->start();
}

TEST_F(Form_Cadastro_NFeTest, ReferencedInboundInvoicesAreReturnedWholeOrInPart) {
  const std::string e = E();
  Nota("A", 40);  // the series is in use
  // Fixture rows written as the database owner.
  auto Dono = [this](const std::string& sql) { qvtest::ownerSql(*env_, sql); };
  Dono("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES (306, '5.202', "
          "'DEVOLUÇÃO DE COMPRA PARA COMERCIALIZAÇÃO') ON CONFLICT DO NOTHING");
  Dono("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
          "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopsaida, pro_cd_unidademedidasaida, "
          "pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_cstpissaida, pro_cd_cstcofinssaida) VALUES ('CANETA', 9201, "
          "50, 10, " + e + ", 'S', 0, 'N', 242, 1, 1, 1, 1, 1)");
  const std::string produto = Valor("SELECT pro_cd_produto FROM produto WHERE pro_cd_rede = " + e);
  for (int n = 1; n <= 2; ++n) {
    Dono("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor, nen_dt_entrada, "
            "nen_cd_modelo, nen_cd_subserie, nen_dt_emissao, nen_cd_cfop, nen_cd_situacaofrete, nen_fl_alteraestoque, "
            "nen_cd_usuario, nen_vl_fcpstret, nen_vl_nota, nen_ds_chave) VALUES (" + e + ", " +
            std::to_string(700 + n) + ", 1, " + std::to_string(destinatario_) +
            ", current_date, 55, 0, current_date, 2, 0, 'N', 1, 0, 50, '" + std::string(25, '2') + "00000070" +
            std::to_string(n) + std::string(10, '2') + "')");
    Dono("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_cd_cfop, "
            "nei_cd_unidade, nei_qt_quantidade, nei_qt_entrada, nei_vl_unitario, nei_vl_icms, nei_vl_bcicms, "
            "nei_pc_icms) SELECT max(nen_cd_nota_entrada), 1, " + produto + ", 2, 1, 10, 10, 5, 10, 50, 20 FROM "
            "nota_entrada WHERE nen_cd_empresa = " + e);
  }
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->PesquisaDestinatario(77)) << UltimaMensagem();
  GravaCampo(j->cdsDados, "CODCFOP", Variant(306));
  j->lcbCFOPNFExit();
  for (int i = 0; i < j->PaginasDados()->count(); ++i)
    if (j->PaginasDados()->tabText(i) == QStringLiteral("NFe Referenciada")) j->PaginasDados()->setCurrentIndex(i);
  auto* p = j->PainelReferencias();
  ASSERT_NE(p, nullptr);

  auto pesquisa = [&] {
    p->btnIncluirReferenciadaClick();
    ASSERT_TRUE(p->Aberto()) << UltimaMensagem();
    p->SetTipoDocumento(2);
    p->SetPeriodo(QDate::currentDate().addDays(-30), QDate::currentDate());
    p->Pesquisanfereferenciada();
    ASSERT_EQ(p->cdsDocumentosPesquisa.RecordCount(), 2) << UltimaMensagem() << mensagens_;
    p->cdsDocumentosPesquisa.First();
    p->MarcaLinha();
    p->MarcaLinha();
    EXPECT_EQ(p->TotalSelecionado(), p->TotalNotas());
  };
  pesquisa();
  Foto(*j, "nfe-referenciada");

  // All products: the two invoices' equal items become one.
  ui_->answerChoice(0);
  qv::ui::guarded([p] { p->btnAdicionarReferenciadaClick(); });
  EXPECT_FALSE(p->Aberto());
  EXPECT_EQ(j->cdsNFeReferenciada.RecordCount(), 2);
  auto itens = [&] {
    std::string s;
    for (j->cdsItens.First(); !j->cdsItens.Eof(); j->cdsItens.Next())
      s += TextoCampo(j->cdsItens, "QUANTIDADE") + " " + ValorCampo(j->cdsItens, "VALORICMS").Formata(2) + " " +
           TextoCampo(j->cdsItens, "CODCFOP") + "|";
    return s;
  };
  EXPECT_EQ(itens(), "20 20,00 306|") << mensagens_ << UltimaMensagem();
  // The list names the kind and shows the number inside each key.
  EXPECT_EQ(p->TituloReferencia("TIPODOCUMENTO"), QStringLiteral("Tipo Documento"));
  EXPECT_EQ(p->TituloReferencia("CODIGODOCUMENTOREF"), QStringLiteral("Número Documento"));
  EXPECT_EQ(p->TituloReferencia("CHAVENFEREFERENCIADA"), QStringLiteral("Chave"));
  QStringList vistas;
  for (int l = 0; l < 2; ++l)
    vistas << p->TextoReferencia(l, "TIPODOCUMENTO") + " " + p->TextoReferencia(l, "CODIGODOCUMENTOREF");
  vistas.sort();
  EXPECT_EQ(vistas.join(QStringLiteral("|")), QStringLiteral("Nota Entrada 000000701|Nota Entrada 000000702"));
  Foto(*j, "nfe-referenciada-lista");

  // The selection cancelled: only the references just added go; the items stay.
  pesquisa();
  ui_->answerChoice(1);
  RespondeDevolucao(ui_, 0);
  qv::ui::guarded([p] { p->btnAdicionarReferenciadaClick(); });
  EXPECT_EQ(j->cdsNFeReferenciada.RecordCount(), 2);
  EXPECT_EQ(itens(), "20 20,00 306|");

  // Two of the twenty: the values prorated.
  pesquisa();
  ui_->answerChoice(1);
  RespondeDevolucao(ui_, 2);
  qv::ui::guarded([p] { p->btnAdicionarReferenciadaClick(); });
  EXPECT_EQ(j->cdsNFeReferenciada.RecordCount(), 4);
  EXPECT_EQ(itens(), "2 2,00 306|") << UltimaMensagem();
  // Deleting a reference of a return leaves its items.
  p->btnExcluirReferenciadaClick();
  EXPECT_EQ(j->cdsNFeReferenciada.RecordCount(), 3);
  EXPECT_EQ(TPainelNFeReferenciada::NumeroDocumento("3526121122233300018155001000001234100001234"
                                                    "5"),
            QStringLiteral("000001234"));
  j->btnCancelarClick();
}

}  // namespace
}  // namespace qv::nfe

namespace qv::nfe {
namespace {

TEST_F(Form_Cadastro_NFeTest, AdjustingNotesFromTheOptionsMenu) {
  const std::string e = E();
  auto Dono = [this](const std::string& sql) { qvtest::ownerSql(*env_, sql); };
  const auto pendente = Nota("G", 2);
  const auto autorizada = Nota("A", 1);
  Dono("UPDATE nfe SET nfe_ds_chaveacesso = '" + std::string(44, '7') + "' WHERE nfe_cd_nfe = " +
       std::to_string(autorizada));
  auto* j = Janela();
  ASSERT_TRUE(j->Pesquisar());
  auto opcao = [&](const char* nome) {
    auto* menu = j->findChild<QToolButton*>(QStringLiteral("btnOpcoesNFe"))->menu();
    for (QAction* a : menu->actions())
      if (a->objectName() == QLatin1String(nome)) return a;
    return static_cast<QAction*>(nullptr);
  };
  ASSERT_NE(opcao("btnInserirNFeAjuste"), nullptr);
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {Variant(pendente)}));
  opcao("btnInserirNFeAjuste")->trigger();
  EXPECT_EQ(UltimaMensagem(), "Esta NF-e não está autorizada não é possível fazer nota de ajuste.");
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {Variant(autorizada)}));
  opcao("btnInserirNFeAjuste")->trigger();
  EXPECT_EQ(Valor("SELECT nfe_cd_tipooperacaonf || ' ' || nfe_cd_finalidadenf || ' ' || nfe_fl_status FROM nfe WHERE "
                  "nfe_cd_empresa = " + e + " ORDER BY nfe_cd_nfe DESC LIMIT 1"),
            "0 3 G")
      << UltimaMensagem() << mensagens_;
  EXPECT_EQ(j->cdsPesquisa.RecNo(), j->cdsPesquisa.RecordCount()) << "the list goes to its last row";

  // Two receipts of the recipient gathered by the dialog over the period of today alone, the one of
  // late evening included; those of just before and just after the day are not in it.
  Dono("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, pro_fl_ativo, "
       "pro_cd_tipo, pro_fl_producaoautomatica) VALUES ('CANETA', 9301, 10, 4, " + e + ", 'S', 0, 'N')");
  const std::string produto = Valor("SELECT pro_cd_produto FROM produto WHERE pro_cd_rede = " + e);
  const char* emissoes[] = {"current_date + time '08:00'", "current_date + time '23:59:30.5'",
                            "current_date - interval '1 second'", "current_date + 1"};
  for (int n = 1; n <= 4; ++n) {
    const std::string k = std::to_string(static_cast<std::int64_t>(empresa_) * 10 + n);
    Dono("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
         "nfc_dh_emissao, nfc_cd_destinatario, nfc_vl_totalnota, nfc_ds_chaveacesso) VALUES (" + k + ", " + e +
         ", 1, 'G', 1, " + std::to_string(n) + ", " + emissoes[n - 1] + ", " + std::to_string(destinatario_) +
         ", 10, '" + std::string(43, '6') + std::to_string(n) + "')");
    if (n <= 2)
      Dono("INSERT INTO nfce_item (nci_cd_nfce_item, nci_cd_nfce, nci_cd_produto, nci_cd_cfop, nci_cd_unidade, "
           "nci_cd_cst, nci_cd_cstorigem, nci_cd_cstpis, nci_cd_cstcofins, nci_qt_quantidade, nci_vl_unitario, "
           "nci_vl_total, nci_cd_indicadortotal) VALUES (" + k + ", " + k + ", " + produto +
           ", 243, 1, 1, 1, 1, 1, 1, 10, 10, 1)");
    // Authorised once its items are written, as the point of sale sends it.
    Dono("UPDATE nfce SET nfc_fl_status = 'A' WHERE nfc_cd_nfce = " + k);
  }
  const std::string antes = Notas();
  std::string totais;
  auto* t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, t, [&, t] {
    auto* d = qobject_cast<TForm_Input_Ajuste_NFCe*>(QApplication::activeModalWidget());
    if (!d) return;
    t->stop();
    t->deleteLater();
    d->CodigoDestinatario()->setText(QStringLiteral("77"));
    qv::ui::guarded([d] { d->PesquisaDestinatario(true); });
    d->SetPeriodo(QDate::currentDate(), QDate::currentDate());
    qv::ui::guarded([d] { d->Pesquisar(); });
    qv::ui::guarded([d] { d->MarcarTodos(true); });
    totais = d->TotalNFCe().toStdString() + " " + d->TotalSelecionado().toStdString();
    for (const bool pequena : {false, true}) {
      if (pequena) d->resize(1024, 640);
      QApplication::processEvents();
      d->grab().save(QStringLiteral(QV_NFE_ARTEFACTS "/nfe-ajuste-nfce") +
                     (pequena ? QStringLiteral("-1024x640.png") : QStringLiteral(".png")));
    }
    qv::ui::guarded([d] { d->btnInserirNFeClick(); });
    if (d->isVisible()) d->reject();
  });
  t->start();
  opcao("btnInserirNFeAjusteNFCe")->trigger();
  EXPECT_EQ(totais, "R$ 20,00 R$ 20,00") << UltimaMensagem() << mensagens_;
  EXPECT_EQ(std::stoi(Notas()), std::stoi(antes) + 1) << UltimaMensagem() << mensagens_;
  const std::string k = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e);
  EXPECT_EQ(Valor("SELECT count(*) || ' ' || min(nrf_cd_tipodocumento) FROM nfe_nfereferenciada WHERE nrf_cd_nfe = " +
                  k),
            "2 3");
  EXPECT_EQ(Valor("SELECT nfe_vl_totalnota::numeric(9,2) || ' ' || nfe_cd_destinatario FROM nfe WHERE nfe_cd_nfe = " +
                  k),
            "20.00 " + std::to_string(destinatario_));
}

}  // namespace
}  // namespace qv::nfe

namespace qv::nfe {
namespace {

TEST_F(Form_Cadastro_NFeTest, AReceiptGroupingNoteTakesTheItemsAndPaymentsOfThreeReceipts) {
  const std::string e = E();
  Nota("A", 40);  // the series is in use
  auto Dono = [this](const std::string& sql) {
    const auto r = qvtest::ownerSql(*env_, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  };
  const std::string produto = Dono(
      "INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, pro_fl_ativo, "
      "pro_cd_tipo, pro_fl_producaoautomatica) VALUES ('CANETA', 9401, 10, 4, " + e + ", 'S', 0, 'N') "
      "RETURNING pro_cd_produto");
  // A fuel sold on the third receipt: its product's ANP data reach the item.
  Dono("INSERT INTO auxiliares.anp (anp_cd_anp, anp_ds_codigo, anp_ds_descricao) VALUES (9402, '210203001', "
       "'GLP') ON CONFLICT DO NOTHING");
  const std::string glp = Dono(
      "INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, pro_fl_ativo, "
      "pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_anp, pro_vl_percentglp, pro_vl_percentgnn, pro_vl_percentgni, "
      "pro_vl_aliquota_adrem, pro_ds_uf_orig, pro_vl_percent_origem) VALUES ('GAS P13', 9402, 100, 60, " + e +
      ", 'S', 0, 'N', 9402, 60.5, 30.25, 9.25, 1.4, 'BA', 100) RETURNING pro_cd_produto");
  // Each receipt's order and its payment lines (kind, code, value).
  const std::vector<std::vector<std::tuple<const char*, const char*, const char*>>> pagamentos = {
      {{"D", "01", "50"}, {"T", "01", "5"}}, {{"P", "99", "20"}}, {{"D", "03", "10"}, {"D", "03", "10"}}};
  for (int n = 1; n <= 3; ++n) {
    const std::string k = std::to_string(static_cast<std::int64_t>(empresa_) * 10 + n);
    Dono("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
         "nfc_dh_emissao, nfc_cd_destinatario, nfc_vl_totalnota, nfc_ds_chaveacesso) VALUES (" + k + ", " + e +
         ", 1, 'G', 1, " + std::to_string(n) + ", now(), " + std::to_string(destinatario_) + ", 10, '" +
         std::string(43, '6') + std::to_string(n) + "')");
    Dono("INSERT INTO nfce_item (nci_cd_nfce_item, nci_cd_nfce, nci_cd_produto, nci_cd_cfop, nci_cd_unidade, "
         "nci_cd_cst, nci_cd_cstorigem, nci_cd_cstpis, nci_cd_cstcofins, nci_qt_quantidade, nci_vl_unitario, "
         "nci_vl_total, nci_cd_indicadortotal) VALUES (" + k + "0, " + k + ", " + produto +
         ", 243, 1, 1, 1, 1, 1, 1, 10, 10, 1)");
    if (n == 3)
      Dono("INSERT INTO nfce_item (nci_cd_nfce_item, nci_cd_nfce, nci_cd_produto, nci_cd_cfop, nci_cd_unidade, "
           "nci_cd_cst, nci_cd_cstorigem, nci_cd_cstpis, nci_cd_cstcofins, nci_qt_quantidade, nci_vl_unitario, "
           "nci_vl_total, nci_cd_indicadortotal) VALUES (" + k + "2, " + k + ", " + glp +
           ", 243, 1, 1, 1, 1, 1, 2, 110, 220, 1)");
    if (n == 1)
      Dono("INSERT INTO nfce_item (nci_cd_nfce_item, nci_cd_nfce, nci_fl_gorjeta, nci_cd_cfop, nci_cd_unidade, "
           "nci_cd_cst, nci_cd_cstorigem, nci_cd_cstpis, nci_cd_cstcofins, nci_qt_quantidade, nci_vl_unitario, "
           "nci_vl_total, nci_cd_indicadortotal) VALUES (" + k + "1, " + k + ", 'S', 243, 1, 1, 1, 1, 1, 1, 2, 2, 1)");
    // Authorised once its items are written, as the point of sale sends it.
    Dono("UPDATE nfce SET nfc_fl_status = 'A' WHERE nfc_cd_nfce = " + k);
    const std::string pedido = Dono(
        "INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_destinatario, ped_dt_emissao, ped_cd_vendedor, "
        "ped_cd_operador, ped_fl_status, ped_fl_statusfinanceiro, ped_cd_tipodocumento, ped_cd_coddocumento, "
        "ped_vl_valorbruto, ped_vl_desconto, ped_vl_valorliquido, ped_cd_tipopedido, ped_vl_frete, ped_vl_valoricmsst, "
        "ped_vl_desconto_item) VALUES (" + e + ", " + std::to_string(800 + n) + ", " + std::to_string(destinatario_) +
        ", current_date, " + std::to_string(destinatario_) + ", 1, 'F', 'R', 2, " + k +
        ", 10, 0, 10, 0, 0, 0, 0) RETURNING ped_cd_pedido");
    int ordem = 0;
    for (const auto& [tipo, codigo, valor] : pagamentos[n - 1])
      // Keys from the table's sequence, as the receipts of tests running beside this one take them.
      Dono("INSERT INTO pedido_pagamento (ppa_cd_pedido, ppa_cd_ordem, ppa_fl_tipo, ppa_fl_tipopagamento, "
           "ppa_vl_valor) VALUES (" + pedido + ", " + std::to_string(++ordem) + ", '" + tipo + "', '" + codigo +
           "', " + valor + ")");
  }
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->PesquisaDestinatario(77)) << UltimaMensagem();
  GravaCampo(j->cdsDados, "CODCFOP", Variant(372));
  j->lcbCFOPNFExit();
  auto* p = j->PainelReferencias();
  p->btnIncluirReferenciadaClick();
  ASSERT_TRUE(p->Aberto()) << UltimaMensagem();
  EXPECT_EQ(p->TipoDocumento(), 3) << "a receipt-grouping note searches receipts";
  p->SetPeriodo(QDate::currentDate().addDays(-1), QDate::currentDate().addDays(1));
  qv::ui::guarded([p] { p->Pesquisanfereferenciada(); });
  ASSERT_EQ(p->cdsDocumentosPesquisa.RecordCount(), 3) << UltimaMensagem() << mensagens_;
  p->cdsDocumentosPesquisa.First();
  for (int n = 0; n < 3; ++n) p->MarcaLinha();
  qv::ui::guarded([p] { p->btnAdicionarReferenciadaClick(); });
  std::string itens;
  for (j->cdsItens.First(); !j->cdsItens.Eof(); j->cdsItens.Next())
    itens += TextoCampo(j->cdsItens, "NOMEPRODUTO") + " " + TextoCampo(j->cdsItens, "QUANTIDADE") + " " +
             ValorCampo(j->cdsItens, "VALORTOTAL").Formata(2) + "|";
  EXPECT_EQ(itens, "CANETA 3 30,00|GORJETA 1 2,00|GAS P13 2 220,00|") << UltimaMensagem() << mensagens_;
  std::string combustivel;
  for (j->cdsItens.First(); !j->cdsItens.Eof(); j->cdsItens.Next()) {
    combustivel += TextoCampo(j->cdsItens, "ANP") + "/" + TextoCampo(j->cdsItens, "CODIGOANP") + "/";
    for (const char* c : {"PERCENTGLP", "PERCENTGNN", "PERCENTGNI", "VALORGLPPARTIDA", "ALIQUOTAADREM", "PERCENTORIGEM"})
      combustivel += ValorCampo(j->cdsItens, c).Formata(2) + "/";
    combustivel += TextoCampo(j->cdsItens, "UFORIGEM") + "|";
  }
  EXPECT_EQ(combustivel,
            "//0,00/0,00/0,00/0,00/0,00/0,00/|//0,00/0,00/0,00/0,00/0,00/0,00/|"
            "9402/210203001/60,50/30,25/9,25/110,00/1,40/100,00/BA|")
      << "only the fuel line carries the ANP group, its starting value the item's unit price";
  std::string formas;
  for (j->cdsFormaPagamento.First(); !j->cdsFormaPagamento.Eof(); j->cdsFormaPagamento.Next())
    formas += TextoCampo(j->cdsFormaPagamento, "TIPOPAGAMENTO") + "=" +
              ValorCampo(j->cdsFormaPagamento, "VALOR").Formata(2) + " ";
  EXPECT_EQ(formas, "01=45,00 17=20,00 03=20,00 ");
  // The receipts already listed are not offered again.
  p->btnIncluirReferenciadaClick();
  p->SetPeriodo(QDate::currentDate().addDays(-1), QDate::currentDate().addDays(1));
  qv::ui::guarded([p] { p->Pesquisanfereferenciada(); });
  EXPECT_EQ(p->cdsDocumentosPesquisa.RecordCount(), 0);
  p->btnCancelarReferenciadaClick();
  // Deleting the last reference of such a note leaves no items and no payments.
  while (!j->cdsNFeReferenciada.IsEmpty()) p->btnExcluirReferenciadaClick();
  EXPECT_TRUE(j->cdsItens.IsEmpty());
  EXPECT_TRUE(j->cdsFormaPagamento.IsEmpty());
  j->btnCancelarClick();
}

std::string LeFixtureDI() {
  QFile f(QStringLiteral(QV_DI_FIXTURE));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll().toStdString();
}

// The note's CFOP follows its recipient as the annex of CFOPs numbers it: a sale within the state (5.102)
// becomes 6.102 for a buyer in another state and 7.102 for one abroad, with the layout's idDest 2 and 3,
// and back to 5.102 for one of the company's own state.
TEST_F(Form_Cadastro_NFeTest, TheNotesCfopFollowsTheRecipientsDestination) {
  // The buyer abroad as the person window saves one: a country, a ZIP code and no state or municipality.
  const auto exterior = Pessoa("ACME IMPORTS INC", 88);
  Executa("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_cep, "
          "end_cd_pais, end_fl_endereco_principal) VALUES (" + std::to_string(exterior) +
          ", 'FIFTH AVENUE', 350, 'MANHATTAN', '10118', 2496, true)");
  const auto carioca = Pessoa("CLIENTE DO RIO LTDA", 89);
  Executa("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + std::to_string(carioca) + ", 'RUA DO OUVIDOR', 50, 'CENTRO', 'RJ', true)");
  const auto paulista = Pessoa("CLIENTE DE CAMPINAS LTDA", 90);
  Executa("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + std::to_string(paulista) + ", 'RUA BARAO', 5, 'CENTRO', 'SP', true)");
  const auto chave = [this](const char* cfop) {
    return std::stoll(Valor(std::string("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '") + cfop + "'"));
  };
  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  auto& d = j->cdsDados;
  d.FieldByName("CODCFOP").SetValue(Variant(chave("5.102")));
  const struct {
    int destinatario;
    const char* cfop;
    int idDest;
  } casos[] = {{89, "6.102", 2}, {88, "7.102", 3}, {90, "5.102", 1}};
  for (const auto& c : casos) {
    ASSERT_TRUE(j->PesquisaDestinatario(c.destinatario)) << UltimaMensagem();
    EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), chave(c.cfop)) << c.cfop;
    EXPECT_EQ(d.FieldByName("INDICACAODESTINO").AsInteger(), c.idDest) << c.cfop;
  }
}

// "Importar DI" on an entry note to a recipient abroad: the file's goods valued in the DI dialog
// (its rate from the file, or the day's rate from the quotation service), one item per good with
// its declaration and its own addition, the import tax in the II group only; a refused file or a
// dialog left unconfirmed adds nothing.
TEST_F(Form_Cadastro_NFeTest, ImportarDIAddsOneItemPerGoodWithItsDeclarationAndAddition) {
  const std::string e = E();
  // Rows of the shared code tables the import uses that a fresh database lacks.
  Executa("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao, cfo_fl_tipo, cfo_cd_iddest) "
          "VALUES (241, '3.949', 'OUTRA ENTRADA DE MERCADORIA DO EXTERIOR', 'E', 3) ON CONFLICT DO NOTHING");
  Executa(qvnfetest::SqlProdutosImportados(e));
  const auto exterior = Pessoa("IMPORT TRADING LLC", 88);
  Executa("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + std::to_string(exterior) + ", 'MAIN STREET', 1, 'DOWNTOWN', 'EX', true)");
  qvfakes::FakeCotacaoMoeda cotacao;
  cotacao.setBid("4.9876");
  auto rede = qv::core::ConfiguracaoRedeAtual();
  const auto redeAntes = rede;
  rede.cotacaoMoedaUrl = "http://127.0.0.1:" + std::to_string(cotacao.start());
  qv::core::SetConfiguracaoRede(rede);

  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  auto& d = j->cdsDados;
  d.FieldByName("TIPOOPERACAO").SetValue(Variant("0"));
  ASSERT_TRUE(j->PesquisaDestinatario(88));
  EXPECT_EQ(j->UFDestinatario(), "EX");
  EXPECT_FALSE(j->BtnImportarDi()->isHidden()) << "entry note, recipient abroad";
  // The item's import tax values go with an entry from abroad only.
  const auto abaII = [j] {
    auto* grupo = j->findChild<QWidget*>(QStringLiteral("gbValoresII"));
    QTabWidget* abas = nullptr;
    for (QWidget* w = grupo; w && !abas; w = w->parentWidget()) abas = qobject_cast<QTabWidget*>(w);
    return abas && abas->isTabVisible(abas->indexOf(grupo));
  };
  EXPECT_TRUE(abaII());
  d.FieldByName("TIPOOPERACAO").SetValue(Variant("1"));
  ASSERT_TRUE(j->PesquisaDestinatario(88));
  EXPECT_TRUE(j->BtnImportarDi()->isHidden());
  EXPECT_FALSE(abaII());
  d.FieldByName("TIPOOPERACAO").SetValue(Variant("0"));
  ASSERT_TRUE(j->PesquisaDestinatario(88));

  const std::string xml = LeFixtureDI();
  // A file that declares entities is refused before anything is read; a dialog left unconfirmed adds nothing.
  std::string comEntidade = xml;
  comEntidade.replace(comEntidade.find("<ListaDeclaracoes>"), 0,
                      "<!DOCTYPE ListaDeclaracoes [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>");
  EXPECT_THROW(j->ImportaDI(comEntidade), qv::core::AppError);
  TForm_Cadastro_NFe::SetExibeDialogoDI([](TForm_Input_ProdutoDI_NFe&) { return false; });
  EXPECT_FALSE(j->ImportaDI(xml));
  EXPECT_EQ(j->cdsItens.RecordCount(), 0);
  EXPECT_EQ(j->cdsItemImportacao.RecordCount(), 0);

  // Without a rate in the file the user is asked; Yes takes the quotation service's bid.
  std::string semTaxa = xml;
  semTaxa.replace(semTaxa.find("TAXA DOLAR"), 10, "TAXA EURO ");
  double taxaVista = 0;
  TForm_Cadastro_NFe::SetExibeDialogoDI([&](TForm_Input_ProdutoDI_NFe& dlg) {
    taxaVista = dlg.cdsDados.FieldByName("DOLLAR").AsFloat();
    return false;
  });
  ui_->answer(true);
  EXPECT_FALSE(j->ImportaDI(semTaxa));
  EXPECT_NE(Caixas().find("Valor do Dollar não encontrado no arquivo.\nDeseja capturar Dollar do dia atual ?"),
            std::string::npos);
  EXPECT_DOUBLE_EQ(taxaVista, 4.9876);
  EXPECT_EQ(cotacao.requests(), 1);

  std::vector<std::string> unitarios, impostos;
  TForm_Cadastro_NFe::SetExibeDialogoDI([&](TForm_Input_ProdutoDI_NFe& dlg) {
    EXPECT_EQ(dlg.cdsDados.FieldByName("FOB").AsCurrency().Formata(2), "125,55");
    EXPECT_EQ(dlg.cdsDados.FieldByName("DOLLAR").AsCurrency().Formata(4), "5,1234");
    EXPECT_EQ(dlg.cdsItens.RecordCount(), 4);
    int i = 0;
    for (dlg.cdsItens.First(); !dlg.cdsItens.Eof(); dlg.cdsItens.Next(), ++i) {
      if (i == 3) continue;  // the last good is left for the typed code below
      EXPECT_TRUE(dlg.VinculaProduto(std::to_string(9201 + i), false, false));
    }
    dlg.resize(1100, 620);
    dlg.show();
    Foto(dlg, "nfe-produto-di");
    // A typed code of no active product leaves the good unlinked.
    dlg.cdsItens.Last();
    EXPECT_FALSE(dlg.VinculaProduto("777777", false, false));
    EXPECT_TRUE(dlg.cdsItens.FieldByName("codigoproduto").IsNull());
    EXPECT_TRUE(dlg.VinculaProduto("9204", false, false));
    dlg.hide();
    for (dlg.cdsItens.First(); !dlg.cdsItens.Eof(); dlg.cdsItens.Next()) {
      unitarios.push_back(dlg.cdsItens.FieldByName("valorunitarionota").AsCurrency().Formata(4));
      impostos.push_back(dlg.cdsItens.FieldByName("valorii").AsCurrency().Formata(2));
    }
    return true;
  });
  ASSERT_TRUE(j->ImportaDI(xml)) << Caixas() << mensagens_;
  TForm_Cadastro_NFe::SetExibeDialogoDI({});
  qv::core::SetConfiguracaoRede(redeAntes);

  auto& itens = j->cdsItens;
  ASSERT_EQ(itens.RecordCount(), 4);
  int n = 0;
  for (itens.First(); !itens.Eof(); itens.Next(), ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(itens.FieldByName("CODCFOP").AsInteger(), 241);
    EXPECT_EQ(itens.FieldByName("CODCSTORIGEM").AsInteger(), 2);
    // The import's PIS and COFINS ended with the others on 1 January 2027 (EC 132/2023, ADCT art. 126,
    // II, b: the contributions of art. 195, IV): the note of today carries CST 08.
    EXPECT_EQ(itens.FieldByName("CODCSTPIS").AsInteger(), 8);
    EXPECT_EQ(itens.FieldByName("CODCSTIPI").AsInteger(), 1);
    EXPECT_EQ(itens.FieldByName("VALORUNITARIO").AsCurrency().Formata(4), unitarios[n]) << "II stays out of vUnCom";
    EXPECT_EQ(itens.FieldByName("VALORIMPOSTOIMPORTACAO").AsCurrency().Formata(2), impostos[n]);
  }
  EXPECT_EQ(impostos[0], "65,28") << "16 % of the first good's CIF in reais";
  EXPECT_EQ(impostos[3], "0,00");
  std::string adicoes, sequencias, controles;
  for (j->cdsItemImportacaoAdicao.First(); !j->cdsItemImportacaoAdicao.Eof(); j->cdsItemImportacaoAdicao.Next()) {
    adicoes += j->cdsItemImportacaoAdicao.FieldByName("NUMEROADICAO").AsString() + " ";
    sequencias += j->cdsItemImportacaoAdicao.FieldByName("SEQUENCIA").AsString() + " ";
  }
  for (j->cdsItemImportacao.First(); !j->cdsItemImportacao.Eof(); j->cdsItemImportacao.Next()) {
    controles += j->cdsItemImportacao.FieldByName("CONTROLENFEITEM").AsString() + " ";
    EXPECT_EQ(j->cdsItemImportacao.FieldByName("NUMERODOCUMENTO").AsString(), "2401234567");
    EXPECT_EQ(j->cdsItemImportacao.FieldByName("TIPOINTERMEDIO").AsInteger(), 1);
    EXPECT_EQ(j->cdsItemImportacao.FieldByName("UFDESEMBARACO").AsString(), "SP");
  }
  EXPECT_EQ(adicoes, "1 1 2 3 ");
  EXPECT_EQ(sequencias, "1 2 1 1 ");
  EXPECT_EQ(controles, "1 2 3 4 ");
  EXPECT_EQ(d.FieldByName("PESOBRUTOONF").AsCurrency().Formata(2), "15,00");
  EXPECT_EQ(d.FieldByName("PESOLIQUIDONF").AsCurrency().Formata(2), "12,50");
  EXPECT_EQ(d.FieldByName("ESPECIEVOLUMENF").AsString(), "CAIXAS");
  Currency ii;
  for (const auto& v : impostos) ii += *Currency::Parse(qv::text::SoDigitos(v).insert(qv::text::SoDigitos(v).size() - 2, "."));
  EXPECT_EQ(d.FieldByName("TOTALIMPOSTOIMPORTACAO").AsCurrency(), ii) << "the note's total carries the II once";
  j->PaginasDados()->setCurrentIndex(1);
  Foto(*j, "nfe-itens-di");
}


// ---------------------------------------------------------------- withheld ST, transport, item groups

// Answers the next modal dialog of kind D once it shows: a photo of it, then `responde`.
template <class D>
void QuandoAbrir(const char* foto, std::function<void(D&)> responde) {
  auto* t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, t, [t, foto, responde] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d) return;
    t->stop();
    t->deleteLater();
    if (foto) d->grab().save(QStringLiteral(QV_NFE_ARTEFACTS "/") + QString::fromLatin1(foto));
    responde(*d);
  });
  t->start();
}

TEST_F(Form_Cadastro_NFeTest, WithheldStFromTheLatestInboundInvoiceOrTheDialog) {
  Nota("A", 40);  // the series is in use
  const std::string e = E();
  auto Dono = [this](const std::string& sql) { qvtest::ownerSql(*env_, sql); };
  Dono("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
       "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_unidademedidasaida) VALUES ('GRAXA', 9301, 50, "
       "10, " + e + ", 'S', 0, 'N', 1)");
  const std::string produto = Valor("SELECT pro_cd_produto FROM produto WHERE pro_cd_rede = " + e);
  // Three invoices: the latest entry with a withheld base wins; a later one without a base is not
  // one to take, nor the oldest.
  const struct {
    int dias;
    const char* base;
    const char* icms;
  } notas[] = {{30, "900", "99"}, {5, "150", "27"}, {1, "0", "0"}};
  int n = 0;
  for (const auto& nota : notas) {
    ++n;
    Dono("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor, nen_dt_entrada, "
         "nen_cd_modelo, nen_cd_subserie, nen_dt_emissao, nen_cd_cfop, nen_cd_situacaofrete, nen_fl_alteraestoque, "
         "nen_cd_usuario, nen_vl_fcpstret) VALUES (" + e + ", " + std::to_string(800 + n) + ", 1, " +
         std::to_string(destinatario_) + ", current_date - " + std::to_string(nota.dias) +
         ", 55, 0, current_date, 2, 0, 'N', 1, 0)");
    Dono("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_cd_cfop, "
         "nei_cd_unidade, nei_qt_quantidade, nei_qt_entrada, nei_vl_unitario, nei_vl_totalliquido, nei_cd_cstorigem, "
         "nei_pc_icms, nei_vl_bcicmsstretido, nei_pc_st, nei_vl_icmssubstituto, nei_vl_icmsstretido, "
         "nei_vl_bcicmsstretidodest, nei_vl_icmsstretidodest) SELECT max(nen_cd_nota_entrada), 1, " + produto +
         ", 2, 1, 10, 10, 5, 50, 1, 0, " + nota.base + ", 18, 20, " + nota.icms + ", " + nota.base + ", " +
         nota.icms + " FROM nota_entrada WHERE nen_cd_empresa = " + e);
  }
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  Produto(*j, "4", "250");
  j->cdsItens.FieldByName("CODPRODUTO").SetValue(Variant(std::stoll(produto)));
  j->CalculaTotalItem();
  j->CalculaIcmsStRetidoUltimaNfEntrada();
  auto& i = j->cdsItens;
  auto valor = [&i](const char* c) { return i.FieldByName(c).AsCurrency().Formata(2); };
  EXPECT_EQ(valor("VALORBCSTRETIDO"), "60,00") << UltimaMensagem() << mensagens_;
  EXPECT_EQ(valor("VALORICMSSTRETIDO"), "10,80");
  EXPECT_EQ(valor("PERCENTSTRETIDO"), "18,00");
  EXPECT_EQ(valor("VALORICMSPROPRIOSUBSTITUTO"), "8,00");
  EXPECT_EQ(valor("VALORBCICMSSTRETIDODEST"), "60,00");
  EXPECT_EQ(valor("VALORICMSSTRETIDODEST"), "10,80");

  // A product never bought with withheld ST: the warning, and the item as it was.
  i.FieldByName("CODPRODUTO").SetValue(Variant(std::stoll(produto) + 1000));
  j->CalculaIcmsStRetidoUltimaNfEntrada();
  EXPECT_EQ(UltimaMensagem(), "Nenhuma nota encontrada com Valor de St retido");
  EXPECT_EQ(valor("VALORBCSTRETIDO"), "60,00");

  // The dialog over the item's total (4 x 250) with the configured rates typed over.
  QuandoAbrir<TForm_Input_CalculaIcmsStRetido_NFe>("nfe-st-retido.png", [](TForm_Input_CalculaIcmsStRetido_NFe& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Calcular Icms St Retido"));
    auto& r = d.cdsCalcularIcmsStRetido;
    EXPECT_EQ(r.FieldByName("BCICMSSTRETIDA").AsCurrency().Formata(2), "1.000,00");
    r.Edit();
    r.FieldByName("ALIQUOTAST").SetValue(Variant(18.0));
    r.FieldByName("PERCENTMVA").SetValue(Variant(40.0));
    r.FieldByName("PERCENTREDUCAOST").SetValue(Variant(10.0));
    r.FieldByName("PERCENTSTCONSUM").SetValue(Variant(12.0));
    r.Post();
    d.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
  });
  j->btnCalcManualClick();
  EXPECT_EQ(valor("VALORBCSTRETIDO"), "1.000,00");
  EXPECT_EQ(valor("VALORICMSSTRETIDO"), "180,00");
  EXPECT_EQ(valor("VALORICMSPROPRIOSUBSTITUTO"), "162,00");
  EXPECT_EQ(valor("VALORBCICMSSTRETIDODEST"), "1.400,00");
  EXPECT_EQ(valor("VALORICMSSTRETIDODEST"), "252,00");
  EXPECT_EQ(valor("PERCENTSTRETIDO"), "12,00");
  // "Cancelar" copies nothing.
  QuandoAbrir<TForm_Input_CalculaIcmsStRetido_NFe>(nullptr, [](TForm_Input_CalculaIcmsStRetido_NFe& d) {
    d.cdsCalcularIcmsStRetido.Edit();
    d.cdsCalcularIcmsStRetido.FieldByName("ALIQUOTAST").SetValue(Variant(4.0));
    d.cdsCalcularIcmsStRetido.Post();
    d.findChild<QPushButton*>(QStringLiteral("cxButton2"))->click();
  });
  j->btnCalcManualClick();
  EXPECT_EQ(valor("VALORICMSSTRETIDO"), "180,00");
  j->PaginasDados()->setCurrentIndex(1);
  Foto(*j, "nfe-itens-st-retido");
}

TEST_F(Form_Cadastro_NFeTest, CarrierVehiclesOwnVehicleAndFreightMode) {
  Nota("A", 40);  // the series is in use
  const std::string e = E();
  auto Dono = [this](const std::string& sql) { qvtest::ownerSql(*env_, sql); };
  auto pessoa = [&](const std::string& nome, int codigo, const std::string& cnpj) {
    Executa("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_cd_codigo_externo, "
            "pes_fl_transportador, pes_fl_tipopessoa) VALUES ('" + nome + "', " + e + ", " + e + ", " +
            std::to_string(codigo) + ", 'S', 'J')");
    const std::string p = Valor("SELECT max(pes_cd_pessoa) FROM pessoa WHERE pes_cd_empresa = " + e);
    Dono("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_inscricaoestadual, pju_ds_razaosocial) "
         "VALUES (" + p + ", '" + cnpj + "', '110042490114', '" + nome + "')");
    return p;
  };
  const std::string transportador = pessoa("TRANSPORTES RAPIDO", 501, "A1B2C3D4000155");
  pessoa("EMPRESA PROPRIA", 502, "11222333000181");
  for (const char* placa : {"ABC-1D23", "DEF-4G56", "GHI-7J89"})
    Dono("INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_uf, vei_fl_tpprop, vei_cd_proprietario, "
         "vei_cd_empresa) VALUES ('" + std::string(placa) + "', 'CAMINHAO " + placa + "', 41, 'T', " + transportador +
         ", " + e + ")");
  Dono("INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_uf, vei_fl_tpprop, vei_cd_empresa) VALUES "
       "('QVN-0A01', 'FURGAO DA CASA', 35, 'P', " + e + ")");

  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  j->cdsDados.FieldByName("CODCFOP").SetValue(Variant(242));
  auto& d = j->cdsDados;
  auto texto = [&d](const char* c) { return d.FieldByName(c).AsString(); };
  // Three vehicles: the dialog lists them; "C&ancelar" leaves the plate as it was.
  QuandoAbrir<TForm_Input_Veiculos_Transportador_NFe>("nfe-veiculos-transportador.png", [](TForm_Input_Veiculos_Transportador_NFe& v) {
    EXPECT_EQ(v.cdsVeiculoTransportadorNF.RecordCount(), 3);
    v.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
  });
  j->PesquisaTransportadora("501", false);
  EXPECT_EQ(texto("NOMETRANSPORTADOR"), "TRANSPORTES RAPIDO") << UltimaMensagem() << mensagens_;
  EXPECT_EQ(texto("CODTRANSPORTADOREXTERNO"), "501");
  EXPECT_EQ(j->DocumentoTransportador().toStdString(), "A1B2C3D4000155") << "an alphanumeric CNPJ";
  EXPECT_EQ(j->IETransportador().toStdString(), "110042490114");
  EXPECT_TRUE(d.FieldByName("PLACAVEICULONF").IsNull());
  // Confirmed on the second row: its plate and state.
  QuandoAbrir<TForm_Input_Veiculos_Transportador_NFe>(nullptr, [](TForm_Input_Veiculos_Transportador_NFe& v) {
    v.cdsVeiculoTransportadorNF.First();
    v.cdsVeiculoTransportadorNF.Next();
    v.findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
  });
  j->PesquisaTransportadora("501", false);
  EXPECT_EQ(texto("PLACAVEICULONF"), "DEF-4G56");
  EXPECT_EQ(texto("UFPLACAVEICULONF"), "PR");

  // The company's own vehicle: the company's person row becomes the carrier; without one, the
  // warning and the carrier kept.
  j->PesquisaVeiculo("QVN-0A01", false);
  EXPECT_EQ(texto("PLACAVEICULONF"), "QVN-0A01");
  EXPECT_EQ(texto("UFPLACAVEICULONF"), "SP");
  EXPECT_EQ(texto("NOMETRANSPORTADOR"), "EMPRESA PROPRIA");
  EXPECT_EQ(j->DocumentoTransportador().toStdString(), "11222333000181");
  // A third party's plate typed: its owner carries.
  j->PesquisaVeiculo("abc-1d23", false);
  EXPECT_EQ(texto("NOMETRANSPORTADOR"), "TRANSPORTES RAPIDO");
  EXPECT_EQ(texto("PLACAVEICULONF"), "ABC-1D23");
  Executa("UPDATE pessoa SET pes_ds_nome = pes_ds_nome WHERE pes_cd_empresa = " + e);
  Dono("DELETE FROM pessoa_juridica WHERE pju_ds_cnpj = '11222333000181'");
  j->PesquisaVeiculo("QVN-0A01", false);
  EXPECT_EQ(UltimaMensagem(), "Empresa não cadastrada como transportadora!");
  EXPECT_EQ(texto("NOMETRANSPORTADOR"), "TRANSPORTES RAPIDO");
  // An unknown plate: nothing changes, no message.
  const auto caixas = ui_->boxes().size();
  j->PesquisaVeiculo("ZZZ-9Z99", false);
  EXPECT_EQ(ui_->boxes().size(), caixas);
  EXPECT_EQ(texto("PLACAVEICULONF"), "QVN-0A01");

  // The delivery and pick-up places are any person of the network, by code.
  j->PesquisaEntrega("77", false);
  EXPECT_EQ(texto("NOMEENTREGA"), "MARIA DA SILVA");
  EXPECT_EQ(d.FieldByName("CODENTREGA").AsInteger(), destinatario_);
  EXPECT_EQ(texto("CODIGOEXTERNOENTREGA"), "77");
  j->PesquisaRetirada("501", false);
  EXPECT_EQ(texto("NOMERETIRADA"), "TRANSPORTES RAPIDO");
  // A standard text replaces the additional information, it is not appended.
  Dono("INSERT INTO informacao_complementar (inf_ds_descricao, inf_cd_codigo_externo, inf_cd_empresa, "
       "inf_tx_informacao_complementar) VALUES ('PADRAO', 6401, " + e + ", 'MERCADORIA ENTREGUE EM MAOS')");
  j->PesquisaInformacaoComplementar("6401", false);
  EXPECT_EQ(texto("INFORMACAOCOMPLEMENTAR"), "MERCADORIA ENTREGUE EM MAOS");

  // Own transport by the sender: no freight, on the note and its items, the freight box locked.
  Produto(*j, "1", "100");
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  d.FieldByName("TOTALFRETE").SetValue(C("10"));
  j->CalculaTotais();
  EXPECT_EQ(j->cdsItens.FieldByName("VALORFRETE").AsCurrency().Formata(2), "10,00");
  j->findChild<QAbstractButton*>(QStringLiteral("rgModalidadeFrete3"))->click();
  EXPECT_EQ(d.FieldByName("MODALIDADEFRETE").AsInteger(), 3);
  EXPECT_EQ(d.FieldByName("TOTALFRETE").AsCurrency().Formata(2), "0,00");
  EXPECT_EQ(j->cdsItens.FieldByName("VALORFRETE").AsCurrency().Formata(2), "0,00");
  EXPECT_TRUE(j->findChild<QLineEdit*>(QStringLiteral("edTotalFrete"))->isReadOnly());
  j->findChild<QAbstractButton*>(QStringLiteral("rgModalidadeFrete9"))->click();
  EXPECT_FALSE(j->findChild<QLineEdit*>(QStringLiteral("edTotalFrete"))->isReadOnly());
  for (int p = 0; p < j->PaginasDados()->count(); ++p)
    if (j->PaginasDados()->tabText(p) == QStringLiteral("Transporte")) j->PaginasDados()->setCurrentIndex(p);
  Foto(*j, "nfe-transporte");
}

TEST_F(Form_Cadastro_NFeTest, ItemLotsVehicleAndExportRowsWithTheirMarks) {
  Nota("A", 40);  // the series is in use
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  j->cdsDados.FieldByName("CODCFOP").SetValue(Variant(242));
  auto& g = *j->GruposItem();
  auto& lotes = j->cdsItemRastreabilidade;
  auto& veiculos = j->cdsItemVeiculosNovos;
  auto& exportacao = j->cdsItemExportacao;
  j->PaginasDados()->setCurrentIndex(1);
  QApplication::processEvents();

  // Item 1 saved with a lot and a vehicle; the export rows numbered in the item.
  Produto(*j, "5", "10");
  g.btnIncluirRastreabilidadeClick();
  EXPECT_EQ(lotes.FieldByName("INDUSTRIALIZACAO").AsInteger(), 0) << "an exit note's lot is made here";
  EXPECT_TRUE(lotes.FieldByName("CODFORNECECEDOR").IsNull());
  EXPECT_FALSE(j->findChild<QTableView*>(QStringLiteral("grItensNF"))->isVisible()) << "the entry group takes its place";
  // The lot number and quantity are required: nothing saved, the boxes coloured.
  EXPECT_FALSE(g.btnSalvarRastreabilidadeClick());
  lotes.FieldByName("NUMERO").SetValue(Variant("L-01"));
  lotes.FieldByName("QUANTIDADE").SetValue(C("5"));
  lotes.FieldByName("DATAFABRICACAO").SetValue(Variant(qv::data::Date(2026, 1, 10)));
  lotes.FieldByName("DATAVALIDADE").SetValue(Variant(qv::data::Date(2027, 1, 10)));
  ASSERT_TRUE(g.btnSalvarRastreabilidadeClick());
  EXPECT_TRUE(j->findChild<QTableView*>(QStringLiteral("grItensNF"))->isVisible());

  g.btnIncluirVeiculosNovosClick();
  EXPECT_FALSE(g.btnSalvarVeiculosNovosClick());
  EXPECT_EQ(UltimaMensagem().rfind("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Tipo "
                                   "Operação. \r\n - Chassi. \r\n", 0),
            0u)
      << UltimaMensagem();
  // The tabs by their captions: the window puts tabs of its own before the groups.
  const auto aba = [&g](const char* texto) {
    for (int t = 0; t < g.count(); ++t)
      if (g.tabText(t) == QString::fromUtf8(texto)) return t;
    return -1;
  };
  g.setCurrentIndex(aba("Veiculos Novos"));
  Foto(*j, "nfe-itens-veiculo-novo");
  for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"TIPOOPERACAO", Variant(0)}, {"CHASSI", Variant("9BWZZZ377VT004251")}, {"CODCORMONTADORA", Variant("0001")},
           {"COR", Variant("BRANCO")}, {"POTENCIAMOTOR", Variant("150")}, {"CILINDRADAS", Variant("1998")},
           {"PESOLIQUIDO", C("1.2")}, {"PESOBRUTO", C("1.5")}, {"NUMEROSERIE", Variant("123456789")},
           {"TIPOCOMBUSTIVEL", Variant(16)}, {"NUMEROMOTOR", Variant("M123")}, {"CAPMXMTRACAO", C("2")},
           {"DISTANCIAEIXOS", Variant("2600")}, {"ANOMODELOFABRICACAO", Variant(2027)},
           {"ANOFABRICACAO", Variant(2026)}, {"TIPOPINTURA", Variant("S")}, {"TIPOVEICULO", Variant(6)},
           {"ESPECIEVEICULO", Variant(1)}, {"CONDICAOVIN", Variant("N")}, {"CONDICAOVEICULO", Variant(1)},
           {"CODMARCAMODELO", Variant("123456")}, {"CODCORDETRAN", Variant(4)}, {"LOTACAOMXM", Variant(5)},
           {"TIPORESTRICAO", Variant(0)}})
    veiculos.FieldByName(c).SetValue(v);
  EXPECT_TRUE(g.btnSalvarVeiculosNovosClick()) << "\"Outros\" and \"Não há\" are valid codes: " << UltimaMensagem();
  g.btnIncluirVeiculosNovosClick();
  EXPECT_EQ(UltimaMensagem(), "Item já possui informação de Veículo Novo. Não é possível lançar mais de um registro!");
  EXPECT_EQ(veiculos.State(), qv::data::DataSetState::dsBrowse);

  for (int n = 0; n < 3; ++n) {
    g.btnIncluirExportacaoClick();
    EXPECT_FALSE(n == 0 && g.btnSalvarExportacaoClick()) << "every export field is required";
    exportacao.FieldByName("DRAWBACK").SetValue(Variant("2026000000" + std::to_string(n)));
    exportacao.FieldByName("NUMEROREGISTRO").SetValue(Variant("RE" + std::to_string(n)));
    exportacao.FieldByName("CHAVENFERECEBIDA").SetValue(Variant(std::string(43, '3') + std::to_string(n)));
    exportacao.FieldByName("QUANTIDADEEXPORTACAO").SetValue(C("1"));
    ASSERT_TRUE(g.btnSalvarExportacaoClick());
  }
  exportacao.First();
  g.btnExcluirExportacaoClick();
  std::string controles;
  for (exportacao.First(); !exportacao.Eof(); exportacao.Next())
    controles += exportacao.FieldByName("CONTROLE").AsString() + " ";
  EXPECT_EQ(controles, "2 3 ") << "deleting the first row renumbers nothing";
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();

  // Item 2 on an entry note: its lot comes from the recipient; dropping the item drops its new
  // lot and vehicle, and item 1 keeps its own.
  j->cdsDados.FieldByName("TIPOOPERACAO").SetValue(Variant(0));
  ASSERT_TRUE(j->PesquisaDestinatario(77));
  Produto(*j, "2", "10");
  EXPECT_EQ(lotes.RecordCount(), 0) << "the lists show the item being written";
  g.btnIncluirRastreabilidadeClick();
  EXPECT_EQ(lotes.FieldByName("INDUSTRIALIZACAO").AsInteger(), 1);
  EXPECT_EQ(lotes.FieldByName("CODFORNECECEDOR").AsInteger(), destinatario_);
  EXPECT_EQ(lotes.FieldByName("NOMEFORNECEDOR").AsString(), "MARIA DA SILVA");
  // A supplier code of nobody: the error, the supplier cleared; "0" does nothing.
  qv::ui::guarded([&g] { g.PesquisaFornecedor("0", false); });
  EXPECT_EQ(lotes.FieldByName("CODFORNECECEDOR").AsInteger(), destinatario_);
  qv::ui::guarded([&g] { g.PesquisaFornecedor("999", false); });
  EXPECT_NE(UltimaMensagem().find("Fornecedor não encontrado"), std::string::npos) << UltimaMensagem();
  EXPECT_TRUE(lotes.FieldByName("CODFORNECECEDOR").IsNull());
  lotes.FieldByName("NUMERO").SetValue(Variant("L-02"));
  lotes.FieldByName("QUANTIDADE").SetValue(C("2"));
  lotes.FieldByName("DATAFABRICACAO").SetValue(Variant(qv::data::Date(2026, 2, 1)));
  lotes.FieldByName("DATAVALIDADE").SetValue(Variant(qv::data::Date(2027, 2, 1)));
  g.setCurrentIndex(aba("Icms St Retido"));
  QApplication::processEvents();
  EXPECT_EQ(g.currentIndex(), aba("Rastreabilidade")) << "an open lot entry keeps its tab";
  Foto(*j, "nfe-itens-rastreabilidade");
  ASSERT_TRUE(g.btnSalvarRastreabilidadeClick());
  j->btnExcluirItemClick();
  EXPECT_EQ(j->cdsItens.RecordCount(), 1);
  g.Libera();
  std::string numeros;
  for (lotes.First(); !lotes.Eof(); lotes.Next())
    numeros += lotes.FieldByName("NUMERO").AsString() + "/" + lotes.FieldByName("CONTROLE").AsString() + " ";
  EXPECT_EQ(numeros, "L-01/1 ");
  EXPECT_EQ(veiculos.RecordCount(), 1);
  EXPECT_FALSE(veiculos.FieldByName("novo").AsBoolean()) << "the saved item's marks are cleared";
  EXPECT_EQ(exportacao.RecordCount(), 2);

  // Quantities and rates read as numbers in the grids, money with its sign.
  j->cdsItens.First();
  EXPECT_EQ(qv::core::gui::FormataValor(j->cdsItens.FieldByName("QUANTIDADE"), Variant(*Currency::Parse("5"))),
            QStringLiteral("5,00"));
  EXPECT_EQ(qv::core::gui::FormataValor(j->cdsItens.FieldByName("ALIQUOTAICMS"), Variant(*Currency::Parse("18"))),
            QStringLiteral("18,00"));
  EXPECT_EQ(qv::core::gui::FormataValor(j->cdsItens.FieldByName("VALORTOTAL"), Variant(*Currency::Parse("50"))),
            QStringLiteral("R$ 50,00"));
}
}  // namespace
}  // namespace qv::nfe

namespace qv::nfe {
namespace {

// A unit price of four decimals typed into the item is what the item's box and the items' grid show
// and what the item keeps: R$ 0,6667, not R$ 0,67 (the price is the layout's vUnCom, decimals kept).
TEST_F(Form_Cadastro_NFeTest, AUnitPricePastTheCentIsShownAndKeptWhole) {
  auto* j = NovaVendaNaAbaDosItens();
  ASSERT_NE(j, nullptr) << UltimaMensagem() << mensagens_;
  Produto(*j, "3", "1");
  auto* unitario = j->findChild<QLineEdit*>(QStringLiteral("edValorUnitario"));
  ASSERT_NE(unitario, nullptr);
  unitario->setFocus();
  unitario->selectAll();
  QTest::keyClicks(unitario, QStringLiteral("0,6667"));
  unitario->clearFocus();
  QApplication::processEvents();
  EXPECT_EQ(j->cdsItens.FieldByName("VALORUNITARIO").AsCurrency().Formata(4), "0,6667");
  EXPECT_EQ(unitario->text(), QStringLiteral("R$ 0,6667"));
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  EXPECT_EQ(j->cdsItens.FieldByName("VALORUNITARIO").AsCurrency().Formata(4), "0,6667") << "saved whole";

  auto* grade = j->findChild<QTableView*>(QStringLiteral("grItensNF"));
  ASSERT_NE(grade, nullptr);
  auto* modelo = grade->model();
  int coluna = -1;
  for (int c = 0; c < modelo->columnCount(); ++c)
    if (modelo->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Valor Unitário")) coluna = c;
  ASSERT_GE(coluna, 0);
  EXPECT_EQ(modelo->data(modelo->index(0, coluna)).toString(), QStringLiteral("R$ 0,6667"));
  EXPECT_EQ(unitario->text(), QStringLiteral("R$ 0,6667"));
  Foto(*j, "money-decimais-nfe-item");
}

// "Informações de Importação" written by hand: each item shows its own declarations and the chosen
// declaration its additions; required fields keep a panel open; a declaration given up takes its
// new additions with it and one changed and given up gets its additions back; a deletion takes the
// declaration's additions; the note's save writes what is left, AFRMM with its cents.
TEST_F(Form_Cadastro_NFeTest, ImportDeclarationsAndAdditionsEditedByHandPerItem) {
  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  auto& d = j->cdsDados;
  d.FieldByName("CODCFOP").SetValue(Variant(242));
  d.FieldByName("AMBIENTE").SetValue(Variant(2));
  ASSERT_TRUE(j->PesquisaDestinatario(77));
  Produto(*j, "1", "100");
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  Produto(*j, "2", "50");
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  j->PaginasDados()->setCurrentIndex(1);
  auto* p = j->PainelImportacao();
  ASSERT_NE(p, nullptr);
  auto& di = j->cdsItemImportacao;
  auto& ad = j->cdsItemImportacaoAdicao;
  auto* gradeItens = j->findChild<QTableView*>(QStringLiteral("grItensNF"));

  // The two code lists.
  EXPECT_EQ(p->cdsTipoTransporte.RecordCount(), 12);
  ASSERT_TRUE(p->cdsTipoTransporte.Locate("codigo", {Variant(8)}));
  EXPECT_EQ(p->cdsTipoTransporte.FieldByName("descricao").AsString(), "Conduto/Rede Transmissão");
  ASSERT_TRUE(p->cdsTipoIntermedio.Locate("codigo", {Variant(3)}));
  EXPECT_EQ(p->cdsTipoIntermedio.FieldByName("descricao").AsString(), "3-Importação por encomenda");

  auto declaracao = [&](const char* numero, const char* afrmm) {
    p->btnIncluirImportacaoClick();
    ASSERT_TRUE(p->DeclaracaoAberta());
    di.FieldByName("NUMERODOCUMENTO").SetValue(Variant(numero));
    di.FieldByName("DATADOCUMENTO").SetValue(Variant(qv::data::Date::Hoje()));
    di.FieldByName("DATADESEMBARACO").SetValue(Variant(qv::data::Date::Hoje()));
    di.FieldByName("LOCALDESEMBARACO").SetValue(Variant("PORTO DE SANTOS"));
    di.FieldByName("UFDESEMBARACO").SetValue(Variant("SP"));
    di.FieldByName("TIPOTRANSPORTE").SetValue(Variant(1));
    di.FieldByName("TIPOINTERMEDIO").SetValue(Variant(1));
    di.FieldByName("VALORAFRMM").SetValue(C(afrmm));
    di.FieldByName("CODIGOEXPORTADOR").SetValue(Variant("EXP-1"));
  };
  auto adicao = [&](int numero, int sequencia) {
    p->btnIncluirAdicaoClick();
    ASSERT_TRUE(p->AdicaoAberta());
    ad.FieldByName("NUMEROADICAO").SetValue(Variant(numero));
    ad.FieldByName("SEQUENCIA").SetValue(Variant(sequencia));
    ad.FieldByName("CODIGOFABRICANTE").SetValue(Variant("FAB-9"));
    ASSERT_TRUE(p->btnSalvarAdicaoClick());
  };

  // Item 1: a declaration with two additions; an empty required field keeps each panel open.
  j->cdsItens.First();
  p->btnIncluirImportacaoClick();
  ASSERT_TRUE(p->DeclaracaoAberta());
  EXPECT_TRUE(gradeItens->isHidden()) << "the item cannot change under an open declaration";
  EXPECT_FALSE(p->btnSalvarImportacaoClick());
  EXPECT_TRUE(p->DeclaracaoAberta());
  p->btnCancelarImportacaoClick();
  declaracao("2401234567", "0");
  p->btnIncluirAdicaoClick();
  EXPECT_FALSE(p->btnSalvarAdicaoClick());
  EXPECT_TRUE(p->AdicaoAberta());
  p->btnCancelarAdicaoClick();
  adicao(1, 1);
  adicao(1, 2);
  EXPECT_EQ(p->LinhasAdicoes(), QStringLiteral("1/1|1/2"));
  Foto(*j, "nfe-importacao-declaracao");
  ASSERT_TRUE(p->btnSalvarImportacaoClick());
  EXPECT_FALSE(gradeItens->isHidden());
  EXPECT_EQ(p->LinhasDeclaracoes(), QStringLiteral("1:2401234567:Marítima"));

  // A second declaration given up takes its additions with it.
  declaracao("2400000000", "0");
  adicao(7, 1);
  p->btnCancelarImportacaoClick();
  EXPECT_EQ(di.RecordCount(), 1);
  EXPECT_EQ(ad.RecordCount(), 2);

  // The first one changed (an addition deleted) and given up: its additions come back.
  ASSERT_TRUE(di.Locate("CONTROLENFEITEM", {Variant(1)}));
  p->btnAlterarImportacaoClick();
  ASSERT_TRUE(p->DeclaracaoAberta());
  ad.First();
  p->btnExcluirAdicaoClick();
  EXPECT_EQ(p->LinhasAdicoes(), QStringLiteral("1/2"));
  p->btnCancelarImportacaoClick();
  EXPECT_EQ(p->LinhasAdicoes(), QStringLiteral("1/1|1/2"));

  // Item 2 shows none of item 1's rows and keeps its own.
  j->cdsItens.Next();
  EXPECT_EQ(p->LinhasDeclaracoes(), QString());
  EXPECT_EQ(p->LinhasAdicoes(), QString());
  declaracao("2409999999", "0");
  di.FieldByName("TIPOTRANSPORTE").SetValue(Variant(4));
  adicao(2, 1);
  ASSERT_TRUE(p->btnSalvarImportacaoClick());
  EXPECT_EQ(p->LinhasDeclaracoes(), QStringLiteral("1:2409999999:Aérea"));
  EXPECT_EQ(p->LinhasAdicoes(), QStringLiteral("2/1"));
  j->cdsItens.First();
  EXPECT_EQ(p->LinhasDeclaracoes(), QStringLiteral("1:2401234567:Marítima"));
  EXPECT_EQ(p->LinhasAdicoes(), QStringLiteral("1/1|1/2"));

  // Leaving the item tab with a declaration open gives it up.
  p->btnIncluirImportacaoClick();
  j->PaginasDados()->setCurrentIndex(0);
  EXPECT_FALSE(p->DeclaracaoAberta());
  EXPECT_EQ(di.RecordCount(), 2);
  j->PaginasDados()->setCurrentIndex(1);

  // A second declaration of item 1, then the first deleted with both its additions: a new one is
  // numbered after the highest left, not after the count.
  j->cdsItens.First();
  declaracao("2402222222", "12.34");
  adicao(5, 1);
  ASSERT_TRUE(p->btnSalvarImportacaoClick());
  ASSERT_TRUE(di.Locate("CONTROLENFEITEM;CONTROLE", {Variant(1), Variant(1)}));
  p->btnExcluirImportacaoClick();
  EXPECT_EQ(p->LinhasDeclaracoes(), QStringLiteral("2:2402222222:Marítima"));
  EXPECT_EQ(ad.RecordCount(), 2) << "item 2's addition and the new declaration's";
  p->btnIncluirImportacaoClick();
  EXPECT_EQ(di.FieldByName("CONTROLE").AsInteger(), 3);
  p->btnCancelarImportacaoClick();

  // Saved with the note.
  j->cdsFormaPagamento.Append();
  j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
  j->cdsFormaPagamento.FieldByName("VALOR").SetValue(Variant(ValorCampo(d, "TOTALNOTA")));
  j->cdsFormaPagamento.Post();
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  ASSERT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;
  const std::string k = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + E());
  EXPECT_EQ(Linhas("SELECT nit_cd_controleitem || ':' || nim_ds_numerodocumento || ':' || nim_vl_afrmm::numeric(9,2) "
                   "FROM nfe_item_importacao JOIN nfe_item ON nit_cd_nfe_item = nim_cd_nfe_item WHERE nit_cd_nfe = " +
                   k + " ORDER BY 1"),
            "1:2402222222:12.34|2:2409999999:0.00");
  EXPECT_EQ(Linhas("SELECT nim_ds_numerodocumento || ':' || nad_cd_numeroadicao || '/' || nad_cd_sequencia FROM "
                   "nfe_item_importacao_adicao JOIN nfe_item_importacao ON nim_cd_nfe_item_importacao = "
                   "nad_cd_nfe_item_importacao JOIN nfe_item ON nit_cd_nfe_item = nim_cd_nfe_item WHERE nit_cd_nfe = " +
                   k + " ORDER BY 1"),
            "2402222222:5/1|2409999999:2/1");
}

TEST_F(Form_Cadastro_NFeTest, ItemTaxTabOpensTheFieldsOfItsCstOrCsosnAndRefusesADiscountAboveTheMaximum) {
  Nota("A", 40);  // the series is in use
  {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.NFe().SetTexto(cfg.NFe().Definicao().Indice("aliquotasupersimples"), "1.25");
    cfg.MontaJsonSecao("NFE");
    cfg.Salva();
  }
  // The code lists come from the server into an installation's cache of its own.
  const QString raiz = QDir::tempPath() + "/qv_nfe_impostos_" + QString::number(empresa_);
  QDir().mkpath(raiz + "/Auxiliares");
  qv::os::InstallRoot::SetCaminho(raiz.toStdString());
  struct Volta {
    QString raiz;
    ~Volta() {
      qv::os::InstallRoot::SetCaminho({});
      QDir(raiz).removeRecursively();
    }
  } volta{raiz};
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  // On the items page first: leaving or entering it posts the item rows with the note's totals.
  j->PaginasDados()->setCurrentIndex(1);
  auto* painel = j->PainelImpostos();
  ASSERT_NE(painel, nullptr);
  j->GruposItem()->setCurrentWidget(painel);
  Produto(*j, "4", "250");
  QApplication::processEvents();
  ASSERT_TRUE(painel->isVisible());
  auto& i = j->cdsItens;
  auto poe = [&i](const char* c, Variant v) { i.FieldByName(c).SetValue(std::move(v)); };
  auto valor = [&i](const char* c) { return i.FieldByName(c).AsCurrency().Formata(2); };

  // Register codes: CST 1 = 00, 2 = 10, 3 = 20, 8 = 51, 9 = 60, 10 = 70, 11 = 90; CSOSN 1 = 101,
  // 9 = 500, 10 = 900; PIS CST 7 = 07. The fields that stay open after the rules, among those watched,
  // on a note of 2026: PIS ends with that year (below).
  const auto data = [&j](int ano, int mes, int dia) {
    j->cdsDados.Edit();
    j->cdsDados.FieldByName("DATAHORAEMISSAO").SetValue(Variant(qv::data::DateTime(qv::data::Date(ano, mes, dia), {})));
    j->cdsDados.Post();
  };
  data(2026, 12, 30);
  const char* const vigiados[] = {"VALORBCICMS",     "VALORICMSOP",     "PERREDUCAOZERADA", "PERCENTUALREDBC",
                                  "VALORBCEFETIVA",  "MODBCST",         "PERREDUCAOSTZERADA", "PERCENTUALREDBCST",
                                  "MVA",             "VALORBCICMSST",   "VALORBCPIS"};
  const struct {
    int regime, cst, csosn, total, modalidade;
    const char* zerada;
    int cstPis;
    const char* abertos;
  } casos[] = {
      {1, 1, 0, 1, 4, "N", 1, "VALORBCICMS VALORBCPIS"},
      {1, 3, 0, 1, 4, "N", 1, "VALORBCICMS PERREDUCAOZERADA PERCENTUALREDBC VALORBCPIS"},
      {1, 3, 0, 1, 4, "S", 1, "VALORBCICMS PERREDUCAOZERADA VALORBCPIS"},
      {1, 8, 0, 1, 4, "N", 1, "VALORBCICMS VALORICMSOP PERCENTUALREDBC VALORBCPIS"},
      {1, 11, 0, 1, 4, "S", 1, "VALORBCICMS VALORBCPIS"},
      {1, 9, 0, 1, 4, "N", 1, "VALORBCEFETIVA VALORBCPIS"},
      {1, 1, 0, 0, 4, "N", 1, ""},
      {1, 1, 0, 1, 4, "N", 7, "VALORBCICMS"},
      {1, 2, 0, 1, 4, "N", 1, "VALORBCICMS MODBCST PERCENTUALREDBCST MVA VALORBCICMSST VALORBCPIS"},
      {1, 2, 0, 1, 0, "N", 1, "VALORBCICMS MODBCST PERCENTUALREDBCST VALORBCICMSST VALORBCPIS"},
      {1, 10, 0, 1, 4, "N", 1,
       "VALORBCICMS PERREDUCAOZERADA PERCENTUALREDBC MODBCST PERREDUCAOSTZERADA PERCENTUALREDBCST MVA VALORBCICMSST "
       "VALORBCPIS"},
      {3, 0, 1, 1, 4, "N", 1, "VALORBCPIS"},
      {3, 0, 9, 1, 4, "N", 1, "VALORBCEFETIVA VALORBCPIS"},
      {3, 0, 10, 1, 0, "N", 1,
       "VALORBCICMS PERREDUCAOZERADA PERCENTUALREDBC MODBCST PERREDUCAOSTZERADA PERCENTUALREDBCST MVA VALORBCICMSST "
       "VALORBCPIS"},
  };
  for (const auto& c : casos) {
    Empresa(c.regime);
    poe("CODCST", Variant(c.cst));
    poe("CODCSOSN", Variant(c.csosn));
    poe("INDICADORTOTAL", Variant(c.total));
    poe("MODBCST", Variant(c.modalidade));
    poe("PERREDUCAOZERADA", Variant(c.zerada));
    poe("PERREDUCAOSTZERADA", Variant("N"));
    poe("CODCSTPIS", Variant(c.cstPis));
    j->ValidaInformacoesIcms();
    painel->AplicaRegras();
    std::string abertos;
    for (const char* v : vigiados)
      if (painel->Editavel(v)) abertos += (abertos.empty() ? "" : " ") + std::string(v);
    EXPECT_EQ(abertos, c.abertos) << "regime " << c.regime << " CST " << c.cst << " CSOSN " << c.csosn
                                  << " total " << c.total << " modalidade " << c.modalidade;
    // The regime's code combo only.
    EXPECT_EQ(painel->Editor("CODCST")->isVisible(), c.regime != 3);
    EXPECT_EQ(painel->Editor("CODCSOSN")->isVisible(), c.regime == 3);
  }
  // From 1 January 2027 PIS and COFINS are not levied (EC 132/2023, ADCT art. 126, II): CST 08, its base
  // closed, whatever CST was typed.
  data(2027, 1, 1);
  for (int regime : {1, 3}) {
    Empresa(regime);
    poe("CODCST", Variant(1));
    poe("CODCSOSN", Variant(1));
    poe("INDICADORTOTAL", Variant(1));
    poe("CODCSTPIS", Variant(1));
    j->ValidaInformacoesIcms();
    painel->AplicaRegras();
    EXPECT_FALSE(painel->Editavel("VALORBCPIS")) << "regime " << regime;
    EXPECT_EQ(i.FieldByName("CODCSTPIS").AsInteger(), 8) << "regime " << regime;
    EXPECT_EQ(valor("VALORPIS"), "0,00") << "regime " << regime;
  }
  data(2026, 12, 30);
  poe("CODCSTPIS", Variant(1));

  // CST 90 loses a reduction typed earlier; CST 60 clears the own ICMS.
  Empresa(1);
  poe("INDICADORTOTAL", Variant(1));
  poe("CODCST", Variant(11));
  poe("PERCENTUALREDBC", Variant(qv::data::Currency::FromInt(40)));
  j->ValidaInformacoesIcms();
  EXPECT_EQ(valor("PERCENTUALREDBC"), "0,00");
  poe("CODCST", Variant(9));
  poe("ALIQUOTAICMS", Variant(qv::data::Currency::FromInt(18)));
  j->ValidaInformacoesIcms();
  EXPECT_EQ(valor("ALIQUOTAICMS"), "0,00");
  EXPECT_EQ(valor("VALORICMS"), "0,00");

  // Simples: CSOSN 101 over 4 x 250 takes the configured credit; 102 has none.
  Empresa(3);
  poe("CODCSOSN", Variant(1));
  j->CalculaTotalItem();
  j->ValidaInformacoesIcms();
  EXPECT_EQ(valor("ALIQUOTACREDITOSIMPLES"), "1,25");
  EXPECT_EQ(valor("VALORCREDITOICMSSIMPLES"), "12,50");
  poe("CODCSOSN", Variant(2));
  j->ValidaInformacoesIcms();
  EXPECT_EQ(valor("ALIQUOTACREDITOSIMPLES"), "0,00");
  EXPECT_EQ(valor("VALORCREDITOICMSSIMPLES"), "0,00");

  // The ST modality picked from 4 to 0 on a CST 10 item: the MVA cleared and locked.
  Empresa(1);
  poe("CODCST", Variant(2));
  poe("MODBCST", Variant(4));
  poe("MVA", Variant(qv::data::Currency::FromInt(40)));
  painel->AplicaRegras();
  ASSERT_TRUE(painel->Editavel("MVA"));
  auto* modalidade = qobject_cast<QComboBox*>(painel->Editor("MODBCST"));
  const int zero = modalidade->findText(QStringLiteral("0 - Preço tabelado ou máximo sugerido"));
  ASSERT_GE(zero, 0);
  modalidade->setCurrentIndex(zero);
  emit modalidade->activated(zero);
  EXPECT_EQ(i.FieldByName("MODBCST").AsInteger(), 0);
  EXPECT_EQ(valor("MVA"), "0,00");
  EXPECT_FALSE(painel->Editavel("MVA"));

  // Ticking "Red. a Zero" on CST 20 clears and locks the reduction.
  poe("CODCST", Variant(3));
  poe("PERCENTUALREDBC", Variant(qv::data::Currency::FromInt(40)));
  j->ValidaInformacoesIcms();
  painel->AplicaRegras();
  EXPECT_EQ(qobject_cast<QComboBox*>(painel->Editor("CODCST"))->currentText(), QStringLiteral("20"));
  EXPECT_EQ(qobject_cast<QComboBox*>(painel->Editor("CODCSTPIS"))->currentText(), QStringLiteral("01"));
  auto* zerada = qobject_cast<QCheckBox*>(painel->Editor("PERREDUCAOZERADA"));
  ASSERT_TRUE(zerada->isEnabled());
  zerada->click();
  EXPECT_EQ(i.FieldByName("PERREDUCAOZERADA").AsString(), "S");
  EXPECT_EQ(valor("PERCENTUALREDBC"), "0,00");
  EXPECT_FALSE(painel->Editavel("PERCENTUALREDBC"));
  zerada->click();
  EXPECT_TRUE(painel->Editavel("PERCENTUALREDBC"));
  j->GruposItem()->setCurrentWidget(painel);
  Foto(*j, "nfe-item-impostos");

  // The discount against the product's maximum: a refusal keeps the item's discount as it was.
  const struct {
    const char *maximo, *quantidade, *unitario, *desconto, *percentual;
    bool aceito;
    const char* valorDesconto;
  } descontos[] = {
      {"10", "1", "100", "10", "S", true, "10,00"},
      {"10", "1", "100", "10.01", "S", false, "0,00"},
      {"10", "3", "16.66", "5", "N", false, "0,00"},  // 5.00 of 49.98 is 10.004 %
      {"0", "1", "100", "0", "N", true, "0,00"},
      {"0", "1", "100", "1", "N", false, "0,00"},
  };
  for (const auto& d : descontos) {
    ui_->clear();
    poe("VALORDESCONTO", C("0"));
    poe("PERCDESCMXM", C(d.maximo));
    poe("QUANTIDADE", C(d.quantidade));
    poe("VALORUNITARIO", C(d.unitario));
    poe("DESCONTO", C(d.desconto));
    poe("DESCONTOPERCENTUAL", Variant(d.percentual));
    EXPECT_EQ(painel->CalculaDescontoItem(), d.aceito) << d.desconto << " of max " << d.maximo;
    EXPECT_EQ(valor("VALORDESCONTO"), d.valorDesconto) << d.desconto;
    if (!d.aceito) {
      EXPECT_EQ(UltimaMensagem(),
                std::string("Desconto do Item maior que o permitido, desconto máximo é de: ") + d.maximo + " % ");
    }
  }
}

// Answers the next search window: the row showing `texto` confirmed (after a search, for windows
// that do not list at once), or the window given up when `texto` is empty. `linhas` gets every
// text the window listed.
// The search window that opens next: given up when `texto` is empty, else searched (for `busca`
// in the name when given) and confirmed on the row that shows `texto`.
void EscolheNaPesquisa(const QString& texto, bool* aberta, QStringList* linhas = nullptr, const QString& busca = {}) {
  QTimer::singleShot(0, [texto, aberta, linhas, busca] {
    auto* p = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(p, nullptr);
    *aberta = true;
    if (texto.isEmpty()) return p->reject();
    if (!busca.isEmpty()) {
      auto* campo = p->findChild<QComboBox*>(QStringLiteral("cmbCampo"));
      campo->setCurrentIndex(campo->findData(QStringLiteral("NOME")));
      p->findChild<QLineEdit*>(QStringLiteral("edtPesquisa"))->setText(busca);
    }
    p->findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
    auto* grade = p->findChild<QTableView*>(QStringLiteral("cxGrid1"));
    auto* m = grade->model();
    for (int r = 0; r < m->rowCount(); ++r)
      for (int c = 0; c < m->columnCount(); ++c) {
        if (linhas) linhas->append(m->index(r, c).data().toString());
        if (m->index(r, c).data().toString() == texto) grade->setCurrentIndex(m->index(r, 0));
      }
    p->findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
    // Nothing to confirm: give up rather than leave the test waiting on the window.
    if (p->isVisible()) p->reject();
  });
}

TEST_F(Form_Cadastro_NFeTest, RecipientByRoleThroughCodeOrSearchWithItsHint) {
  const std::string e = E();
  auto Dono = [this](const std::string& sql) { qvtest::ownerSql(*env_, sql); };
  Pessoa("SO FORNECEDOR", 91, "N", "S");
  const auto cliente = Pessoa("SO CLIENTE LTDA", 92, "S", "N");
  Dono("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_inscricaoestadual, pju_ds_razaosocial) "
       "VALUES (" + std::to_string(cliente) + ", 'A1B2C3D4000155', '110042490114', 'SO CLIENTE LTDA')");
  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  auto& d = j->cdsDados;
  EXPECT_TRUE(j->HintDestinatario().isEmpty()) << "no recipient, no hint";

  // Who is found depends on the direction: suppliers send, clients receive.
  const struct {
    int operacao;
    std::int64_t codigo;
    bool achado;
  } casos[] = {{1, 91, false}, {1, 92, true}, {0, 92, false}, {0, 91, true}};
  for (const auto& c : casos) {
    d.FieldByName("TIPOOPERACAO").SetValue(Variant(c.operacao));
    d.FieldByName("NOMEDESTINATARIO").SetValue(Variant("ANTERIOR"));
    EXPECT_EQ(j->PesquisaDestinatario(c.codigo), c.achado) << c.operacao << "/" << c.codigo;
    if (!c.achado) {
      EXPECT_EQ(UltimaMensagem(), "Atenção\nDestinatário não encontrado");
      EXPECT_TRUE(d.FieldByName("NOMEDESTINATARIO").IsNull()) << "the name is cleared";
    }
  }

  // A recipient with a CNPJ after one with a CPF keeps no stale CPF; the hint lists the record.
  d.FieldByName("TIPOOPERACAO").SetValue(Variant(1));
  ASSERT_TRUE(j->PesquisaDestinatario(77));
  EXPECT_TRUE(j->DadosDestinatario().Cnpj.empty());
  ASSERT_TRUE(j->PesquisaDestinatario(92));
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "SO CLIENTE LTDA");
  EXPECT_EQ(d.FieldByName("CODDESTINATARIO").AsInteger(), cliente);
  EXPECT_EQ(j->DadosDestinatario().Cnpj, "A1B2C3D4000155");
  EXPECT_TRUE(j->DadosDestinatario().Cpf.empty());
  const QString dica = j->HintDestinatario();
  EXPECT_TRUE(dica.startsWith(QStringLiteral(" Dados do Destinatário:\r\n - CNPJ: A1B2C3D4000155\r\n - IE: 110042490114")))
      << dica.toStdString();
  EXPECT_TRUE(dica.endsWith(QStringLiteral("\r\n - País: "))) << dica.toStdString();

  // The button opens the person search limited to clients; the pick becomes the recipient.
  bool aberta = false;
  QStringList listadas;
  EscolheNaPesquisa(QStringLiteral("MARIA DA SILVA"), &aberta, &listadas);
  j->findChild<QToolButton*>(QStringLiteral("btnPesquisaDestinatario"))->click();
  EXPECT_TRUE(aberta);
  EXPECT_TRUE(listadas.contains(QStringLiteral("SO CLIENTE LTDA")));
  EXPECT_FALSE(listadas.contains(QStringLiteral("SO FORNECEDOR"))) << "suppliers are not listed";
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "MARIA DA SILVA");
  EXPECT_EQ(d.FieldByName("CODIGOEXTERNO").AsInteger(), 77);
}

TEST_F(Form_Cadastro_NFeTest, CardAdministratorOfThePaymentLine) {
  const std::string e = E();
  auto Dono = [this](const std::string& sql) { qvtest::ownerSql(*env_, sql); };
  Dono("INSERT INTO administradora (adm_ds_administradora, adm_cd_codigo_externo, adm_fl_ativo, adm_cd_empresa) "
       "VALUES ('CIELO', 31, 'S', " + e + "), ('ANTIGA', 32, 'N', " + e + ")");
  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  auto& f = j->cdsFormaPagamento;
  auto* paginas = j->PaginasDados();
  for (int p = 0; p < paginas->count(); ++p)
    if (paginas->tabText(p) == QStringLiteral("Dados Forma Pagamento")) paginas->setCurrentIndex(p);
  j->activateWindow();
  QApplication::processEvents();
  j->IncluiFormaPagamento();
  TipoPagamento(*j, "03");
  qv::ui::guarded([j] { j->PesquisaAdministradora("31", false); });
  EXPECT_EQ(f.State(), qv::data::DataSetState::dsInsert) << "the line stays in entry until Gravar";
  EXPECT_EQ(f.FieldByName("NOMEADMINISTRADORA").AsString(), "CIELO") << UltimaMensagem();
  EXPECT_EQ(f.FieldByName("CODIGOEXTERNOADM").AsInteger(), 31);
  EXPECT_GT(f.FieldByName("CODADMINISTRADORA").AsInteger(), 0);
  // Found, the line goes on with the authorisation code, typed into the line.
  auto* autorizacao = j->findChild<QLineEdit*>(QStringLiteral("edtCodAutorizacao"));
  ASSERT_NE(autorizacao, nullptr);
  EXPECT_EQ(j->focusWidget(), autorizacao);
  autorizacao->setText(QStringLiteral("A1B2C3"));
  emit autorizacao->textEdited(autorizacao->text());
  EXPECT_EQ(f.FieldByName("CODAUTORIZACAO").AsString(), "A1B2C3");
  Foto(*j, "nfe-forma-pagamento");

  // The boxes by the line's kind: the administrator for a card, the code also for a bank slip or PIX.
  auto* rotulo = j->findChild<QWidget*>(QStringLiteral("lblAdministradora"));
  const struct {
    const char* tipo;
    bool administradora, codigo;
  } tipos[] = {{"04", true, true}, {"15", false, true}, {"17", false, true}, {"01", false, false}, {"99", false, false}};
  for (const auto& k : tipos) {
    TipoPagamento(*j, k.tipo);
    QApplication::processEvents();
    EXPECT_EQ(rotulo->isVisibleTo(j), k.administradora) << k.tipo;
    EXPECT_EQ(j->findChild<QWidget*>(QStringLiteral("edtbtnCodAdministradora"))->isVisibleTo(j), k.administradora);
    EXPECT_EQ(autorizacao->isVisibleTo(j), k.codigo) << k.tipo;
  }
  // An inactive one, or a code of none: refused, the name cleared.
  for (const char* codigo : {"32", "99"}) {
    ui_->clear();
    qv::ui::guarded([j, codigo] { j->PesquisaAdministradora(codigo, false); });
    EXPECT_EQ(UltimaMensagem(), "Atenção\nAdministradora não encontrada") << codigo;
    EXPECT_TRUE(f.FieldByName("NOMEADMINISTRADORA").IsNull()) << codigo;
  }
}

TEST_F(Form_Cadastro_NFeTest, MunicipalitiesOfTheIssAndTheExportShippingPlace) {
  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  auto& d = j->cdsDados;
  auto& i = j->cdsItens;
  Produto(*j, "1", "100");
  auto texto = [](const qv::data::DataSet& c, const char* campo) { return c.FieldByName(campo).AsString(); };

  // The ISS municipalities by IBGE code; a code of none opens the search, and giving it up leaves
  // the pair empty, not the town typed before.
  j->PesquisaMunicipioIncidencia("4106902", false);
  j->PesquisaMunicipioOcorrencia("3550308", false);
  EXPECT_EQ(i.FieldByName("CODMUNINC").AsInteger(), 4106902);
  EXPECT_EQ(texto(i, "MUNICIPIOINC"), "Curitiba");
  EXPECT_EQ(texto(i, "MUNICIPIOGER"), "São Paulo");
  bool aberta = false;
  EscolheNaPesquisa({}, &aberta);
  j->PesquisaMunicipioIncidencia("1", false);
  EXPECT_TRUE(aberta);
  EXPECT_TRUE(i.FieldByName("CODMUNINC").IsNull());
  EXPECT_TRUE(i.FieldByName("MUNICIPIOINC").IsNull());

  // The export shipping place: nothing chosen clears the three.
  d.FieldByName("CODMUNCOMEXTERIOR").SetValue(Variant(3550308));
  d.FieldByName("UFEMBARQUE").SetValue(Variant("SP"));
  aberta = false;
  EscolheNaPesquisa({}, &aberta);
  j->PesquisaMunicipioEmbarque();
  EXPECT_TRUE(d.FieldByName("CODMUNCOMEXTERIOR").IsNull());
  EXPECT_TRUE(d.FieldByName("UFEMBARQUE").IsNull());
}

TEST_F(Form_Cadastro_NFeTest, ServiceItemIssGroupTakesItsFiguresAndMunicipalities) {
  {
    // A base the user types stays: the company allows it.
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.NFe().SetTexto(cfg.NFe().Definicao().Indice("permiteeditarbasecalculo"), "True");
    cfg.MontaJsonSecao("NFE");
    cfg.Salva();
  }
  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  j->PaginasDados()->setCurrentIndex(1);
  auto* painel = j->PainelImpostos();
  j->GruposItem()->setCurrentWidget(painel);
  Produto(*j, "2", "100");
  QApplication::processEvents();
  auto& i = j->cdsItens;
  auto valor = [&i](const char* c) { return i.FieldByName(c).AsCurrency().Formata(2); };
  auto* codIncidencia = j->findChild<QLineEdit*>(QStringLiteral("edtbtnCodMunIncidencia"));
  auto* btnOcorrencia = j->findChild<QToolButton*>(QStringLiteral("btnPesquisaMunOcorrencia"));
  ASSERT_NE(codIncidencia, nullptr);
  ASSERT_NE(btnOcorrencia, nullptr);

  // Goods keep the ISS shut; a service opens it, its tax value always the kernel's.
  const char* const iss[] = {"ALIQUOTAISS",     "VALORBCISS",     "VALORDEDUCAOISS", "VALORDESCINCISS",
                             "VALORDESCCONDISS", "VALOROUTROSISS", "VALORISSRET",     "CODMUNINC",
                             "CODMUNGER"};
  for (const int tipo : {0, 9}) {
    i.FieldByName("TIPO").SetValue(Variant(tipo));
    painel->AplicaRegras();
    for (const char* c : iss) EXPECT_EQ(painel->Editavel(c), tipo == 9) << c << " kind " << tipo;
    EXPECT_EQ(btnOcorrencia->isEnabled(), tipo == 9) << tipo;
    EXPECT_FALSE(painel->Editavel("VALORISS"));
    // The card of the kind: ISS for a service, ICMS and ST for goods.
    EXPECT_EQ(painel->findChild<QWidget*>(QStringLiteral("gbIssItem"))->isVisibleTo(painel), tipo == 9);
    EXPECT_EQ(painel->findChild<QWidget*>(QStringLiteral("gbIcmsItem"))->isVisibleTo(painel), tipo != 9);
    EXPECT_EQ(painel->findChild<QWidget*>(QStringLiteral("gbIcmsStItem"))->isVisibleTo(painel), tipo != 9);
  }

  // 2 x 100 at 5 %: the base is the item's; a typed base stays; 0 takes the item's again.
  i.FieldByName("ALIQUOTAISS").SetValue(C("5"));
  j->CalculaTotalItem();
  j->ValidaInformacoesIcms();
  EXPECT_EQ(valor("VALORBCISS"), "200,00");
  EXPECT_EQ(valor("VALORISS"), "10,00");
  i.FieldByName("VALORBCISS").SetValue(C("150"));
  emit qobject_cast<QLineEdit*>(painel->Editor("VALORBCISS"))->editingFinished();
  EXPECT_EQ(valor("VALORBCISS"), "150,00");
  EXPECT_EQ(valor("VALORISS"), "7,50");
  i.FieldByName("VALORBCISS").SetValue(C("0"));
  i.FieldByName("VALORDEDUCAOISS").SetValue(C("20"));
  j->ValidaInformacoesIcms();
  EXPECT_EQ(valor("VALORBCISS"), "180,00");
  EXPECT_EQ(valor("VALORISS"), "9,00");

  // The incidence by a typed IBGE code and Enter; the occurrence by its button.
  codIncidencia->setText(QStringLiteral("4106902"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(codIncidencia, &enter);
  EXPECT_EQ(i.FieldByName("CODMUNINC").AsInteger(), 4106902) << UltimaMensagem();
  EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edMunicipioIncidencia"))->text(), QStringLiteral("Curitiba"));
  bool aberta = false;
  EscolheNaPesquisa(QStringLiteral("Santos"), &aberta, nullptr, QStringLiteral("Santos"));
  btnOcorrencia->click();
  EXPECT_TRUE(aberta);
  EXPECT_EQ(i.FieldByName("CODMUNGER").AsInteger(), 3548500);
  EXPECT_EQ(i.FieldByName("MUNICIPIOGER").AsString(), "Santos");
  EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edtbtnCodMunOcorrencia"))->text(), QStringLiteral("3548500"));
  Foto(*j, "nfe-item-iss");

  // Saving: an empty ISS box is named and gets the focus; no rate asks, and No keeps the item open.
  j->activateWindow();
  for (const char* c : {"VALORDESCCONDISS", "VALOROUTROSISS", "VALORDESCINCISS"}) i.FieldByName(c).SetValue(C("0"));
  i.FieldByName("VALORISSRET").SetValue(Variant::Null());
  EXPECT_FALSE(j->btnSalvarItemClick());
  EXPECT_EQ(UltimaMensagem(), "Favor preencher ret iss do produto! ");
  EXPECT_EQ(j->focusWidget(), painel->Editor("VALORISSRET"));
  i.FieldByName("VALORISSRET").SetValue(C("0"));
  i.FieldByName("ALIQUOTAISS").SetValue(C("0"));
  ui_->answer(false);
  EXPECT_FALSE(j->btnSalvarItemClick());
  EXPECT_EQ(UltimaMensagem(), "Produto lançado sem alíquota\r\nDeseja confirmar operação?");
  EXPECT_EQ(j->focusWidget(), painel->Editor("ALIQUOTAISS"));
  EXPECT_EQ(i.State(), qv::data::DataSetState::dsInsert) << "the item stays open";
}

TEST_F(Form_Cadastro_NFeTest, ExportTabOfAnExportExitTakesTheShippingPlace) {
  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  auto& d = j->cdsDados;
  auto* paginas = j->PaginasDados();
  int aba = -1;
  for (int p = 0; p < paginas->count(); ++p)
    if (paginas->tabText(p) == QStringLiteral("Inf. Comércio Exterior")) aba = p;
  ASSERT_GE(aba, 0);

  // Only an exit on an export CFOP (register codes 215-241 and 506-528) shows the tab.
  const struct {
    int operacao, cfop;
    bool visivel;
  } casos[] = {{1, 215, true}, {1, 241, true}, {1, 506, true}, {1, 528, true},
               {1, 214, false}, {1, 242, false}, {1, 529, false}, {0, 215, false}};
  for (const auto& c : casos) {
    d.FieldByName("TIPOOPERACAO").SetValue(Variant(c.operacao));
    d.FieldByName("CODCFOP").SetValue(Variant(c.cfop));
    j->lcbCFOPNFExit();
    EXPECT_EQ(paginas->isTabVisible(aba), c.visivel) << c.operacao << "/" << c.cfop;
  }

  // The button takes the municipality, its state and code; given up, it clears the three.
  d.FieldByName("TIPOOPERACAO").SetValue(Variant(1));
  d.FieldByName("CODCFOP").SetValue(Variant(215));
  j->lcbCFOPNFExit();
  paginas->setCurrentIndex(aba);
  auto* botao = j->findChild<QToolButton*>(QStringLiteral("btnPesquisaLocalEmbarque"));
  ASSERT_NE(botao, nullptr);
  ASSERT_TRUE(botao->isVisible());
  bool aberta = false;
  EscolheNaPesquisa(QStringLiteral("Santos"), &aberta, nullptr, QStringLiteral("Santos"));
  botao->click();
  EXPECT_TRUE(aberta);
  EXPECT_EQ(d.FieldByName("CODMUNCOMEXTERIOR").AsInteger(), 3548500);
  EXPECT_EQ(d.FieldByName("MUNICIPIOEMBARQUE").AsString(), "Santos");
  EXPECT_EQ(d.FieldByName("UFEMBARQUE").AsString(), "SP");
  QApplication::processEvents();
  EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edUFEmbarque"))->text(), QStringLiteral("SP"));
  EXPECT_TRUE(j->findChild<QLineEdit*>(QStringLiteral("edMunicipioEmbarque"))->isReadOnly());
  Foto(*j, "nfe-exportacao");
  aberta = false;
  EscolheNaPesquisa({}, &aberta);
  botao->click();
  EXPECT_TRUE(aberta);
  for (const char* c : {"CODMUNCOMEXTERIOR", "MUNICIPIOEMBARQUE", "UFEMBARQUE"})
    EXPECT_TRUE(d.FieldByName(c).IsNull()) << c;
}

TEST_F(Form_Cadastro_NFeTest, CustomsClearancePlaceByTheDeclarationsButton) {
  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  j->cdsDados.FieldByName("CODCFOP").SetValue(Variant(242));
  ASSERT_TRUE(j->PesquisaDestinatario(77));
  Produto(*j, "1", "100");
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  j->PaginasDados()->setCurrentIndex(1);
  auto* p = j->PainelImportacao();
  auto& di = j->cdsItemImportacao;
  j->cdsItens.First();
  p->btnIncluirImportacaoClick();
  ASSERT_TRUE(p->DeclaracaoAberta());
  di.FieldByName("LOCALDESEMBARACO").SetValue(Variant("ANTIGO"));
  di.FieldByName("UFDESEMBARACO").SetValue(Variant("RJ"));
  auto* botao = p->findChild<QToolButton*>(QStringLiteral("btnPesquisaLocalDesembaraco"));
  ASSERT_NE(botao, nullptr);

  // Given up, the old place does not stay; picked, the place and its state are the municipality's.
  bool aberta = false;
  EscolheNaPesquisa({}, &aberta);
  botao->click();
  EXPECT_TRUE(aberta);
  EXPECT_TRUE(di.FieldByName("LOCALDESEMBARACO").IsNull());
  EXPECT_TRUE(di.FieldByName("UFDESEMBARACO").IsNull());
  aberta = false;
  EscolheNaPesquisa(QStringLiteral("Santos"), &aberta, nullptr, QStringLiteral("Santos"));
  botao->click();
  EXPECT_TRUE(aberta);
  EXPECT_EQ(di.FieldByName("LOCALDESEMBARACO").AsString(), "Santos");
  EXPECT_EQ(di.FieldByName("UFDESEMBARACO").AsString(), "SP");
  EXPECT_TRUE(p->DeclaracaoAberta()) << "the declaration stays open for the rest";
}


TEST_F(Form_Cadastro_NFeTest, PaymentLinesTypedByHandAreCheckedAndAddUpToTheTotal) {
  Nota("A", 0);
  auto* j = Janela();
  auto* operacoes = j->findChild<QWidget*>(QStringLiteral("gbOperacoesFormaPagamento"));
  ASSERT_NE(operacoes, nullptr);
  EXPECT_FALSE(operacoes->isEnabled()) << "only while the note is being edited";
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  EXPECT_TRUE(operacoes->isEnabled());
  j->cdsDados.FieldByName("CODCFOP").SetValue(Variant(242));
  j->cdsDados.FieldByName("CODDESTINATARIO").SetValue(Variant(destinatario_));
  j->cdsDados.FieldByName("CODIGOEXTERNO").SetValue(Variant(77));
  Produto(*j, "1", "100");
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  MostraAba(*j, "Dados Forma Pagamento");
  auto& f = j->cdsFormaPagamento;
  auto visivel = [j](const char* nome) { return j->findChild<QWidget*>(QString::fromLatin1(nome))->isVisibleTo(j); };
  auto texto = [j](const char* nome) { return j->findChild<QLineEdit*>(QString::fromLatin1(nome))->text().toStdString(); };
  EXPECT_EQ(texto("edTotalRestante"), "R$ 100,00");
  ui_->clear();
  j->ExcluiFormaPagamento();
  EXPECT_EQ(UltimaMensagem(), "Não existe forma de pagamento a ser excluída!");
  j->ExcluiTodasFormasPagamento();
  EXPECT_EQ(UltimaMensagem(), "Não existe forma de pagamento a ser excluída!");

  // A line refused keeps its entry open with the wrong boxes listed, in their order.
  const std::string cabeca = "Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r";
  const struct {
    const char* nome;
    const char* tipo;
    const char* valor;
    const char* descricao;
    std::string linhas;
  } recusas[] = {
      {"dinheiro sem valor", "01", "0", nullptr, " - Valor. \r\n"},
      {"cartão sem administradora nem autorização", "03", "10", nullptr,
       " - Administradora. \r\n - Cód Autorização. \r\n"},
      {"outros sem descrição", "99", "10", "",
       " - Descrição Outros Obrigatória para forma de pagamento selecionada. \r\n"
       " - Descrição Outros deve conter no mínimo 2 e no máximo 60 caracteres. \r\n"},
      {"outros de um caractere", "99", "10", "A",
       " - Descrição Outros deve conter no mínimo 2 e no máximo 60 caracteres. \r\n"},
  };
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.nome);
    j->IncluiFormaPagamento();
    EXPECT_EQ(f.FieldByName("TIPOPAGAMENTO").AsString(), "01");
    EXPECT_EQ(f.FieldByName("VALOR").AsCurrency(), *Currency::Parse("100"));
    EXPECT_TRUE(visivel("gbDadosFormaPagamento") && visivel("btnGravarForma") && visivel("btnCancelarForma"));
    EXPECT_FALSE(visivel("btnIncluirForma") || visivel("btnExcluirForma") || visivel("btnExcluiTodasFormas"));
    EXPECT_FALSE(j->findChild<QTableView*>(QStringLiteral("grFormaPagamento"))->isEnabled());
    TipoPagamento(*j, r.tipo);
    f.FieldByName("VALOR").SetValue(C(r.valor));
    if (r.descricao) f.FieldByName("DESCRICAOOUTROS").SetValue(Variant(r.descricao));
    ui_->clear();
    EXPECT_FALSE(j->GravaFormaPagamento());
    EXPECT_EQ(UltimaMensagem(), cabeca + r.linhas);
    EXPECT_EQ(f.State(), qv::data::DataSetState::dsInsert);
    EXPECT_TRUE(visivel("gbDadosFormaPagamento"));
    EXPECT_EQ(j->focusWidget(), j->findChild<QWidget*>(QStringLiteral("lcbTipoPagamento")));
    j->CancelaFormaPagamento();
    EXPECT_TRUE(f.IsEmpty());
    EXPECT_FALSE(visivel("gbDadosFormaPagamento"));
    EXPECT_TRUE(visivel("btnIncluirForma") && j->findChild<QTableView*>(QStringLiteral("grFormaPagamento"))->isEnabled());
  }

  // The boxes follow the kind; "Sem Pagamento" fixes the value at zero and is accepted with it.
  j->IncluiFormaPagamento();
  TipoPagamento(*j, "99");
  EXPECT_TRUE(visivel("edDescricaoOutros") && visivel("lblDescricaoOutros"));
  f.FieldByName("DESCRICAOOUTROS").SetValue(Variant("PERMUTA"));
  TipoPagamento(*j, "15");
  EXPECT_FALSE(visivel("edDescricaoOutros"));
  EXPECT_TRUE(visivel("edtCodAutorizacao"));
  TipoPagamento(*j, "04");
  EXPECT_TRUE(f.FieldByName("DESCRICAOOUTROS").IsNull());
  TipoPagamento(*j, "90");
  EXPECT_EQ(f.FieldByName("VALOR").AsCurrency(), *Currency::Parse("0"));
  EXPECT_TRUE(j->findChild<QLineEdit*>(QStringLiteral("edValorFormaPagamento"))->isReadOnly());
  EXPECT_TRUE(j->GravaFormaPagamento()) << UltimaMensagem();
  EXPECT_EQ(f.RecordCount(), 1);
  ui_->answer(true);
  j->ExcluiFormaPagamento();
  EXPECT_TRUE(f.IsEmpty());

  // 30.00, then the rest proposed: the totals box follows and the note saves.
  j->IncluiFormaPagamento();
  EXPECT_FALSE(j->findChild<QLineEdit*>(QStringLiteral("edValorFormaPagamento"))->isReadOnly());
  f.FieldByName("VALOR").SetValue(C("30"));
  ASSERT_TRUE(j->GravaFormaPagamento()) << UltimaMensagem();
  EXPECT_EQ(texto("edTotalRecebido"), "R$ 30,00");
  EXPECT_EQ(texto("edTotalRestante"), "R$ 70,00");
  j->IncluiFormaPagamento();
  EXPECT_EQ(f.FieldByName("VALOR").AsCurrency(), *Currency::Parse("70"));
  ASSERT_TRUE(j->GravaFormaPagamento()) << UltimaMensagem();
  EXPECT_EQ(texto("edTotalRecebido"), "R$ 100,00");
  EXPECT_EQ(texto("edTotalRestante"), "R$ 0,00");
  Foto(*j, "nfe-forma-pagamento-linhas");
  j->IncluiFormaPagamento();
  TipoPagamento(*j, "99");
  Foto(*j, "nfe-forma-pagamento-entrada");
  // Saving the note with that line open checks the line first: nothing written, the line still open.
  const std::string antes = Notas();
  MostraAba(*j, "Dados da Nota");
  ui_->clear();
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  EXPECT_EQ(UltimaMensagem(), cabeca + " - Valor. \r\n" + recusas[2].linhas);
  EXPECT_EQ(j->AbaAtual().toStdString(), "Dados Forma Pagamento");
  EXPECT_TRUE(j->Alterando);
  EXPECT_EQ(f.State(), qv::data::DataSetState::dsInsert);
  EXPECT_EQ(Notas(), antes);
  j->CancelaFormaPagamento();
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  ASSERT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;
  EXPECT_FALSE(operacoes->isEnabled());
  EXPECT_EQ(Linhas("SELECT nfp_vl_valor FROM nfe_forma_pagamento JOIN nfe ON nfe_cd_nfe = nfp_cd_nfe WHERE "
                   "nfe_cd_empresa = " + E() + " ORDER BY nfp_vl_valor"),
            "30|70");
}

TEST_F(Form_Cadastro_NFeTest, InvoiceCapturedAndDuplicatesGeneratedFromThePanel) {
  Nota("A", 0);
  auto* j = Janela();
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  j->cdsDados.FieldByName("CODCFOP").SetValue(Variant(242));
  Produto(*j, "1", "100");
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  MostraAba(*j, "Dados Faturamento");
  auto& d = j->cdsDados;
  auto& dup = j->cdsDuplicata;
  auto caixa = [j](const char* nome) { return j->findChild<QLineEdit*>(QString::fromLatin1(nome)); };
  auto visivel = [j](const char* nome) { return j->findChild<QWidget*>(QString::fromLatin1(nome))->isVisibleTo(j); };
  EXPECT_EQ(j->findChild<QWidget*>(QStringLiteral("btnCapturarDadosFatura"))->toolTip().toStdString(),
            "Captura Número da nota para \"Número da Fatura\" e preenche valor original e líquido com o valor da nota.");

  // No invoice yet: the number box is marked and focused; then the original value.
  ui_->clear();
  j->IncluiDuplicatas();
  EXPECT_EQ(UltimaMensagem(), "Número da fatura inválido!");
  EXPECT_FALSE(caixa("edNumeroFatura")->styleSheet().isEmpty());
  EXPECT_EQ(j->focusWidget(), caixa("edNumeroFatura"));
  EXPECT_FALSE(visivel("pnInformacoesDuplicatas"));
  d.FieldByName("NUMEROFATURA").SetValue(Variant("77"));
  j->IncluiDuplicatas();
  EXPECT_TRUE(caixa("edNumeroFatura")->styleSheet().isEmpty());
  EXPECT_FALSE(caixa("edValorOriginalFatura")->styleSheet().isEmpty());
  EXPECT_FALSE(visivel("pnInformacoesDuplicatas"));

  // "Capturar Dados" fills only an empty number, and the values from the note's total.
  j->CapturarDadosFatura();
  EXPECT_EQ(d.FieldByName("NUMEROFATURA").AsString(), "77");
  d.FieldByName("NUMEROFATURA").SetValue(Variant::Null());
  j->CapturarDadosFatura();
  EXPECT_EQ(d.FieldByName("NUMEROFATURA").AsString(), d.FieldByName("NUMERONFE").AsString());
  EXPECT_EQ(d.FieldByName("VALORORIGINALFATURA").AsCurrency(), *Currency::Parse("100"));
  EXPECT_EQ(d.FieldByName("VALORDESCONTOFATURA").AsCurrency(), *Currency::Parse("0"));
  EXPECT_EQ(d.FieldByName("VALORLIQUIDOFATURA").AsCurrency(), *Currency::Parse("100"));
  d.FieldByName("VALORDESCONTOFATURA").SetValue(C("0.5"));
  j->CalculaValorLiquidoFatura();
  EXPECT_EQ(d.FieldByName("VALORLIQUIDOFATURA").AsCurrency(), *Currency::Parse("99.5"));
  d.FieldByName("VALORDESCONTOFATURA").SetValue(C("0"));
  j->CalculaValorLiquidoFatura();

  // The panel opens with its defaults; 100.00 in 3 every 30 days from 10 January.
  j->IncluiDuplicatas();
  EXPECT_TRUE(visivel("pnInformacoesDuplicatas") && visivel("btnGravarDuplicata"));
  EXPECT_FALSE(visivel("btnIncluirDuplicata"));
  EXPECT_EQ(caixa("edDiasDuplicata")->text(), QStringLiteral("30"));
  EXPECT_EQ(caixa("edParcelasDuplicata")->text(), QStringLiteral("1"));
  EXPECT_EQ(caixa("edValorTotalDuplicatas")->text(), QStringLiteral("100,00"));
  auto* vencimento = j->findChild<QDateEdit*>(QStringLiteral("edVencimentoDuplicata"));
  EXPECT_EQ(vencimento->date(), QDate::currentDate());
  vencimento->setDate(QDate(2027, 1, 1));
  ui_->answerText(QStringLiteral("9"));
  j->CalcularDataDuplicata();
  EXPECT_EQ(vencimento->date(), QDate(2027, 1, 10));
  ui_->answerText(QStringLiteral("dez"));
  j->CalcularDataDuplicata();
  EXPECT_EQ(vencimento->date(), QDate(2027, 1, 10)) << "not a number moves it by nothing";
  caixa("edParcelasDuplicata")->setText(QStringLiteral("3"));
  Foto(*j, "nfe-duplicatas-painel");
  ASSERT_TRUE(j->GravaDuplicatas()) << UltimaMensagem();
  auto linhas = [&dup] {
    std::string s;
    for (dup.First(); !dup.Eof(); dup.Next())
      s += dup.FieldByName("NUMERODUPLICATA").AsString() + " " + dup.FieldByName("DATAVENCIMENTO").AsString() + " " +
           dup.FieldByName("VALORDUPLICATA").AsCurrency().Formata(2) + "|";
    return s;
  };
  const std::string geradas = linhas();
  EXPECT_EQ(geradas, "001 " + Variant(qv::data::Date(2027, 1, 10)).AsString() + " 33,33|002 " +
                         Variant(qv::data::Date(2027, 2, 9)).AsString() + " 33,33|003 " +
                         Variant(qv::data::Date(2027, 3, 11)).AsString() + " 33,34|");
  EXPECT_FALSE(visivel("pnInformacoesDuplicatas"));
  EXPECT_EQ(caixa("edParcelasDuplicata")->text(), QStringLiteral("1"));
  Foto(*j, "nfe-duplicatas");

  // An invalid number of instalments keeps the duplicates; a typed total is split instead of the net value.
  j->IncluiDuplicatas();
  caixa("edParcelasDuplicata")->setText(QString());
  ui_->clear();
  EXPECT_FALSE(j->GravaDuplicatas());
  EXPECT_EQ(UltimaMensagem(), "Número de parcela inválido!");
  EXPECT_EQ(linhas(), geradas);
  caixa("edParcelasDuplicata")->setText(QStringLiteral("2"));
  caixa("edValorTotalDuplicatas")->setText(QStringLiteral("100,01"));
  ASSERT_TRUE(j->GravaDuplicatas());
  dup.First();
  EXPECT_EQ(dup.FieldByName("VALORDUPLICATA").AsCurrency(), *Currency::Parse("50"));
  dup.Last();
  EXPECT_EQ(dup.FieldByName("VALORDUPLICATA").AsCurrency(), *Currency::Parse("50.01"));

  // With duplicates the invoice values stay and the invoice cannot be removed.
  d.FieldByName("NUMEROFATURA").SetValue(Variant::Null());
  d.FieldByName("VALORORIGINALFATURA").SetValue(C("40"));
  ui_->clear();
  j->CapturarDadosFatura();
  EXPECT_EQ(UltimaMensagem(), "Já existe duplicatas lançadas não é possível alterar valor da fatura!");
  EXPECT_EQ(d.FieldByName("NUMEROFATURA").AsString(), d.FieldByName("NUMERONFE").AsString());
  EXPECT_EQ(d.FieldByName("VALORORIGINALFATURA").AsCurrency(), *Currency::Parse("40"));
  j->ExcluiFatura();
  EXPECT_EQ(UltimaMensagem(), "Existe(m) duplicata(s) lançada(s). Exclusão não permitida!");
  ui_->answer(true);
  j->ExcluiDuplicata();
  EXPECT_EQ(dup.RecordCount(), 1);
  ui_->answer(true);
  j->ExcluiTodasDuplicatas();
  EXPECT_TRUE(dup.IsEmpty());
  j->ExcluiTodasDuplicatas();
  EXPECT_EQ(UltimaMensagem(), "Não existe duplicatas a serem excluídas!");
  ui_->answer(true);
  j->ExcluiFatura();
  for (const char* c : {"NUMEROFATURA", "VALORORIGINALFATURA", "VALORDESCONTOFATURA", "VALORLIQUIDOFATURA"})
    EXPECT_TRUE(d.FieldByName(c).IsNull()) << c;
}

}  // namespace
}  // namespace qv::nfe

#include "app/configuracao/PadroesConfiguracao.h"
#include "app/permissao/CarregadorSessao.h"
#include "app/sessao/Sistema.h"
#include "engines/core/ssl/DFeWinCrypt.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "registers/Prazo.h"
#include "registers/janelas/Form_Cadastro_Classificacao.h"
#include "registers/janelas/Form_Cadastro_Empresa.h"
#include "registers/janelas/Form_Cadastro_Pessoa.h"
#include "registers/janelas/Form_Cadastro_Produto.h"

namespace qv::nfe {
namespace {

// The row of `lista` whose `campo` reads `valor`, by its key; 0 when there is none.
std::int64_t ChaveDaLista(const DataSet& lista, const char* campo, const char* valor) {
  if (!lista.Active()) return 0;
  DataSet copia;
  copia.CopyFrom(lista, true);
  return copia.Locate(campo, {Variant(valor)}) ? copia.FieldByName("CODIGO").AsInteger() : 0;
}

void Escolhe(QWidget& janela, const char* nome, const QString& inicio) {
  auto* c = janela.findChild<QComboBox*>(QString::fromLatin1(nome));
  ASSERT_NE(c, nullptr) << nome;
  int i = -1;
  for (int k = 0; k < c->count() && i < 0; ++k)
    if (c->itemText(k).startsWith(inicio)) i = k;
  ASSERT_GE(i, 0) << nome << ": " << inicio.toStdString();
  c->setCurrentIndex(i);
  emit c->activated(i);
}

// An industry registered on a fresh installation: the company window says it is one ("Regime de Imposto":
// "Industria", of transformation), the product window gives its electric motor the exit IPI CST 50
// ("saída tributada") at 10 %, and the NF-e window's item looked up by the product's code carries it
// with the NF-e settings as a new company has them ("Calcula Ipi autom. ao pesquisar produto" unticked).
// The document the window's "Gerar NF-e" builds has the item's IPI group (layout 4.00, group O): one
// motor at R$ 100,00 is the base vBC 100.00 (quantity x unit price, no freight or other charges), pIPI
// 10.0000 and vIPI = 100.00 x 10 % = 10.00, which the note's total adds (vNF 110.00). The buyer is
// registered in the person window; the document is read by xmllint against the official schema.
TEST_F(Form_Cadastro_NFeTest, AnIndustrysNoteCarriesItsProductsIpiWithTheSettingsAsTheyCome) {
  const std::string e = E();
  // The company and its network as the self-registration leaves them, in the Lucro Presumido.
  Executa(qvnettest::InsereRede(empresa_));
  Executa("INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede, "
          "emp_cd_tipoimposto) VALUES (" + e + ", 'MOTORES TESTE', 'MOTORES TESTE LTDA', '11222333000181', " + e +
          ", 1) ON CONFLICT DO NOTHING");
  qv::registers::RegistraClassesCadastros();
  // The company's row as the login reads it into a session of its own.
  dao_->cdsEmpresa.Close();
  dao_->cdsEmpresa.ClearFieldDefs();
  ASSERT_TRUE(qv::app::TCarregadorSessao::ConsultaEmpresasLogin(empresa_, dao_->cdsEmpresa));
  qv::app::TSistema sistema;
  qv::app::TSistema::SetInstancia(&sistema);
  // The key this installation's settings give the configuration's secrets (the certificate's password).
  {
    qv::app::PadroesConfiguracao p;
    p.chaveSegredos = "chave-da-instalacao-da-industria";
    qv::app::SetPadroesConfiguracao(p);
  }
  // The code lists come from the server into an installation's cache of its own; the certificate the
  // user picks in the settings is in its store.
  const QString raiz = QDir::tempPath() + "/qv_nfe_industria_" + QString::number(empresa_);
  QDir(raiz).removeRecursively();
  QDir().mkpath(raiz + "/Auxiliares");
  qv::os::InstallRoot::SetCaminho(raiz.toStdString());
  struct Volta {
    QString raiz;
    ~Volta() {
      TDFeWinCrypt::SetPastaRaiz({});
      qv::app::SetPadroesConfiguracao({});
      qv::os::InstallRoot::SetCaminho({});
      qv::app::TSistema::SetInstancia(nullptr);
      QDir(raiz).removeRecursively();
    }
  } volta{raiz};

  {
    qv::registers::TForm_Cadastro_Empresa j;
    j.resize(1024, 640);
    j.show();
    QApplication::processEvents();
    ASSERT_TRUE(j.Pesquisar());
    ASSERT_TRUE(j.cdsPesquisa.Locate("CODIGO", {Variant(static_cast<std::int64_t>(empresa_))})) << Caixas();
    j.BT_EDITARClick();
    auto& d = j.cdsDados;
    for (const auto& [campo, valor] : {std::pair{"IE", "110042490114"}, {"ENDERECO", "AV PAULISTA"}, {"NUMERO", "1000"},
                                       {"BAIRRO", "BELA VISTA"}, {"CEP", "01310-100"}, {"UF", "SP"},
                                       {"CIDADE", "SAO PAULO"}, {"TELEFONE", "1133334444"}})
      d.FieldByName(campo).SetValue(Variant(valor));
    d.FieldByName("CODMUNICIPIO").SetValue(Variant(std::int64_t{3550308}));
    Escolhe(j, "rgTipoEmpresa", QStringLiteral("Industria"));
    Escolhe(j, "lcbAtividadeIndustrial", QStringLiteral("Ind. - Transformação"));
    j.grab().save(QStringLiteral(QV_NFE_ARTEFACTS "/empresa-industria-1024x640.png"));
    ui_->answer(true);
    j.btnSalvarClick();
    ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << Caixas() << mensagens_;
    // The session reads the company again: the industry the note is issued by.
    EXPECT_EQ(dao_->CampoEmpresa("TIPOEMPRESA"), "1");
    EXPECT_EQ(dao_->CampoEmpresa("CEP"), "01310-100");
    EXPECT_EQ(sistema.TipoImposto(), 1);
  }

  std::string codigoProduto;
  {
    qv::registers::TForm_Cadastro_Grupo grupo;
    grupo.show();
    grupo.BT_INSERIRClick();
    grupo.cdsDados.FieldByName("DESCRICAO").SetAsString("MOTORES");
    grupo.btnSalvarClick();
    ASSERT_FALSE(grupo.Incluindo) << Caixas();

    ui_->clear();
    qv::registers::TForm_Cadastro_Produto j;
    j.resize(1024, 640);
    j.show();
    QApplication::processEvents();
    ui_->answer(false);  // not reusing the last product
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas();
    const std::pair<const char*, Variant> campos[] = {
        {"DESCRICAO", Variant("MOTOR ELETRICO 1CV")},
        {"PRECO", Variant(100.0)},
        {"CUSTO", Variant(60.0)},
        {"CODUNIDADEENTRADA", Variant(ChaveDaLista(j.cdsUnidade, "UNIDADE", "UN"))},
        {"CODUNIDADESAIDA", Variant(ChaveDaLista(j.cdsUnidade, "UNIDADE", "UN"))},
        {"CODGRUPO", Variant(std::stoll(Valor("SELECT gru_cd_grupo FROM grupo WHERE gru_cd_rede = " + e)))},
        {"CODNCM", Variant(ChaveDaLista(j.cdsNcm, "NCM", "85011019"))},
        {"NCM", Variant("85011019")},
        {"CODCFOPENTRADA", Variant(ChaveDaLista(j.cdsCfopEntrada, "CFOP", "1.101"))},
        // The sale of what the establishment made.
        {"CODCFOPSAIDA", Variant(ChaveDaLista(j.cdsCfopSaida, "CFOP", "5.101"))},
        {"CODORIGEMCSTENTRADA", Variant(ChaveDaLista(j.cdsCstOrigem, "ORIGEM", "0"))},
        {"CODCSTENTRADA", Variant(ChaveDaLista(j.cdsCst, "CST", "00"))},
        {"CODORIGEMCSTSAIDA", Variant(ChaveDaLista(j.cdsCstOrigem, "ORIGEM", "0"))},
        {"CODCSTSAIDA", Variant(ChaveDaLista(j.cdsCst, "CST", "00"))},
        {"ALIQUOTAICMS", Variant(18.0)},
        {"PERCENTUALREDBC", Variant(0.0)},
        {"CODCSTPISSAIDA", Variant(ChaveDaLista(j.cdsCstPis, "CSTPIS", "01"))},
        {"CODCSTCOFINSSAIDA", Variant(ChaveDaLista(j.cdsCstCofins, "CSTCOFINS", "01"))}};
    for (const auto& [campo, valor] : campos) {
      if (std::string_view(campo).starts_with("COD")) EXPECT_NE(valor.AsString(), "0") << campo;
      j.cdsDados.FieldByName(campo).SetValue(valor);
    }
    j.pcDadosProduto->setCurrentWidget(j.tsContabeis);
    QApplication::processEvents();
    Escolhe(j, "lcbCstIpiSaida", QStringLiteral("50 - "));
    {
      auto* valor = j.findChild<QLineEdit*>(QStringLiteral("edtValorIpiSaida"));
      ASSERT_NE(valor, nullptr);
      valor->setFocus();
      valor->selectAll();
      QTest::keyClicks(valor, QStringLiteral("10"));
      emit valor->editingFinished();
      auto* percentual = j.findChild<QCheckBox*>(QStringLiteral("cbIpiSaidaPercentual"));
      ASSERT_NE(percentual, nullptr);
      percentual->click();
    }
    EXPECT_EQ(j.cdsDados.FieldByName("VALORIPISAIDA").AsString() + " " + j.cdsDados.FieldByName("IPISAIDAPERCENT").AsString(),
              "10 S");
    j.grab().save(QStringLiteral(QV_NFE_ARTEFACTS "/produto-ipi-industria-1024x640.png"));
    j.findChild<QToolButton*>(QStringLiteral("btnSalvar"))->click();
    ASSERT_FALSE(j.Incluindo) << Caixas() << mensagens_;
    EXPECT_EQ(Valor("SELECT c.cip_ds_cstipi || ' ' || trim_scale(p.pro_vl_valoripisaida) || ' ' || "
                    "p.pro_fl_ipisaidapercentual FROM produto p JOIN auxiliares.cstipi c ON c.cip_cd_cstipi = "
                    "p.pro_cd_cstipisaida WHERE p.pro_cd_rede = " + e),
              "50 10 S");
    codigoProduto = Valor("SELECT pro_cd_codigo_externo FROM produto WHERE pro_cd_rede = " + e);
  }

  // The buyer, a company of São Paulo, registered in the person window.
  std::int64_t comprador = 0;
  {
    ui_->clear();
    qv::registers::TForm_Cadastro_Pessoa j;
    j.resize(1024, 640);
    j.show();
    QApplication::processEvents();
    j.BT_INSERIRClick();
    ASSERT_TRUE(j.Incluindo) << Caixas();
    const auto campo = [](DataSet& ds, const char* nome, Variant v) {
      if (ds.State() == qv::data::DataSetState::dsBrowse) ds.Edit();
      ds.FieldByName(nome).SetValue(v);
    };
    campo(j.cdsDados, "NOME", Variant("DISTRIBUIDORA DE MOTORES"));
    campo(j.cdsDados, "TIPOPESSOA", Variant("J"));
    campo(j.cdsDados, "CLIENTE", Variant("S"));
    campo(j.cdsPessoaJuridica, "CNPJ", Variant("11.444.777/0001-61"));
    campo(j.cdsPessoaJuridica, "RAZAOSOCIAL", Variant("DISTRIBUIDORA DE MOTORES LTDA"));
    campo(j.cdsPessoaJuridica, "INSCRICAOESTADUAL", Variant("110042490114"));
    campo(j.cdsPessoaJuridica, "TIPOCONTRIBUINTE", Variant("S"));
    campo(j.cdsEnderecoPrincipal, "LOGRADOURO", Variant("RUA DAS FLORES"));
    campo(j.cdsEnderecoPrincipal, "NUMERO", Variant(100));
    campo(j.cdsEnderecoPrincipal, "CEP", Variant("01001-000"));
    campo(j.cdsEnderecoPrincipal, "BAIRRO", Variant("CENTRO"));
    campo(j.cdsEnderecoPrincipal, "CODMUNICIPIO", Variant(3550308));
    j.SelecionaMunicipio(j.cdsEnderecoPrincipal);
    campo(j.cdsEnderecoPrincipal, "CODPAIS", Variant(1058));
    j.SelecionaPais(j.cdsEnderecoPrincipal);
    j.btnSalvarClick();
    ASSERT_FALSE(j.Incluindo) << Caixas() << mensagens_;
    comprador = std::stoll(Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_rede = " + e +
                                 " AND pes_ds_nome = 'DISTRIBUIDORA DE MOTORES'"));
  }

  // No NF-e setting of the company was written: a fresh installation's.
  EXPECT_EQ(Valor("SELECT count(*) FROM empresa_configuracao WHERE emc_cd_empresa = " + e), "0");
  // Only the certificate, which signs the document the note is built into.
  {
    const auto& c = ssltest::Padrao();
    const std::filesystem::path store = (raiz + "/certificados").toStdString();
    std::filesystem::create_directories(store / "CurrentUser" / "My");
    ssltest::GravarArquivo((store / "CurrentUser" / "My" / (c.serial + ".pfx")).string(), c.pfx);
    TDFeWinCrypt::SetPastaRaiz(store.string());
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.Certificado().Setserie(c.serial);
    cfg.Certificado().Setsenha(c.senha);
    cfg.MontaJsonSecao("CERTIFICADO");
    cfg.Salva();
  }

  // What the production put in stock (its own windows are not this test's): a fresh installation sells
  // nothing it does not hold.
  Executa("INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
          "VALUES ('FABRICA', 'S', " + e + ", 'S')");
  Executa("INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) VALUES (" +
          Valor("SELECT pro_cd_produto FROM produto WHERE pro_cd_rede = " + e) + ", " +
          Valor("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = " + e) + ", 10)");

  Nota("A", 0);  // the series is in use
  auto* j = Janela();
  j->resize(1024, 640);
  j->BT_INSERIRClick();
  ASSERT_TRUE(j->Alterando) << UltimaMensagem() << mensagens_;
  j->cdsDados.FieldByName("CODCFOP").SetValue(
      Variant(std::stoll(Valor("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '5.101'"))));
  // A note of homologation, as the list of this installation's tests shows them.
  j->cdsDados.FieldByName("AMBIENTE").SetValue(Variant(2));
  ASSERT_TRUE(j->PesquisaDestinatario(comprador)) << Caixas();
  MostraAba(*j, "Dados dos Itens");
  j->btnIncluirItemClick();
  j->EdCodProduto()->setText(QString::fromStdString(codigoProduto));
  emit j->EdCodProduto()->returnPressed();
  auto& item = j->cdsItens;
  EXPECT_EQ(Valor("SELECT cip_ds_cstipi FROM auxiliares.cstipi WHERE cip_cd_cstipi = " +
                  item.FieldByName("CODCSTIPI").AsString()),
            "50")
      << Caixas();
  EXPECT_EQ(item.FieldByName("IPI").AsCurrency().Formata(2) + " " + item.FieldByName("IPIPERCENTUAL").AsString(), "10,00 S");
  item.FieldByName("QUANTIDADE").SetValue(C("1"));
  ASSERT_TRUE(j->btnSalvarItemClick()) << UltimaMensagem();
  Foto(*j, "nfe-industria-ipi");
  EXPECT_EQ(j->cdsDados.FieldByName("TOTALNOTA").AsCurrency().Formata(2), "110,00");
  j->cdsFormaPagamento.Append();
  j->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").SetValue(Variant("01"));
  j->cdsFormaPagamento.FieldByName("VALOR").SetValue(C("110"));
  j->cdsFormaPagamento.Post();
  qv::ui::guarded([j] { j->btnSalvarClick(); });
  ASSERT_FALSE(j->Alterando) << UltimaMensagem() << mensagens_;
  // The new note is the company's one not sent (the other was authorised).
  const std::string k = Valor("SELECT nfe_cd_nfe FROM nfe WHERE nfe_fl_status = 'G' AND nfe_cd_empresa = " + e);
  ASSERT_FALSE(k.empty());
  ASSERT_TRUE(j->cdsPesquisa.Locate("CODIGO", {Variant(std::stoll(k))})) << k << " " << j->cdsPesquisa.RecordCount();

  ui_->clear();
  qv::ui::guarded([j] { j->GerarXML(); });
  QApplication::processEvents();
  QPlainTextEdit* texto = nullptr;
  for (auto* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("Form_XML_NFe") && w->isVisible())
      texto = w->findChild<QPlainTextEdit*>(QStringLiteral("mmXML"));
  ASSERT_NE(texto, nullptr) << Caixas() << mensagens_;
  const std::string xml = texto->toPlainText().toStdString();
  for (const std::string& parte : {std::string("<CFOP>5101</CFOP>"),
                                   std::string("<IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI>"
                                               "<vIPI>10.00</vIPI></IPITrib>"),
                                   std::string("<vIPI>10.00</vIPI><vIPIDevol>"), std::string("<vNF>110.00</vNF>")})
    EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
  EXPECT_NE(xml.find("<IPI><cEnq>"), std::string::npos) << xml;
  texto->window()->close();
  // The document as shown, read by xmllint against the official schema.
  const QString arquivo = QStringLiteral(QV_NFE_ARTEFACTS "/nfe-industria-ipi.xml");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(xml));
  }
  QProcess xmllint;
  xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                                            QStringLiteral(QV_NFE_SCHEMAS "/nfe_v4.00.xsd"), arquivo});
  ASSERT_TRUE(xmllint.waitForFinished(-1));
  EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace qv::nfe
