/*
 * Runs the NF-e window: a filtered list read a page at a time, and a tabbed data page whose
 * editors are bound to the datasets of the note, its items and its payments. Inserting or editing
 * fills those datasets through nota_ and sets Alterando and Incluindo, which the bars, the buttons
 * and the closing question follow. Saving recomputes the totals, runs the checks, completes the
 * texts, and only then writes through Insere or Atualiza and lists again. A failed save keeps the
 * datasets as typed, so the user can correct and retry. Refusals come back as RecusaNFe and pass
 * through Recusa, which opens the tab and shows the message.
 */
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cctype>
#include <tuple>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeVariant.h"
#include "core/data/Lote.h"
#include "core/data/PaginaPesquisa.h"
#include "core/forms/BarraPagina.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/EscolhaGrade.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/QtConversao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/calc/Aliquotas.h"
#include "fiscal/nfe/calc/ImpostosItem.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "fiscal/nfe/janelas/DadosItemNFe.h"
#include "fiscal/nfe/janelas/GruposItemNFe.h"
#include "fiscal/nfe/janelas/PainelImportacaoNFe.h"
#include "fiscal/nfe/janelas/PainelIbsCbsNFe.h"
#include "fiscal/nfe/janelas/PainelImpostosNFe.h"
#include "fiscal/nfe/janelas/PainelNFeReferenciada.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "fiscal/nfe/janelas/ProdutoNFe.h"
#include "fiscal/nfe/janelas/ReferenciasNFe.h"
#include "fiscal/nfe/registro/AliquotasUF.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/data/DateTime.h"
#include "platform/data/Utf8.h"
#include "platform/os/Versao.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiService.h"
#include "registers/Produto.h"
#include "reports/Consulta.h"

namespace qv::nfe {

using qv::core::TMensagem;
using qv::core::Variant;
using qv::core::gui::API;
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbMemo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Date;
using qv::data::DateTime;
using enum TMensagem;

namespace {

// Converts whichever QDate it is given to the data layer's Date; it does not look at the clock.
Date Hoje(const QDate& d) { return Date(d.year(), d.month(), d.day()); }

// The CFOP number the item grid shows, from the item's stored CFOP: every write of CODCFOP is
// followed by it, so the grid never shows another CFOP than the one stored.
void CfopDoItem(DataSet& itens, DataSet& cfops) {
  if (cfops.Locate("CODIGO", {itens.FieldByName("CODCFOP").Value()}))
    GravaCampo(itens, "CFOP", cfops.FieldByName("CFOP").Value());
}

// The status code with the list's text beside it ("A - Autorizada"): a bare letter tells the user nothing.
class StatusNFeEdit : public qv::core::gui::DbEdit {
 protected:
  // Changes what the box shows and not the field, which keeps the bare letter. An absent or empty
  // status gives an empty box instead of a lone " - ".
  void Mostra(const qv::data::Field* campo) override {
    const std::string s = campo ? campo->AsString() : std::string();
    setText(s.empty() ? QString() : QString::fromStdString(s + " - " + TextoStatusNFe(s)));
  }
};

// The list's fields in the order the search answers, then the ones the window computes.
constexpr int kCamposDaConsulta = 18;
// A search shows this many notes at once, the rest a page at a time as the user asks.
constexpr int kNFePorPagina = 500;

// The status column's colour: red for cancelled notes, green for sent ones, black otherwise.
QColor CorCelula(const QModelIndex& indice) {
  // An invalid colour means "leave the cell as it is" and is the answer for a foreign model and
  // for columns other than STATUSNFE. The colour is decided by the hidden STATUS letter of the
  // same row, not by the text displayed.
  auto* modelo = qobject_cast<const qv::core::gui::DataSetTableModel*>(indice.model());
  if (!modelo || modelo->CampoDaColuna(indice.column()) != "STATUSNFE") return {};
  switch (CorDoStatusNFe(modelo->Valor(indice.row(), "STATUS").AsString())) {
    case CorStatusNFe::Vermelho: return QColor(Qt::red);
    case CorStatusNFe::Verde: return QColor(0, 128, 0);
    case CorStatusNFe::Preto: break;
  }
  return QColor(Qt::black);
}

class CoresNFe : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // The inherited call comes first because it fills the option from the model; setting the colour
  // before it would risk losing it.
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    if (const QColor cor = CorCelula(indice); cor.isValid()) opcao->palette.setColor(QPalette::Text, cor);
  }
};

// The item's product code: it shows the code of the item under the cursor, but what is typed there
// is only the key of the look-up (Enter), never written into the item, so a code that is not found
// leaves the item as it was.
class CaixaCodigoProduto : public QLineEdit, public qv::core::gui::DbControl {
 public:
  QWidget* Widget() override { return this; }

 protected:
  // A null code shows an empty box instead of 0, so that an item without a product doesn't look as
  // if it had product 0.
  void Mostra(const qv::data::Field* campo) override {
    setText(campo && !campo->IsNull() ? QString::number(campo->AsInteger()) : QString());
  }
};

}  // namespace

TForm_Cadastro_NFe::~TForm_Cadastro_NFe() {
  // The item groups follow the items dataset, which goes before Qt deletes the child widgets.
  delete gruposItem_;
  // Unlinks the bound editors while their datasets still exist: members are destroyed before the
  // QWidget base deletes the child widgets.
  qv::core::gui::DesligaEditores(this);
}

// ---------------------------------------------------------------- the list page

void TForm_Cadastro_NFe::MontaPesquisa() {
  using namespace qv::core;
  // Order matters. The first 18 fields (CODIGO to NUMEROORDEMSERVICO) are filled by position from
  // the search's answer, and the last four (MARCADO to NUMERODOC, indexes 18 to 21) are computed.
  // A field added among them means adjusting kCamposDaConsulta and the fixed indexes in
  // AcrescentaLinhas.
  qv::core::gui::DefineGrade(cdsPesquisa, {
      {"CODIGO", ftInteger, 0, "CODIGO", false},
      {"NUMERONFE", ftInteger, 0, "Número"},
      {"SERIE", ftInteger, 0, "Série"},
      {"NOMEDESTINATARIO", ftString, 60, "Nome Destinatário"},
      {"DATAHORAEMISSAO", ftDateTime, 0, "Data Emissão"},
      {"VALORTOTAL", ftCurrency, 0, "Valor Total"},
      {"STATUS", ftString, 1, "STATUS", false},
      {"TIPONFE", ftInteger, 0, "TIPONFE", false},
      {"CODEMPRESA", ftInteger, 0, "CODEMPRESA", false},
      {"AMBIENTE", ftInteger, 0, "AMBIENTE", false},
      {"CHAVEACESSO", ftString, 44, "CHAVEACESSO", false},
      {"CHAVENFEREFERENCIADA", ftString, 44, "CHAVENFEREFERENCIADA", false},
      {"NFEVIAPEDIDO", ftString, 1, "NFEVIAPEDIDO", false},
      {"NFEVIAORDEMSERVICO", ftString, 1, "NFEVIAORDEMSERVICO", false},
      {"NFEVIAPRODUTOPERDA", ftString, 1, "NFEVIAPRODUTOPERDA", false},
      {"NFEVIACONSIGNACAO", ftString, 1, "NFEVIACONSIGNACAO", false},
      {"NFEVIAPRODUTODEVOLUCAO", ftString, 1, "NFEVIAPRODUTODEVOLUCAO", false},
      {"NUMEROORDEMSERVICO", ftInteger, 0, "NUMEROORDEMSERVICO", false},
      {"MARCADO", ftBoolean, 0, "Sel."},
      {"TIPONFETEXTO", ftString, 40, "Tipo da NFe"},
      {"STATUSNFE", ftString, 20, "Status"},
      {"NUMERODOC", ftInteger, 0, "Doc. Origem"}});

  tsPesquisa_ = new QWidget;
  tsPesquisa_->setObjectName(QStringLiteral("tsPesquisa"));
  auto* v = new QVBoxLayout(tsPesquisa_);
  pnFiltro_ = new QWidget;
  pnFiltro_->setObjectName(QStringLiteral("pnFiltro"));
  auto* f = new QGridLayout(pnFiltro_);
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
  pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  cbTipo_ = new QComboBox;
  cbTipo_->setObjectName(QStringLiteral("cbTipo"));
  // Every purpose a note may have, at its code's place (the filter asks TIPONFE = the position).
  cbTipo_->addItem(QStringLiteral("Todos"));
  for (const auto& nome : FinalidadesNFe()) cbTipo_->addItem(QString::fromStdString(nome));
  cbStatus_ = new QComboBox;
  cbStatus_->setObjectName(QStringLiteral("cbStatus"));
  // The positions pair with the status letters in PesquisaLista: "Geradas" is position 2 and
  // stands for "G". Reorder both lists together.
  cbStatus_->addItems({QStringLiteral("Todas"), QStringLiteral("Autorizadas"), QStringLiteral("Geradas"),
                       QStringLiteral("Canceladas"), QStringLiteral("Denegada")});
  chkData_ = new QCheckBox(QStringLiteral("Filtra por Data de Emissão"));
  chkData_->setObjectName(QStringLiteral("chkFiltraData"));
  dtInicio_ = API::EditorData("dtInicio");
  dtFim_ = API::EditorData("dtFim");
  chkNumero_ = new QCheckBox(QStringLiteral("Filtra por Número"));
  chkNumero_->setObjectName(QStringLiteral("chkFiltraNumero"));
  edNumero_ = new QLineEdit;
  edNumero_->setObjectName(QStringLiteral("edNumero"));
  edNumero_->setValidator(new QIntValidator(0, 999999999, edNumero_));
  chkDestinatario_ = new QCheckBox(QStringLiteral("Filtra por Destinatário"));
  chkDestinatario_->setObjectName(QStringLiteral("chkFiltraDestinatario"));
  edDestinatario_ = new QLineEdit;
  edDestinatario_->setObjectName(QStringLiteral("edDestinatario"));
  edDestinatario_->setMaxLength(60);
  auto* fecha = new QToolButton;
  fecha->setObjectName(QStringLiteral("btnFechaFiltro"));
  fecha->setText(QStringLiteral("X"));
  connect(fecha, &QToolButton::clicked, this, [this] { MostraFiltros(!pnFiltro_->isVisible()); });
  f->addWidget(pesquisar, 0, 0);
  f->addWidget(new QLabel(QStringLiteral("Tipo")), 0, 1);
  f->addWidget(cbTipo_, 0, 2);
  f->addWidget(new QLabel(QStringLiteral("Status")), 0, 3);
  f->addWidget(cbStatus_, 0, 4);
  f->addWidget(fecha, 0, 7, Qt::AlignRight);
  f->addWidget(chkData_, 1, 0);
  f->addWidget(new QLabel(QStringLiteral("Início")), 1, 1);
  f->addWidget(dtInicio_, 1, 2);
  f->addWidget(new QLabel(QStringLiteral("Fim")), 1, 3);
  f->addWidget(dtFim_, 1, 4);
  f->addWidget(chkNumero_, 2, 0);
  f->addWidget(edNumero_, 2, 2);
  f->addWidget(chkDestinatario_, 2, 3);
  f->addWidget(edDestinatario_, 2, 4, 1, 3);
  f->setColumnStretch(6, 1);

  // Each check box makes its editors editable only while checked; the number excludes the others.
  connect(chkData_, &QCheckBox::toggled, this, [this](bool on) {
    dtInicio_->setEnabled(on);
    dtFim_->setEnabled(on);
    if (on) chkNumero_->setChecked(false);
  });
  connect(chkNumero_, &QCheckBox::toggled, this, [this](bool on) {
    edNumero_->setEnabled(on);
    edNumero_->clear();
    // Unchecking the other boxes fires their own handlers, which disable their editors. It ends
    // there: those handlers touch this box only when they are checked, and setChecked with an
    // unchanged value emits nothing.
    if (on) {
      chkDestinatario_->setChecked(false);
      chkData_->setChecked(false);
    }
  });
  connect(chkDestinatario_, &QCheckBox::toggled, this, [this](bool on) {
    edDestinatario_->setEnabled(on);
    edDestinatario_->clear();
    if (on) chkNumero_->setChecked(false);
  });
  // The boxes start unchecked, so no toggled signal has come to disable these editors. The dates
  // need no such line, as ResetaFiltros checks their box.
  edNumero_->setEnabled(false);
  edDestinatario_->setEnabled(false);
  v->addWidget(pnFiltro_);
  pnFiltro_->hide();

  grid_ = qv::core::gui::GradeLeitura("cxGrid1", cdsPesquisa, modeloPesquisa_,
                {"MARCADO", "NUMERONFE", "SERIE", "NOMEDESTINATARIO", "DATAHORAEMISSAO", "VALORTOTAL", "TIPONFETEXTO",
                 "STATUSNFE", "NUMERODOC"});
  // The view does not take ownership of a delegate, so the grid is also given as its parent.
  grid_->setItemDelegate(new CoresNFe(grid_));
  grid_->installEventFilter(this);
  // The mark column shows only in the selection modes.
  grid_->setColumnHidden(modeloPesquisa_->ColunaDoCampo("MARCADO"), true);
  // Double click opens the note for editing, except in the Canhoto mode, where it does nothing.
  connect(grid_, &QTableView::doubleClicked, this, [this] {
    qv::ui::guarded([this] {
      if (modo_ != ModoSelecao::Canhoto) BT_EDITARClick();
    });
  });
  v->addWidget(grid_, 1);
  barraPagina_ = new qv::core::forms::TBarraPagina(
      tsPesquisa_, {QStringLiteral("NF-e"), QStringLiteral("NF-e"), QStringLiteral("NFe")},
      [this] { MaisNFe(); });
  barraPagina_->LeAoRolar(grid_);
  abas_->addTab(tsPesquisa_, QStringLiteral("Pesquisa"));
}

