// A record's key is no one's to read: every window the ribbon opens (with its list searched), every
// other window the program opens by name, and every printout of the report hub, over a company that
// holds records of the usual kinds, shows no number of its network's key space (the server's layout:
// space × 2^32 + n, the space the company's rows were drawn in). What is read: each widget's caption,
// text and items, every cell of every list, and every element of every printout laid out. The oracle
// is the layout, not the program: a number whose high 32 bits are the network's space is a key.
// The sweep's own reader refuses a key planted in a label and in a list, and lets pass one the house's
// grid keeps from the screen.
#include "program/tests/AbreComoORibbon.h"
#include "program/tests/JanelasDoProgramaTeste.h"
#include "app/principal/ComandosPrincipal.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/Visualizador.h"
#include "reports/hub/EntradasRelatorio.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

// What the sweep read, and where it met a key.
struct Leitura {
  std::int64_t espaco = 0;  // the network's key space
  int janelas = 0, grades = 0, celulas = 0, impressos = 0, textos = 0;
  std::vector<std::string> chaves;

  // Every number of the text, as digits or with the thousands' dots a number format gives it.
  void Confere(const QString& texto, const QString& onde) {
    if (texto.isEmpty()) return;
    ++textos;
    static const QRegularExpression numero(QStringLiteral("\\d{1,3}(?:\\.\\d{3})+(?!\\d)|\\d+"));
    for (auto it = numero.globalMatch(texto); it.hasNext();) {
      QString digitos = it.next().captured(0);
      digitos.remove(u'.');
      if (digitos.size() < 10 || digitos.size() > 19) continue;
      bool ok = false;
      const qlonglong v = digitos.toLongLong(&ok);
      if (ok && (v >> 32) == espaco)
        chaves.push_back((onde + ": " + texto.simplified().left(120)).toStdString());
    }
  }

  // A window as the user meets it: every widget's texts, hidden pages included, and every cell of its lists.
  void LeJanela(QWidget* janela, const QString& nome) {
    ++janelas;
    Confere(janela->windowTitle(), nome);
    for (QWidget* w : janela->findChildren<QWidget*>()) {
      const QString onde = nome + "/" + w->objectName();
      Confere(w->toolTip(), onde);
      if (auto* l = qobject_cast<QLabel*>(w)) Confere(l->text(), onde);
      if (auto* b = qobject_cast<QAbstractButton*>(w)) Confere(b->text(), onde);
      if (auto* g = qobject_cast<QGroupBox*>(w)) Confere(g->title(), onde);
      if (auto* e = qobject_cast<QLineEdit*>(w)) Confere(e->text(), onde);
      if (auto* e = qobject_cast<QPlainTextEdit*>(w)) Confere(e->toPlainText(), onde);
      if (auto* e = qobject_cast<QTextEdit*>(w)) Confere(e->toPlainText(), onde);
      if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) Confere(c->itemText(i), onde);
      if (auto* t = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i) Confere(t->tabText(i), onde);
      // A list's header views the list's own model: read once, through the list.
      if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model() && !qobject_cast<QHeaderView*>(w))
        LeLista(*v->model(), onde);
    }
  }

  void LeLista(const QAbstractItemModel& m, const QString& onde, const QModelIndex& pai = {}) {
    if (!pai.isValid()) {
      for (int c = 0; c < m.columnCount(); ++c) Confere(m.headerData(c, Qt::Horizontal).toString(), onde);
      if (m.rowCount() > 0) ++grades;
    }
    for (int r = 0; r < std::min(m.rowCount(pai), 500); ++r)
      for (int c = 0; c < m.columnCount(pai); ++c) {
        const QModelIndex i = m.index(r, c, pai);
        ++celulas;
        Confere(i.data(Qt::DisplayRole).toString(), onde);
        Confere(i.data(Qt::ToolTipRole).toString(), onde);
        if (c == 0 && m.hasChildren(i)) LeLista(m, onde, i);
      }
  }

  // A printout as laid out: every element of every band.
  void LeImpresso(const report::Report& r, const QString& nome) {
    ++impressos;
    for (const auto* bandas : {&r.bands, &r.overlays})
      for (const report::Band& b : *bandas)
        for (const report::Element& e : b.elements) Confere(QString::fromStdString(e.text), nome + "/" + QString::fromStdString(e.name));
  }
};

// The hub the report dialogs hand their printouts to: each laid out and read.
class HubQueLe : public qv::reports::IHubRelatorio {
 public:
  explicit HubQueLe(Leitura& l) : l_(l) {}
  void PrintReport(const std::string& nome, qv::reports::TRelatorio r) override {
    qv::ui::guarded([&] { l_.LeImpresso(r.Montado(), QString::fromStdString(nome)); });
  }
  void PrintReportPdf(const std::string&, const QByteArray&) override { ++pdfs; }
  void LimpaReport() override {}
  bool MostraRelatorio() const override { return false; }
  bool Gerando() const override { return false; }
  int pdfs = 0;

 private:
  Leitura& l_;
};

