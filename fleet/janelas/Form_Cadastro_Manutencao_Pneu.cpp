/*
 * Keeps the register of tyres sent out for maintenance and closes a maintenance when the tyre
 * comes back. Most editors are bound to the row in cdsDados, but the tyre and supplier code boxes
 * are not: the look-up methods copy key, external code and name from the record found into the
 * row, and Inserindo and Editando refill the boxes. An observer on cdsPesquisa keeps the
 * "Retornar" button in step with the current row of the search list. Retornar opens the closing
 * dialog for that row, which loads the maintenance when first shown and passes its inputs to
 * RetornaManutencaoPneu, and then searches again.
 */
#include "fleet/janelas/Form_Cadastro_Manutencao_Pneu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "fleet/records/ManutencaoPneu.h"
#include "fleet/records/Pneu.h"
#include "platform/data/DateTime.h"
#include "platform/text/MascaraNumero.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::frota {

using qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::TButtonEdit;
using qv::core::gui::TPesquisa;
using qv::data::DataSetState;
using qv::data::Variant;

namespace manutencao_pneu_detail {

// Text that is empty, not a whole number or too large for 64 bits gives 0, so callers go on to
// look for code 0 and report it as not found. " 42 " gives 42.
std::int64_t CodigoDigitado(const QString& texto) {
  bool ok = false;
  const auto n = texto.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

}  // namespace manutencao_pneu_detail

using namespace manutencao_pneu_detail;

// A move to another row and a change in the data both lead to the same recalculation. The
// reference to the window means the observer must leave the dataset before the window is
// destroyed.
struct TForm_Cadastro_Manutencao_Pneu::Observador : qv::data::DataSetObserver {
  explicit Observador(TForm_Cadastro_Manutencao_Pneu& j) : janela(j) {}
  void Scrolled(qv::data::DataSet&) override { janela.HabilitaRetornar(); }
  void DataSetChanged(qv::data::DataSet&) override { janela.HabilitaRetornar(); }
  TForm_Cadastro_Manutencao_Pneu& janela;
};

// The order matters towards the end: the button has to exist before the observer is attached and
// before HabilitaRetornar runs, as both end up using btnRetornar.
TForm_Cadastro_Manutencao_Pneu::TForm_Cadastro_Manutencao_Pneu(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Manutencao_Pneu"));
  setWindowTitle(QStringLiteral("Manutenção de Pneus"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TManutencaoPneu";
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  // CODIGO must stay the first field, because Retornar takes the key of the maintenance by
  // position, as Fields(0).
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                           {"DATAMOVIMENTO", qv::core::ftDate, 0, "Data"},
                                           {"REFERENCIAPNEU", qv::core::ftString, 60, "Referência Pneu"},
                                           {"NOMEFORNECEDOR", qv::core::ftString, 60, "Fornecedor"},
                                           {"OBSERVACAO", qv::core::ftString, 100, "Observação"},
                                           {"ENTREGUE", qv::core::ftString, 1, "Entregue"}});
  cdsPesquisa.FieldByName("ENTREGUE").SimNao = true;

  auto* g = new QGridLayout(PaginaDados());
  int l = 0;
  // The row counter is captured by reference: two calls with no ++l between them share a row, as
  // "Data" in columns 0 and 1 and "Previsão de Entrega" in columns 2 and 3.
  auto linha = [&](const char* rotulo, QWidget* editor, int col = 0, int span = 1) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), l, col);
    g->addWidget(editor, l, col + 1, 1, span);
  };
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  linha("Código", codigo);
  ++l;
  linha("Data", EditorLigado<DbDateEdit>("edtDataMovimento", cdsDados, "DATAMOVIMENTO"));
  linha("Previsão de Entrega", EditorLigado<DbDateEdit>("edtDataEntrega", cdsDados, "DATAENTREGA"), 2);
  ++l;
  // Stores the new editor in the member passed by reference and, unlike linha, moves to the next
  // row itself. The code box is not bound to a field; only the name beside it is.
  auto codigoComNome = [&](const char* rotulo, const char* nome, const char* campoNome, TButtonEdit*& editor) {
    editor = new TButtonEdit;
    editor->setObjectName(QString::fromLatin1(nome));
    editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editor));
    // The name box is called after the code box: "edtCodPneu" gives "edtCodPneuNome". The
    // temporary string lives until the call ends, so its c_str() is valid there.
    auto* mostra = EditorLigado<DbEdit>((std::string(nome) + "Nome").c_str(), cdsDados, campoNome);
    mostra->setReadOnly(true);
    mostra->setFocusPolicy(Qt::NoFocus);
    linha(rotulo, editor);
    g->addWidget(mostra, l, 2, 1, 2);
    ++l;
  };
  codigoComNome("Pneu", "edtCodPneu", "REFERENCIAPNEU", edtCodPneu);
  codigoComNome("Fornecedor", "edtCodFornecedor", "NOMEFORNECEDOR", edtCodFornecedor);
  // Read-only because PesquisaPneu fills KMPNEU with the km of the tyre chosen.
  auto* km = EditorLigado<DbEdit>("edtKmPneu", cdsDados, "KMPNEU");
  km->setReadOnly(true);
  linha("Km do Pneu", km);
  ++l;
  auto* obs = EditorLigado<DbEdit>("edtObservacao", cdsDados, "OBSERVACAO");
  obs->setMaxLength(100);
  qv::core::gui::Maiusculas(obs);
  linha("Observação", obs, 0, 3);
  ++l;
  g->setRowStretch(l, 1);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  // The flag tells the two ways in apart: false searches by the code typed, true comes from the
  // button and opens the look-up window.
  qv::core::gui::AoInformarCodigo(edtCodPneu, [this] { PesquisaPneu(false); });
  connect(edtCodPneu, &TButtonEdit::botaoClicado, this, [this] { qv::ui::guarded([this] { PesquisaPneu(true); }); });
  qv::core::gui::AoInformarCodigo(edtCodFornecedor, [this] { PesquisaFornecedor(false); });
  connect(edtCodFornecedor, &TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaFornecedor(true); }); });

  MontaFiltros();

  btnRetornar = Barra(1)->addButton(QStringLiteral("btnRetornar"), QStringLiteral("Retornar"));
  connect(btnRetornar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Retornar(); }); });
  // Attached only now that btnRetornar exists, since a notification goes straight to it. The
  // direct call that follows sets the button's first state without waiting for a search.
  observador_ = std::make_unique<Observador>(*this);
  cdsPesquisa.AddObserver(observador_.get());
  HabilitaRetornar();
}

