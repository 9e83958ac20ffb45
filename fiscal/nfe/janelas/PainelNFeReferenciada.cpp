/*
 * Searches for documents that the current note may refer to, lets the user tick them, and appends
 * the ticked ones to the note's own reference list. A search fills cdsDocumentosPesquisa,
 * MarcaLinha flips ticks in it, and btnAdicionarReferenciadaClick copies the ticked rows to
 * j_.cdsNFeReferenciada. The CFOP of the note then decides whether items and payments are also
 * asked for, through the callbacks in acoes_. MostraPainel switches between the list state and the
 * search state, so each route that opens or closes the panel ends in it. The data set cursors are
 * shared state: several methods walk them and leave them on another row.
 */
#include "fiscal/nfe/janelas/PainelNFeReferenciada.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "core/base/Erros.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/EditorDataHora.h"
#include "fiscal/nfe/registro/PapeisNFe.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "fiscal/nfe/calc/Aliquotas.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/janelas/TextoGrade.h"
#include "fiscal/nfe/janelas/Form_Input_Seleciona_Itens_Devolucao_NFe.h"
#include "fiscal/nfe/janelas/ReferenciasNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/ui/Masks.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::DataSet;
using enum qv::core::TMensagem;

namespace {

// The space key of the result grid ticks the row.
class TeclaEspaco : public QObject {
 public:
  TeclaEspaco(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao)) {}
  // Returning true for the space key stops the event here, so the grid does not also apply its own
  // handling of space. Other events return false and reach the grid as usual.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
      qv::ui::guarded(acao_);
      return true;
    }
    return false;
  }

 private:
  std::function<void()> acao_;
};

// What the reference list shows: the kind by name and, for the document, the number inside its key.
QString TextoDaReferencia(const qv::core::gui::DataSetTableModel& m, const QModelIndex& i) {
  const std::string campo = m.CampoDaColuna(i.column());
  if (campo == "TIPODOCUMENTO") {
    // An empty type shows as blank. A value that cannot be read as an integer becomes 0, which
    // TextoTipoDocumento prints as "0".
    const auto v = m.Valor(i.row(), campo);
    return v.IsEmptyOrNull() ? QString() : TPainelNFeReferenciada::TextoTipoDocumento(v.TryInt64().value_or(0));
  }
  // The stored value is the CODIGO of the record found by the search, not the printed number of
  // the document. The cell therefore ignores it and shows the number cut from the key of the same
  // row.
  if (campo == "CODIGODOCUMENTOREF") {
    const auto chave = m.Valor(i.row(), "CHAVENFEREFERENCIADA");
    return TPainelNFeReferenciada::NumeroDocumento(chave.IsEmptyOrNull() ? std::string() : chave.AsString());
  }
  return m.data(i).toString();
}


qv::data::Date DataDe(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }

// Raised as an exception so that it leaves the search at once while local guards such as Espera
// still run. The noreturn mark lets callers go on without a fallback value.
[[noreturn]] void Erro(const char* texto) { throw qv::core::AppError("Atenção", texto); }

}  // namespace

