/*
 * Builds the CT-e window's search tab and runs its list: filters, paged search, row captions, the
 * checks before a change, and deletion. FiltroDaTela turns the panel into a filter; Pesquisar
 * reads the first page with it and keeps filter, environment, totals and position in members, from
 * which MaisCTe reads the following pages. Both pass the rows they read through LegendaPesquisa,
 * which fills the columns the search itself does not answer. The constructor defines the list's
 * fields before it builds the filters and the grid columns that name them. Excluir decides on a
 * fresh read of the document, not on the list, and searches again once the deletion went through.
 */
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Lote.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditorDataHora.h"
#include "fiscal/cte/envio/CteUtils.h"
#include "fiscal/cte/janelas/EditoresCTe.h"
#include "fiscal/cte/registro/Cte.h"
#include "core/forms/BarraPagina.h"
#include "core/forms/ModeloMontado.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

namespace qv::cte {

using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

// Rows asked for per read, by the first search and by each further page alike.
constexpr int kCTePorPagina = 500;

qv::data::Date DeQDate(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }
// A null field reads as an empty string, so the caption functions get plain text for a row with no
// linked key or number.
std::string Texto(const qv::data::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

}  // namespace

TForm_Cadastro_CTe::TForm_Cadastro_CTe(QWidget* parent)
    : TForm_Cadastro_CTe(parent, qv::core::forms::ModeloEntregue<TDadosCTe>()) {}

// The model is made before the base, which edits its header as cdsDados.
TForm_Cadastro_CTe::TForm_Cadastro_CTe(QWidget* parent, std::unique_ptr<TDadosCTe> cte)
    : TForm_heranca_cadastro_Ribbon(parent, {cte->cdsDados}), cte_(std::move(cte)) {
  // The base is initialised before the members, so the dereference of `cte` in its arguments
  // happens while the parameter still owns the model. From here on the parameter is empty and only
  // cte_ may be used.
  setObjectName(QStringLiteral("Form_Cadastro_CTe"));
  setWindowTitle(QStringLiteral("Emissão de CT-e"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TCte";
  NomeClasseItem = "TCTeAquaviario";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODCTE";
  SetExibePesquisa(true);
  resize(1024, 640);
  CriaDataSets();
  MontaFiltros();
  MontaDados();
  MontaAcoes();
  PageControl()->setCurrentWidget(AbaPesquisa());
}

// The CT-e's datasets are the window's model and go before the child editors bound to them.
TForm_Cadastro_CTe::~TForm_Cadastro_CTe() { qv::core::gui::DesligaEditores(this); }

// TIPOCTE_STR, STATUS_STR, NUMERODOC and MARCADO close the list because LegendaPesquisa writes
// them row by row after each read. A field added to the search has to go before them, at the
// position where the search answers it.
void TForm_Cadastro_CTe::CriaDataSets() {
  using qv::core::ftCurrency;
  using qv::core::ftDateTime;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // In the order PESQUISACTE answers, then the texts the list shows.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"SERIE", ftInteger, 0, "Série"},
                                           {"NUMERO", ftInteger, 0, "Número"},
                                           {"NOMEREMETENTE", ftString, 60, "Remetente"},
                                           {"NOMEDESTINATARIO", ftString, 60, "Destinatário"},
                                           {"DATAHORAEMISAO", ftDateTime, 0, "Emissão"},
                                           {"VALORFRETE", ftCurrency, 0, "Vl. Prest."},
                                           {"TIPOCTE", ftInteger, 0, "TIPOCTE", false},
                                           {"STATUS", ftString, 1, "STATUS", false},
                                           {"FATURADO", ftString, 1, "Faturado"},
                                           {"CODEMPRESA", ftInteger, 0, "CODEMPRESA", false},
                                           {"AMBIENTE", ftInteger, 0, "AMBIENTE", false},
                                           {"CHAVE", ftString, 44, "CHAVE", false},
                                           {"CHAVECTEANULACAO", ftString, 44, "CHAVECTEANULACAO", false},
                                           {"CHAVECTEVINCULADO", ftString, 44, "CHAVECTEVINCULADO", false},
                                           {"NUMEROCTESUBSTITUTO", ftInteger, 0, "NUMEROCTESUBSTITUTO", false},
                                           {"TIPOCTE_STR", ftString, 20, "Tipo do CT-e"},
                                           {"STATUS_STR", ftString, 20, "Status"},
                                           {"NUMERODOC", ftString, 10, "Doc. Orig"},
                                           {"MARCADO", ftString, 1, "MARCADO", false}});
  // The flag is stored as S or N; the list reads it as a word.
  cdsPesquisa.FieldByName("FATURADO").SimNao = true;
}

// Builds the filter panel, then connects the boxes, and only at the end calls
// IniciaFiltrosPesquisa. That order matters: the default dates are set by the date box's handler,
// so it must already be connected when the box is ticked.
void TForm_Cadastro_CTe::MontaFiltros() {
  auto* painel = PainelPesquisa();
  auto* grade = new QGridLayout;
  chkData_ = new QCheckBox(QStringLiteral("Filtra por Data de Emissão"));
  chkData_->setObjectName(QStringLiteral("chkFiltraData"));
  dtInicio_ = new qv::core::gui::DateEdit;
  dtInicio_->setObjectName(QStringLiteral("dtInicio"));
  dtFim_ = new qv::core::gui::DateEdit;
  dtFim_->setObjectName(QStringLiteral("dtFim"));
  for (auto* d : {dtInicio_, dtFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  chkNumero_ = new QCheckBox(QStringLiteral("Filtra por Número"));
  chkNumero_->setObjectName(QStringLiteral("chkFiltraNumero"));
  edNumero_ = new QLineEdit;
  edNumero_->setObjectName(QStringLiteral("edNumero"));
  cbStatus_ = new QComboBox;
  cbStatus_->setObjectName(QStringLiteral("cbStatus"));
  cbStatus_->addItems({QStringLiteral("Todos"), QStringLiteral("Autorizadas"), QStringLiteral("Geradas"),
                       QStringLiteral("Canceladas")});
  cbTipo_ = new QComboBox;
  cbTipo_->setObjectName(QStringLiteral("cbTipoCTe"));
  cbTipo_->addItem(QStringLiteral("Todos"));
  for (int t = 0; t < 5; ++t) cbTipo_->addItem(QString::fromStdString(TextoTipoCTe(t)));

  grade->addWidget(chkData_, 0, 0);
  grade->addWidget(new QLabel(QStringLiteral("Início")), 0, 1);
  grade->addWidget(dtInicio_, 0, 2);
  grade->addWidget(new QLabel(QStringLiteral("Fim")), 0, 3);
  grade->addWidget(dtFim_, 0, 4);
  grade->addWidget(chkNumero_, 1, 0);
  grade->addWidget(edNumero_, 1, 1, 1, 2);
  grade->addWidget(new QLabel(QStringLiteral("Status")), 2, 0);
  grade->addWidget(cbStatus_, 2, 1, 1, 2);
  grade->addWidget(new QLabel(QStringLiteral("Tipo CTe")), 3, 0);
  grade->addWidget(cbTipo_, 3, 1, 1, 2);
  grade->setColumnStretch(5, 1);
  // With a box layout in place the filters go above what the panel already holds; setLayout serves
  // a panel that has no layout yet.
  if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout())) caixa->insertLayout(0, grade);
  else painel->setLayout(grade);
  FiltroRapido()->hide();
  TextoFiltroRapido()->hide();
  // The base's caption is found by its exact text, so a change of that wording there must be
  // repeated here or the label shows again.
  for (auto* rotulo : painel->findChildren<QLabel*>())
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();

  // The date and the number exclude each other; each one, ticked, starts from its defaults.
  connect(chkData_, &QCheckBox::toggled, this, [this](bool on) {
    // Runs on a change of the box only. Ticked on 20 March it proposes 5 to 20 March and unticks
    // the number; the number's handler, called with false, does not touch this box, so the two
    // never call each other in a loop. Both may stay unticked, which searches with no date limit.
    dtInicio_->setEnabled(on);
    dtFim_->setEnabled(on);
    if (!on) return;
    dtInicio_->setDate(QDate::currentDate().addDays(-15));
    dtFim_->setDate(QDate::currentDate());
    chkNumero_->setChecked(false);
  });
  connect(chkNumero_, &QCheckBox::toggled, this, [this](bool on) {
    edNumero_->setReadOnly(!on);
    // Cleared on ticking and on unticking, so an old number does not come back when the filter is
    // used again.
    edNumero_->clear();
    if (on) chkData_->setChecked(false);
  });

  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model()))
    m->SetColunas({"SERIE", "NUMERO", "NOMEREMETENTE", "NOMEDESTINATARIO", "DATAHORAEMISAO", "VALORFRETE",
                   "TIPOCTE_STR", "STATUS_STR", "NUMERODOC", "FATURADO"});
  Grid()->setItemDelegate(new qv::core::gui::TCoresGrade(Grid(), &editores::CorDoStatusNaGrade));
  // The bar's callback runs inside the guard because an exception from the read must not travel
  // through Qt's event handling.
  barraPagina_ = new qv::core::forms::TBarraPagina(
      AbaPesquisa(), {QStringLiteral("CT-e"), QStringLiteral("CT-e"), QStringLiteral("CTe")},
      [this] { qv::ui::guarded([this] { MaisCTe(); }); });
  IniciaFiltrosPesquisa();
}