// The observer belongs to this class while cdsPesquisa is inherited and outlives it, so it must be
// removed here. Otherwise the dataset would keep a pointer to a destroyed observer.
TForm_Cadastro_Manutencao_Pneu::~TForm_Cadastro_Manutencao_Pneu() {
  cdsPesquisa.RemoveObserver(observador_.get());
  qv::core::gui::DesligaEditores(this);
}

// The panel in place of the quick filter: supplier, tyre, period and delivered, each applied by the
// base search while its box is ticked (the box is named after the property, its editors after it).
void TForm_Cadastro_Manutencao_Pneu::MontaFiltros() {
  auto* painel = PainelPesquisa();
  // The quick filter is hidden and not deleted, because the base window still hands these widgets
  // out. The casts give the list a single element type.
  for (QWidget* w : {static_cast<QWidget*>(FiltroRapido()), static_cast<QWidget*>(TextoFiltroRapido())}) w->hide();
  // The label is recognised by its caption alone, so this text has to match the one on the panel
  // exactly.
  for (auto* rotulo : painel->findChildren<QLabel*>())
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();
  auto* grade = new QGridLayout;
  int l = 0;
  // The object names tie the widgets to the search. With "CODPNEU" the box is CODPNEU, the hidden
  // key CODPNEU_VALOR, the code edtFiltroCODPNEU and the name edtFiltroNomeCODPNEU.
  auto codigoNome = [&](const char* rotulo, const char* prop, FiltroCodigo& f) {
    const QString nome = QString::fromLatin1(prop);
    f.marca = new QCheckBox(QString::fromUtf8(rotulo));
    f.marca->setObjectName(nome);
    f.chave = new QLineEdit;
    f.chave->setObjectName(nome + QStringLiteral("_VALOR"));
    // Hidden explicitly, so it stays out of sight when the panel is shown, although it takes a
    // cell in the grid.
    f.chave->hide();
    f.codigo = new TButtonEdit;
    f.codigo->setObjectName(QStringLiteral("edtFiltro") + nome);
    f.codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), f.codigo));
    f.codigo->setMaximumWidth(120);
    f.nome = new QLineEdit;
    f.nome->setObjectName(QStringLiteral("edtFiltroNome") + nome);
    f.nome->setReadOnly(true);
    f.nome->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(f.marca, l, 0);
    grade->addWidget(f.codigo, l, 1);
    grade->addWidget(f.nome, l, 2, 1, 3);
    grade->addWidget(f.chave, l, 5);
    ++l;
  };
  codigoNome("Fornecedor", "CODFORNECEDOR", filtroFornecedor);
  codigoNome("Pneu", "CODPNEU", filtroPneu);
  chkPeriodo = new QCheckBox(QStringLiteral("Período"));
  chkPeriodo->setObjectName(QStringLiteral("DATAMOVIMENTO"));
  edtPeriodoInicio = API::EditorData("DATAMOVIMENTO_INICIO");
  edtPeriodoFim = API::EditorData("DATAMOVIMENTO_FIM");
  // Both ends start on the same day, so ticking the box without touching the dates asks for that
  // day only.
  const auto hoje = qv::reports::TConsulta().GetDataServidor();
  for (auto* d : {edtPeriodoInicio, edtPeriodoFim}) d->setDate(qv::core::gui::ParaQDate(hoje));
  grade->addWidget(chkPeriodo, l, 0);
  grade->addWidget(edtPeriodoInicio, l, 1);
  grade->addWidget(new QLabel(QStringLiteral("até")), l, 2);
  grade->addWidget(edtPeriodoFim, l, 3);
  ++l;
  chkEntregue = new QCheckBox(QStringLiteral("Entregue"));
  chkEntregue->setObjectName(QStringLiteral("ENTREGUE"));
  cmbEntregue = new QComboBox;
  cmbEntregue->setObjectName(QStringLiteral("ENTREGUE_VALOR"));
  // The S or N is kept as item data behind the text shown. Index 1 preselects "N", the same value
  // HabilitaRetornar asks for, so ticking the box alone asks for the maintenances still open.
  cmbEntregue->addItem(QStringLiteral("Sim"), QStringLiteral("S"));
  cmbEntregue->addItem(QStringLiteral("Não"), QStringLiteral("N"));
  cmbEntregue->setCurrentIndex(1);
  grade->addWidget(chkEntregue, l, 0);
  grade->addWidget(cmbEntregue, l, 1);
  grade->setColumnStretch(4, 1);
  // A widget holds only one layout, so a panel that already has a box layout receives the grid as
  // its first item, above what is there.
  if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout())) caixa->insertLayout(0, grade);
  else painel->setLayout(grade);

  qv::core::gui::AoInformarCodigo(filtroFornecedor.codigo, [this] { PesquisaFiltroFornecedor(false); });
  connect(filtroFornecedor.codigo, &TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaFiltroFornecedor(true); }); });
  qv::core::gui::AoInformarCodigo(filtroPneu.codigo, [this] { PesquisaFiltroPneu(false); });
  connect(filtroPneu.codigo, &TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaFiltroPneu(true); }); });
}