TPainelNFeReferenciada::TPainelNFeReferenciada(TDadosNFe& nota, TAcoesNotaReferenciada acoes, QWidget* parent)
    : QWidget(parent), j_(nota), acoes_(std::move(acoes)) {
  setObjectName(QStringLiteral("pnNFeReferenciada"));
  auto* v = new QVBoxLayout(this);

  gbDadosReferencia_ = new QGroupBox(QStringLiteral("Pesquisar Documentos"));
  gbDadosReferencia_->setObjectName(QStringLiteral("gbDadosReferencia"));
  auto* g = new QGridLayout(gbDadosReferencia_);
  // Button ids count from 0 in the order of the texts, and TipoDocumento and TipoDestinatario rely
  // on that order. Reordering the texts changes what each choice means. The first button is
  // checked here so that checkedId never starts at -1.
  auto grupoRadios = [this](const char* nome, const char* titulo, std::initializer_list<const char*> textos,
                            QButtonGroup*& grupo) {
    auto* gb = new QGroupBox(QString::fromUtf8(titulo));
    gb->setObjectName(QString::fromLatin1(nome));
    auto* l = new QVBoxLayout(gb);
    grupo = new QButtonGroup(this);
    int id = 0;
    for (const char* t : textos) {
      auto* r = new QRadioButton(QString::fromUtf8(t));
      r->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(nome)).arg(id));
      grupo->addButton(r, id++);
      l->addWidget(r);
    }
    grupo->button(0)->setChecked(true);
    return gb;
  };
  gbTipoDocumento_ = grupoRadios("rgTipoDocumento", "Tipo Documento", {"NFe", "Nota Entrada (Mod. 55)", "NFCe"},
                                 rgTipoDocumento_);
  gbTipoDestinatario_ = grupoRadios("rgTipoDestinatario", "Tipo Usuário",
                                    {"Somente Destinatário", "Outro Destinatário", "Consumidor Final"},
                                    rgTipoDestinatario_);
  g->addWidget(gbTipoDocumento_, 0, 0, 3, 1);
  g->addWidget(gbTipoDestinatario_, 0, 1, 3, 1);
  auto* periodo = new QHBoxLayout;
  periodo->addWidget(new QLabel(QStringLiteral("Período")));
  dataInicio_ = new qv::core::gui::DateEdit;
  dataInicio_->setObjectName(QStringLiteral("DATA_INICIO"));
  dataFim_ = new qv::core::gui::DateEdit;
  dataFim_->setObjectName(QStringLiteral("DATA_FIM"));
  for (auto* d : {dataInicio_, dataFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    periodo->addWidget(d);
  }
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
  pesquisar->setObjectName(QStringLiteral("btnPesquisanfereferenciada"));
  periodo->addWidget(pesquisar);
  periodo->addStretch();
  g->addLayout(periodo, 0, 2);
  auto* dest = new QHBoxLayout;
  lbldestinatario_ = new QLabel(QStringLiteral("Destinatário"));
  lbldestinatario_->setObjectName(QStringLiteral("lbldestinatario"));
  beditDestinatario_ = new QLineEdit;
  beditDestinatario_->setObjectName(QStringLiteral("beditDestinatario"));
  // Digits only, because PesquisaDestinatarioReferencia parses the text as an integer. An empty
  // field is still accepted by the pattern.
  beditDestinatario_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  beditDestinatario_->setMaximumWidth(110);
  botaoDestinatario_ = new QToolButton;
  botaoDestinatario_->setObjectName(QStringLiteral("beditDestinatarioBotao"));
  botaoDestinatario_->setText(QStringLiteral("..."));
  editDestinatario_ = new QLineEdit;
  editDestinatario_->setObjectName(QStringLiteral("editDestinatario"));
  editDestinatario_->setReadOnly(true);
  dest->addWidget(lbldestinatario_);
  dest->addWidget(beditDestinatario_);
  dest->addWidget(botaoDestinatario_);
  dest->addWidget(editDestinatario_, 1);
  g->addLayout(dest, 1, 2);
  auto* totais = new QHBoxLayout;
  lblTotalNotas_ = new QLabel;
  lblTotalNotas_->setObjectName(QStringLiteral("lblTotalNotas"));
  lblTotalSelecionados_ = new QLabel;
  lblTotalSelecionados_->setObjectName(QStringLiteral("lblTotalSlecionados"));
  totais->addWidget(new QLabel(QStringLiteral("Total Notas")));
  totais->addWidget(lblTotalNotas_);
  totais->addSpacing(24);
  totais->addWidget(new QLabel(QStringLiteral("Total Selecionado")));
  totais->addWidget(lblTotalSelecionados_);
  totais->addStretch();
  g->addLayout(totais, 2, 2);
  // The data set needs its fields before the grid and its model are built over it. NF-e matches
  // the radio button that starts checked.
  DefineCampos(trNFe);
  grResultado_ = qv::core::gui::GradeLeitura("grDocumentosPesquisa", cdsDocumentosPesquisa, modeloResultado_, {});
  // The filter object is a child of the panel, so it lives as long as the panel that its lambda
  // points to.
  grResultado_->installEventFilter(new TeclaEspaco(this, [this] { MarcaLinha(); }));
  grResultado_->setItemDelegate(new TMarcaGrade("MARCADO", grResultado_));
  g->addWidget(grResultado_, 3, 0, 1, 3);
  g->setRowStretch(3, 1);
  g->setColumnStretch(2, 1);
  v->addWidget(gbDadosReferencia_, 3);

  // FindField may return null for a list that lacks the field, in which case the caption is simply
  // not set.
  for (const auto& [campo, titulo] : {std::pair{"TIPODOCUMENTO", "Tipo Documento"},
                                      std::pair{"CODIGODOCUMENTOREF", "Número Documento"},
                                      std::pair{"CHAVENFEREFERENCIADA", "Chave"}})
    if (auto* f = j_.cdsNFeReferenciada.FindField(campo)) f->DisplayLabel = titulo;
  grReferencia_ = qv::core::gui::GradeLeitura("grReferencia", j_.cdsNFeReferenciada, modeloReferencias_,
                                              {"TIPODOCUMENTO", "CODIGODOCUMENTOREF", "CHAVENFEREFERENCIADA"});
  grReferencia_->setItemDelegate(new TTextoGrade(TextoDaReferencia, grReferencia_));
  grReferencia_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grReferencia_->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(grReferencia_, 2);
  auto* botoes = new QHBoxLayout;
  // Builds one button of the bottom row and runs its method inside guarded, as the other click
  // handlers of the panel do. The method pointer is captured by value because the connection
  // outlives this lambda.
  auto botao = [&](const char* nome, const char* texto, void (TPainelNFeReferenciada::*acao)()) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
    botoes->addWidget(b);
    return b;
  };
  btnIncluir_ = botao("btnIncluirReferenciada", "Incluir", &TPainelNFeReferenciada::btnIncluirReferenciadaClick);
  btnExcluir_ = botao("btnExcluirReferenciada", "Excluir", &TPainelNFeReferenciada::btnExcluirReferenciadaClick);
  btnAdicionar_ = botao("btnAdicionarReferenciada", "Gravar", &TPainelNFeReferenciada::btnAdicionarReferenciadaClick);
  btnCancelar_ = botao("btnCancelarReferenciada", "Cancelar", &TPainelNFeReferenciada::btnCancelarReferenciadaClick);
  botoes->addStretch();
  v->addLayout(botoes);

  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisanfereferenciada(); }); });
  // idClicked fires for user clicks only, not for setChecked, so SetTipoDocumento does not run
  // this. A new kind puts the recipient choice back to 0 and leaves it open to change only for
  // NFC-e.
  connect(rgTipoDocumento_, &QButtonGroup::idClicked, this, [this](int) {
    SetTipoDestinatario(0);
    gbTipoDestinatario_->setEnabled(TipoDocumento() == trNFCe);
    if (cdsDocumentosPesquisa.Active()) DefineCampos(TipoDocumento());
    CalculaTotais();
  });
  // Choosing "Outro Destinatário" starts from a blank recipient, so one picked earlier cannot slip
  // into the new search.
  connect(rgTipoDestinatario_, &QButtonGroup::idClicked, this, [this](int id) {
    if (id == 1) {
      destinatarioEscolhido_ = 0;
      beditDestinatario_->clear();
      editDestinatario_->clear();
    }
    AtualizaDestinatario();
  });
  // Enter on a blank field does nothing; otherwise the parse of the code would be given an empty
  // text.
  connect(beditDestinatario_, &QLineEdit::returnPressed, this, [this] {
    if (!beditDestinatario_->text().trimmed().isEmpty())
      qv::ui::guarded([this] { PesquisaDestinatarioReferencia(true); });
  });
  connect(botaoDestinatario_, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaDestinatarioReferencia(false); }); });
  // These calls touch almost every widget created above, so they must stay at the end of the
  // constructor.
  CalculaTotais();
  MostraPainel(false);
  AtualizaDestinatario();
}

