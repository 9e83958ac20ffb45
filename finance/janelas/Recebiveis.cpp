/*
 * Does the row marking, the summing and the page building that the card and wallet receivables
 * windows share. A mark lives in two places that AlternaMarca changes together: the MARCADO field,
 * which SomaRecebiveis reads, and the caller's map from CODIGO to group. The functions keep no
 * state of their own: they work on the dataset or window passed in, and the builders hand their
 * widgets back in small structs.
 */
#include "finance/janelas/Recebiveis.h"

#include <algorithm>

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTableView>
#include <QHBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QVBoxLayout>
#include <QTabWidget>
#include <QToolButton>

#include "core/gui/ListasCadastro.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "platform/data/DataSet.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"

namespace qv::finance {

using qv::data::Currency;

namespace {

// Runs a callback in place of a widget's own answer to the Space key. Returning true stops the key
// there, and other events go on as usual. The callback runs guarded because an exception must not
// escape into Qt's event loop.
class FiltroEspaco : public QObject {
 public:
  FiltroEspaco(QObject* dono, std::function<void()> marca) : QObject(dono), marca_(std::move(marca)) {}

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
      qv::ui::guarded(marca_);
      return true;
    }
    return QObject::eventFilter(alvo, e);
  }

 private:
  std::function<void()> marca_;
};

}  // namespace

void MarcaComEspaco(QTableView* grade, std::function<void()> marca) {
  // The grid is the filter's parent as well as its target, so Qt deletes the filter together with
  // the grid.
  grade->installEventFilter(new FiltroEspaco(grade, std::move(marca)));
}

bool AlternaMarca(qv::data::DataSet& cds, std::map<std::int64_t, std::string>& marcados, const char* campoGrupo,
                  const char* soAbertos, int tipoSoAbertos, const char* mesmoGrupo) {
  if (!cds.Active() || cds.IsEmpty()) return false;
  auto proxima = [&cds] {
    // On the last row the cursor stays put instead of running on to Eof.
    if (cds.RecNo() < cds.RecordCount()) cds.Next();
  };
  if (cds.FieldByName("STATUS").AsString() != "A") {
    qv::core::gui::API::Mensagem(soAbertos, static_cast<qv::core::TMensagem>(tipoSoAbertos));
    proxima();
    return false;
  }
  const std::int64_t codigo = cds.FieldByName("CODIGO").AsInteger();
  const std::string grupo = cds.FieldByName(campoGrupo).AsString();
  const bool estava = marcados.count(codigo) > 0;
  if (estava) {
    marcados.erase(codigo);
  } else {
    // The marks already made fix the group. With marcados {7: "10"}, a row of group "10" joins and
    // one of group "20" is refused; once the last mark is erased, a row of whatever group may
    // start again.
    const bool mesmo =
        std::any_of(marcados.begin(), marcados.end(), [&](const auto& par) { return par.second == grupo; });
    if (!marcados.empty() && !mesmo) {
      qv::core::gui::API::Mensagem(mesmoGrupo, qv::core::TMensagem::TmAdvertencia);
      return false;
    }
    marcados[codigo] = grupo;
  }
  // Written before the cursor moves, or the mark would land on the next row.
  PoeMarca(cds, !estava);
  proxima();
  return true;
}

TotaisRecebiveis SomaRecebiveis(qv::data::DataSet& cds) {
  TotaisRecebiveis t;
  if (!cds.Active() || cds.IsEmpty()) return t;
  const int atual = cds.RecNo();
  for (cds.First(); !cds.Eof(); cds.Next()) {
    const Currency v = cds.FieldByName("VALOR").AsCurrency();
    // The two sums are independent, and an open marked row counts in both. Open 100 marked, open
    // 50 unmarked and received 30 unmarked give aberto 150 and marcado 100.
    if (cds.FieldByName("STATUS").AsString() == "A") t.aberto += v;
    if (cds.FieldByName("MARCADO").AsString() == "S") t.marcado += v;
  }
  cds.SetRecNo(atual);
  return t;
}

void PoeMarca(qv::data::DataSet& cds, bool marcado) {
  cds.Edit();
  cds.FieldByName("MARCADO").SetValue(qv::core::Variant(marcado ? "S" : "N"));
  cds.Post();
}

// Resets the MARCADO field alone: a caller that also keeps a set or map of marks has to clear it
// itself.
void DesmarcaRecebiveis(qv::data::DataSet& cds) {
  if (!cds.Active() || cds.IsEmpty()) return;
  const qv::core::gui::EsperaAberta espera("Limpando registros selecionados.");
  const int atual = cds.RecNo();
  for (cds.First(); !cds.Eof(); cds.Next())
    if (cds.FieldByName("MARCADO").AsString() == "S") PoeMarca(cds, false);
  cds.SetRecNo(atual);
}

QString Reais(Currency v) { return QStringLiteral("R$ ") + QString::fromStdString(v.Formata(2)); }
QString TextoTotalAReceber(Currency v) { return QStringLiteral("Total a Receber ") + Reais(v); }
QString TextoTotalSelecionado(Currency v) { return QStringLiteral("Total Selecionado ") + Reais(v); }

