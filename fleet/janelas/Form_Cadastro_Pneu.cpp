/*
 * Keeps the tyre register: a search list, a data page bound to cdsDados and a history page filled
 * on demand from the tyre's movements. The buttons for deactivating and deleting follow the list's
 * current row through an observer and are enabled only when its POSICAO is empty, which marks a
 * loose tyre. A tyre is made active or inactive in two ways: the check box changes the row being
 * edited, while the button calls AlternaAtivoPneu for the selected row and searches again. The
 * history is emptied whenever a record is opened and loaded again each time its tab is selected.
 */
#include "fleet/janelas/Form_Cadastro_Pneu.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "fleet/records/Pneu.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"

#include <algorithm>
#include <tuple>

namespace qv::frota {

using qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::TButtonEdit;
using qv::core::gui::TPesquisa;
using qv::data::DataSetState;
using qv::data::Variant;

namespace cadastro_pneu_detail {

// A list of one-letter codes and their texts, in the order offered.
void ListaCodigos(qv::data::DataSet& ds, std::initializer_list<const char*> codigos, bool curto, bool status) {
  // `status` chooses which function supplies the texts. `curto` reaches only TextoTipoPneu, so it
  // has no effect on a list of conditions.
  ds.AddFieldDef("CODIGO", qv::core::ftString, 1);
  ds.AddFieldDef("DESCRICAO", qv::core::ftString, 40);
  ds.CreateDataSet();
  for (const char* c : codigos) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(Variant(c));
    ds.FieldByName("DESCRICAO").SetValue(Variant(status ? TextoStatusPneu(c) : TextoTipoPneu(c, curto)));
    ds.Post();
  }
}

// Empty text, or a number beyond 64 bits, gives 0 and not an error, so the supplier search then
// runs with code 0.
std::int64_t NumeroDigitado(const QString& texto) {
  bool ok = false;
  const auto n = texto.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

}  // namespace cadastro_pneu_detail

using namespace cadastro_pneu_detail;

// Moving in the list and changing its data both re-evaluate the buttons. It must be removed from
// the dataset before the window it refers to is destroyed.
struct TForm_Cadastro_Pneu::Observador : qv::data::DataSetObserver {
  explicit Observador(TForm_Cadastro_Pneu& j) : janela(j) {}
  void Scrolled(qv::data::DataSet&) override { janela.HabilitaAcoes(); }
  void DataSetChanged(qv::data::DataSet&) override { janela.HabilitaAcoes(); }
  TForm_Cadastro_Pneu& janela;
};

TForm_Cadastro_Pneu::TForm_Cadastro_Pneu(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Pneu"));
  setWindowTitle(QStringLiteral("Cadastro de Pneus"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TPneu";
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  // CODIGO must stay first, as Excluir and InativarReativar read it as Fields(0). STATUS and
  // POSICAO are carried for the code: AposPesquisar turns the first into STATUSTEXTO, and
  // HabilitaAcoes reads the second.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                           {"MODELO", qv::core::ftString, 60, "Modelo"},
                                           {"REFERENCIA", qv::core::ftString, 60, "Referência"},
                                           {"AQUISICAO", qv::core::ftDate, 0, "Aquisição"},
                                           {"STATUS", qv::core::ftString, 1, "Status", false},
                                           {"STATUSTEXTO", qv::core::ftString, 20, "Status"},
                                           {"ATIVO", qv::core::ftString, 1, "Ativo"},
                                           {"KM", qv::core::ftFloat, 0, "Km"},
                                           {"POSICAO", qv::core::ftString, 4, "Posição", false}});
  cdsPesquisa.FieldByName("ATIVO").SimNao = true;
  // The two combos on the data page take the addresses of these lists to show a text for each
  // stored letter, so the lists cannot be local to the constructor.
  ListaCodigos(cdsStatus, {"N", "U", "R", "E", "F", "I"}, false, true);
  ListaCodigos(cdsTipo, {"N", "O", "F", "M", "V"}, false, false);

  auto* g = new QGridLayout(PaginaDados());
  int l = 0;
  // Returns the label so that a caller can hide it later together with its editor, as is done for
  // the fitting and deactivation dates.
  auto linha = [&](const char* rotulo, QWidget* editor, int col = 0, int span = 1) {
    auto* r = new QLabel(QString::fromUtf8(rotulo));
    g->addWidget(r, l, col);
    g->addWidget(editor, l, col + 1, 1, span);
    return r;
  };
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  linha("Código", codigo);
  linha("Data de Aquisição", EditorLigado<DbDateEdit>("edtAquisicao", cdsDados, "AQUISICAO"), 2);
  ++l;
  // The fitting date is the vehicle window's to write: kept on the page, never shown.
  edtColocacao = EditorLigado<DbDateEdit>("edtColocacao", cdsDados, "COLOCACAO");
  lblColocacao = linha("Data de Colocação", edtColocacao);
  edtColocacao->hide();
  lblColocacao->hide();
  ++l;
  linha("Valor", EditorLigado<DbNumberEdit>("edtValor", cdsDados, "VALOR"));
  auto* km = EditorLigado<DbEdit>("edtKm", cdsDados, "KM");
  qv::core::gui::SoLeitura(km, QStringLiteral("O Km do pneu é o que ele rodou montado nos veículos."));
  linha("Km", km, 2);
  ++l;
  // Naming std::tuple in the first entry fixes the element type, which lets the others be written
  // as plain braces.
  for (auto [rotulo, nome, campo] : {std::tuple{"Modelo", "edtModelo", "MODELO"}, {"Marca", "edtMarca", "MARCA"},
                                     {"Referência", "edtReferencia", "REFERENCIA"}}) {
    auto* e = EditorLigado<DbEdit>(nome, cdsDados, campo);
    e->setMaxLength(60);
    qv::core::gui::Maiusculas(e);
    linha(rotulo, e, 0, 3);
    ++l;
  }
  auto* status = EditorLigado<DbLookupCombo>("cmbStatus", cdsDados, "STATUS");
  status->SetLookup(&cdsStatus, "CODIGO", "DESCRICAO");
  linha("Status", status);
  auto* tipo = EditorLigado<DbLookupCombo>("cmbTipo", cdsDados, "TIPO");
  tipo->SetLookup(&cdsTipo, "CODIGO", "DESCRICAO");
  linha("Tipo Pneu", tipo, 2);
  ++l;
  // Not bound to a field: PesquisaFornecedor writes the supplier into the row, and Inserindo and
  // Editando set the text of the box.
  edtCodFornecedor = new TButtonEdit;
  edtCodFornecedor->setObjectName(QStringLiteral("edtCodFornecedor"));
  edtCodFornecedor->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodFornecedor));
  linha("Fornecedor", edtCodFornecedor);
  auto* nomeFornecedor = EditorLigado<DbEdit>("edtNomeFornecedor", cdsDados, "NOMEFORNECEDOR");
  nomeFornecedor->setReadOnly(true);
  nomeFornecedor->setFocusPolicy(Qt::NoFocus);
  g->addWidget(nomeFornecedor, l, 2, 1, 2);
  ++l;
  auto* tracao = EditorLigado<DbCheckBox>("chkTracao", cdsDados, "TRACAO");
  tracao->setText(QStringLiteral("Tração"));
  g->addWidget(tracao, l, 1);
  chkAtivo = EditorLigado<DbCheckBox>("chkAtivo", cdsDados, "ATIVO");
  chkAtivo->setText(QStringLiteral("Ativo"));
  g->addWidget(chkAtivo, l, 3);
  ++l;
  edtDataInativacao = EditorLigado<DbDateEdit>("edtDataInativacao", cdsDados, "DATAINATIVACAO");
  lblDataInativacao = linha("Data de Inativação", edtDataInativacao);
  ++l;
  g->setRowStretch(l, 1);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  qv::core::gui::AoInformarCodigo(edtCodFornecedor, [this] { PesquisaFornecedor(false); });
  connect(edtCodFornecedor, &TButtonEdit::botaoClicado, this, [this] { qv::ui::guarded([this] { PesquisaFornecedor(true); }); });
  // The date is the user's act: ticking clears it, unticking sets today.
  connect(chkAtivo, &QCheckBox::clicked, this, [this](bool marcado) {
    // The clicked signal comes only from the user, not from code setting the box, so opening a
    // record does not alter its stored date.
    qv::ui::guarded([this, marcado] {
      if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
      // The flag and the date are written together, so they agree in the row: "S" goes with a null
      // date, "N" with today's.
      cdsDados.FieldByName("ATIVO").SetValue(Variant(marcado ? "S" : "N"));
      cdsDados.FieldByName("DATAINATIVACAO").SetValue(marcado ? Variant::Null() : Variant(qv::data::Date::Hoje()));
      MostraDataInativacao(!marcado);
    });
  });

  // ---- the history ----
  qv::core::gui::DefineGrade(cdsHistorico, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                            {"DATAMOVIMENTO", qv::core::ftDate, 0, "Data"},
                                            {"REFERENCIAPNEU", qv::core::ftString, 60, "Referência"},
                                            {"TIPOTEXTO", qv::core::ftString, 20, "Movimentação"},
                                            {"DESCRICAOVEICULO", qv::core::ftString, 60, "Veículo"},
                                            {"POSICAOPNEU", qv::core::ftString, 4, "Posição"},
                                            {"KMPNEU", qv::core::ftFloat, 0, "KM Pneu"},
                                            {"OBSERVACAO", qv::core::ftString, 100, "Observações", false}});
  tsHistorico = new QWidget;
  tsHistorico->setObjectName(QStringLiteral("tsHistorico"));
  auto* h = new QVBoxLayout(tsHistorico);
  // OBSERVACAO is left out of the columns because the memo below shows it for the row clicked.
  grdHistorico = qv::core::gui::GradeLeitura("grdHistorico", cdsHistorico, modeloHistorico_,
                                             {"DATAMOVIMENTO", "REFERENCIAPNEU", "TIPOTEXTO", "DESCRICAOVEICULO",
                                              "POSICAOPNEU", "KMPNEU"});
  h->addWidget(grdHistorico, 1);
  h->addWidget(new QLabel(QStringLiteral("Observações")));
  mmoObservacao = new QPlainTextEdit;
  mmoObservacao->setObjectName(QStringLiteral("mmoObservacao"));
  mmoObservacao->setReadOnly(true);
  mmoObservacao->setMaximumHeight(70);
  h->addWidget(mmoObservacao);
  PaginasDados()->addTab(tsHistorico, QStringLiteral("Histórico"));
  connect(PaginasDados(), &QTabWidget::currentChanged, this, [this](int i) {
    // Loaded when the tab is selected and not when the record is opened, so opening a tyre does
    // not pay for a query on its movements.
    if (PaginasDados()->widget(i) == tsHistorico) qv::ui::guarded([this] { CarregaHistorico(); });
  });
  connect(grdHistorico, &QTableView::clicked, this, [this](const QModelIndex& i) {
    if (!cdsHistorico.Active() || i.row() < 0 || i.row() >= cdsHistorico.RecordCount()) return;
    // Model rows count from 0 and records from 1, so a click on the top row, 0, goes to record 1.
    // The dataset has to move before the note is read.
    cdsHistorico.SetRecNo(i.row() + 1);
    mmoObservacao->setPlainText(QString::fromStdString(cdsHistorico.FieldByName("OBSERVACAO").AsString()));
  });

  btnInativarReativar = Barra(1)->addButton(QStringLiteral("btnInativarReativar"), QStringLiteral("Inativar/Reativar"));
  connect(btnInativarReativar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { InativarReativar(); }); });
  // Attached after the button is created, because HabilitaAcoes uses btnInativarReativar without
  // testing it.
  observador_ = std::make_unique<Observador>(*this);
  cdsPesquisa.AddObserver(observador_.get());
  MostraDataInativacao(false);
}