// The models are detached while both data sets still exist. The search result is a member and goes
// with the panel, but the reference list belongs to the note that was passed in.
TPainelNFeReferenciada::~TPainelNFeReferenciada() {
  if (modeloResultado_) modeloResultado_->Desliga();
  if (modeloReferencias_) modeloReferencias_->Desliga();
}

// A kind outside the three known ones is shown as its number, so an unexpected record stays
// recognisable in the list.
QString TPainelNFeReferenciada::TextoTipoDocumento(std::int64_t tipo) {
  switch (tipo) {
    case trNFe: return QStringLiteral("NFe");
    case trNotaEntrada: return QStringLiteral("Nota Entrada");
    case trNFCe: return QStringLiteral("NFCe");
    default: return QString::number(tipo);
  }
}

// The offset is 0-based: substr(25, 9) takes characters 26 to 34. Leading zeros are kept, so
// "000001234" is returned as it stands. A key shorter than 34 characters gives an empty text
// instead of a partial number.
QString TPainelNFeReferenciada::NumeroDocumento(const std::string& chave) {
  return chave.size() >= 34 ? QString::fromStdString(chave.substr(25, 9)) : QString();
}

// Uses the same function as the grid's delegate, so the answer equals the text on screen. A field
// that is not among the grid's columns gives an empty text.
QString TPainelNFeReferenciada::TextoReferencia(int linha, const char* campo) const {
  const int c = modeloReferencias_->ColunaDoCampo(campo);
  return c < 0 ? QString() : TextoDaReferencia(*modeloReferencias_, modeloReferencias_->index(linha, c));
}