// Goes back to a period of three days, today included: on the 10th it runs from the 8th to the
// 10th. The date editors are enabled by hand because checking a box that is already checked emits
// no signal. When the number filter was on, checking the date turns it off through the handler.
void TForm_Cadastro_NFe::ResetaFiltros() {
  const QDate hoje = QDate::currentDate();
  chkData_->setChecked(true);
  dtInicio_->setEnabled(true);
  dtFim_->setEnabled(true);
  dtInicio_->setDate(hoje.addDays(-2));
  dtFim_->setDate(hoje);
  cbTipo_->setCurrentIndex(0);
  cbStatus_->setCurrentIndex(0);
}

// The filters are reset on opening and on closing the panel alike, so a period typed there does
// not go on filtering the list once the panel is out of sight.
void TForm_Cadastro_NFe::MostraFiltros(bool mostra) {
  ResetaFiltros();
  pnFiltro_->setVisible(mostra);
  barraFiltrar_->setVisible(!mostra && !Alterando);
}

// The list is about to be read, so the mark that it is still unread is cleared first. relida_
// wraps the reading because btnSalvarClick also writes through it, which lets the list shown after
// a save come in the save's own request.
bool TForm_Cadastro_NFe::Pesquisar() {
  listaPorLer_ = false;
  return relida_.Pesquisa([this] { return PesquisaLista(); });
}

bool TForm_Cadastro_NFe::PesquisaLista() {
  // A search refused below leaves nothing to read on.
  consultaPesquisa_.reset();
  // The query is built apart and kept in consultaPesquisa_ only once its first page has arrived.
  // If a filter is refused or the reading fails, the member stays null and MaisNFe does nothing.
  auto consulta = std::make_unique<qv::reports::TConsulta>();
  auto& q = *consulta;
  {
    const qv::core::gui::EsperaAberta espera("Pesquisando NFe.");
    abas_->setCurrentWidget(tsPesquisa_);
    if (chkNumero_->isChecked()) {
      // A checked filter without a value stops the search instead of being ignored. The throw
      // happens before cdsPesquisa is emptied, so the rows already listed stay on screen.
      if (edNumero_->text().trimmed().isEmpty()) {
        edNumero_->setFocus();
        throw qv::core::AppError("Atenção\nDigite o número da nota!");
      }
      q.SetFiltroView("NUMERO", qv::core::ftInteger, qv::core::tcIgual, Variant(edNumero_->text().toLongLong()));
    }
    if (chkDestinatario_->isChecked()) {
      if (edDestinatario_->text().trimmed().isEmpty()) {
        edDestinatario_->setFocus();
        throw qv::core::AppError("Atenção\nDigite o nome do destinatário!");
      }
      q.SetFiltroView("NOMEDESTINATARIO", qv::core::ftString, qv::core::tcLike, Variant(StdStr(edDestinatario_->text())));
    }
    if (cbTipo_->currentIndex() > 0)
      q.SetFiltroView("TIPONFE", qv::core::ftInteger, qv::core::tcIgual, Variant(cbTipo_->currentIndex()));
    // Runs parallel to the entries of cbStatus_: choosing position 3, "Canceladas", filters by
    // "C". The empty first entry holds the place of "Todas", which is not filtered.
    static const char* const status[] = {"", "A", "G", "C", "D"};
    if (const int s = cbStatus_->currentIndex(); s > 0)
      q.SetFiltroView("STATUS", qv::core::ftString, qv::core::tcIgual, Variant(status[s]));
    if (chkData_->isChecked())
      q.SetFiltroView("DATAHORAEMISAO", qv::core::ftDate, qv::core::tcBetween, Variant(Hoje(dtInicio_->date())),
                      Variant(Hoje(dtFim_->date())));
    // Company and environment are filtered in every search, whatever the user chose above.
    q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
    q.SetFiltroView("AMBIENTE", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(qv::reports::TConsulta::Ambiente(qv::reports::adNFe)));
    DataSet linhas;
    // A new position makes this search start from its first page; MaisNFe passes the same object
    // on to get the pages that follow.
    posicaoPagina_ = std::make_unique<qv::core::PosicaoPagina>();
    const auto total = q.PaginaNFe(linhas, kNFePorPagina, *posicaoPagina_);
    consultaPesquisa_ = std::move(consulta);
    totalPesquisa_ = total.quantidade;
    totalParcial_ = total.parcial;

    // A row left in edit, such as one being marked, is cancelled before the rows are thrown away.
    if (cdsPesquisa.State() != DataSetState::dsBrowse) cdsPesquisa.Cancel();
    cdsPesquisa.EmptyDataSet();
    AcrescentaLinhas(linhas);
    barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
    if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
    grid_->resizeColumnsToContents();
  }
  return !cdsPesquisa.IsEmpty();
}

// Reads the next page of the current search and adds it below. With 500 of 1200 notes listed, the
// next 500 bring the list to 1000 and the cursor to row 501; once 1200 are in, it returns at once.
// A partial total is no proof of the end, so while totalParcial_ is set the count alone does not
// stop the reading.
void TForm_Cadastro_NFe::MaisNFe() {
  if (!consultaPesquisa_ || !posicaoPagina_ || !cdsPesquisa.Active() ||
      (cdsPesquisa.RecordCount() >= totalPesquisa_ && !totalParcial_))
    return;
  DataSet linhas;
  {
    const qv::core::gui::EsperaAberta espera("Pesquisando NFe.");
    const auto total = consultaPesquisa_->PaginaNFe(linhas, kNFePorPagina, *posicaoPagina_);
    totalPesquisa_ = total.quantidade;
    totalParcial_ = total.parcial;
  }
  if (cdsPesquisa.State() != DataSetState::dsBrowse) cdsPesquisa.Cancel();
  const int antes = cdsPesquisa.RecordCount();
  AcrescentaLinhas(linhas);
  // On the first document read.
  if (cdsPesquisa.RecordCount() > antes) cdsPesquisa.SetRecNo(antes + 1);
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
}

QString TForm_Cadastro_NFe::TextoPagina() const { return barraPagina_->Texto(); }