// The editors and the grid are child widgets, which live until the base destructor deletes them.
// Whatever links them, or the observer, to a dataset is therefore undone here first.
TForm_Cadastro_Pneu::~TForm_Cadastro_Pneu() {
  cdsPesquisa.RemoveObserver(observador_.get());
  qv::core::gui::DesligaEditores(this);
  if (modeloHistorico_) modeloHistorico_->Desliga();
}

void TForm_Cadastro_Pneu::MostraDataInativacao(bool inativo) {
  edtDataInativacao->setVisible(inativo);
  lblDataInativacao->setVisible(inativo);
}

// POSICAO is read only when there is a current row. An empty position means the tyre is on no
// vehicle; any other text disables both actions.
void TForm_Cadastro_Pneu::HabilitaAcoes() {
  const bool linha = cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() && cdsPesquisa.RecNo() > 0;
  const bool solto = linha && cdsPesquisa.FieldByName("POSICAO").AsString().empty();
  btnInativarReativar->setEnabled(solto);
  // The delete button is found by its object name, and its absence is tolerated.
  if (auto* excluir = findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"))) excluir->setEnabled(solto);
}

void TForm_Cadastro_Pneu::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // The defaults below need a row in insert or edit state.
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  cdsDados.FieldByName("ATIVO").SetValue(Variant("S"));
  cdsDados.FieldByName("TRACAO").SetValue(Variant("N"));
  cdsDados.FieldByName("KM").SetValue(Variant(0.0));
  edtCodFornecedor->clear();
  MostraDataInativacao(false);
  // Otherwise the movements of the tyre opened before would stay under the new one.
  if (cdsHistorico.Active()) cdsHistorico.EmptyDataSet();
}