// Without a record the key and the name are cleared but the typed code stays, ready to be
// corrected. Clearing the key matters, or the search could still use the record shown before.
void TForm_Cadastro_Manutencao_Pneu::MostraNoFiltro(FiltroCodigo& f, const qv::core::TClasseBase* o,
                                                     const char* campoNome) {
  if (!o) {
    f.chave->clear();
    f.nome->clear();
    return;
  }
  // The search key and the visible code differ: a record with CODIGO 15 and CODIGOEXTERNO 7 puts
  // 15 in the hidden box and 7 in the one the user sees.
  f.chave->setText(QString::fromStdString(o->GetCampo("CODIGO").AsString()));
  f.codigo->setText(QString::fromStdString(o->GetCampo("CODIGOEXTERNO").AsString()));
  f.nome->setText(QString::fromStdString(o->GetCampo(campoNome).AsString()));
}

namespace manutencao_pneu_detail {

// The record with the typed code among `busca`'s, or the look-up window's pick (the button); when a
// typed code finds none, `naoAchado` is shown and the code is selected for another try.
std::unique_ptr<qv::core::TClasseBase> PorCodigo(std::unique_ptr<qv::core::TClasseBase> busca, TButtonEdit* codigo,
                                                 bool botao, const char* naoAchado) {
  // The conditions the caller has set on `busca` go with it into the look-up window, which takes
  // ownership of it.
  if (botao) return TPesquisa::PesquisaClasse(std::move(busca));
  busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(CodigoDigitado(codigo->text())));
  // After a successful Read the search object is itself the record found, so it is returned as the
  // result. A key that is missing or not a number counts as 0 and is refused.
  if (busca->Read() && busca->GetCampo("CODIGO").TryInt64().value_or(0) > 0) return busca;
  API::Mensagem(naoAchado, TMensagem::TmAviso);
  codigo->selectAll();
  codigo->setFocus();
  return nullptr;
}

}  // namespace manutencao_pneu_detail