// Copies a page of results into the list and computes the four columns the search does not bring.
// The rows are gathered first and appended in one call, with the controls disabled, so the grid is
// not redrawn row by row.
void TForm_Cadastro_NFe::AcrescentaLinhas(DataSet& linhas) {
  cdsPesquisa.DisableControls();
  std::vector<std::vector<Variant>> registros;
  if (linhas.Active()) {
    registros.reserve(static_cast<std::size_t>(linhas.RecordCount()));
    // The smaller count is used, so an answer with fewer columns leaves the remaining fields null
    // instead of reading past its end.
    const int n = std::min(kCamposDaConsulta, linhas.FieldCount());
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
      std::vector<Variant> r(static_cast<std::size_t>(cdsPesquisa.FieldCount()), Variant::Null());
      for (int i = 0; i < n; ++i) r[static_cast<std::size_t>(i)] = linhas.Fields(i).Value();
      // The fixed indexes follow the field order in MontaPesquisa: 6 is STATUS, 7 TIPONFE, 11
      // CHAVENFEREFERENCIADA, 13 NFEVIAORDEMSERVICO and 17 NUMEROORDEMSERVICO.
      const auto status = r[6].IsEmptyOrNull() ? std::string() : r[6].AsString();
      r[kCamposDaConsulta] = Variant(false);
      r[kCamposDaConsulta + 1] = Variant(TextoTipoNFe(r[7]));
      r[kCamposDaConsulta + 2] = Variant(TextoStatusNFe(status));
      r[kCamposDaConsulta + 3] = NumeroDocOrigem(r[11].IsEmptyOrNull() ? std::string() : r[11].AsString());
      // A note made from a service order, referencing no other note, names that order.
      if (r[kCamposDaConsulta + 3].IsEmptyOrNull() && !r[13].IsEmptyOrNull() && r[13].AsString() == "S" &&
          r[17].TryInt64().value_or(0) > 0)
        r[kCamposDaConsulta + 3] = r[17];
      registros.push_back(std::move(r));
    }
  }
  cdsPesquisa.AppendRecords(std::move(registros));
  cdsPesquisa.EnableControls();
}

// Inverts the mark of the current row, a null mark counting as unmarked, and steps to the next
// one, so pressing Space repeatedly marks rows one after another.
void TForm_Cadastro_NFe::MarcaLinha() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  cdsPesquisa.Edit();
  auto& m = cdsPesquisa.FieldByName("MARCADO");
  m.SetValue(Variant(!(m.IsNull() ? false : m.AsBoolean())));
  cdsPesquisa.Post();
  cdsPesquisa.Next();
}

// Answers the text as the grid's model gives it, counting rows from 0; a field without a column
// gives an empty string.
QString TForm_Cadastro_NFe::TextoGrid(int linha, const char* campo) const {
  const int c = modeloPesquisa_->ColunaDoCampo(campo);
  return c < 0 ? QString() : modeloPesquisa_->data(modeloPesquisa_->index(linha, c)).toString();
}

// Uses the same rule that paints the cell. For the status column it gives "#ff0000" for red or
// "#008000" for green; a cell with no colour of its own gives an empty string.
QString TForm_Cadastro_NFe::CorGrid(int linha, const char* campo) const {
  const int c = modeloPesquisa_->ColunaDoCampo(campo);
  if (c < 0) return {};
  const QColor cor = CorCelula(modeloPesquisa_->index(linha, c));
  return cor.isValid() ? cor.name() : QString();
}

// Space in the visible grid marks the row and is consumed by returning true, so the table does not
// also act on it. Other events follow their normal path.
bool TForm_Cadastro_NFe::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == grid_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space &&
      grid_->isVisible()) {
    qv::ui::guarded([this] { MarcaLinha(); });
    return true;
  }
  return QWidget::eventFilter(alvo, e);
}

// ---------------------------------------------------------------- the data page

void TForm_Cadastro_NFe::MontaDados() {
  // Builds the data page and its tabs in the order they appear. The items' page creates
  // painelImportacao_ and this method creates painelReferencias_, and both must exist before the
  // tab handler at the end is connected, since it uses them without testing for null.
  tsDados_ = new QWidget;
  tsDados_->setObjectName(QStringLiteral("tsDados"));
  auto* v = new QVBoxLayout(tsDados_);
  paginas_ = new QTabWidget;
  paginas_->setObjectName(QStringLiteral("cxPageControl2"));
  v->addWidget(paginas_, 1);
  lblTotais_ = new QLabel;
  lblTotais_->setObjectName(QStringLiteral("lblTotais"));
  v->addWidget(lblTotais_);
  abas_->addTab(tsDados_, QStringLiteral("Dados"));

  // The title is more than a label: AbreDados finds a tab by comparing this text, so renaming one
  // means changing the callers that open it.
  auto pagina = [this](const char* titulo) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromUtf8(titulo));
    paginas_->addTab(w, QString::fromUtf8(titulo));
    return w;
  };

  // Dados da Nota
  MontaPaginaNota(*pagina("Dados da Nota"));

  // Dados dos Itens
  MontaPaginaItens(*pagina("Dados dos Itens"));

  // Dados Faturamento
  {
    auto* w = pagina("Dados Faturamento");
    auto* fv = new QVBoxLayout(w);
    fv->setContentsMargins(0, 0, 0, 0);
    fv->addWidget(MontaFaturamento());
  }

  // Dados Forma Pagamento
  {
    auto* w = pagina("Dados Forma Pagamento");
    auto* pv = new QVBoxLayout(w);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->addWidget(MontaFormaPagamento());
  }

  {
    auto* w = pagina("Transporte");
    auto* tv = new QVBoxLayout(w);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->addWidget(MontaTransporte());
  }
  {
    auto* w = pagina("NFe Referenciada");
    auto* rv = new QVBoxLayout(w);
    rv->setContentsMargins(0, 0, 0, 0);
    // The panel gets the note and a set of callbacks, so the work on items and payments that a
    // reference brings is done by this window's own methods.
    painelReferencias_ = new TPainelNFeReferenciada(
        *nota_,
        {[this] { lcbCFOPNFExit(); }, [this] { TReferenciasNFe::PreencheItensNFCe(*this); },
         [this] { TReferenciasNFe::PreencheFormasPagamentoNFCe(*this); },
         [this] { TReferenciasNFe::DevolveTodosProdutos(*this); },
         [this](const qv::data::DataSet& selecao) { TReferenciasNFe::DevolveProdutosSelecionados(*this, selecao); }},
        w);
    rv->addWidget(painelReferencias_);
  }
  {
    // The export shipping place: set only by the municipality look-up, so its boxes are shown, not typed.
    auto* w = pagina("Inf. Comércio Exterior");
    auto* ev = new QVBoxLayout(w);
    auto* grupo = new QGroupBox(QStringLiteral("Local de Embarque"));
    grupo->setObjectName(QStringLiteral("gbLocalEmbarque"));
    auto* g = new QGridLayout(grupo);
    auto somenteLeitura = [this](const char* nome, const char* campo) {
      auto* e = EditorLigado<DbEdit>(nome, cdsDados, campo);
      e->setReadOnly(true);
      return e;
    };
    auto* local = new QHBoxLayout;
    local->addWidget(somenteLeitura("edMunicipioEmbarque", "MUNICIPIOEMBARQUE"), 1);
    auto* busca = new QToolButton;
    busca->setObjectName(QStringLiteral("btnPesquisaLocalEmbarque"));
    busca->setText(QStringLiteral("..."));
    // The look-up writes into the note, so the button does nothing unless the note is open for
    // changes.
    connect(busca, &QToolButton::clicked, this,
            [this] { qv::ui::guarded([this] { if (Alterando) PesquisaMunicipioEmbarque(); }); });
    local->addWidget(busca);
    g->addWidget(new QLabel(QStringLiteral("Local Embarque")), 0, 0);
    g->addLayout(local, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("UF Embarque")), 0, 2);
    auto* uf = somenteLeitura("edUFEmbarque", "UFEMBARQUE");
    uf->setMaximumWidth(uf->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 16);
    g->addWidget(uf, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Cód. Município")), 0, 4);
    g->addWidget(somenteLeitura("edCodMunicipioEmbarque", "CODMUNCOMEXTERIOR"), 0, 5);
    g->setColumnStretch(1, 1);
    ev->addWidget(grupo);
    ev->addStretch(1);
  }
  {
    auto* w = pagina("Inf. Adicionais / Obs");
    auto* av = new QVBoxLayout(w);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral("Informações Complementares")), 1);
    auto* capturar = new QPushButton(QStringLiteral("Capturar Inf. Complementar"));
    capturar->setObjectName(QStringLiteral("btnCapturarInfComplementar"));
    connect(capturar, &QPushButton::clicked, this, [this] {
      qv::ui::guarded([this] {
        if (Alterando) PesquisaInformacaoComplementar({}, true);
      });
    });
    titulo->addWidget(capturar);
    av->addLayout(titulo);
    av->addWidget(EditorLigado<DbMemo>("mmInformacaoComplementar", cdsDados, "INFORMACAOCOMPLEMENTAR"), 1);
  }
  {
    // The note's totals as the items make them (recomputed on leaving the items): each read-only, the
    // groups of the NF-e's own totals (ICMS, services, retained taxes) four to a row.
    auto* w = pagina("Totais");
    auto* g = new QGridLayout(w);
    int c = 0;
    for (const auto& [campo, legenda] :
         {std::pair{"TOTALBCICMS", "Base ICMS"}, {"TOTALICMS", "Valor ICMS"}, {"TOTALBCICMSST", "Base ICMS ST"},
          {"TOTALICMSST", "Valor ICMS ST"}, {"TOTALPRODUTOS", "Total Produtos"}, {"TOTALOUTRASDESPESAS", "Outras Despesas"},
          {"TOTALIPI", "Valor IPI"}, {"TOTALPIS", "Valor PIS"}, {"TOTALCOFINS", "Valor COFINS"},
          {"TOTALICMSDESONERACAO", "ICMS Desonerado"}, {"TOTALIMPOSTOIMPORTACAO", "Imposto Importação"},
          {"TOTALFCP", "FCP"}, {"TOTALFCPST", "FCP ST"}, {"TOTALFCPSTRET", "FCP ST Retido"},
          {"TOTALFCPUFDEST", "FCP UF Destino"}, {"TOTALICMSUFDEST", "ICMS UF Destino"},
          {"TOTALICMSUFREMET", "ICMS UF Remetente"}, {"TOTALBCMONORET", "Base ICMS Monof. Ret."},
          {"TOTALICMSMONORET", "ICMS Monof. Ret."}, {"TOTALIMPOSTONOTA", "Tributos Aprox."},
          {"TOTALSERVICOS", "Total Serviços"}, {"TOTALBCISS", "Base ISS"}, {"TOTALISS", "Valor ISS"},
          {"TOTALPISISS", "PIS Serviços"}, {"TOTALCOFINSISS", "COFINS Serviços"}, {"TOTALDEDUCOESISS", "Deduções ISS"},
          {"TOTALOUTROSISS", "Outras Retenções ISS"}, {"TOTALDESCINCISS", "Desc. Incond. ISS"},
          {"TOTALDESCCONDISS", "Desc. Cond. ISS"}, {"TOTALISSRET", "ISS Retido"}, {"TOTALRETPIS", "PIS Retido"},
          {"TOTALRETCOFINS", "COFINS Retido"}, {"TOTALRETCSLL", "CSLL Retida"}, {"TOTALBCIRRF", "Base IRRF"},
          {"TOTALRETIRRF", "IRRF Retido"}, {"TOTALBCPREVSOC", "Base Prev. Social"},
          {"TOTALRETPREVSOC", "Prev. Social Retida"}, {"TOTALBCIBSCBS", "Base IBS/CBS"}, {"TOTALIBS", "Valor IBS"},
          {"TOTALCBS", "Valor CBS"}, {"TOTALIS", "Valor IS"}, {"TOTALNOTAIBSCBS", "Total c/ IBS, CBS e IS"}}) {
      // The figures go four to a row, each taking a label column and a box column.
      // TOTALOUTRASDESPESAS, the sixth, has c = 5: row 5 / 4 = 1, label in column 2 and box in
      // column 3.
      auto* e = EditorLigado<DbNumberEdit>(("edTotais" + std::string(campo)).c_str(), cdsDados, campo);
      qv::core::gui::SoLeitura(e, QStringLiteral("Calculado pelos itens da nota"));
      e->setAlignment(Qt::AlignRight);
      g->addWidget(new QLabel(QString::fromUtf8(legenda)), c / 4, (c % 4) * 2);
      g->addWidget(e, c / 4, (c % 4) * 2 + 1);
      ++c;
    }
    // The odd columns hold the boxes, so they share the spare width while the labels keep their
    // size. Below them, 42 figures end in row 10, and the stretch goes to row 42 / 4 + 1 = 11, the
    // first empty one.
    for (int k = 1; k < 8; k += 2) g->setColumnStretch(k, 1);
    g->setRowStretch(c / 4 + 1, 1);
    // Eleven rows of read-only figures: set close, so that the page fits a screen of 640 lines.
    g->setVerticalSpacing(2);
  }
  // The note's reform data: a credit or debit note's kind, a government purchase.
  {
    auto* w = TPainelIbsCbsNFe::MontaPaginaNota(*this);
    // Inserted before the last tab so that "Totais" stays at the end: with nine tabs built so far
    // it takes index 8 and "Totais" moves to 9.
    paginas_->insertTab(paginas_->count() - 1, w, QStringLiteral("IBS/CBS"));
  }
  // Tab guards: leaving the items recomputes the totals; leaving the note needs its required fields.
  connect(paginas_, &QTabWidget::currentChanged, this, [this](int) {
    qv::ui::guarded([this] {
      // isVisibleTo asks whether the panel would show on the page now current, without depending
      // on the window itself being on screen. A panel left on another page is closed.
      if (!painelReferencias_->isVisibleTo(paginas_->currentWidget())) painelReferencias_->Fecha();
      if (!painelImportacao_->isVisibleTo(paginas_->currentWidget())) painelImportacao_->Fecha();
      // Runs on any change of tab while a note is open, so a tab that shows totals is reached with
      // them up to date.
      if (Alterando && cdsItens.Active()) CalculaTotais();
    });
  });
}