// An inactive tyre opened for change keeps the date it was made inactive.
void TForm_Cadastro_Pneu::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  const auto* f = cdsDados.FindField("CODEXFORNECEDOR");
  edtCodFornecedor->setText(f && !f->IsNull() ? QString::fromStdString(f->AsString()) : QString());
  // Anything other than the active code shows the date, an empty ATIVO included.
  MostraDataInativacao(cdsDados.FieldByName("ATIVO").AsString() != TPneu::kAtivo);
  if (cdsHistorico.Active()) cdsHistorico.EmptyDataSet();
}

// Returns false when there is no row or the tyre may not be deleted. The last step is left to the
// base window, which works once the checks here have passed.
bool TForm_Cadastro_Pneu::Excluir() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) return false;
  TPneu pneu;
  // The record is read again by its key, so the decision does not rest on a list row that may have
  // aged since the search.
  if (!pneu.Read(cdsPesquisa.Fields(0).AsString())) throw qv::core::AppError("Registro não localizado");
  // Being loose is not enough: a tyre fitted once and taken off again has an empty position but
  // still has movements, so it is kept. The button cannot show this, since HabilitaAcoes looks
  // only at the position.
  if (!pneu.Solto() || pneu.GetHaMovimentacao()) {
    API::Mensagem("Este pneu possui movimentação! Não é possível exclui-lo", TMensagem::TmAviso);
    return false;
  }
  return TForm_heranca_cadastro_Ribbon::Excluir();
}