QString TPainelNFeReferenciada::TituloReferencia(const char* campo) const {
  const int c = modeloReferencias_->ColunaDoCampo(campo);
  return c < 0 ? QString() : modeloReferencias_->headerData(c, Qt::Horizontal).toString();
}

// isVisible is also false while a parent widget is hidden. On a tab that is not showing, the
// second test therefore makes this true, and Fecha still does its work after the tab was left.
bool TPainelNFeReferenciada::Aberto() const { return gbDadosReferencia_->isVisible() || !btnIncluir_->isVisible(); }
// Button ids start at 0 and document kinds at 1, hence the + 1 here and the - 1 in
// SetTipoDocumento: button 2 is kind 3, NFC-e.
int TPainelNFeReferenciada::TipoDocumento() const { return rgTipoDocumento_->checkedId() + 1; }
// A kind without a button leaves the current choice unchanged.
void TPainelNFeReferenciada::SetTipoDocumento(int tipo) {
  if (auto* b = rgTipoDocumento_->button(tipo - 1)) b->setChecked(true);
}
int TPainelNFeReferenciada::TipoDestinatario() const { return rgTipoDestinatario_->checkedId(); }
// setChecked does not emit idClicked, so the clearing done in the click handler is repeated here
// and the visibility of the recipient fields is refreshed by hand.
void TPainelNFeReferenciada::SetTipoDestinatario(int tipo) {
  if (auto* b = rgTipoDestinatario_->button(tipo)) b->setChecked(true);
  if (tipo == 1) {
    destinatarioEscolhido_ = 0;
    beditDestinatario_->clear();
    editDestinatario_->clear();
  }
  AtualizaDestinatario();
}
void TPainelNFeReferenciada::SetPeriodo(const QDate& inicio, const QDate& fim) {
  dataInicio_->setDate(inicio);
  dataFim_->setDate(fim);
}
QString TPainelNFeReferenciada::TotalNotas() const { return lblTotalNotas_->text(); }
QString TPainelNFeReferenciada::TotalSelecionado() const { return lblTotalSelecionados_->text(); }

// The code, look-up button and name fields serve only choice 1; the other two choices need no
// recipient typed in.
void TPainelNFeReferenciada::AtualizaDestinatario() {
  const bool outro = TipoDestinatario() == 1;
  for (QWidget* w : {static_cast<QWidget*>(lbldestinatario_), static_cast<QWidget*>(beditDestinatario_),
                     static_cast<QWidget*>(botaoDestinatario_), static_cast<QWidget*>(editDestinatario_)})
    w->setVisible(outro);
}

// Both the CFOP and the purpose of the note take part in the decision, and they are read afresh on
// each call because the user may have changed them. Callers that must stay silent pass false.
bool TPainelNFeReferenciada::PodeReferenciar(bool avisa) const {
  const int cfop = qv::text::Estreito<int>(InteiroCampo(j_.cdsDados, "CODCFOP"), "CODCFOP");
  const int finalidade = qv::text::Estreito<int>(InteiroCampo(j_.cdsDados, "FINALIDADENOTA"), "FINALIDADENOTA");
  if (calc::CfopReferenciado(cfop, finalidade)) return true;
  if (avisa) API::Mensagem("Não é possível incluir nova referência.", TmAviso);
  return false;
}

void TPainelNFeReferenciada::MostraPainel(bool mostra) {
  gbDadosReferencia_->setVisible(mostra);
  btnAdicionar_->setVisible(mostra);
  btnCancelar_->setVisible(mostra);
  btnIncluir_->setVisible(!mostra);
  btnExcluir_->setVisible(!mostra);
  // The reference list is locked while the search is open, so its current row cannot be changed by
  // the user until the panel closes.
  grReferencia_->setEnabled(!mostra);
  // Each opening or closing starts again from the note's own recipient, with the recipient choice
  // locked. It is unlocked below for a receipt-grouping CFOP, or later when the user clicks NFC-e.
  SetTipoDestinatario(0);
  gbTipoDestinatario_->setEnabled(false);
  const int cfop = qv::text::Estreito<int>(InteiroCampo(j_.cdsDados, "CODCFOP"), "CODCFOP");
  // A receipt-grouping CFOP accepts NFC-e only, so the kind is set and its group disabled. Any
  // other CFOP starts at NF-e with a free choice.
  if (calc::CfopAgrupaCupom(cfop)) {
    SetTipoDocumento(trNFCe);
    gbTipoDocumento_->setEnabled(false);
    gbTipoDestinatario_->setEnabled(true);
  } else {
    SetTipoDocumento(trNFe);
    gbTipoDocumento_->setEnabled(true);
  }
}