// The note's own page: series and number, recipient, operation, dates, references and totals.
void TForm_Cadastro_NFe::MontaPaginaNota(QWidget& pagina) {
  auto* w = &pagina;
  auto* g = new QGridLayout(w);
  edSerie_ = EditorLigado<DbNumberEdit>("edSerie", cdsDados, "SERIENOTA");
  edSerie_->installEventFilter(this);
  // Leaving the series box is what fetches the number of a new note: edSerieExit checks the series
  // and writes both fields.
  connect(edSerie_, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { edSerieExit(); }); });
  auto* numero = EditorLigado<DbNumberEdit>("edNumeroNF", cdsDados, "NUMERONFE");
  numero->setReadOnly(true);
  auto* codDest = EditorLigado<DbNumberEdit>("edCodDestinatario", cdsDados, "CODIGOEXTERNO");
  auto* nomeDest = EditorLigado<DbEdit>("edNomeDestinatario", cdsDados, "NOMEDESTINATARIO");
  nomeDest->setReadOnly(true);
  lcbCFOPNF_ = new DbLookupCombo;
  lcbCFOPNF_->setObjectName(QStringLiteral("lcbCFOPNF"));
  lcbCFOPNF_->SetLookup(&cdsComboCFOP, "CODIGO", "CFOPDESCRICAO");
  lcbCFOPNF_->SetDataBinding(&cdsDados, "CODCFOP");
  // The activated signal comes from the user's choice and not from changes made by code, so
  // loading a note into the combo does not run the CFOP rules over it.
  connect(lcbCFOPNF_, &QComboBox::activated, this, [this] {
    qv::ui::guarded([this] {
      lcbCFOPNFPropertiesChange();
      lcbCFOPNFExit();
    });
  });
  auto* aplica = new QPushButton(QStringLiteral("Aplicar a todos itens"));
  aplica->setObjectName(QStringLiteral("btnAplicaCfopNotaItens"));
  connect(aplica, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // The note's CFOP is read once and written over that of each item. Each row is posted before
      // moving on, and the totals are computed once, after the last.
      const auto cfop = InteiroCampo(cdsDados, "CODCFOP");
      for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
        GravaCampo(cdsItens, "CODCFOP", Variant(cfop));
        CfopDoItem(cdsItens, cdsComboCFOPItens);
        PostaEdicao(cdsItens);
      }
      CalculaTotais();
    });
  });
  int l = 0;
  // Places a label at the given column and its editor in the next, over span columns: with col =
  // 2, the label is in column 2 and the box in column 3. It captures l by reference, so the ++l
  // between calls starts a new row.
  auto linha = [&](const char* rotulo, QWidget* e, int col = 0, int span = 1) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), l, col);
    g->addWidget(e, l, col + 1, 1, span);
  };
  linha("Série", edSerie_);
  linha("Número", numero, 2);
  ++l;
  linha("Emissão", EditorLigado<DbDateEdit>("edDataEmissao", cdsDados, "DATAHORAEMISSAO"));
  linha("Saída/Entrada", EditorLigado<DbDateEdit>("edDataSaida", cdsDados, "DATAHORASAIDAENTRADA"), 2);
  ++l;
  linha("Destinatário", MontaDestinatario(codDest));
  linha("Nome", nomeDest, 2, 3);
  ++l;
  linha("CFOP", lcbCFOPNF_, 0, 3);
  g->addWidget(aplica, l, 4);
  ++l;
  linha("Natureza da Operação", EditorLigado<DbEdit>("edNaturezaOperacao", cdsDados, "NATUREZAOPERACAO"), 0, 3);
  ++l;
  comboIndFinal_ = new QComboBox;
  comboIndFinal_->setObjectName(QStringLiteral("comboIndFinal"));
  comboIndFinal_->addItems({QStringLiteral("Não Informado"), QStringLiteral("Consumidor Normal"),
                            QStringLiteral("Consumidor Final")});
  // The position in this combo is what btnSalvarClick hands over as the consumer kind, so the
  // order of its entries carries meaning.
  connect(comboIndFinal_, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { comboIndFinalChange(); }); });
  linha("Consumidor", comboIndFinal_);
  ++l;
  auto* estoque = EditorLigado<DbCheckBox>("chkAlteraEstoque", cdsDados, "ALTERAESTOQUE");
  estoque->setText(QStringLiteral("Altera Estoque"));
  g->addWidget(estoque, l, 1);
  // The note's stock location, the one its new items take; chosen only while the note alters stock.
  auto* local = EditorLigado<DbLookupCombo>("lcbLocalEstoqueNota", cdsDados, "LOCALESTOQUE");
  local->SetLookup(&cdsLocalEstoque, "CODIGO", "DESCRICAO");
  // This follows changes of the check box: the location is enabled or disabled when the box
  // changes state.
  connect(estoque, &QCheckBox::toggled, local, &QWidget::setEnabled);
  linha("Local Estoque", local, 2);
  ++l;
  auto* status = EditorLigado<StatusNFeEdit>("edStatus", cdsDados, "STATUS");
  status->setReadOnly(true);
  linha("Status", status);
  // What the sending wrote: the batch's receipt and the authorisation's protocol.
  auto* protocolo = EditorLigado<DbEdit>("edProtocolo", cdsDados, "PROTOCOLO");
  qv::core::gui::SoLeitura(protocolo, QStringLiteral("Posto pelo envio da nota"));
  linha("Protocolo", protocolo, 2);
  ++l;
  auto* recibo = EditorLigado<DbEdit>("edRecibo", cdsDados, "RECIBO");
  qv::core::gui::SoLeitura(recibo, QStringLiteral("Posto pelo envio da nota"));
  linha("Recibo", recibo, 2);
  ++l;
  linha("Frete", EditorLigado<DbNumberEdit>("edTotalFrete", cdsDados, "TOTALFRETE"));
  linha("Seguro", EditorLigado<DbNumberEdit>("edTotalSeguro", cdsDados, "TOTALSEGURO"), 2);
  ++l;
  linha("Desconto", EditorLigado<DbNumberEdit>("edTotalDesconto", cdsDados, "TOTALDESCONTO"));
  auto* total = EditorLigado<DbNumberEdit>("edTotalNota", cdsDados, "TOTALNOTA");
  total->setReadOnly(true);
  linha("Total da Nota", total, 2);
  g->setRowStretch(l + 1, 1);
  g->setColumnStretch(3, 1);
}