void TForm_Cadastro_Pneu::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
  btnInativarReativar->setVisible(PageControl()->currentWidget() == AbaPesquisa());
  if (PageControl()->currentWidget() == AbaDados()) {
    // Going back to the first tab makes a later choice of "Histórico" a real change of tab.
    // QTabWidget signals only changes, so if the history were still selected, the next tyre's
    // movements would not be loaded.
    PaginasDados()->setCurrentIndex(0);
    // Hidden again on each entry to the page, in case something has shown them since the
    // constructor.
    edtColocacao->hide();
    lblColocacao->hide();
  }
}

void TForm_Cadastro_Pneu::AposPesquisar() {
  // Sorting comes before the position is saved below, so the record number refers to the new
  // order.
  if (cdsPesquisa.Active() && cdsPesquisa.FindField("CODIGOEXTERNO")) cdsPesquisa.SetIndexFieldNames("CODIGOEXTERNO");
  // The condition as people read it; a code outside the list as it is stored.
  if (cdsPesquisa.Active()) {
    // The loop moves the current row, so its number is kept and restored afterwards. It is 0 in an
    // empty list, and then there is nothing to restore.
    const auto linha = cdsPesquisa.RecNo();
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
      cdsPesquisa.Edit();
      // STATUSTEXTO is not part of the sort key, so posting it does not move rows while the loop
      // is walking over them.
      cdsPesquisa.FieldByName("STATUSTEXTO").SetValue(Variant(TextoStatusPneu(cdsPesquisa.FieldByName("STATUS").AsString())));
      cdsPesquisa.Post();
    }
    if (linha > 0) cdsPesquisa.SetRecNo(linha);
  }
  // Called last, so the buttons match the restored row and not one passed on the way.
  HabilitaAcoes();
}