// Only people marked as suppliers are searched, both by typed code and in the look-up window,
// because the condition is set before PorCodigo chooses between them.
void TForm_Cadastro_Manutencao_Pneu::PesquisaFiltroFornecedor(bool botao) {
  auto busca = std::make_unique<qv::core::TClasseBase>("TPessoa");
  busca->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"), {}, true);
  auto p = PorCodigo(std::move(busca), filtroFornecedor.codigo, botao, "Fornecedor não localizado!");
  // A look-up closed without a choice leaves the filter as it was; a typed code that finds nothing
  // clears the key and the name.
  if (p || !botao) MostraNoFiltro(filtroFornecedor, p.get(), "NOME");
}

// FiltraSoltosAtivos is not applied here, unlike in PesquisaPneu, so a tyre now fitted or inactive
// can still be used to find its past maintenances.
void TForm_Cadastro_Manutencao_Pneu::PesquisaFiltroPneu(bool botao) {
  auto p = PorCodigo(std::make_unique<TPneu>(), filtroPneu.codigo, botao, "Pneu não localizado!");
  if (p || !botao) MostraNoFiltro(filtroPneu, p.get(), "REFERENCIA");
}

// The row is tested first, so ENTREGUE is read only when there is a current record. RecNo counts
// from 1, and 0 means no row. Only an exact "N" enables the button; an empty value does not.
void TForm_Cadastro_Manutencao_Pneu::HabilitaRetornar() {
  const bool linha = cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() && cdsPesquisa.RecNo() > 0;
  btnRetornar->setEnabled(linha && cdsPesquisa.FieldByName("ENTREGUE").AsString() == "N");
}

// A new maintenance is a sending of today, expected back today unless the user says otherwise;
// the values the vehicle window passes (the tyre and its km) are the base window's initial row.
void TForm_Cadastro_Manutencao_Pneu::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // The fields can be written only in insert or edit state, so a row the base window left in
  // browse is reopened.
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  cdsDados.FieldByName("TIPOMOVIMENTACAO").SetValue(Variant(std::string(TManutencaoPneu::kEnvio)));
  // Only empty dates are filled, so values already in the initial row are kept.
  for (const char* data : {"DATAMOVIMENTO", "DATAENTREGA"})
    if (cdsDados.FieldByName(data).IsNull()) cdsDados.FieldByName(data).SetValue(Variant(qv::data::Date::Hoje()));
  // The code box is not bound, so a tyre passed by the caller has to be copied into it. A missing
  // field, a null or "0" leaves it empty.
  const auto* ex = cdsDados.FindField("CODEXPNEU");
  edtCodPneu->setText(ex && !ex->IsNull() && ex->AsString() != "0" ? QString::fromStdString(ex->AsString()) : QString());
  edtCodFornecedor->clear();
  edtCodPneu->setFocus();
}

void TForm_Cadastro_Manutencao_Pneu::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  // An absent field, a null and "0" all give an empty box, so a maintenance without a supplier
  // does not show the code 0.
  auto texto = [this](const char* campo) {
    const auto* f = cdsDados.FindField(campo);
    return f && !f->IsNull() && f->AsString() != "0" ? QString::fromStdString(f->AsString()) : QString();
  };
  // Without this the boxes would keep the codes of the record opened before, next to the names of
  // this one.
  edtCodPneu->setText(texto("CODEXPNEU"));
  edtCodFornecedor->setText(texto("CODEXFORNECEDOR"));
}

// The button acts on the current row of the list, so it is shown only on the search page. Whether
// it is enabled is a separate matter, left to HabilitaRetornar.
void TForm_Cadastro_Manutencao_Pneu::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
  btnRetornar->setVisible(PageControl()->currentWidget() == AbaPesquisa());
}