class ChavesNaTelaTest : public qvtest::JanelasDoProgramaTest {
 protected:
  // Written through the program's own connection, as its windows write: the server draws the keys, in
  // the network's space. The key of the row just written, the company's last of the table.
  std::string Grava(const std::string& sql, const std::string& chave) {
    Executa({sql});
    const std::string tabela = sql.substr(12, sql.find(' ', 12) - 12);
    const std::string k = Valor("SELECT max(" + chave + ") FROM " + tabela);
    EXPECT_FALSE(k.empty()) << sql;
    return k;
  }
  // Records of the usual kinds, of today: a customer, a product, an account with a movement, an order
  // billed with its title, a payable title.
  std::int64_t Semeia() {
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    const auto pessoa = Grava("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_empresa, pes_cd_rede, "
                              "pes_fl_cliente, pes_fl_fornecedor) VALUES ('CLIENTE DAS CHAVES', 7, " + e + ", " + r +
                              ", 'S', 'S')", "pes_cd_pessoa");
    Grava("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_cd_rede, pro_fl_ativo, pro_cd_tipo) "
          "VALUES ('PRODUTO DAS CHAVES', 8, 10, " + r + ", 'S', 0)", "pro_cd_produto");
    const auto conta = Grava("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa, con_fl_conta_bancaria, "
                             "con_fl_gera_boleto, con_vl_saldo_atual) VALUES ('CAIXA DAS CHAVES', 'S', " + e +
                             ", 'N', 'N', 0)", "con_cd_conta");
    const auto pedido = Grava("INSERT INTO pedido (ped_cd_empresa, ped_cd_destinatario, ped_cd_vendedor, ped_dt_emissao, "
                              "ped_fl_status, ped_fl_statusfinanceiro, ped_vl_valorbruto, ped_vl_valorliquido) VALUES (" +
                              e + ", " + pessoa + ", " + pessoa + ", current_date, 'N', 'R', 100, 100)", "ped_cd_pedido");
    Executa({"INSERT INTO conta_movimento (com_ds_conta_movimento, com_dt_conta_movimento, com_fl_tipo, "
             "com_vl_conta_movimento, com_cd_conta, com_cd_usuario, com_cd_empresa, com_fl_doc_origem, com_cd_doc_origem, "
             "com_cd_centro_custo, com_cd_plano_contas) VALUES ('REC. PEDIDO', current_date, 'C', 100, " + conta + ", 1, " +
                 e + ", 'D', " + pedido + ", 1, 1)",
             "INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_vencimento, tre_vl_titulo_receber, "
             "tre_ds_numero_titulo, tre_ds_titulo_receber, tre_fl_status, tre_dt_titulo_receber, tre_fl_tipodocumento, "
             "tre_cd_documentogerador) VALUES (" + e + ", " + pessoa + ", current_date, 100, 'PED-1', "
             "'REFERENTE AO PEDIDO', 'A', current_date, '3', " + pedido + ")",
             "INSERT INTO titulo_pagar (tpg_cd_empresa, tpg_cd_fornecedor, tpg_dt_vencimento, tpg_vl_titulo_pagar, "
             "tpg_ds_numero_titulo, tpg_ds_titulo_pagar, tpg_fl_status, tpg_dt_titulo_pagar) VALUES (" + e + ", " + pessoa +
             ", current_date, 50, 'NF-9', 'COMPRA', 'A', current_date)"});
    return std::stoll(pessoa);
  }
  void Fecha(const QPointer<QWidget>& janela) {
    ui_->defaultAnswer = true;
    if (janela) janela->close();
    QApplication::processEvents();
    ui_->defaultAnswer = false;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(ChavesNaTelaTest, NoWindowListOrPrintoutShowsARecordsKey) {
  Leitura l;
  const std::int64_t pessoa = Semeia();
  l.espaco = pessoa >> 32;
  ASSERT_GE(l.espaco, 2) << "the company's keys are of its network's space";
  HubQueLe hub(l);
  qv::reports::SetHubRelatorio(&hub);

  std::set<std::string> vistas;
  for (const auto& c : qv::app::ComandosPrincipal()) {
    if (c.acao != qv::app::TAcaoComando::AbreJanela && c.acao != qv::app::TAcaoComando::AbreJanelaModalLivre) continue;
    if (!qv::core::gui::TRegistroJanelas::Registrada(c.janela) || !vistas.insert(c.janela).second) continue;
    const QPointer<QWidget> janela = qvtest::AbreComoORibbon(c);
    QApplication::processEvents();
    if (!janela) continue;
    if (auto* cadastro = qobject_cast<qv::core::forms::TForm_heranca_cadastro_Ribbon*>(janela.data()))
      qv::ui::guarded([&] { cadastro->Pesquisar(); });
    QApplication::processEvents();
    if (janela) l.LeJanela(janela, QString::fromLatin1(c.janela));
    Fecha(janela);
  }
  const int daFaixa = l.janelas;
  // Each report window of the hub, its printout asked for with what it proposes.
  std::set<std::string> dialogos;
  for (const auto& e : qv::reports::EntradasRelatorio()) {
    const auto registro = qv::core::gui::TRegistroJanelas::Busca(e.dialogo);
    if (!registro || !dialogos.insert(e.dialogo).second) continue;
    QPointer<QWidget> janela;
    qv::ui::guarded([&] { janela = registro->fabrica(nullptr); });
    if (!janela) continue;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    QApplication::processEvents();
    for (auto* b : janela->findChildren<QPushButton*>())
      if (b->objectName() == QStringLiteral("cxButton2") && b->isEnabled()) {
        b->click();
        break;
      }
    QApplication::processEvents();
    if (janela) l.LeJanela(janela, QString::fromLatin1(e.dialogo));
    Fecha(janela);
  }
  // The windows the ribbon's windows open by name (look-ups, a step of a document), as they open.
  for (const std::string& classe : qv::core::gui::TRegistroJanelas::Nomes()) {
    if (vistas.count(classe) || dialogos.count(classe)) continue;
    const auto registro = qv::core::gui::TRegistroJanelas::Busca(classe);
    QPointer<QWidget> janela;
    if (registro) qv::ui::guarded([&] { janela = registro->fabrica(nullptr); });
    if (!janela) continue;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    QApplication::processEvents();
    if (janela) l.LeJanela(janela, QString::fromStdString(classe));
    Fecha(janela);
  }
  for (const auto& b : ui_->boxes()) l.Confere(b.text, QStringLiteral("mensagem"));
  qv::reports::SetHubRelatorio(nullptr);
  std::cout << "Chaves procuradas: janelas " << l.janelas << " (da faixa " << daFaixa << "), listas com linhas "
            << l.grades << " (células " << l.celulas << "), impressos " << l.impressos << " (relatórios do servidor "
            << hub.pdfs << "), textos " << l.textos << std::endl;
  RecordProperty("janelas", l.janelas);
  RecordProperty("listas", l.grades);
  RecordProperty("impressos", l.impressos);
  EXPECT_GT(daFaixa, 100);
  EXPECT_GT(l.grades, 10) << "the lists showed the company's records";
  EXPECT_GT(l.impressos, 10) << "the report windows printed";
  std::string todas;
  for (const auto& c : l.chaves) todas += "\n  " + c;
  EXPECT_TRUE(l.chaves.empty()) << l.chaves.size() << " keys shown:" << todas;
}

// The reader refuses a key planted in a label, in a list's cell and in a printout's element, in the
// forms a number takes on screen; the house's grid keeps a key column's value from the screen.
TEST_F(ChavesNaTelaTest, APlantedKeyIsRefused) {
  Leitura l;
  l.espaco = 2;
  const qlonglong chave = (qlonglong{2} << 32) + 2;  // 8589934594
  QWidget janela;
  auto* rotulo = new QLabel(QStringLiteral("Nº Conta: %1 ").arg(chave), &janela);
  rotulo->setObjectName(QStringLiteral("lblAutorizacaoBanco"));
  auto* lista = new QTableWidget(1, 2, &janela);
  lista->setObjectName(QStringLiteral("grdPlantada"));
  lista->setItem(0, 0, new QTableWidgetItem(QStringLiteral("8.589.934.595")));
  lista->setItem(0, 1, new QTableWidgetItem(QStringLiteral("12.345.678/0001-95")));  // a CNPJ is no key
  l.LeJanela(&janela, QStringLiteral("plantada"));
  std::string lidas;
  for (const auto& c : l.chaves) lidas += "\n  " + c;
  ASSERT_EQ(l.chaves.size(), 2u) << lidas;
  EXPECT_EQ(l.chaves[0], "plantada/lblAutorizacaoBanco: Nº Conta: 8589934594");
  EXPECT_EQ(l.chaves[1], "plantada/grdPlantada: 8.589.934.595");
  // A key of another network's space, or the owner's own numbering, is not this network's.
  l.chaves.clear();
  l.Confere(QString::number((qlonglong{3} << 32) + 1), QStringLiteral("outra"));
  l.Confere(QString::number((qlonglong{1} << 33) - 1), QStringLiteral("dono"));
  EXPECT_TRUE(l.chaves.empty());
  // The house's grid over a key column shows nothing the reader could refuse.
  qv::data::DataSet ds;
  ds.AddFieldDef("CODIGO", qv::data::ftLargeint);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName("CODIGO").SetValue(qv::data::Variant(static_cast<std::int64_t>(chave)));
  ds.Post();
  QTableView grade;
  qv::core::gui::DataSetTableModel modelo(ds);
  qv::core::gui::LigaGrid(&grade, &modelo);
  l.LeLista(modelo, QStringLiteral("grade"));
  EXPECT_TRUE(l.chaves.empty()) << l.chaves.front();
  // A printout's element.
  report::Report r;
  r.AddBand("detalhe", report::BandKind::Detail, 10).elements.push_back({});
  r.bands.back().elements.back().text = "Recibo " + std::to_string(chave);
  l.LeImpresso(r, QStringLiteral("recibo"));
  EXPECT_EQ(l.chaves.size(), 1u);
}

}  // namespace