// The field order is a contract: Pesquisanfereferenciada copies from index 1 on and takes the
// number and date columns from indexes 3 and 4. Their names change with the kind because they must
// equal the field names of the class searched, for example NUMERONF and DATAENTRADA for an inbound
// invoice.
void TPainelNFeReferenciada::DefineCampos(int tipo) {
  using qv::core::gui::Coluna;
  const char* numero = tipo == trNotaEntrada ? "NUMERONF" : tipo == trNFCe ? "NUMERO" : "NUMERONFE";
  const char* data = tipo == trNotaEntrada ? "DATAENTRADA" : "DATAHORAEMISSAO";
  qv::core::gui::DefineGrade(cdsDocumentosPesquisa,
                             {{"MARCADO", qv::core::ftString, 1, "Sel."},
                              {"CODIGO", qv::core::ftInteger, 0, "Código", false},
                              {"SERIENOTA", qv::core::ftInteger, 0, "Série"},
                              {numero, qv::core::ftInteger, 0, "Número"},
                              {data, qv::core::ftDateTime, 0, tipo == trNotaEntrada ? "Entrada" : "Emissão"},
                              {"CHAVEACESSO", qv::core::ftString, 44, "Chave"},
                              {"TOTALNOTA", qv::core::ftCurrency, 0, "Total"}});
  cdsDocumentosPesquisa.FieldByName("TOTALNOTA").Currency = true;
}

// Adds up all rows and, apart, the ticked ones: with rows of 100.00 and 50.00 and only the second
// ticked, the labels show 150.00 and 50.00. It walks the shared cursor, so it notes the CODIGO of
// the current row first and locates it again afterwards.
void TPainelNFeReferenciada::CalculaTotais() {
  Currency total, marcado;
  auto& r = cdsDocumentosPesquisa;
  if (r.Active() && !r.IsEmpty()) {
    const Variant atual = r.FieldByName("CODIGO").Value();
    for (r.First(); !r.Eof(); r.Next()) {
      const Currency v = ValorCampo(r, "TOTALNOTA");
      total += v;
      if (TextoCampo(r, "MARCADO") == "S") marcado += v;
    }
    // Without this the cursor would stay past the last row, and the Next in MarcaLinha would not
    // move on from the row just ticked.
    r.Locate("CODIGO", {atual});
  }
  lblTotalNotas_->setText(qv::ui::formatCurrency(total.ToDouble()));
  lblTotalSelecionados_->setText(qv::ui::formatCurrency(marcado.ToDouble()));
}

// The old result is emptied before the totals are computed, so the labels do not carry amounts
// from an earlier search. The period offered runs from seven days ago to today: on the 15th it
// starts on the 8th.
void TPainelNFeReferenciada::btnIncluirReferenciadaClick() {
  if (!PodeReferenciar(true)) return;
  if (cdsDocumentosPesquisa.Active()) cdsDocumentosPesquisa.EmptyDataSet();
  CalculaTotais();
  SetPeriodo(QDate::currentDate().addDays(-7), QDate::currentDate());
  MostraPainel(true);
}

// Unlike the cancel button, this asks nothing about the CFOP and shows no message, so it can run
// while the user is leaving. With the panel closed it does nothing, and a pending change is not
// cancelled.
void TPainelNFeReferenciada::Fecha() {
  if (!Aberto()) return;
  j_.cdsNFeReferenciada.Cancel();
  MostraPainel(false);
}

void TPainelNFeReferenciada::btnCancelarReferenciadaClick() {
  if (!PodeReferenciar(true)) return;
  j_.cdsNFeReferenciada.Cancel();
  MostraPainel(false);
}

void TPainelNFeReferenciada::MarcaLinha() {
  auto& r = cdsDocumentosPesquisa;
  if (!r.Active() || r.IsEmpty()) return;
  r.Edit();
  // Anything other than "S" turns into "S", so a blank mark counts as not ticked.
  r.FieldByName("MARCADO").SetValue(Variant(TextoCampo(r, "MARCADO") == "S" ? "N" : "S"));
  r.Post();
  CalculaTotais();
  r.Next();
}