// Asks the same function the grid's delegate was given, so the answer matches what is painted. A
// grid on another kind of model gives an invalid colour.
QColor TForm_Cadastro_CTe::CorDaCelula(int linha, const char* campo) const {
  const auto* m = dynamic_cast<const qv::core::gui::DataSetTableModel*>(Grid()->model());
  return m ? editores::CorDoStatusNaGrade(campo, *m, linha) : QColor();
}

void TForm_Cadastro_CTe::IniciaFiltrosPesquisa() {
  chkNumero_->setChecked(false);
  // Unticking a box that is already unticked emits no signal, as on the first call, so the text
  // and the read-only state are set here and not left to the handler.
  edNumero_->clear();
  edNumero_->setReadOnly(true);
  // Ticked again so the dates take their defaults even when the box was already ticked.
  chkData_->setChecked(false);
  chkData_->setChecked(true);
  cbStatus_->setCurrentIndex(0);
  cbTipo_->setCurrentIndex(0);
}

// The filters go back to their defaults whether the tab is being shown or hidden, and before the
// base acts on it.
void TForm_Cadastro_CTe::ExibeAbaPesquisa(bool pExibe) {
  IniciaFiltrosPesquisa();
  TForm_heranca_cadastro_Ribbon::ExibeAbaPesquisa(pExibe);
}