// The items' page: their buttons, the item being typed with its taxes, and the items' grid.
void TForm_Cadastro_NFe::MontaPaginaItens(QWidget& pagina) {
  auto* w = &pagina;
  auto* iv = new QVBoxLayout(w);
  auto* botoes = new QHBoxLayout;
  // The method pointer is copied into both lambdas, since the local it came from is gone by the
  // time the button is clicked.
  auto botao = [&](const char* nome, const char* texto, auto f) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); });
    botoes->addWidget(b);
  };
  botao("btnIncluirItem", "I&ncluir", &TForm_Cadastro_NFe::btnIncluirItemClick);
  botao("btnExcluirItem", "E&xcluir", &TForm_Cadastro_NFe::btnExcluirItemClick);
  auto* gravar = new QPushButton(QStringLiteral("Gravar"));
  gravar->setObjectName(QStringLiteral("btnSalvarItem"));
  connect(gravar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnSalvarItemClick(); }); });
  botoes->addWidget(gravar);
  btnImportarDi_ = new QPushButton(QStringLiteral("Importar DI"));
  btnImportarDi_->setObjectName(QStringLiteral("btnImportarDi"));
  btnImportarDi_->setVisible(false);
  connect(btnImportarDi_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnImportarDiClick(); }); });
  botoes->addWidget(btnImportarDi_);
  botoes->addStretch(1);
  auto* botoesItem = new QWidget;
  botoesItem->setLayout(botoes);
  botoes->setContentsMargins(0, 0, 0, 0);
  iv->addWidget(botoesItem);
  auto* painel = new QGridLayout;
  painel->setObjectName(QStringLiteral("pcInformacoesItens"));
  int c = 0;
  auto campo = [&](const char* rotulo, QWidget* e) {
    painel->addWidget(new QLabel(QString::fromUtf8(rotulo)), c / 4, (c % 4) * 2);
    painel->addWidget(e, c / 4, (c % 4) * 2 + 1);
    ++c;
  };
  {
    // The product's code: digits only; Enter looks it up, the button opens the product search.
    auto* caixa = new QWidget;
    auto* h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    edtbtnCodProdutoNF_ = qv::core::gui::EditorLigado<CaixaCodigoProduto>("edtbtnCodProdutoNF", cdsItens,
                                                                         "CODIGOEXTERNOPRODUTO");
    edtbtnCodProdutoNF_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")),
                                                                    edtbtnCodProdutoNF_));
    // A typed code is looked up directly, and an empty box starts no search. The button beside it
    // passes 0 and true instead, which opens the product search without a code.
    qv::core::gui::AoInformarCodigo(edtbtnCodProdutoNF_, [this] {
      const QString t = edtbtnCodProdutoNF_->text().trimmed();
      if (!t.isEmpty()) PesquisaProduto(t.toLongLong(), false);
    });
    auto* pesquisa = new QToolButton;
    pesquisa->setObjectName(QStringLiteral("btnPesquisaProdutoNF"));
    pesquisa->setText(QStringLiteral("..."));
    connect(pesquisa, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaProduto(0, true); }); });
    h->addWidget(edtbtnCodProdutoNF_, 1);
    h->addWidget(pesquisa);
    campo("Produto", caixa);
  }
  campo("Descrição", EditorLigado<DbEdit>("edNomeProduto", cdsItens, "NOMEPRODUTO"));
  campo("Quantidade", EditorLigado<DbNumberEdit>("edQuantidade", cdsItens, "QUANTIDADE"));
  {
    auto* caixa = new QWidget;
    auto* h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(EditorLigado<DbNumberEdit>("edValorUnitario", cdsItens, "VALORUNITARIO"), 1);
    auto* markup = new QToolButton;
    markup->setObjectName(QStringLiteral("btnCalculaVrMarkup"));
    markup->setText(QStringLiteral("Calcular Valor"));
    connect(markup, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { btnCalculaVrMarkupClick(); }); });
    h->addWidget(markup);
    campo("Vr. Unitário", caixa);
  }
  campo("Aliq.ICMS", EditorLigado<DbNumberEdit>("edAliquotaIcms", cdsItens, "ALIQUOTAICMS"));
  campo("Frete", EditorLigado<DbNumberEdit>("edValorFrete", cdsItens, "VALORFRETE"));
  campo("Desconto", EditorLigado<DbNumberEdit>("edDesconto", cdsItens, "DESCONTO"));
  campo("Outras Desp.", EditorLigado<DbNumberEdit>("edOutrasDespesas", cdsItens, "VALOROUTRASDESPESAS"));
  {
    // Whether the item's value makes up the note's total (the layout's indTot): its taxes follow.
    auto* indicador = new DbCheckBox(QStringLiteral("Indicador Total"));
    indicador->setObjectName(QStringLiteral("cxDBCheckBox1"));
    // The field stores the texts "1" and "0", so the check box has to be told which of them stands
    // for checked.
    indicador->ValorMarcado = "1";
    indicador->ValorDesmarcado = "0";
    indicador->SetDataBinding(&cdsItens, "INDICADORTOTAL");
    // Connected to clicked and not toggled, so the taxes are recomputed when the user changes the
    // mark and not when the cursor moves to an item with another value.
    connect(indicador, &QCheckBox::clicked, this, [this] {
      qv::ui::guarded([this] {
        // Outside inserting or editing there is no open row for the calculations to write to.
        if (cdsItens.State() != DataSetState::dsInsert && cdsItens.State() != DataSetState::dsEdit) return;
        ValidaInformacoesIcms();
        CalculaValorIcms();
        CalculaValoresPisCofins();
      });
    });
    campo("", indicador);
  }
  // The product's figures beside the item: plain texts, not bound.
  auto exibe = [&](const char* nome, const char* rotulo) {
    // Starts at "0,00" and is filled by code, by MostraFigurasItem when the cursor rests on an
    // item or by the product look-up.
    auto* e = new QLineEdit(QStringLiteral("0,00"));
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    campo(rotulo, e);
    return e;
  };
  edtQuantEstoqueLocal_ = exibe("edtQuantEstoqueLocal", "Estoque Local");
  edtQuantEstoqueTotal_ = exibe("edtQuantEstoqueTotal", "Estoque Total");
  edtValorCustoAtual_ = exibe("edtValorCustoAtual", "Vr. Custo Atual");
  edtVendaAtual_ = exibe("edtVendaAtual", "Vr.Venda Atual");
  for (auto* e : {edtValorCustoAtual_, edtVendaAtual_}) qv::core::gui::MostraComoDinheiro(e);
  edtAliquotaIcmsInterItemNF_ = exibe("edtAliquotaIcmsInterItemNF", "Aliq. Interestadual");
  // The product's name, and the unit value with its button, need more room than the figures.
  for (const auto& [coluna, peso] : {std::pair{1, 1}, {3, 2}, {5, 1}, {7, 2}}) painel->setColumnStretch(coluna, peso);
  iv->addLayout(painel);
  gridItens_ = qv::core::gui::GradeLeitura("grItensNF", cdsItens, modeloItens_,
                     {"CONTROLEITEM", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "CFOP", "QUANTIDADE", "VALORUNITARIO",
                      "VALORTOTAL", "VALORFRETE", "VALORBCICMS", "ALIQUOTAICMS", "VALORICMS"});
  // Kept in a member because the destructor must delete it before the datasets go.
  gruposItem_ = new TGruposItemNFe(*nota_, {gridItens_, botoesItem});
  // The quantities, rates and weights of the items and of the note's volumes are fixed-point like their
  // money, but no money.
  for (DataSet* ds : {&cdsItens, &cdsDados})
    for (int f = 0; f < ds->FieldCount(); ++f) {
      // A field is reformatted when it is of the currency type and its name begins with one of the
      // prefixes, which is what rfind(prefixo, 0) == 0 tests. ALIQUOTAICMS matches and gets two to
      // four decimals; VALORICMS does not and keeps its money format.
      auto& campo = ds->Fields(f);
      const auto& n = campo.FieldName();
      for (const char* prefixo : {"QUANTIDADE", "QUANTBC", "BCMONORET", "ALIQUOTA", "PERC", "MVA", "PESO", "IMPOSTOFEDERAL",
                                  "IMPOSTOESTADUAL", "IMPOSTOMUNICIPAL"})
        if (campo.DataType() == qv::core::ftCurrency && n.rfind(prefixo, 0) == 0) campo.DisplayFormat = "#,##0.00##";
    }
  gruposItem_->insertTab(0, MontaStRetido(), QStringLiteral("Icms St Retido"));
  {
    // The item's own text of the additional information (infAdProd), 500 characters at most.
    auto* obs = EditorLigado<DbMemo>("mmInfAdicionais", cdsItens, "INFADICIONAIS");
    // Text beyond the limit is cut to its first 500 characters. setPlainText fires textChanged
    // again, but the second pass finds 500 characters and stops there.
    connect(obs, &QPlainTextEdit::textChanged, obs, [obs] {
      if (obs->toPlainText().size() > 500) obs->setPlainText(obs->toPlainText().left(500));
    });
    gruposItem_->addTab(obs, QStringLiteral("Obs. Informações Adicionais"));
    // The import tax of an item bought abroad.
    auto* ii = new QGroupBox(QStringLiteral("Valores de II"));
    ii->setObjectName(QStringLiteral("gbValoresII"));
    auto* gi = new QGridLayout(ii);
    int k = 0;
    for (const auto& [nome, rotulo, campo] :
         {std::tuple{"edValorBCII", "Base de Cálculo", "VALORBCIMPOSTOIMPORTACAO"},
          std::tuple{"edValorDespesaAduaneira", "Despesas Aduaneiras", "VALORDESPESAADUANEIRA"},
          std::tuple{"edValorII", "Valor II", "VALORIMPOSTOIMPORTACAO"},
          std::tuple{"edValorIOF", "Valor IOF", "VALORIMPOSTOOPEFINAN"}}) {
      gi->addWidget(new QLabel(QString::fromUtf8(rotulo)), k / 2, (k % 2) * 2);
      gi->addWidget(EditorLigado<DbNumberEdit>(nome, cdsItens, campo), k / 2, (k % 2) * 2 + 1);
      ++k;
    }
    gi->setRowStretch(k / 2 + 1, 1);
    gruposItem_->addTab(ii, QStringLiteral("Valores de II"));
    gruposItem_->setTabVisible(gruposItem_->indexOf(ii), false);
  }
  painelImpostos_ = new TPainelImpostosNFe(*this);
  gruposItem_->insertTab(0, painelImpostos_, QStringLiteral("Impostos"));
  painelIbsCbs_ = new TPainelIbsCbsNFe(*this);
  gruposItem_->insertTab(1, painelIbsCbs_, QStringLiteral("IBS/CBS/IS"));
  // Each insertion pushes the earlier tabs along, so the order of these calls decides the result:
  // Dados Gerais, Impostos, Dados Adicionais, IBS/CBS/IS and Icms St Retido. Dados Adicionais asks
  // for the index of Impostos because it is no longer 0 by then.
  gruposItem_->insertTab(0, new TDadosItemNFe(*this), QStringLiteral("Dados Gerais"));
  gruposItem_->insertTab(gruposItem_->indexOf(painelImpostos_) + 1, TDadosItemNFe::MontaDadosAdicionais(*this),
                         QStringLiteral("Dados Adicionais"));
  gruposItem_->setCurrentIndex(0);
  // The import declarations are one more of the item's detail groups.
  painelImportacao_ = new TPainelImportacaoNFe(*this);
  gruposItem_->addTab(painelImportacao_, QStringLiteral("Informações de Importação"));
  iv->addWidget(gruposItem_, 1);
  iv->addWidget(gridItens_, 1);
  auto* importacao = painelImportacao_;
  // Both signals are needed: one tells that the cursor moved to another row, the other that the
  // model was rebuilt, after which the panel would still show the previous item. The panel is the
  // context object, so the connections end with it.
  connect(modeloItens_.get(), &qv::core::gui::DataSetTableModel::linhaAtualMudou, importacao,
          [importacao](int) { qv::ui::guarded([importacao] { importacao->MostraItem(); }); });
  connect(modeloItens_.get(), &QAbstractItemModel::modelReset, importacao,
          [importacao] { qv::ui::guarded([importacao] { importacao->MostraItem(); }); });
  // Once the cursor rests: the totals and renumbering walk the items, and each figure asks the server.
  const auto figuras = [this] {
    // Joins a burst of moves into one refresh. While the items are walked, the first move
    // schedules the timer and the others return here; the timer runs once control is back in the
    // event loop. The flag is cleared before the refresh, so a move made during it can schedule
    // another.
    if (figurasPendentes_) return;
    figurasPendentes_ = true;
    QTimer::singleShot(0, this, [this] {
      figurasPendentes_ = false;
      qv::ui::guarded([this] { MostraFigurasItem(); });
    });
  };
  connect(modeloItens_.get(), &qv::core::gui::DataSetTableModel::linhaAtualMudou, this, figuras);
  connect(modeloItens_.get(), &QAbstractItemModel::modelReset, this, figuras);
}