// Runs one of three queries by document kind, then pours the records into a data set laid out for
// that kind. The result replaces nothing in the note; references are only written by
// btnAdicionarReferenciadaClick.
void TPainelNFeReferenciada::Pesquisanfereferenciada() {
  const int tipo = TipoDocumento();
  const int usuario = TipoDestinatario();
  const qv::data::Date inicio = DataDe(dataInicio_->date()), fim = DataDe(dataFim_->date());
  const std::int64_t destinatarioNota = InteiroCampo(j_.cdsDados, "CODDESTINATARIO");
  // Gives the person to filter by: the note's recipient for choice 0, the value 0 for the final
  // consumer, and the person picked for choice 1. Choice 1 without a person throws, so no query
  // runs without that filter.
  auto escolhido = [&]() -> std::int64_t {
    if (usuario == 0) return destinatarioNota;
    if (usuario == 2) return 0;
    if (destinatarioEscolhido_ <= 0) Erro("Selecione um Destinatário");
    return destinatarioEscolhido_;
  };
  // The destructor takes the wait window down on every way out, including the early return and the
  // exceptions thrown by Erro.
  struct Espera {
    ~Espera() { API::TelaEspera(false); }
  } espera;
  qv::core::TListaObjetos achados;
  if (tipo == trNFe) {
    API::TelaEspera(true, "Pesquisando NF-e...");
    TNFe nfe;
    // The search looks for the opposite direction: a note with TIPOOPERACAO 1 finds NF-e with 0,
    // and a note with 0 finds those with 1. The recipient is always the note's own, whatever the
    // radio group says.
    nfe.SetFiltro("TIPOOPERACAO", qv::core::tcIgual,
                  Variant(std::int64_t{InteiroCampo(j_.cdsDados, "TIPOOPERACAO") != 0 ? 0 : 1}));
    nfe.SetFiltro("STATUS", qv::core::tcIgual, Variant("A"));
    nfe.SetFiltro("CODDESTINATARIO", qv::core::tcIgual, Variant(destinatarioNota));
    nfe.SetFiltro("DATAHORAEMISSAO", qv::core::tcBetween, Variant(inicio), Variant(fim));
    achados = nfe.BDToList();
  } else if (tipo == trNotaEntrada) {
    API::TelaEspera(true, "Pesquisando Nota Entrada Modelo 55...");
    if (InteiroCampo(j_.cdsDados, "TIPOOPERACAO") == 0) {
      // The wait window is closed before the message, so it does not stay up while the user reads
      // it; the guard's second closing comes on return.
      API::TelaEspera(false);
      API::Mensagem("Operações do tipo entrada não podem possuir notas de entrada", TmAviso);
      return;
    }
    if (usuario == 2) Erro("Não exitem notas de entrada para consumidor final");
    auto notas = qv::core::TClasseDeCima<PapelNotaEntrada>::Cria();
    notas->SetFiltro("MODELONOTA", qv::core::tcIgual, Variant(std::int64_t{55}));
    notas->SetFiltro("CODFORNECEDOR", qv::core::tcIgual, Variant(escolhido()));
    notas->SetFiltro("DATAENTRADA", qv::core::tcBetween, Variant(inicio), Variant(fim));
    achados = notas->BDToList();
  } else {
    API::TelaEspera(true, "Pesquisando NFC-e...");
    const std::int64_t pessoa = escolhido();
    qv::core::TClasseBase cupons("TNFCe");
    cupons.SetFiltro("CODDESTINATARIO", qv::core::tcIgual, Variant(pessoa));
    const std::string ja = qv::reports::TConsulta().GetNFeNFCe(pessoa);
    if (!ja.empty()) {
      std::vector<Variant> chaves;
      std::string t;
      for (char c : ja) {
        if (c >= '0' && c <= '9') t += c;
        else if (!t.empty())
          chaves.push_back(Variant(qv::text::InteiroCampo<std::int64_t>(t, "NF-e referenciada"))), t.clear();
      }
      // The filter is added only when there is at least one code, so the query never gets an empty
      // exclusion list.
      if (!chaves.empty())
        cupons.SetFiltroLista("CODIGO", qv::core::tcNotIn,
                              qv::core::TFiltro::GeraArrayFiltro(chaves, qv::core::ftInteger));
    }
    cupons.SetFiltro("STATUS", qv::core::tcIgual, Variant("A"));
    cupons.SetFiltro("DATAHORAEMISSAO", qv::core::tcBetween, Variant(inicio), Variant(fim));
    achados = cupons.BDToList();
  }

  DefineCampos(tipo);
  auto& r = cdsDocumentosPesquisa;
  std::vector<std::string> jaListadas;
  auto& refs = j_.cdsNFeReferenciada;
  // NFC-e already on the note are left out of the result by comparing access keys, so the same
  // receipt is not offered twice. The other two kinds are listed even when already referenced. The
  // walk leaves the reference cursor at the end.
  if (tipo == trNFCe && refs.Active())
    for (refs.First(); !refs.Eof(); refs.Next()) jaListadas.push_back(TextoCampo(refs, "CHAVENFEREFERENCIADA"));
  for (const auto& d : achados) {
    const std::string chave = d->GetCampo("CHAVEACESSO").AsString();
    if (tipo == trNFCe && std::find(jaListadas.begin(), jaListadas.end(), chave) != jaListadas.end()) continue;
    r.Append();
    r.FieldByName("MARCADO").SetValue(Variant("N"));
    // Starts at 1 because MARCADO exists only in this data set and not in the records found. The
    // rest is copied by field name, which is why DefineCampos must have run for the same kind.
    // TOTALNOTA is converted so that it is stored as money.
    for (int c = 1; c < r.FieldCount(); ++c) {
      auto& f = r.Fields(c);
      if (f.FieldName() == "TOTALNOTA") f.SetValue(Variant(d->GetCampo("TOTALNOTA").AsCurrency()));
      else f.SetValue(d->GetCampo(f.FieldName()));
    }
    r.Post();
  }
  r.First();
  // Indexes 3 and 4 are the number and date, whose names depend on the kind. CODIGO is not shown
  // but is kept in the row for Locate and for the reference.
  modeloResultado_->SetColunas({"MARCADO", "SERIENOTA", r.Fields(3).FieldName(), r.Fields(4).FieldName(),
                                "CHAVEACESSO", "TOTALNOTA"});
  CalculaTotais();
}