// A ticked number searches alone: the function returns before kind, status and dates are read, so
// a document is found whatever those boxes say. Text that is empty or not a whole number, such as
// "12a", raises after putting the focus on the box.
FiltroPesquisaCTe TForm_Cadastro_CTe::FiltroDaTela() {
  FiltroPesquisaCTe f;
  if (chkNumero_->isChecked()) {
    bool ok = false;
    const qlonglong n = edNumero_->text().trimmed().toLongLong(&ok);
    if (!ok) {
      edNumero_->setFocus();
      throw qv::core::AppError("Atenção", "Digite o número do CT-e");
    }
    f.numero = n;
    return f;
  }
  // Index 0 leaves the kind as the filter starts with it; index 5 asks for kind 4.
  if (cbTipo_->currentIndex() > 0) f.tipo = cbTipo_->currentIndex() - 1;
  // Must keep the order of the entries put into cbStatus_: index 2, "Geradas", gives "G". A combo
  // with no current entry answers -1, which is raised to 0 and so filters nothing.
  static const char* const kStatus[] = {"", "A", "G", "C"};
  f.status = kStatus[std::max(0, cbStatus_->currentIndex())];
  if (chkData_->isChecked()) {
    f.emissaoInicio = DeQDate(dtInicio_->date());
    f.emissaoFim = DeQDate(dtFim_->date());
  }
  return f;
}