void TForm_Cadastro_Pneu::InativarReativar() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) return;
  // The key is taken now because Pesquisar reloads the list the row belongs to.
  const auto codigo = cdsPesquisa.Fields(0).AsInteger();
  try {
    AlternaAtivoPneu(codigo);
  } catch (...) {
    // The list is refreshed after a failure too, so it shows what is stored. The same exception
    // then goes on to the guard around the button's call.
    Pesquisar();
    throw;
  }
  Pesquisar();
}

void TForm_Cadastro_Pneu::PesquisaFornecedor(bool botao) {
  auto p = TPesquisa::PesquisaPessoaCodigo("FORNECEDOR", NumeroDigitado(edtCodFornecedor->text()), botao);
  // A record being viewed is put into edit state here, since both outcomes below write to the row.
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  if (!p) {
    // Without a supplier the key, code and name are cleared together, so the row does not keep a
    // name without its key. The text typed stays in the box, which gets the focus back.
    for (const char* c : {"CODFORNECEDOR", "CODEXFORNECEDOR", "NOMEFORNECEDOR"}) cdsDados.FieldByName(c).SetValue(Variant::Null());
    edtCodFornecedor->setFocus();
    return;
  }
  cdsDados.FieldByName("CODFORNECEDOR").SetValue(p->GetCampo("CODIGO"));
  cdsDados.FieldByName("CODEXFORNECEDOR").SetValue(p->GetCampo("CODIGOEXTERNO"));
  cdsDados.FieldByName("NOMEFORNECEDOR").SetValue(p->GetCampo("NOME"));
  edtCodFornecedor->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
}

void TForm_Cadastro_Pneu::CarregaHistorico() {
  // With no open record the key is 0. The old rows and the note are cleared before that is tested,
  // so the page ends up empty and not showing another tyre.
  const auto codigo = cdsDados.Active() && !cdsDados.IsEmpty() ? cdsDados.FieldByName("CODIGO").AsInteger() : 0;
  cdsHistorico.EmptyDataSet();
  mmoObservacao->clear();
  if (codigo <= 0) return;
  qv::ui::EsperaAberta espera("Carregando histórico do pneu");
  TMovimentacaoPneu busca;
  busca.SetFiltro("CODPNEU", qv::core::tcIgual, Variant(codigo));
  auto movimentos = busca.BDToList();
  // Puts the movements in ascending order of their key. One without a readable key counts as 0 and
  // comes first: 12, 3 and a null become null, 3, 12.
  std::sort(movimentos.begin(), movimentos.end(), [](const auto& a, const auto& b) {
    return a->GetCampo("CODIGO").TryInt64().value_or(0) < b->GetCampo("CODIGO").TryInt64().value_or(0);
  });
  for (const auto& m : movimentos) {
    cdsHistorico.Append();
    for (const char* c : {"CODIGO", "DATAMOVIMENTO", "REFERENCIAPNEU", "DESCRICAOVEICULO", "POSICAOPNEU", "KMPNEU",
                          "OBSERVACAO"})
      cdsHistorico.FieldByName(c).SetValue(m->GetCampo(c));
    // The grid shows the movement type as text; the stored code itself is not copied to the
    // history.
    cdsHistorico.FieldByName("TIPOTEXTO").SetValue(Variant(TextoTipoMovimentacao(m->GetCampo("TIPOMOVIMENTACAO").AsString())));
    cdsHistorico.Post();
  }
  // Appending leaves the last movement current, so the cursor is taken back to the top before the
  // grid gets the focus.
  cdsHistorico.First();
  grdHistorico->setFocus();
}

}  // namespace qv::frota