// Brings the bars into line with Alterando, so it must be called after the flag is changed.
// MostraBarrasOpcoes comes after the visibilities set here because it corrects them for the
// selection modes.
void TForm_Cadastro_NFe::MostraBarras() {
  if (!Alterando && painelReferencias_) painelReferencias_->Fecha();
  if (!Alterando && painelImportacao_) painelImportacao_->Fecha();
  barraEdicao_->setVisible(!Alterando);
  barraFiltrar_->setVisible(!Alterando && !pnFiltro_->isVisible());
  barraSalvar_->setVisible(Alterando);
  MostraBarrasOpcoes();
  HabilitaPagamentos();
}

// Opens the data page on the tab with this title. A title that matches none leaves the current tab
// as it was, though the data page still opens. It refreshes the bars too, so Alterando has to be
// set beforehand.
void TForm_Cadastro_NFe::AbreDados(const char* aba) {
  abas_->setCurrentWidget(tsDados_);
  for (int i = 0; i < paginas_->count(); ++i)
    if (paginas_->tabText(i) == QString::fromUtf8(aba)) paginas_->setCurrentIndex(i);
  MostraBarras();
}

QString TForm_Cadastro_NFe::AbaAtual() const { return paginas_->tabText(paginas_->currentIndex()); }

// Both conditions count: a cancelled or authorised note is opened with Alterando set but with the
// save button disabled.
bool TForm_Cadastro_NFe::PodeSalvar() const { return btnSalvar_->isEnabled() && Alterando; }

// Prepares the window on its first showing alone. A show event comes again when the window is
// hidden and shown, and resetting Alterando then would drop a note being typed.
void TForm_Cadastro_NFe::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (mostrada_) return;
  mostrada_ = true;
  Alterando = false;
  modo_ = ModoSelecao::Nenhum;
  origemReabre = nullptr;
  abas_->setCurrentWidget(tsPesquisa_);
  ResetaFiltros();
  MostraBarras();
  // The list is searched once the window has painted; a window opened to build a note shows none.
  QMetaObject::invokeMethod(
      this, [this] { qv::ui::guarded([this] {
        // Tested when the queued call runs, not when the window is shown, so an opener that starts
        // a new note right after showing the window still avoids the search.
        if (!Incluindo) Pesquisar();
      }); },
      Qt::QueuedConnection);
}

void TForm_Cadastro_NFe::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Goes through closeEvent, so Escape gets the same confirmation as closing the window does.
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TForm_Cadastro_NFe::closeEvent(QCloseEvent* e) {
  // The question is asked only while a note is being included or changed; answering no ignores the
  // event and leaves everything as it was.
  if ((Incluindo || Alterando) && !API::Mensagem("Deseja cancelar a operação?", TmConfirma)) {
    e->ignore();
    return;
  }
  // Each step on its own guard: a failure is shown, and the source windows still open again even
  // when giving up the typed note failed.
  qv::ui::guarded([this] { CancelaEdicao(); });
  qv::ui::guarded([this] { ReabreOrigens(); });
  e->accept();
}

// ---------------------------------------------------------------- company and context

ContextoNFe TForm_Cadastro_NFe::Contexto() const {
  // Gathers what the rules need to know about the company and the recipient. The configuration is
  // read again at each call, so a changed setting counts from the next check on.
  ContextoNFe c;
  c.TipoImposto = TipoImposto();
  c.UFDestinatario = ufDestinatario_;
  c.TipoContribuente = tipoContribuente_;
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocNFE);
  // Only the value "N" forbids negative stock; an empty setting allows it.
  c.PermiteEstoqueNegativo = cfg.NFe().permitevendaestoqnegativo() != "N";
  return c;
}

// Shows a refusal in a fixed order: its tab, its message, then the box to correct. The tab comes
// first so that the user sees it behind the message. It returns false in all cases, which lets a
// checking method end with "return Recusa(*r)".
bool TForm_Cadastro_NFe::Recusa(const RecusaNFe& r) {
  if (!r.aba.empty()) AbreDados(r.aba.c_str());
  if (!r.texto.empty()) API::Mensagem(r.texto, r.tipo);
  if (QWidget* caixa = r.campo.empty() || !painelImpostos_ ? nullptr : painelImpostos_->Editor(r.campo)) {
    // The tax panel sits inside one of the main tabs, so the page that contains it is searched for
    // and opened first; the focus would be of no use in a hidden page.
    for (int p = 0; p < paginas_->count(); ++p)
      if (paginas_->widget(p)->isAncestorOf(painelImpostos_)) paginas_->setCurrentIndex(p);
    gruposItem_->setCurrentWidget(painelImpostos_);
    caixa->setFocus();
  }
  return false;
}

// ---------------------------------------------------------------- recipient

// PesquisaDestinatario and the recipient record: DestinatarioNFe.cpp.

// ---------------------------------------------------------------- header rules

bool TForm_Cadastro_NFe::edSerieExit() {
  // Applies to a new note whose series is still free; for the others it answers true and changes
  // nothing, so an existing note keeps its number.
  if (!Incluindo || serieFixa_ || edSerie_->isReadOnly()) return true;
  bool ok = false;
  const int serie = edSerie_->text().trimmed().toInt(&ok);
  const int digitada = ok ? serie : -1;
  // For TipoImposto 5 both ends are accepted: 920 and 969 pass, 919 and 970 are refused. A text
  // that is no number became -1 above and is refused as well.
  if (TipoImposto() == 5 && (digitada < 920 || digitada > 969)) {
    API::Mensagem("Número de série inválido para pessoa física, selecione um número de série entre 920-969.", TmErro);
    edSerie_->setFocus();
    return false;
  }
  // The answer holds the series first and the number second. Both are written, since the series
  // answered is the one the number belongs to.
  const auto par = TNFe::GeraSerieNumero(digitada);
  GravaCampo(cdsDados, "SERIENOTA", Variant(par[0]));
  GravaCampo(cdsDados, "NUMERONFE", Variant(par[1]));
  return true;
}

// ---------------------------------------------------------------- life-cycle

void TForm_Cadastro_NFe::BT_INSERIRClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", true)) return;
  CarregaCfops();
  PreencheDadosIniciaisNF();
  // The starting data may end with the numbering given up. The flags have not been set yet, so
  // CancelaEdicao, which does not touch Incluindo, is enough to return to the list.
  if (vCancelaInclusaoNumeracaoInicial) {
    CancelaEdicao();
    return;
  }
  Alterando = true;
  Incluindo = true;
  btnSalvar_->setEnabled(true);
  AbreDados("Dados da Nota");
}

// Opens the chosen note from a fresh reading of its record. A cancelled, authorised or denied note
// opens too, but for viewing: the save button stays disabled and a message tells why.
void TForm_Cadastro_NFe::BT_EDITARClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Alterar", true)) return;
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe uma Nota para continuar!", TmAviso);
    return;
  }
  const auto codigo = InteiroCampo(cdsPesquisa, "CODIGO");
  CarregaCfops();
  {
    const qv::core::gui::EsperaAberta espera("Obtendo dados, aguarde...");
    auto nota = std::make_unique<TNFe>();
    if (!nota->Read(std::to_string(codigo))) throw qv::core::AppError("Registro não localizado", std::to_string(codigo));
    nota_->CarregaDaNota(*nota);
    MostraConsumidor();
    // The record is kept because Atualiza writes through it. It is handed over after the datasets
    // were loaded, so a note that could not be read does not replace the one held.
    vNota = std::move(nota);
  }
  {
    qv::core::TClasseBase p("TPessoa");
    DataSet r;
    // A recipient that cannot be read does not stop the opening; LeDestinatario is then not
    // called.
    if (p.Read(r, std::to_string(InteiroCampo(cdsDados, "CODDESTINATARIO")))) LeDestinatario(r);
  }
  cdsDados.Edit();
  GravaCampo(cdsDados, "USUARIO", Variant(qv::core::UsuarioLogado()));
  Alterando = true;
  Incluindo = false;
  // The series is fixed in two ways: the flag makes edSerieExit return early, and the box accepts
  // no typing.
  serieFixa_ = true;
  edSerie_->setReadOnly(true);
  cdsItens.First();
  // The header's stock mark is taken from the first item, hence the move to First before it. A
  // note without items keeps the value it was loaded with.
  if (!cdsItens.IsEmpty()) GravaCampo(cdsDados, "ALTERAESTOQUE", cdsItens.FieldByName("ALTERAESTOQUE").Value());
  AbreDados("Dados da Nota");
  // The status is the record's as read now, not the list row's, which may be older.
  const std::string status = qv::text::Maiusculas(TextoCampo(cdsDados, "STATUS"));
  const char* aviso = status == "C"                   ? "Nota já cancelada, não é possível realizar alterações."
                      : status == "A" || status == "X" ? "Nota já autorizada, não é possível realizar alterações."
                      : status == "D"                 ? "Nota já denegada, não é possível realizar alterações."
                                                      : nullptr;
  btnSalvar_->setEnabled(aviso == nullptr);
  if (aviso) API::Mensagem(aviso, TmAviso);
}