void TForm_Cadastro_Manutencao_Pneu::AposPesquisar() {
  // Orders the list by the visible code, as the base window's own ordering is switched off in the
  // constructor. The button is evaluated after that, on the row that is then current.
  if (cdsPesquisa.Active() && cdsPesquisa.FindField("CODIGOEXTERNO")) cdsPesquisa.SetIndexFieldNames("CODIGOEXTERNO");
  HabilitaRetornar();
}

void TForm_Cadastro_Manutencao_Pneu::PesquisaPneu(bool botao) {
  auto busca = std::make_unique<TPneu>();
  // Set before the two ways part, so it holds for both. A typed code of a tyre that is fitted or
  // inactive therefore ends in the same "não localizado" message as one that does not exist.
  TPneu::FiltraSoltosAtivos(*busca);
  std::unique_ptr<qv::core::TClasseBase> pneu;
  const auto codigo = CodigoDigitado(edtCodPneu->text());
  if (!botao) {
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
    if (busca->Read()) pneu = std::move(busca);
    else {
      API::Mensagem("Pneu não localizado!", TMensagem::TmAviso);
      edtCodPneu->selectAll();
      edtCodPneu->setFocus();
      return;
    }
  } else {
    pneu = TPesquisa::PesquisaClasse(std::move(busca));
  }
  // Covers a look-up closed without a choice as well as a record without a valid key. The row
  // keeps the tyre it had.
  if (!pneu || pneu->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  // Nothing is written while the record is only being viewed.
  if (cdsDados.State() == DataSetState::dsBrowse) return;
  cdsDados.FieldByName("CODPNEU").SetValue(pneu->GetCampo("CODIGO"));
  cdsDados.FieldByName("REFERENCIAPNEU").SetValue(pneu->GetCampo("REFERENCIA"));
  cdsDados.FieldByName("CODEXPNEU").SetValue(pneu->GetCampo("CODIGOEXTERNO"));
  // The km is copied into the maintenance, so the row holds the tyre's km as it stood when it was
  // chosen.
  cdsDados.FieldByName("KMPNEU").SetValue(pneu->GetCampo("KM"));
  edtCodPneu->setText(QString::fromStdString(pneu->GetCampo("CODIGOEXTERNO").AsString()));
  if (botao) edtCodFornecedor->setFocus();
}

// A code not found gives a message and selects the text for another try, while closing the look-up
// says nothing. In both cases the supplier already in the row stays.
void TForm_Cadastro_Manutencao_Pneu::PesquisaFornecedor(bool botao) {
  const auto codigo = CodigoDigitado(edtCodFornecedor->text());
  auto p = TPesquisa::PesquisaPessoaCodigo("FORNECEDOR", codigo, botao);
  if (!p) {
    if (!botao) {
      API::Mensagem("Contratada não localizada!", TMensagem::TmAviso);
      edtCodFornecedor->selectAll();
      edtCodFornecedor->setFocus();
    }
    return;
  }
  if (cdsDados.State() == DataSetState::dsBrowse) return;
  cdsDados.FieldByName("CODFORNECEDOR").SetValue(p->GetCampo("CODIGO"));
  cdsDados.FieldByName("CODEXFORNECEDOR").SetValue(p->GetCampo("CODIGOEXTERNO"));
  cdsDados.FieldByName("NOMEFORNECEDOR").SetValue(p->GetCampo("NOME"));
  edtCodFornecedor->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
}

void TForm_Cadastro_Manutencao_Pneu::Retornar() {
  // The state is worked out again from the current row, so the action does not rest on the last
  // notification received.
  HabilitaRetornar();
  if (!btnRetornar->isEnabled()) return;
  if (!qv::core::gui::VerificaPermissao("Form_Cadastro_Manutencao_Pneu", "Retornar", true)) return;
  TForm_Finalizacao_ManutencaoPneu dialogo(this);
  // The key must be set before exec, because showing the dialog triggers Carrega, which reads the
  // record by it.
  dialogo.IDManutencao = cdsPesquisa.Fields(0).AsInteger();
  dialogo.exec();
  // Runs after a cancel too, so the list shows the stored state whichever way the dialog was
  // closed.
  Pesquisar();
}

// ---- the closing dialog ----

TForm_Finalizacao_ManutencaoPneu::TForm_Finalizacao_ManutencaoPneu(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Finalizacao_ManutencaoPneu"));
  setWindowTitle(QStringLiteral("Finalização de manutenção de Pneus"));
  // The fields have to exist before the editors below are bound to them by name.
  TManutencaoPneu().CriaCamposCDS(cdsDados, true);
  cdsDados.CreateDataSet();
  auto* form = new QFormLayout(this);
  // For display only. What the user can change here (note, service value and km reset) sits in
  // unbound widgets and reaches the record only through Confirmar.
  auto ligado = [&](const char* nome, const char* campo) {
    auto* e = EditorLigado<DbEdit>(nome, cdsDados, campo);
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
  };
  auto* pneu = new QHBoxLayout;
  pneu->addWidget(ligado("edtCodPneu", "CODEXPNEU"));
  pneu->addWidget(ligado("edtReferencia", "REFERENCIAPNEU"), 1);
  form->addRow(QStringLiteral("Pneu"), pneu);
  auto* fornecedor = new QHBoxLayout;
  fornecedor->addWidget(ligado("edtCodFornecedor", "CODFORNECEDOR"));
  fornecedor->addWidget(ligado("edtNomeFornecedor", "NOMEFORNECEDOR"), 1);
  form->addRow(QStringLiteral("Fornecedor"), fornecedor);
  form->addRow(QStringLiteral("Data"), ligado("edtData", "DATAMOVIMENTO"));
  form->addRow(QStringLiteral("Km do Pneu"), ligado("edtKmPneu", "KMPNEU"));
  edtObservacao = new QLineEdit;
  edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
  edtObservacao->setMaxLength(100);
  qv::core::gui::Maiusculas(edtObservacao);
  form->addRow(QStringLiteral("Observação"), edtObservacao);
  edtValorServico = new QLineEdit;
  edtValorServico->setObjectName(QStringLiteral("edtValorServico"));
  form->addRow(QStringLiteral("Valor do Serviço"), edtValorServico);
  chkZerarKm = new QCheckBox(QStringLiteral("Zerar KM do Pneu"));
  chkZerarKm->setObjectName(QStringLiteral("chkZerarKm"));
  form->addRow(QString(), chkZerarKm);
  auto* botoes = new QHBoxLayout;
  btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"));
  btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  btnCancelar = new QPushButton(QStringLiteral("Ca&ncelar"));
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addStretch();
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  form->addRow(botoes);
  connect(btnConfirmar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Confirmar(); }); });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The editors are child widgets, deleted by the base destructor after the member cdsDados is gone,