// First writes one reference per ticked row, then lets the kind and the CFOP decide about items.
// The references must be posted before the callbacks and DevolveProdutosSelecionados run, since
// the latter reads them back from the list.
void TPainelNFeReferenciada::btnAdicionarReferenciadaClick() {
  auto& r = cdsDocumentosPesquisa;
  if (!r.Active()) {
    MostraPainel(false);
    return;
  }
  const int tipo = TipoDocumento();
  auto& refs = j_.cdsNFeReferenciada;
  int marcados = 0;
  for (r.First(); !r.Eof(); r.Next()) {
    if (TextoCampo(r, "MARCADO") != "S") continue;
    ++marcados;
    refs.Append();
    refs.FieldByName("CHAVENFEREFERENCIADA").SetValue(r.FieldByName("CHAVEACESSO").Value());
    refs.FieldByName("TIPODOCUMENTO").SetValue(Variant(std::int64_t{tipo}));
    refs.FieldByName("CODIGODOCUMENTOREF").SetValue(r.FieldByName("CODIGO").Value());
    refs.Post();
  }
  // Runs on every exit below, also when nothing was ticked or a callback throws. The order is to
  // close the wait window, return the panel to the list, and only then tell the window about the
  // CFOP.
  struct Fim {
    TPainelNFeReferenciada& p;
    ~Fim() {
      API::TelaEspera(false);
      p.MostraPainel(false);
      p.acoes_.MudouCfop();
    }
  } fim{*this};
  if (marcados == 0) return;
  const int cfop = qv::text::Estreito<int>(InteiroCampo(j_.cdsDados, "CODCFOP"), "CODCFOP");
  // A grouping CFOP fills items and payments without asking. A return CFOP asks first and fills
  // items only; the question comes second in the condition, so it appears for that CFOP alone.
  // NF-e references never touch the items.
  if (tipo == trNFCe) {
    if (calc::CfopAgrupaCupom(cfop)) {
      API::TelaEspera(true, "Gerando dados da nota a partir das nfces selecionadas!");
      acoes_.PreencheItensNFCe();
      acoes_.PreencheFormasPagamentoNFCe();
    } else if (calc::CfopDevolucaoNFCe(cfop) &&
               API::Mensagem("Deseja adicionar itens dos documentos selecionados ? ", TmConfirma)) {
      API::TelaEspera(true, "Gerando dados da nota a partir das nfces selecionadas!");
      acoes_.PreencheItensNFCe();
    }
  } else if (tipo == trNotaEntrada && calc::CfopDevolucaoNotaEntrada(cfop)) {
    const int escolha = API::CaixaMensagem(
        "Qual operação você deseja executar?", "NF-e de Devolução",
        {"Devolver todos os produtos", "Selecionar produtos a serem devolvidos", "Nenhum produto"}, TmConfirma);
    // Only answers 0 and 1 build items. With "Nenhum produto", or any other answer, the references
    // stay and the items are left alone.
    if (escolha == 0) {
      API::TelaEspera(true, "Gerando dados da nota a partir das\nnotas de entradas selecionadas!");
      acoes_.DevolveTodosProdutos();
    } else if (escolha == 1) {
      DevolveProdutosSelecionados();
    }
  }
}