FaixaJanela MontaFaixa(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela, const QString& legendaAcoes,
                       const QString& nomeAcoes, const QString& legendaTotais, const QString& modelo) {
  FaixaJanela f;
  auto* faixa = janela.findChild<QWidget*>(QStringLiteral("dxRibbon1"));
  if (!faixa) return f;
  f.acoes = new qv::ui::RibbonGroup(legendaAcoes, faixa);
  f.acoes->setObjectName(nomeAcoes);
  auto* totais = new QGroupBox(legendaTotais, faixa);
  totais->setObjectName(QStringLiteral("grp") + legendaTotais);
  f.totais = totais;
  auto* valores = new QVBoxLayout(totais);
  f.total1 = new QLabel;
  f.total2 = new QLabel;
  for (auto* l : {f.total1, f.total2}) {
    // Wide enough for the largest amounts: the totals change after the strip is laid out.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(modelo));
    valores->addWidget(l);
  }
  if (auto* linha = qobject_cast<QHBoxLayout*>(faixa->layout())) {
    // Position 1 is right after the base's first group. The count is read again after this
    // insertion: a strip of two items has three by then, so the totals go in at 2 and the item
    // that was last stays last.
    linha->insertWidget(1, f.acoes);
    linha->insertWidget(linha->count() - 1, totais);
  }
  return f;
}

void EscondeFiltroRapido(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela) {
  // Looks at the widgets present at the time of the call, so a window calls it before adding its
  // own filters to the panel. The "Consultar por" label is found by its buddy or, without one, by
  // its text.
  for (auto* w : janela.PainelPesquisa()->findChildren<QWidget*>()) {
    auto* rotulo = qobject_cast<QLabel*>(w);
    if (w == janela.FiltroRapido() || w == janela.TextoFiltroRapido() ||
        (rotulo && (rotulo->buddy() == janela.FiltroRapido() || rotulo->text() == QStringLiteral("Consultar por"))))
      w->hide();
  }
}

void MostraPaginaRecebimento(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela, QWidget* pagina,
                             const QString& titulo) {
  auto* paginas = janela.PaginasDados();
  if (paginas->indexOf(pagina) < 0) paginas->addTab(pagina, titulo);
  // The page becomes current before the record page is hidden, so the tab being hidden is not the
  // one on show.
  paginas->setCurrentWidget(pagina);
  paginas->setTabVisible(paginas->indexOf(janela.PaginaDados()), false);
  janela.PageControl()->setCurrentWidget(janela.AbaDados());
  if (auto* salvar = janela.findChild<QToolButton*>(QStringLiteral("btnSalvar"))) salvar->setEnabled(true);
}

void EscondePaginaRecebimento(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela, QWidget* pagina) {
  auto* paginas = janela.PaginasDados();
  // removeTab takes the page out without deleting it, so the same widget can be shown again later.
  if (const int i = paginas->indexOf(pagina); i >= 0) paginas->removeTab(i);
  paginas->setTabVisible(paginas->indexOf(janela.PaginaDados()), true);
}

QDateEdit* EditorData(const QString& nome, const QDate& data) {
  // The temporary UTF-8 buffer lives until the end of this statement, long enough for the call
  // that reads it.
  auto* d = API::EditorData(nome.toUtf8().constData());
  d->setDate(data);
  return d;
}

FiltroSituacao MontaFiltroSituacao() {
  FiltroSituacao f;
  f.caixa = new QCheckBox(QStringLiteral("Filtra pela situação"));
  f.caixa->setObjectName(QStringLiteral("STATUS"));
  // Ticked, and with the list resting on its first item, the filter starts out asking for open
  // rows ("A").
  f.caixa->setChecked(true);
  f.lista = new QComboBox;
  f.lista->setObjectName(QStringLiteral("STATUS_VALOR"));
  f.lista->addItem(QStringLiteral("Em aberto"), QStringLiteral("A"));
  f.lista->addItem(QStringLiteral("Recebido"), QStringLiteral("R"));
  f.lista->addItem(QStringLiteral("Baixado(Excluído)"), QStringLiteral("B"));
  return f;
}

TotaisRecebimento MontaTotaisRecebimento(QVBoxLayout* pagina, const QString& rotuloComissao) {
  auto* topo = new QHBoxLayout;
  auto leitura = [topo](const char* nome, const QString& rotulo) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    topo->addWidget(new QLabel(rotulo));
    topo->addWidget(e, 1);
    return e;
  };
  TotaisRecebimento t;
  t.aReceber = leitura("edtTotalReceber", QStringLiteral("Total a Receber"));
  t.comissao = leitura("edtPercentualComissao", rotuloComissao);
  t.selecionado = leitura("edtTotalSelecionado", QStringLiteral("Total Selecionado"));
  pagina->addLayout(topo);
  return t;
}

void ListaVaziaSeFechada(qv::data::DataSet& cds) {
  // A list that did open is left untouched, rows and all.
  if (cds.Active()) return;
  cds.AddFieldDef("CODIGO", qv::data::TFieldType::ftInteger, 0);
  cds.AddFieldDef("DESCRICAO", qv::data::TFieldType::ftString, 60);
  cds.CreateDataSet();
}

void PreencheLista(QComboBox* lista, qv::data::DataSet& cds) { qv::core::gui::ListaNaCaixa(lista, cds); }

}  // namespace qv::finance