bool TForm_Cadastro_CTe::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando CTe.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  // Read before the list is touched: when the number is missing this raises and the previous rows,
  // totals and page position stay as they were.
  const auto filtro = FiltroDaTela();
  const int ambiente = qv::reports::TConsulta::Ambiente(qv::reports::adCTe);
  // A row left in edition is given up before the rows are dropped.
  if (cdsPesquisa.State() != qv::data::DataSetState::dsBrowse) cdsPesquisa.Cancel();
  cdsPesquisa.EmptyDataSet();
  // Without this the read would go on from where the previous search stopped.
  posicaoPagina_.Reinicia();
  const auto total = PaginaPesquisaCTe(filtro, ambiente, cdsPesquisa, kCTePorPagina, posicaoPagina_);
  // A copy of what was searched, not of the panel: MaisCTe pages with it, so filters changed on
  // screen meanwhile cannot mix two searches in one list.
  filtroPagina_ = std::make_unique<FiltroPesquisaCTe>(filtro);
  ambientePagina_ = ambiente;
  totalPesquisa_ = total.quantidade;
  totalParcial_ = total.parcial;
  LegendaPesquisa(cdsPesquisa);
  // LegendaPesquisa leaves the cursor past the end, so the last row is made current here.
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  Grid()->resizeColumnsToContents();
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
  // The list ends on its last row; the base does not look for the saved record again.
  return false;
}

// Does nothing before a first search or once everything is listed. With a total of 1200 the list
// grows from 500 to 1000 to 1200, and a further call returns at once. While the total is only
// partial, reaching it does not prove the end, so the read goes on.
void TForm_Cadastro_CTe::MaisCTe() {
  if (!filtroPagina_ || !cdsPesquisa.Active() || (cdsPesquisa.RecordCount() >= totalPesquisa_ && !totalParcial_))
    return;
  // The page is read into a dataset of its own so that LegendaPesquisa walks the new rows only.
  // Run over the whole list it would set MARCADO back to "N" on rows the user had marked.
  qv::data::DataSet pagina;
  pagina.CopyFrom(cdsPesquisa, false);
  {
    qv::ui::EsperaAberta espera("Pesquisando CTe.");
    const auto total =
        PaginaPesquisaCTe(*filtroPagina_, ambientePagina_, pagina, kCTePorPagina, posicaoPagina_);
    totalPesquisa_ = total.quantidade;
    totalParcial_ = total.parcial;
  }
  LegendaPesquisa(pagina);
  qv::core::forms::AcrescentaPagina(cdsPesquisa, pagina);
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
}

bool TForm_Cadastro_CTe::AntesDeEditar() {
  // With no row listed there is nothing to refuse here, and a row with a null kind passes too.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return true;
  const auto& tipo = cdsPesquisa.FieldByName("TIPOCTE");
  if (!tipo.IsNull() && tipo.AsInteger() == 4) {
    API::Mensagem("Não é possível alterar ou visualizar CTe inutilizado", TmAviso);
    return false;
  }
  return true;
}

// Status and kind come from the object being edited, not from the list row. With no object, the
// rule is asked with an empty status and kind 0; a null kind also counts as 0.
bool TForm_Cadastro_CTe::ValidaStatus() {
  std::string status;
  int tipo = 0;
  if (ObjetoEdit) {
    status = ObjetoEdit->GetCampo("STATUS").AsString();
    const auto t = ObjetoEdit->GetCampo("TIPOCTE");
    tipo = t.IsEmptyOrNull() ? 0 : qv::text::Estreito<int>(t.AsInteger(), "TIPOCTE");
  }
  const auto recusa = RecusaAlteracaoCTe(status, tipo);
  if (recusa.empty()) return true;
  API::Mensagem(recusa, TmAdvertencia);
  return false;
}