// The status is tested three times: on the list row, which may be old and costs nothing to ask; on
// the record as stored; and on the record read again after the authority was asked. A refusal at
// any of them ends the operation before anything is voided.
void TForm_Cadastro_NFe::BT_EXCLUIRClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Excluir", true)) return;
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe uma nota para continuar!", TmAviso);
    return;
  }
  // Answers the reason for refusing, or null when the status does not prevent the exclusion.
  // Callers pass the letter in capitals, as the comparison is exact.
  auto recusa = [](const std::string& status) -> const char* {
    if (status == "C") return "Nota já cancelada.\nExclusão não permitida.";
    if (status == "A") return "Nota já autorizada\nExclusão não permitida.";
    if (status == "D") return "Nota já denegada\nExclusão não permitida.";
    return nullptr;
  };
  if (const char* r = recusa(qv::text::Maiusculas(TextoCampo(cdsPesquisa, "STATUS")))) {
    API::Mensagem(r, TmAviso);
    return;
  }
  if (!API::Mensagem("Confirma exclusão?", TmConfirma)) return;
  TNFe nota;
  if (!nota.Read(std::to_string(InteiroCampo(cdsPesquisa, "CODIGO")))) return;
  if (const char* r = recusa(qv::text::Maiusculas(qv::text::Apara(nota.GetCampo("STATUS").AsString())))) {
    API::Mensagem(r, TmAviso);
    return;
  }
  // The authority's status first: a note authorised meanwhile is not voided.
  auto utils = std::make_unique<TNFeUtils>(true, false);
  std::string causa;
  bool verificou = false;
  try {
    verificou = utils->VerificaStatus(nota, causa);
  } catch (const std::exception&) {
    verificou = true;
  }
  // From here on the list is read again however the method ends, the user's "no" included, because
  // asking for the status may have changed the note. Errors of the search are held by the guard,
  // since an exception must not leave a destructor.
  struct Relista {
    TForm_Cadastro_NFe* w;
    ~Relista() {
      qv::ui::guarded([this] { w->Pesquisar(); });
    }
  } relista{this};
  if (!verificou && !API::Mensagem("Não foi possível verificar status junto ao sefaz.\nCausa provável:" + causa +
                                       "\nDeseja continuar?",
                                   TmConfirma))
    return;
  TNFe relida;
  if (!relida.Read(nota.GetCampo("CODIGO").AsString())) return;
  if (const char* r = recusa(qv::text::Maiusculas(qv::text::Apara(relida.GetCampo("STATUS").AsString())))) {
    API::Mensagem(r, TmAviso);
    return;
  }
  const qv::core::gui::EsperaAberta espera("Excluindo nota...");
  const int numero = qv::text::Estreito<int>(InteiroCampo(cdsPesquisa, "NUMERONFE"), "NUMERONFE");
  const int serie = qv::text::Estreito<int>(InteiroCampo(cdsPesquisa, "SERIE"), "SERIE");
  // GeraSerieNumero gives the next number of the series, which tells whether this one has been
  // passed. With 120 as the next, note 118 goes to Inutilizar, while 120 itself does not.
  if (numero < TNFe::GeraSerieNumero(serie)[1]) utils->Inutilizar(numero, serie);
}

void TForm_Cadastro_NFe::btnCancelarClick() {
  if (!API::Mensagem("Deseja realmente cancelar a operação?", TmConfirma)) return;
  CancelaEdicao();
  // CancelaEdicao clears Alterando but not Incluindo, so it is cleared here; left set, it would
  // make the window ask for confirmation on closing.
  Incluindo = false;
  // With false, an origin from a stock count is kept, while other origins are forgotten.
  LimpaOrigensInclusao(false);
  // The list is read now if an earlier reading was put off; otherwise the rows on screen are kept
  // and no search is made.
  if (listaPorLer_) Pesquisar();
}

// Empties the note's datasets and returns to the list without asking; the question belongs to the
// callers. Alterando changes before MostraBarras, which reads it.
void TForm_Cadastro_NFe::CancelaEdicao() {
  nota_->EsvaziaDataSets();
  Alterando = false;
  abas_->setCurrentWidget(tsPesquisa_);
  MostraBarras();
}

// Saves in stages, and the order matters: open payment line, totals, rules, required fields,
// texts, number, writing. A refusal before the writing returns or throws with the note still open.
// The datasets are emptied only after the writing succeeded.
void TForm_Cadastro_NFe::btnSalvarClick() {
  if (!Alterando || !btnSalvar_->isEnabled()) return;
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  // A new note goes with the series and number read for it when it was built (or its series typed),
  // in the save's one request: when another workstation took the number meanwhile, the server gives
  // the note its series' next free one and the save says which. A note without one reads it first.
  std::vector<int> serieNumero;
  if (Incluindo && !serieFixa_ && InteiroCampo(cdsDados, "NUMERONFE") <= 0)
    serieNumero = TNFe::GeraSerieNumero(qv::text::Estreito<int>(InteiroCampo(cdsDados, "SERIENOTA"), "SERIENOTA"));
  const ContextoNFe ctx = Contexto();
  // A payment line still open is checked as its own "Gravar" would: the save would post it as it stands.
  if (cdsFormaPagamento.State() != DataSetState::dsBrowse && !GravaFormaPagamento()) {
    AbreDados("Dados Forma Pagamento");
    return;
  }
  // The totals first: the payment check compares with the total the items make now.
  CalculaTotais();
  if (auto r = ConfereGravacaoNFe(*nota_, ctx)) {
    Recusa(*r);
    return;
  }
  // The note's first tab is opened before the required fields are tested, so the boxes marked in
  // red are in view when the message comes.
  AbreDados("Dados da Nota");
  if (!API::Valida(paginas_, cdsDados)) throw qv::core::AppError("Atenção!\nPreencha os campos em vermelho para continuar.");
  {
    const qv::core::gui::EsperaAberta espera("Gravando, aguarde...");
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocNFE);
    TextosGravacaoNFe t;
    t.SimplesNacional = ctx.TipoImposto == 3;
    t.AliquotaSimples = Currency::FromDouble(cfg.NFe().aliquotasupersimples());
    Currency credito;
    std::vector<calc::Item> itens;
    // One pass over the items serves two purposes: it adds up their ICMS credit of the Simples and
    // collects them for the approximate taxes computed below.
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
      itens.push_back(ItemDaLinha(cdsItens));
      credito += itens.back().VALORCREDITOICMSSIMPLES;
    }
    t.CreditoSimples = credito;
    t.ExibeTributosAproximados = cfg.NFe().exibemensagtotaisimpinfcompl() == "S";
    const auto aprox = calc::AbasteceValoresImpostoInfComplementarNFe(itens);
    t.TributosFederais = aprox.federal;
    t.TributosEstaduais = aprox.estadual;
    t.Consumidor = comboIndFinal_->currentIndex();
    if (auto r = CompletaGravacaoNFe(*nota_, t)) {
      Recusa(*r);
      return;
    }
    // The number goes in after the last check, so a refused save does not leave it in the note.
    // The vector has two elements only when it was read above; otherwise the note keeps the series
    // and number it has.
    if (serieNumero.size() == 2) {
      GravaCampo(cdsDados, "SERIENOTA", Variant(serieNumero[0]));
      GravaCampo(cdsDados, "NUMERONFE", Variant(serieNumero[1]));
    }
    PostaEdicao(cdsDados);
    PostaEdicao(cdsItens);
    try {
      // The list shown after the save comes in the save's request.
      relida_.Grava(
          [this] {
            if (Incluindo) Insere();
            else Atualiza();
          },
          "TNFe");
    } catch (...) {
      // Posting left the note in browse state. It goes back to edit before the error is passed on,
      // so the user can correct it and save again.
      if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
      throw;
    }
  }
  // Reached only when nothing was thrown. Both flags are cleared before the bars are refreshed,
  // and the search comes last, taking the list that the save already brought.
  nota_->EsvaziaDataSets();
  Alterando = false;
  Incluindo = false;
  abas_->setCurrentWidget(tsPesquisa_);
  MostraBarras();
  Pesquisar();
}

// Writes the typed note through a new record object. The origin and the callback are set before
// nota->Insere because they take part in that same batch.
void TForm_Cadastro_NFe::Insere() {
  auto nota = std::make_unique<TNFe>();
  nota_->EntregaParaNota(*nota);
  // The documents the note was built from are marked in the note's own batch; one already taken by
  // another note refuses the batch and nothing is written.
  nota->Origem = OrigemInclusao();
  if (!nota->Origem.Vazia()) API::TelaEspera(true, TextoEsperaOrigem(nota->Origem));
  // The record writes the note whole in a batch of its own and, when another workstation took the
  // number meanwhile, keeps the next one and says which.
  nota->DepoisDasEscritas = &TForm_Cadastro_NFe::LeEnvioNaGravacao;
  nota->Insere("CODIGO", "CODIGONFE");
  LimpaOrigensInclusao(true);
  // Ferro holds the messages of what went wrong. They are joined one to a line and thrown, so
  // btnSalvarClick keeps the note open for another try.
  if (!nota->Ferro().empty()) {
    std::string erros;
    for (const auto& e : nota->Ferro()) erros += "\n" + e;
    throw qv::core::AppError("Erro ao Incluir" + erros);
  }
  vNota.reset();
}