void TPainelNFeReferenciada::DevolveProdutosSelecionados() {
  // The references this addition brought, dropped again when the selection is given up.
  auto& refs = j_.cdsNFeReferenciada;
  int novas = 0;
  for (cdsDocumentosPesquisa.First(); !cdsDocumentosPesquisa.Eof(); cdsDocumentosPesquisa.Next())
    if (TextoCampo(cdsDocumentosPesquisa, "MARCADO") == "S") ++novas;
  // The ticked rows were already appended by the caller, so subtracting them gives the size before
  // the addition: 5 references with 2 ticked means 3 before.
  const int antes = refs.RecordCount() - novas;
  TForm_Input_Seleciona_Itens_Devolucao_NFe dialogo(this);
  API::TelaEspera(true, "Obtendo Itens das Notas de Entrada.");
  qv::data::DataSet itens;
  // The items are gathered from the reference list as a whole, limited to inbound invoices, and
  // not from the ticked rows alone.
  TReferenciasNFe::ItensNotasEntrada(TReferenciasNFe::Documentos(refs, trNotaEntrada), itens);
  dialogo.Carrega(itens);
  API::TelaEspera(false);
  dialogo.exec();
  // The rows left in the dialog's data set decide, not the result of exec. With no item chosen,
  // the newest references are deleted from the end until the earlier count is reached, which
  // relies on Append having put them last.
  if (!dialogo.cdsItem.Active() || dialogo.cdsItem.IsEmpty()) {
    while (refs.RecordCount() > antes) {
      refs.Last();
      refs.Delete();
    }
    return;
  }
  API::TelaEspera(true, "Capturando Itens das Notas de Entrada.");
  acoes_.DevolveProdutosSelecionados(dialogo.cdsItem);
}

// Leaves silently when the CFOP forbids references or there is no row to delete. For a grouping
// CFOP the items and payments are then requested again, after the deletion, so that they follow
// the remaining receipts.
void TPainelNFeReferenciada::btnExcluirReferenciadaClick() {
  auto& refs = j_.cdsNFeReferenciada;
  if (!PodeReferenciar(false) || !refs.Active() || refs.IsEmpty()) return;
  refs.Delete();
  const int cfop = qv::text::Estreito<int>(InteiroCampo(j_.cdsDados, "CODCFOP"), "CODCFOP");
  if (calc::CfopAgrupaCupom(cfop)) {
    struct Espera {
      ~Espera() { API::TelaEspera(false); }
    } espera;
    API::TelaEspera(true, "Excluindo itens do documento...");
    acoes_.PreencheItensNFCe();
    acoes_.PreencheFormasPagamentoNFCe();
  }
  acoes_.MudouCfop();
}

void TPainelNFeReferenciada::PesquisaDestinatarioReferencia(bool porCodigo) {
  const bool entrada = InteiroCampo(j_.cdsDados, "TIPOOPERACAO") == 0;
  auto pessoa = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
  // An inbound note deals with suppliers and an outbound one with customers, so the direction of
  // the note chooses which flag the person must carry.
  pessoa->SetFiltro(entrada ? "FORNECEDOR" : "CLIENTE", qv::core::tcIgual, Variant("S"), {}, true);
  std::shared_ptr<qv::core::TClasseBase> achada;
  if (porCodigo) {
    const std::string codigo = beditDestinatario_->text().trimmed().toStdString();
    // The user types CODIGOEXTERNO, while the search filters use CODIGO. Both come from the same
    // record below: the first is shown and the second is kept in destinatarioEscolhido_.
    pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual,
                      Variant(qv::text::InteiroCampo<std::int64_t>(codigo, "Código do destinatário")));
    auto lidas = pessoa->BDToList();
    if (lidas.empty()) {
      // The previous choice is dropped before the error is thrown, so a later search cannot run
      // with a person that the screen no longer shows.
      destinatarioEscolhido_ = 0;
      beditDestinatario_->clear();
      editDestinatario_->clear();
      beditDestinatario_->setFocus();
      Erro("Destinatário não encontrado");
    }
    achada = std::move(lidas.front());
  } else {
    achada = qv::core::gui::TPesquisa::PesquisaClasse(std::move(pessoa));
    // Closing the look-up without a choice keeps the recipient picked before.
    if (!achada) return;
  }
  const std::int64_t chave = achada->GetCampo("CODIGO").TryInt64().value_or(0);
  if (chave <= 0) return;
  destinatarioEscolhido_ = chave;
  beditDestinatario_->setText(QString::fromStdString(achada->GetCampo("CODIGOEXTERNO").AsString()));
  editDestinatario_->setText(QString::fromStdString(achada->GetCampo("NOME").AsString()));
}

}  // namespace qv::nfe