bool TForm_Cadastro_CTe::Excluir() {
  SetStatus(QStringLiteral("Excluindo"));
  // The destructor puts the status text back on each way out: refusals, the user's "no", success
  // and exceptions.
  struct Volta {
    TForm_Cadastro_CTe* j;
    ~Volta() { j->SetStatus(QStringLiteral("Sem Operação")); }
  } volta{this};
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) return false;
  if (!API::Mensagem("Confirma Exclusão?", TmConfirma)) return false;
  TCte cte;
  // Read again: the list may be older than what another workstation sent or billed.
  if (!cte.Read(cdsPesquisa.FieldByName("CODIGO").AsString())) throw qv::core::AppError("Registro não localizado");
  // Reads `cte` anew at each call, so the second refusal check below sees what VerificaStatus may
  // have changed in it. Null gives an empty string.
  const auto texto = [&cte](const char* campo) {
    const auto v = cte.GetCampo(campo);
    return v.IsEmptyOrNull() ? std::string() : v.AsString();
  };
  // Asked first with the stored data, which spares the query to the authority when the document is
  // already refused. The last argument becomes true once that query was made.
  auto recusa = RecusaExclusaoCTe(texto("FATURADO"), texto("STATUS"), false);
  // Only a document the authority may hold is asked about: one never signed has no key.
  if (recusa.empty() && !texto("CHAVE").empty()) {
    TCteUtils(false).VerificaStatus(cte);
    recusa = RecusaExclusaoCTe(texto("FATURADO"), texto("STATUS"), true);
  }
  if (!recusa.empty()) {
    API::Mensagem(recusa, TmAdvertencia);
    return false;
  }
  if (!API::Mensagem("Cte poderá ser reutilizado posteriormente.\r\nDeseja realmente excluir?", TmConfirma))
    return false;
  // The document and its origin's link go together: a trip, say, never points at a deleted CT-e.
  const bool apagou = qv::core::GravouEmLote("TCTE", [&] {
    const std::string codigo = cdsPesquisa.FieldByName("CODIGO").AsString();
    cte.Apagar();
    qv::cte::SoltaOrigensCTe(qv::text::InteiroCampo<std::int64_t>(codigo, "CODIGO"));
  });
  // When the batch did not go through, the list is left as it is and the caller is told nothing
  // was deleted.
  if (!apagou) return false;
  Pesquisar();
  return true;
}

// Fills the derived columns of each row and leaves the cursor past the last one, so a caller that
// needs a current row must position it. Controls are off during the walk, or the grid would follow
// every Edit and Post. A null kind is captioned as kind 0.
void TForm_Cadastro_CTe::LegendaPesquisa(qv::data::DataSet& lista) {
  if (!lista.Active()) return;
  lista.DisableControls();
  for (lista.First(); !lista.Eof(); lista.Next()) {
    const auto& t = lista.FieldByName("TIPOCTE");
    const int tipo = t.IsNull() ? 0 : qv::text::Estreito<int>(t.AsInteger(), "TIPOCTE");
    lista.Edit();
    lista.FieldByName("TIPOCTE_STR").SetValue(Variant(TextoTipoCTe(tipo)));
    lista.FieldByName("STATUS_STR").SetValue(Variant(TextoStatusCTe(Texto(lista.FieldByName("STATUS")))));
    // The kind goes along with the linked key, the annulled key and the substitute's number, from
    // which the original document's number is taken.
    lista.FieldByName("NUMERODOC")
        .SetValue(Variant(NumeroDocOrigemCTe(tipo, Texto(lista.FieldByName("CHAVECTEVINCULADO")),
                                             Texto(lista.FieldByName("CHAVECTEANULACAO")),
                                             Texto(lista.FieldByName("NUMEROCTESUBSTITUTO")))));
    // Each row read starts unmarked for the several-document mail.
    lista.FieldByName("MARCADO").SetValue(Variant("N"));
    lista.Post();
  }
  lista.EnableControls();
}

}  // namespace qv::cte