void TForm_Cadastro_NFe::Atualiza() {
  // BT_EDITARClick is what loads vNota, so a change can only be saved after a note was opened
  // there.
  if (!vNota) throw qv::core::AppError("Erro ao alterar\nNota não carregada.");
  nota_->EntregaParaNota(*vNota);
  qv::core::EmLote("TNFe", [this] {
    // Another workstation may have sent or cancelled the note since it was read: the server
    // refuses the whole batch then, and nothing of this save is written.
    qv::core::TDAOConexao::Instancia()->SQLOpenExecute(
        "SELECT exige_nfe_editavel(" + std::to_string(InteiroCampo(cdsDados, "CODIGO")) + ")", true, nullptr, "TNFe");
    vNota->Atualiza("CODIGO", "CODIGONFE");
    // Throwing inside the batch keeps LeEnvioNaGravacao from running on a record that was not
    // written.
    if (!vNota->Ferro().empty()) {
      std::string erros;
      for (const auto& e : vNota->Ferro()) erros += "\n" + e;
      throw qv::core::AppError("Erro ao alterar" + erros);
    }
    LeEnvioNaGravacao(*vNota);
  });
  // Released only after the batch went through: following a failure the record is still held, and
  // saving again finds it.
  vNota.reset();
}

// ---------------------------------------------------------------- items

void TForm_Cadastro_NFe::btnExcluirItemClick() {
  if (!cdsItens.Active()) return;
  // A row being included is dropped even when it is the note's first.
  if (cdsItens.State() == DataSetState::dsInsert) {
    // Detail rows added for the item being typed are discarded along with it, before the cancel
    // moves the cursor to another item.
    gruposItem_->DescartaNovos();
    cdsItens.Cancel();
    IncluindoItem = false;
    return;
  }
  if (cdsItens.IsEmpty()) return;
  // An edit in progress is posted first, so that ExcluiItem finds the dataset in browse state.
  PostaEdicao(cdsItens);
  nota_->ExcluiItem();
  CalculaTotais();
}

bool TForm_Cadastro_NFe::btnSalvarItemClick() {
  // An item being typed as the note's first still leaves the dataset empty, so the insert state is
  // accepted besides existing rows.
  if (!cdsItens.Active() || (cdsItens.IsEmpty() && cdsItens.State() != DataSetState::dsInsert)) return false;
  auto ctx = Contexto();
  // The rules ask through this callback, so the question about a missing rate appears only if they
  // come to it, and ConfereItemNFe needs no window of its own.
  ctx.ConfirmaSemAliquota = [] {
    return API::Mensagem("Produto lançado sem alíquota\r\nDeseja confirmar operação?", TMensagem::TmConfirma);
  };
  // Tells the check whether the ICMS rate is open to typing for this item, by the same rule that
  // decides which fields can be edited.
  ctx.AliquotaIcmsAberta = calc::CamposEditaveisItem(ItemDaLinha(cdsItens), ContextoCalculo()).Icms;
  if (auto r = ConfereItemNFe(*nota_, ctx, estoqueLocal_)) return Recusa(*r);
  CfopDoItem(cdsItens, cdsComboCFOPItens);
  // This dataset has rows when the product looked up is a combo. It is closed after the components
  // are inserted; otherwise the next item saved would be expanded into them again. The new rows
  // then need their numbers put in sequence.
  if (cdsTempComboProduto.Active() && !cdsTempComboProduto.IsEmpty()) {
    // A combo item becomes its components.
    InsereDadosProdutoCombo(*nota_, cdsTempComboProduto, cdsComboCFOPItens, cdsLocalEstoque, ContextoProduto());
    cdsTempComboProduto.Close();
    nota_->RenumeraItens();
  }
  PostaEdicao(cdsItens);
  // The item is posted by now, so the detail rows typed with it stop counting as new and a later
  // cancel does not discard them.
  gruposItem_->ConfirmaNovos();
  IncluindoItem = false;
  CalculaTotais();
  return true;
}

// ---------------------------------------------------------------- item product look-up

void TForm_Cadastro_NFe::MostraFigurasItem() {
  // An item being typed keeps what its look-up showed.
  if (!cdsItens.Active() || cdsItens.State() != DataSetState::dsBrowse) return;
  // Without a product there is nothing to ask the server, so the stock and cost boxes go to zero.
  // estoqueLocal_ is cleared as well because btnSalvarItemClick passes it to the item check.
  if (cdsItens.IsEmpty() || InteiroCampo(cdsItens, "CODPRODUTO") <= 0) {
    estoqueLocal_ = 0;
    for (auto* e : {edtQuantEstoqueLocal_, edtQuantEstoqueTotal_, edtValorCustoAtual_})
      e->setText(QStringLiteral("0,00"));
    return;
  }
  // An item built from an order carries its cost as VALORCUSTO only.
  Currency custo = ValorCampo(cdsItens, "CUSTOATUAL");
  // With CUSTOATUAL at 0 and VALORCUSTO at 12.50 the box shows 12.50; a CUSTOATUAL other than zero
  // is used as it is.
  if (custo == Currency()) custo = ValorCampo(cdsItens, "VALORCUSTO");
  edtValorCustoAtual_->setText(QStr(custo.Formata(2)));
  AtualizaEstoque();
}

QString TForm_Cadastro_NFe::EstoqueLocal() const { return edtQuantEstoqueLocal_->text(); }
QString TForm_Cadastro_NFe::EstoqueTotal() const { return edtQuantEstoqueTotal_->text(); }
QString TForm_Cadastro_NFe::CustoAtual() const { return edtValorCustoAtual_->text(); }
QString TForm_Cadastro_NFe::VendaAtual() const { return edtVendaAtual_->text(); }
QString TForm_Cadastro_NFe::AliquotaInterestadual() const { return edtAliquotaIcmsInterItemNF_->text(); }

namespace {
// The calculator lives in a function's static, created at the first use, so it can be installed
// before any window exists. All windows share it.
TForm_Cadastro_NFe::CalculoMarkup& Markup() {
  static TForm_Cadastro_NFe::CalculoMarkup m;
  return m;
}
}  // namespace

void TForm_Cadastro_NFe::SetCalculoMarkup(CalculoMarkup calculo) { Markup() = std::move(calculo); }

// Asks the installed calculator for a unit value from the item's current cost and value, then
// recomputes what depends on it: the item's total first, then PIS and COFINS unless TipoImposto is
// 3, IPI when the item has one above zero, and ICMS last.
void TForm_Cadastro_NFe::btnCalculaVrMarkupClick() {
  if (!cdsItens.Active() || cdsItens.FieldByName("CODPRODUTO").AsInteger() <= 0) {
    API::Mensagem("É necessário selecionar um produto para utilizar a opção!", qv::core::TMensagem::TmAdvertencia);
    return;
  }
  // No calculator is set by default, and calling an empty one would fail without a useful message,
  // so this is tested before the call.
  if (!Markup()) throw qv::core::AppError("A calculadora de markup não está disponível nesta instalação.");
  const auto valor =
      Markup()(cdsItens.FieldByName("CUSTOATUAL").AsCurrency(), cdsItens.FieldByName("VALORUNITARIO").AsCurrency());
  // An empty answer leaves the unit value as it was; the calculations below run all the same.
  if (valor) GravaCampo(cdsItens, "VALORUNITARIO", Variant(*valor));
  CalculaTotalItem();
  if (TipoImposto() != 3) CalculaValoresPisCofins();
  if (const auto* ipi = cdsItens.FindField("IPI"); ipi && ipi->AsCurrency() > Currency()) CalculaValorIpi();
  ValidaInformacoesIcms();
}

// Forgets the document the new note was being built from. An origin from a stock count goes only
// when contagem is true, as Insere passes it; the cancel button passes false and keeps it. Kinds
// are compared by pointer, so they must come from the same table that OrigemNFePelaMarca searches.
void TForm_Cadastro_NFe::LimpaOrigensInclusao(bool contagem) {
  if (!contagem && origemInclusao.tipo && origemInclusao.tipo == OrigemNFePelaMarca("NFEVIACONTAGEMESTOQUE")) return;
  origemInclusao = {};
}

// Tells whether the note being built comes from the kind of document with this mark. A kind may
// have no mark, and the null test has to come before the comparison, which would otherwise read a
// null text.
bool TForm_Cadastro_NFe::IncluindoVia(std::string_view marca) const {
  const auto* tipo = origemInclusao.tipo;
  return tipo && tipo->marcaNaNota && marca == tipo->marcaNaNota;
}

// Takes the origin out of origemReabre before opening its window, so a second call finds null and
// does not open it twice. A kind without a window opens nothing.
void TForm_Cadastro_NFe::ReabreOrigens() {
  const TipoOrigemNFe tipo = std::exchange(origemReabre, nullptr);
  if (!tipo || !tipo->janela) return;
  QWidget* w = nullptr;
  API::CriaForm(w, tipo->janela);
}

// Chooses the list's bars by the selection mode. Email and Canhoto replace the usual bars with one
// of their own, while EnvioLote keeps them and swaps its button for the batch menu. With a note
// open all of these are hidden.
void TForm_Cadastro_NFe::MostraBarrasOpcoes() {
  // The options bar may not have been built yet when MostraBarras is called; the visibilities set
  // there then stand.
  if (!barraOpcoes_) return;
  const bool lista = !Alterando;
  const bool outraBarra = modo_ == ModoSelecao::Email || modo_ == ModoSelecao::Canhoto;
  barraEdicao_->setVisible(lista && !outraBarra);
  barraFiltrar_->setVisible(lista && !outraBarra && !pnFiltro_->isVisible());
  barraOpcoes_->setVisible(lista && !outraBarra);
  btnEnvioLote_->setVisible(modo_ != ModoSelecao::EnvioLote);
  btnMenuLote_->setVisible(modo_ == ModoSelecao::EnvioLote);
  barraEmail_->setVisible(lista && modo_ == ModoSelecao::Email);
  barraCanhoto_->setVisible(lista && modo_ == ModoSelecao::Canhoto);
  // The mark column is useful in the selection modes alone, so it is hidden when the mode is
  // Nenhum.
  grid_->setColumnHidden(modeloPesquisa_->ColunaDoCampo("MARCADO"), modo_ == ModoSelecao::Nenhum);
}

}  // namespace qv::nfe