// so they must let go of it first.
TForm_Finalizacao_ManutencaoPneu::~TForm_Finalizacao_ManutencaoPneu() { qv::core::gui::DesligaEditores(this); }

// A window can receive this event more than once, for instance when restored after being
// minimised. The flag keeps a second load from overwriting a note being typed.
void TForm_Finalizacao_ManutencaoPneu::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!carregado_) qv::ui::guarded([this] { Carrega(); });
}

void TForm_Finalizacao_ManutencaoPneu::Carrega() {
  carregado_ = true;
  qv::ui::EsperaAberta espera("Carregando dados");
  TManutencaoPneu m;
  // Reading into cdsDados fills the bound boxes. The note is copied by hand below because its
  // editor is not bound.
  if (!m.Read(cdsDados, std::to_string(IDManutencao))) throw qv::core::AppError("Manutenção não localizada!");
  edtObservacao->setText(QString::fromStdString(cdsDados.FieldByName("OBSERVACAO").AsString()));
  edtObservacao->setFocus();
}

void TForm_Finalizacao_ManutencaoPneu::Confirmar() {
  qv::ui::EsperaAberta espera("Finalizando manutenção");
  bool ok = false;
  // The value is read in Brazilian notation: "1.234,56" gives 1234.56. An empty box or unreadable
  // text counts as 0 and does not stop the closing.
  double valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(edtValorServico->text().trimmed(), &ok);
  if (!ok) valor = 0;
  // If this throws, accept is not reached and the dialog stays open with what was typed.
  RetornaManutencaoPneu(std::to_string(IDManutencao), edtObservacao->text().toStdString(), valor,
                        chkZerarKm->isChecked());
  accept();
}

}  // namespace qv::frota
