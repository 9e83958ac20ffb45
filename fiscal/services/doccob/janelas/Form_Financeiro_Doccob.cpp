/*
 * Lets the user search the company's freight bills, edit a bill with its list of CT-e, write its
 * text file and mail it. The list rows live in cdsPesquisa, the open bill in cdsDados and its CT-e
 * in cdsItens. A search fills the first, the party and CT-e look-ups write into the other two, and
 * the totals are recomputed after a CT-e is saved or removed. Sender and recipient must be set
 * before a CT-e is added, because the CT-e search filters on both. The file and mail actions take
 * their bill from the current list row, not from the one open for editing.
 */
#include "fiscal/services/doccob/janelas/Form_Financeiro_Doccob.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "core/gui/EditorDataHora.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "fiscal/services/doccob/Doccob.h"
#include "fiscal/services/doccob/DoccobArquivo.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::doccob {

using qv::core::TClasseBase;
using qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::DbEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::TButtonEdit;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

// The pattern takes digits only, and an empty text passes too, so clearing the box stays possible.
// The validator is a child of the editor and is destroyed with it.
TButtonEdit* EditorCodigo(const char* nome) {
  auto* e = new TButtonEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  return e;
}

// Read-only fields; amounts in a number editor, which shows them as money.
template <class E = DbEdit>
E* SoLeitura(const char* nome, qv::data::DataSet& cds, const char* campo) {
  // Read-only alone would still let the field take the keyboard; with NoFocus the Tab key passes
  // over it to the next editable one.
  auto* e = EditorLigado<E>(nome, cds, campo);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

// Blank, non-numeric and overflowing texts all give 0: " 25 " gives 25, while a 20-digit number
// does not fit in 64 bits and gives 0. The look-ups of this window read 0 as no code typed.
std::int64_t Numero(const QString& texto) {
  bool ok = false;
  const auto n = texto.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

}  // namespace

// Builds the window in dependent steps: the list columns, the filter panel, the item dataset with
// its visible columns, the data page, the item page, and last the connections, which need the
// editors to exist.
TForm_Financeiro_Doccob::TForm_Financeiro_Doccob(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon_mestredetalhe(parent) {
  // The permission rows at the end of the file carry this same text as the form's name, so a
  // change here has to be made there too.
  setObjectName(QStringLiteral("Form_Financeiro_Doccob"));
  setWindowTitle(QStringLiteral("Documento de Cobrança Doccob"));
  // Closing destroys the object, so a pointer to the window must not be used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TDoccob";
  NomeClasseItem = "TDoccobCte";
  CampoLigacaoMaster = "CODIGO";
  // CODDOCCOB on a CT-e row is the column that points to CODIGO on its bill.
  CampoLigacaoDetalhe = "CODDOCCOB";
  PastaArquivos = (qv::os::InstallRoot::Caminho() / "Arquivos" / "Doccob").string();
  resize(1024, 640);

  // CODIGO is the internal key and is defined as not visible; CODEXTERNO is the number the user
  // knows. CodigoAtual reads the key from here, so the column must stay even though it is hidden.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"CODEXTERNO", qv::core::ftInteger, 0, "Código"},
                                           {"DESCRICAO", qv::core::ftString, 60, "Descrição"},
                                           {"DATAEMISSAO", qv::core::ftDate, 0, "Data Emissão"},
                                           {"NOMEREMETENTE", qv::core::ftString, 60, "Remetente"},
                                           {"NOMEDESTINATARIO", qv::core::ftString, 60, "Destinatário"},
                                           {"QUANTTOTALCTE", qv::core::ftFloat, 0, "Quant. Cte"},
                                           {"VALORTOTALCTE", qv::core::ftFloat, 0, "Vl. Total Cte"}});
  MontaFiltros();
  // The list is searched through its own filters over the bills' view; the base's quick box ("Consultar
  // por") would filter the class's columns, which that view does not answer, so it is not offered. The
  // panel's "Filtrar" runs the search and "Filtros" closes the panel.
  FiltroRapido()->hide();
  // The caption of the hidden box has no pointer of its own, so it is found by its text among the
  // direct children of the panel.
  TextoFiltroRapido()->hide();
  QWidget* painelFiltros = FiltroRapido()->parentWidget();
  for (auto* rotulo : painelFiltros->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();
  // "Filtrar" to the right, beside "Filtros", where the hidden box left a gap.
  if (auto* painel = painelFiltros->layout(); painel && painel->count() > 0)
    if (auto* linha = qobject_cast<QBoxLayout*>(painel->itemAt(0)->layout())) linha->insertStretch(0, 1);
  // The item dataset has to be prepared first, as the loop below goes through its fields. All
  // fields are hidden and then three are shown again, so a field added to the class later does not
  // appear in the grid by itself.
  PreparaItens();
  for (int i = 0; i < cdsItens.FieldCount(); ++i) cdsItens.Fields(i).Visible = false;
  const std::pair<const char*, const char*> colunas[] = {
      {"NUMEROCTE", "Número CTe"}, {"CHAVECTE", "Chave CTe"}, {"VALORTOTAL", "Valor CTe"}};
  for (const auto& [campo, legenda] : colunas) {
    auto& f = cdsItens.FieldByName(campo);
    f.Visible = true;
    f.DisplayLabel = legenda;
  }

  // The CT-e's key, 44 digits, is read whole.
  GridItens()->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  GridItens()->horizontalHeader()->setStretchLastSection(true);

  auto* form = new QFormLayout(PaginaDados());
  // The user's number is called CODIGOEXTERNO in the bill's record but CODEXTERNO in the search
  // list; the two names are not interchangeable.
  form->addRow(QStringLiteral("Código"), SoLeitura("edtCodigo", cdsDados, "CODIGOEXTERNO"));
  form->addRow(QStringLiteral("Descrição"), EditorLigado<DbEdit>("edtDescricao", cdsDados, "DESCRICAO"));
  // Two editors share a caption's row: each is named for itself, as a screen reader tells it.
  auto nomeado = [](QWidget* w, const char* nome) {
    w->setAccessibleName(QString::fromUtf8(nome));
    return w;
  };
  auto* quando = new QHBoxLayout;
  quando->addWidget(nomeado(EditorLigado<qv::core::gui::DbDateEdit>("edtDataEmissao", cdsDados, "DATAEMISSAO"), "Data Emissão"));
  quando->addWidget(nomeado(EditorLigado<qv::core::gui::DbTimeEdit>("edtHoraEmissao", cdsDados, "HORAEMISSAO"), "Hora"));
  form->addRow(QStringLiteral("Data Emissão / Hora"), quando);
  form->addRow(QStringLiteral("Identificação do Doc."), SoLeitura("edtIdentificacao", cdsDados, "IDENTIFICACAO"));
  auto* totais = new QHBoxLayout;
  totais->addWidget(nomeado(SoLeitura("edtQuantCte", cdsDados, "QUANTTOTALCTE"), "Quant. CTe's"));
  totais->addWidget(nomeado(SoLeitura<qv::core::gui::DbNumberEdit>("edtValorCte", cdsDados, "VALORTOTALCTE"), "Valor Total CTe's"));
  form->addRow(QStringLiteral("Quant. / Valor Total CTe's"), totais);
  // Builds one row for a party: a code box and the name beside it. The editor comes in as a
  // reference to the member pointer, so the member is set here. Only the name is bound to
  // cdsDados; the code box is not, and the look-up has to write and clear it by hand. The column
  // name serves as the name field's object name as well.
  auto pessoa = [&](const char* rotulo, TButtonEdit*& editor, const char* nome, const char* campoNome,
                    const char* nomeDoNome) {
    editor = EditorCodigo(nome);
    nomeado(editor, rotulo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(editor);
    linha->addWidget(nomeado(SoLeitura(campoNome, cdsDados, campoNome), nomeDoNome), 1);
    form->addRow(QString::fromUtf8(rotulo), linha);
  };
  pessoa("Remetente", edtRemetente, "edtRemetente", "NOMEREMETENTE", "Nome do remetente");
  pessoa("Destinatário", edtDestinatario, "edtDestinatario", "NOMEDESTINATARIO", "Nome do destinatário");

  // The CT-e being added.
  auto* item = new QFormLayout;
  edtNumeroCte = EditorCodigo("edtNumeroCte");
  item->addRow(QStringLiteral("Número CTe"), edtNumeroCte);
  item->addRow(QStringLiteral("Chave CTe"), SoLeitura("edtChaveCte", cdsItens, "CHAVECTE"));
  item->addRow(QStringLiteral("Valor CTe"), SoLeitura<qv::core::gui::DbNumberEdit>("edtValorItem", cdsItens, "VALORTOTAL"));
  auto* painel = AbaDadosItem();
  // A widget holds a single layout, so the box layout already on the panel is reused and one is
  // created only when none is found.
  auto* caixa = qobject_cast<QBoxLayout*>(painel->layout());
  if (!caixa) caixa = new QVBoxLayout(painel);
  caixa->addLayout(item);
  caixa->addStretch();

  // Ties both ways of giving a code to one method: a typed code calls it with false, the editor's
  // button with true. The click goes through guarded, so an exception thrown by the look-up is
  // dealt with there instead of leaving a Qt slot.
  auto liga = [this](TButtonEdit* e, void (TForm_Financeiro_Doccob::*passo)(bool)) {
    qv::core::gui::AoInformarCodigo(e, [this, passo] { (this->*passo)(false); });
    connect(e, &TButtonEdit::botaoClicado, this, [this, passo] { qv::ui::guarded([this, passo] { (this->*passo)(true); }); });
  };
  liga(edtRemetente, &TForm_Financeiro_Doccob::PesquisaRemetente);
  liga(edtDestinatario, &TForm_Financeiro_Doccob::PesquisaDestinatario);
  liga(edtNumeroCte, &TForm_Financeiro_Doccob::PesquisaCTeFaturado);

  // These item buttons get this window's own steps. InserirCte and SalvarCte check first and then
  // call the inherited click handlers themselves.
  const std::pair<const char*, void (TForm_Financeiro_Doccob::*)()> passos[] = {
      {"dxBarLargeButton1", &TForm_Financeiro_Doccob::InserirCte},
      {"dxBarLargeButton3", &TForm_Financeiro_Doccob::ExcluirCte},
      {"dxBarLargeButton4", &TForm_Financeiro_Doccob::SalvarCte}};
  for (const auto& [nome, passo] : passos)
    if (auto* b = BarraItens()->findChild<QToolButton*>(QString::fromLatin1(nome))) {
      // Drops whatever connections the button has to this form before adding the new one;
      // otherwise an inherited handler still connected would run as well, without the checks.
      b->disconnect(this);
      connect(b, &QToolButton::clicked, this, [this, passo] { qv::ui::guarded([this, passo] { (this->*passo)(); }); });
    }
  if (auto* b = BarraItens()->findChild<QToolButton*>(QStringLiteral("dxBarLargeButton2"))) b->setVisible(false);

  // If the ribbon or its horizontal layout is not found, no group is built and barraOpcoes_ stays
  // null, which cxPageControl1Change allows for.
  if (auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"))) {
    if (auto* linha = qobject_cast<QHBoxLayout*>(faixa->layout())) {
      barraOpcoes_ = new qv::ui::RibbonGroup(QStringLiteral("Opções"), faixa);
      auto* barra = barraOpcoes_;
      barra->setObjectName(QStringLiteral("bmOpcoesDoccob"));
      auto* botao = barra->addButton(QStringLiteral("btnOpcoesDoccob"), QStringLiteral("Opções Doccob"));
      auto* menu = new QMenu(botao);
      botao->setMenu(menu);
      // The button has no action of its own: a click opens the menu at once.
      botao->setPopupMode(QToolButton::InstantPopup);
      auto* gerar = menu->addAction(QStringLiteral("Gerar Arquivo Doccob (3.0A)"));
      gerar->setObjectName(QStringLiteral("actGerarArquivo"));
      connect(gerar, &QAction::triggered, this, [this] { qv::ui::guarded([this] { GerarArquivoDoccob(); }); });
      auto* email = menu->addAction(QStringLiteral("Enviar Email Arquivo Doccob (3.0A) "));
      email->setObjectName(QStringLiteral("actEnviarEmail"));
      connect(email, &QAction::triggered, this, [this] { qv::ui::guarded([this] { EnviarArquivoDoccobPorEmail(); }); });
      // Places the group before the last item of the ribbon's layout: with 4 items it goes in at
      // index 3, and in an empty layout at 0.
      linha->insertWidget(linha->count() > 0 ? linha->count() - 1 : 0, barra);
    }
  }
}

// Builds the filter rows and the rules between them. The bill's number excludes the other filters,
// while dates, description, sender and recipient may be combined. A text box can be typed in only
// while its check box is ticked.
void TForm_Financeiro_Doccob::MontaFiltros() {
  auto* grade = new QGridLayout;
  auto marca = [&](const char* nome, const char* texto, int linha) {
    auto* c = new QCheckBox(QString::fromUtf8(texto));
    c->setObjectName(QString::fromLatin1(nome));
    grade->addWidget(c, linha, 0);
    return c;
  };
  auto texto = [&](const char* nome, int linha) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    // Names are stored in upper case.
    qv::core::gui::Maiusculas(e);
    grade->addWidget(e, linha, 1, 1, 2);
    return e;
  };
  chkData = marca("chkData", "Filtra Data Emissão", 0);
  // Both ends count, so on the 10th the proposed range runs from the 8th to the 10th.
  dtInicio = new qv::core::gui::DateEdit(QDate::currentDate().addDays(-2));
  dtFim = new qv::core::gui::DateEdit(QDate::currentDate());
  for (auto* d : {dtInicio, dtFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  grade->addWidget(dtInicio, 0, 1);
  grade->addWidget(dtFim, 0, 2);
  chkCodigo = marca("chkCodigo", "Filtra Código Doccob", 1);
  edtCodigo = texto("edtFiltroCodigo", 1);
  edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodigo));
  chkDescricao = marca("chkDescricao", "Filtrar Descrição", 2);
  edtDescricao = texto("edtFiltroDescricao", 2);
  chkRemetente = marca("chkRemetente", "Filtrar Remetente", 3);
  edtFiltroRemetente = texto("edtFiltroRemetente", 3);
  chkDestinatario = marca("chkDestinatario", "Filtrar Destinatário", 4);
  edtFiltroDestinatario = texto("edtFiltroDestinatario", 4);
  // Ticked before the handlers below are connected, so none of them runs; the code box is already
  // empty and read-only from its creation.
  chkData->setChecked(true);

  // Unticking chkCodigo fires its own handler with false, which only clears the box and returns,
  // so the two sides do not call each other endlessly.
  auto travaCodigo = [this] {
    chkCodigo->setChecked(false);
    edtCodigo->clear();
    edtCodigo->setReadOnly(true);
  };
  connect(chkCodigo, &QCheckBox::toggled, this, [this](bool marcado) {
    edtCodigo->setReadOnly(!marcado);
    if (!marcado) {
      edtCodigo->clear();
      return;
    }
    // Unticking the others runs their handlers with false, a branch that does not call
    // travaCodigo, so chkCodigo remains ticked.
    for (auto* c : {chkData, chkDescricao, chkRemetente, chkDestinatario}) c->setChecked(false);
    for (auto* e : {edtDescricao, edtFiltroRemetente, edtFiltroDestinatario}) {
      e->clear();
      e->setReadOnly(true);
    }
  });
  connect(chkData, &QCheckBox::toggled, this, [this, travaCodigo](bool marcado) {
    for (auto* d : {dtInicio, dtFim}) d->setReadOnly(!marcado);
    if (marcado) travaCodigo();
  });
  const std::pair<QCheckBox*, QLineEdit*> textos[] = {
      {chkDescricao, edtDescricao}, {chkRemetente, edtFiltroRemetente}, {chkDestinatario, edtFiltroDestinatario}};
  // The editor's pointer is copied into the handler, which outlives the local array it comes from.
  for (const auto& [c, e] : textos)
    connect(c, &QCheckBox::toggled, this, [e = e, travaCodigo](bool marcado) {
      e->setReadOnly(!marcado);
      if (marcado) travaCodigo();
      else e->clear();
    });
  auto* painel = PainelPesquisa();
  auto* caixa = qobject_cast<QBoxLayout*>(painel->layout());
  if (!caixa) caixa = new QVBoxLayout(painel);
  caixa->addLayout(grade);
}

// Runs the search under the ticked filters and answers whether it found a row. A ticked filter
// without text throws before cdsPesquisa is emptied, so the previous list stays on screen.
bool TForm_Financeiro_Doccob::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando Doccob.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  qv::reports::TConsulta q;
  // Set whatever the user ticks, so the list is limited to the logged company's bills.
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // A text of blanks only counts as empty. The focus moves before the throw, so the user returns
  // from the warning to the box that needs filling.
  auto falta = [](QLineEdit* e, const char* texto) {
    if (!e->text().trimmed().isEmpty()) return;
    e->setFocus();
    throw qv::core::AppError("Atenção", texto);
  };
  if (chkCodigo->isChecked()) {
    falta(edtCodigo, "Digite o código do doccob!");
    q.SetFiltroView("CODEXTERNO", qv::core::ftInteger, qv::core::tcIgual, Variant(Numero(edtCodigo->text())));
  } else {
    if (chkData->isChecked()) {
      const QDate i = dtInicio->date(), f = dtFim->date();
      // The upper limit takes the last second of the final day: a search from the 8th to the 10th
      // goes from the 8th 00:00:00 to the 10th 23:59:59. With the end at midnight, bills issued
      // during the 10th would be left out.
      q.SetFiltroView("DATAEMISSAO", qv::core::ftDateTime, qv::core::tcBetween,
                      Variant(qv::data::DateTime(qv::data::Date(i.year(), i.month(), i.day()), qv::data::Time())),
                      Variant(qv::data::DateTime(qv::data::Date(f.year(), f.month(), f.day()), qv::data::Time(23, 59, 59))));
    }
    const std::tuple<QCheckBox*, QLineEdit*, const char*, const char*> textos[] = {
        {chkDescricao, edtDescricao, "DESCRICAO", "Digite a descrição!"},
        {chkRemetente, edtFiltroRemetente, "NOMEREMETENTE", "Digite o nome do remetente!"},
        {chkDestinatario, edtFiltroDestinatario, "NOMEDESTINATARIO", "Digite o nome do destinatário!"}};
    for (const auto& [c, e, coluna, aviso] : textos) {
      if (!c->isChecked()) continue;
      falta(e, aviso);
      q.SetFiltroView(coluna, qv::core::ftString, qv::core::tcLike, Variant(e->text().trimmed().toStdString()));
    }
  }
  // Rows of the previous search are dropped before the new ones arrive; on a dataset not yet open
  // there is nothing to empty.
  if (cdsPesquisa.Active()) cdsPesquisa.EmptyDataSet();
  q.pesquisaDoccob(cdsPesquisa);
  const std::pair<const char*, const char*> legendas[] = {
      {"CODEXTERNO", "Código"},          {"DESCRICAO", "Descrição"},       {"DATAEMISSAO", "Data Emissão"},
      {"NOMEREMETENTE", "Remetente"},    {"NOMEDESTINATARIO", "Destinatário"}, {"QUANTTOTALCTE", "Quant. Cte"},
      {"VALORTOTALCTE", "Vl. Total Cte"}};
  // Captions are set again after the query has filled the dataset. FindField lets a column that
  // did not come back be skipped.
  for (const auto& [campo, legenda] : legendas)
    if (auto* f = cdsPesquisa.FindField(campo)) f->DisplayLabel = legenda;
  // Hidden from the user but kept in the row, because the file and mail actions find their bill by
  // it.
  if (auto* f = cdsPesquisa.FindField("CODIGO")) f->Visible = false;
  // The bill's total is money, as the data page shows it.
  if (auto* f = cdsPesquisa.FindField("VALORTOTALCTE")) f->Currency = true;
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

// The file actions belong to the list: they act on its current row.
void TForm_Financeiro_Doccob::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::cxPageControl1Change();
  // The pointer is null until the constructor has built the group, and a page change may come
  // before that.
  if (barraOpcoes_) barraOpcoes_->setVisible(PageControl()->currentWidget() == AbaPesquisa());
}

// Gives a new bill its starting values after the inherited step: no CT-e, the present date and
// time, no identification and zero totals.
void TForm_Financeiro_Doccob::Inserindo() {
  TForm_heranca_cadastro_Ribbon_mestredetalhe::Inserindo();
  // CT-e left from the bill shown before must not end up in the new one.
  if (cdsItens.Active()) cdsItens.EmptyDataSet();
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  // The clock is read once for both fields, so date and time belong to the same instant even
  // around midnight.
  const auto agora = qv::data::DateTime::Agora();
  cdsDados.FieldByName("DATAEMISSAO").SetValue(Variant(agora.GetDate()));
  cdsDados.FieldByName("HORAEMISSAO").SetValue(Variant(agora.GetTime()));
  // The server draws the identification when the bill is saved: a digit not yet used in the minute.
  cdsDados.FieldByName("IDENTIFICACAO").SetValue(Variant::Null());
  cdsDados.FieldByName("QUANTTOTALCTE").SetValue(Variant(0));
  cdsDados.FieldByName("VALORTOTALCTE").SetValue(Variant(0));
  // The code boxes are not bound to the dataset and would otherwise go on showing the previous
  // bill's parties.
  edtRemetente->clear();
  edtDestinatario->clear();
}

// Stops a save in two cases: a CT-e row still being typed, and a bill without CT-e. The pending
// row is checked first, so that the user finishes or cancels it before the list is judged. Each
// message is shown here, and SilentAbort then ends the operation.
void TForm_Financeiro_Doccob::ExigeCte() {
  if (auto* b = BarraItens()->findChild<QToolButton*>(QStringLiteral("dxBarLargeButton4")); b && b->isEnabled() &&
      (cdsItens.State() == DataSetState::dsInsert || cdsItens.State() == DataSetState::dsEdit)) {
    API::Mensagem("Existe um item em edição confirme ou cancele para continuar!", TMensagem::TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  if (!cdsItens.Active() || cdsItens.IsEmpty()) {
    API::Mensagem("Doccob sem CTe(s) relacionado(s).", TMensagem::TmAdvertencia);
    throw qv::core::SilentAbort();
  }
}

// The check comes before the inherited step, so a refused bill never reaches it; Gravar keeps the
// same order.
void TForm_Financeiro_Doccob::Incluir() {
  ExigeCte();
  TForm_heranca_cadastro_Ribbon_mestredetalhe::Incluir();
}

void TForm_Financeiro_Doccob::Gravar() {
  ExigeCte();
  TForm_heranca_cadastro_Ribbon_mestredetalhe::Gravar();
}

// Both parties are required first because PesquisaCTeFaturado filters by their codes. A null or
// missing code reads as 0 and is refused like any value not above zero.
void TForm_Financeiro_Doccob::InserirCte() {
  auto codigo = [this](const char* campo) { return cdsDados.FieldByName(campo).Value().TryInt64().value_or(0); };
  if (codigo("CODREMETENTE") <= 0) {
    API::Mensagem("Informe o remetente para Continuar!", TMensagem::TmAdvertencia);
    return;
  }
  if (codigo("CODDESTINATARIO") <= 0) {
    API::Mensagem("Informe o destinatário para Continuar!", TMensagem::TmAdvertencia);
    return;
  }
  dxBarLargeButton1Click();
  // The number box is not bound to the new row and still holds the number of the last CT-e.
  edtNumeroCte->clear();
  edtNumeroCte->setFocus();
}

// CODCTE is what counts, not the number in the box: it is filled only by PesquisaCTeFaturado, so a
// typed number that found no CT-e cannot be saved.
void TForm_Financeiro_Doccob::SalvarCte() {
  const bool editando = cdsItens.State() == DataSetState::dsInsert || cdsItens.State() == DataSetState::dsEdit;
  if (!editando || cdsItens.FieldByName("CODCTE").Value().TryInt64().value_or(0) <= 0) {
    API::Mensagem("Favor informar um CT-e para continuar!", TMensagem::TmAdvertencia);
    edtNumeroCte->selectAll();
    edtNumeroCte->setFocus();
    return;
  }
  dxBarLargeButton4Click();
  // Comes after the inherited save, so the row just confirmed is counted.
  AtualizaTotais();
}

void TForm_Financeiro_Doccob::ExcluirCte() {
  if (!cdsItens.Active() || cdsItens.IsEmpty()) return;
  if (!API::Mensagem("Deseja excluir o item selecionado?", TMensagem::TmConfirma)) return;
  cdsItens.Delete();
  AtualizaTotais();
}

// Recomputes count and sum from the rows instead of adjusting the old values, so additions and
// removals need no separate arithmetic. Rows of 100.50, 200.25 and 50.00 give 3 and 350.75; an
// empty list gives 0 and 0. The walk moves the cursor of cdsItens to the end.
void TForm_Financeiro_Doccob::AtualizaTotais() {
  qv::data::Currency total;
  int quantidade = 0;
  cdsItens.First();
  while (!cdsItens.Eof()) {
    ++quantidade;
    // Each value becomes Currency before it is added, which keeps binary fractions from piling up
    // in the sum.
    total += qv::data::Currency::FromDouble(cdsItens.FieldByName("VALORTOTAL").AsFloat());
    cdsItens.Next();
  }
  // A bill only being browsed has to enter edit mode before its fields can be written; one already
  // in insert or edit is left as it is.
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  cdsDados.FieldByName("QUANTTOTALCTE").SetValue(Variant(quantidade));
  cdsDados.FieldByName("VALORTOTALCTE").SetValue(Variant(total.ToDouble()));
}

// Finds a CT-e for the row being typed and copies its code, number, key and value into it. Without
// a row in insert or edit there is nowhere to put the result, so it returns at once.
void TForm_Financeiro_Doccob::PesquisaCTeFaturado(bool pBotao) {
  const bool editando = cdsItens.State() == DataSetState::dsInsert || cdsItens.State() == DataSetState::dsEdit;
  if (!editando) return;
  const auto numero = Numero(edtNumeroCte->text());
  if (!pBotao && numero <= 0) {
    // An emptied box, or a 0, takes the CT-e off the row again, and SalvarCte then refuses the row
    // until another is chosen.
    for (const char* c : {"CODCTE", "NUMEROCTE", "CHAVECTE", "VALORTOTAL"}) cdsItens.FieldByName(c).SetValue(Variant::Null());
    return;
  }
  auto busca = std::make_unique<TClasseBase>("TCte");
  busca->SetFiltro("STATUS", qv::core::tcIgual, Variant("A"), {}, true);
  busca->SetFiltro("TIPOCTE", qv::core::tcIgual, Variant(0), {}, true);
  busca->SetFiltro("FATURADO", qv::core::tcIgual, Variant("S"), {}, true);
  busca->SetFiltro("CODREMETENTE", qv::core::tcIgual, cdsDados.FieldByName("CODREMETENTE").Value(), {}, true);
  busca->SetFiltro("CODDESTINATARIO", qv::core::tcIgual, cdsDados.FieldByName("CODDESTINATARIO").Value(), {}, true);
  // The catalogue answers the list with a leading blank: " ( 1 , 2 )".
  const std::string usados = QString::fromStdString(qv::reports::TConsulta().GetCteUsadosDoccob()).trimmed().toStdString();
  // With no CT-e used yet the list is empty and the filter is left out, since a NOT IN needs at
  // least one value.
  if (!usados.empty()) busca->SetFiltroLista("CODIGO", qv::core::tcNotIn, qv::core::TListaIn::Verificada(usados), true);
  std::unique_ptr<TClasseBase> cte;
  if (!pBotao) {
    busca->SetFiltro("NUMERO", qv::core::tcIgual, Variant(numero));
    // A typed number that matches is taken without opening a window. Otherwise the same search
    // object goes to the look-up window. Either way busca is moved from, and only cte may be used
    // afterwards.
    if (busca->Read() && busca->GetCampo("CODIGO").TryInt64().value_or(0) > 0) cte = std::move(busca);
    else {
      busca->LimpaFiltro();
      cte = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
    }
  } else {
    cte = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
  }
  // Without a chosen CT-e the row is left untouched and the number stays selected, ready to be
  // typed over.
  if (!cte || cte->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    edtNumeroCte->selectAll();
    edtNumeroCte->setFocus();
    return;
  }
  const auto codigo = cte->GetCampo("CODIGO").TryInt64().value_or(0);
  // The row being typed is left aside while the list is looked through.
  cdsItens.Cancel();
  bool jaIncluso = false;
  cdsItens.First();
  while (!cdsItens.Eof() && !jaIncluso) {
    // Rows are compared by the CT-e's internal code, not by its number. With codes 7 and 9 in the
    // list, choosing 9 is found on the second row and the loop ends.
    jaIncluso = cdsItens.FieldByName("CODCTE").Value().TryInt64().value_or(0) == codigo;
    cdsItens.Next();
  }
  // A fresh row is opened in both cases, so after the duplicate warning the user can type another
  // number straight away.
  cdsItens.Append();
  if (jaIncluso) {
    API::Mensagem("CT-e já incluso!", TMensagem::TmAdvertencia);
    edtNumeroCte->clear();
    edtNumeroCte->setFocus();
    return;
  }
  cdsItens.FieldByName("CODCTE").SetValue(Variant(codigo));
  cdsItens.FieldByName("NUMEROCTE").SetValue(cte->GetCampo("NUMERO"));
  cdsItens.FieldByName("CHAVECTE").SetValue(cte->GetCampo("CHAVE"));
  cdsItens.FieldByName("VALORTOTAL").SetValue(cte->GetCampo("VALORTOTAL"));
  // The box is not bound to the row; when the CT-e came from the window, this is what makes its
  // number appear.
  edtNumeroCte->setText(QString::fromStdString(cte->GetCampo("NUMERO").AsString()));
}

// Shared look-up of sender and recipient among the persons marked as clients. The button opens the
// look-up window whatever is in the box; a typed code is searched directly by its external number.
void TForm_Financeiro_Doccob::PesquisaPessoa(bool pBotao, TButtonEdit* editor, const CamposPessoa& campos,
                                             const char* naoAchado) {
  auto limpa = [&] {
    for (const char* c : {campos.codigo, campos.codigoExterno, campos.nome})
      cdsDados.FieldByName(c).SetValue(Variant::Null());
  };
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  auto busca = std::make_unique<TClasseBase>("TPessoa");
  busca->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"), {}, true);
  std::unique_ptr<TClasseBase> pessoa;
  const auto codigo = Numero(editor->text());
  if (pBotao) pessoa = qv::core::gui::TPesquisa::PesquisaClasse(std::move(busca));
  else if (codigo > 0) {
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
    if (busca->Read()) pessoa = std::move(busca);
  } else {
    // An empty box or a 0 removes the party, including its internal code, so InserirCte asks for
    // it again.
    limpa();
    return;
  }
  if (!pessoa || pessoa->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    editor->setFocus();
    cdsDados.FieldByName(campos.nome).SetValue(Variant::Null());
    if (pBotao) limpa();
    else API::Mensagem(naoAchado, TMensagem::TmAdvertencia);
    return;
  }
  // CODIGO is the internal key that the CT-e search filters on, while CODIGOEXTERNO is the number
  // typed and shown. Both are kept together with the name, and the editor is given the external
  // one.
  cdsDados.FieldByName(campos.codigo).SetValue(pessoa->GetCampo("CODIGO"));
  cdsDados.FieldByName(campos.codigoExterno).SetValue(pessoa->GetCampo("CODIGOEXTERNO"));
  cdsDados.FieldByName(campos.nome).SetValue(pessoa->GetCampo("NOME"));
  editor->setText(QString::fromStdString(pessoa->GetCampo("CODIGOEXTERNO").AsString()));
}

void TForm_Financeiro_Doccob::PesquisaRemetente(bool pBotao) {
  // The braces fill CamposPessoa by position: internal code, external code, name. Swapping two of
  // them would still compile and write values into the wrong fields.
  PesquisaPessoa(pBotao, edtRemetente, {"CODREMETENTE", "CODEXREMETENTE", "NOMEREMETENTE"},
                 "Remetente não encontrado");
  if (cdsDados.FieldByName("CODREMETENTE").Value().TryInt64().value_or(0) > 0) edtDestinatario->setFocus();
}

void TForm_Financeiro_Doccob::PesquisaDestinatario(bool pBotao) {
  PesquisaPessoa(pBotao, edtDestinatario, {"CODDESTINATARIO", "CODEXDESTINATARIO", "NOMEDESTINATARIO"},
                 "Destinatário não encontrado");
}

// Answers 0 when no search has been made, the list is empty or the key is null, so callers need no
// check of their own before asking.
std::int64_t TForm_Financeiro_Doccob::CodigoAtual() const {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return 0;
  return cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0);
}

std::string TForm_Financeiro_Doccob::GerarArquivoDoccob() {
  API::TelaEspera(true, "Iniciando processo de gerar o arquivo doccob");
  // Takes the wait screen down on the way out even when loading or writing throws.
  struct Fecha {
    ~Fecha() { API::TelaEspera(false); }
  } fecha;
  // Everything is read before the writing starts, so a bill refused while loading leaves an
  // earlier file of the same number as it was.
  const auto dados = CarregaDadosDoccob(CodigoAtual());
  const auto arquivo = GravaArquivoDoccob(dados, PastaArquivos);
  // Closed before the message, so the wait screen is not up while the user has to answer; the call
  // in the destructor then merely repeats it.
  API::TelaEspera(false);
  // The file goes to the customer by hand or by mail: the user is told where it lies.
  API::Mensagem("Arquivo gerado com sucesso!\r\n" + arquivo.string(), TMensagem::TmAviso);
  return arquivo.string();
}

void TForm_Financeiro_Doccob::EnviarArquivoDoccobPorEmail() {
  std::string arquivo;
  // When EscolheArquivo is set it replaces the file dialog; an empty answer from either means that
  // nothing was chosen.
  if (EscolheArquivo) arquivo = EscolheArquivo();
  else
    arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Selecione o arquivo"), QString::fromStdString(PastaArquivos),
                                           QStringLiteral("Arquivo Txt (*.txt)"))
                  .toStdString();
  if (arquivo.empty()) {
    API::Mensagem("Arquivo não selecionado!", TMensagem::TmAdvertencia);
    return;
  }
  TDoccob doccob;
  // With no current row the code is "0"; a failed read ends here, before the user is asked for an
  // address.
  if (!doccob.Read(std::to_string(CodigoAtual()))) {
    API::Mensagem("Informe um doccob para continuar!", TMensagem::TmAdvertencia);
    return;
  }
  // The recipient's stored address is only a proposal: the user confirms it or types another; a
  // cancelled prompt sends nothing.
  QString destino = QString::fromStdString(doccob.GetCampo("EMAILDESTINATARIO").AsString());
  bool enviado = false;
  if (qv::ui::service().input(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), destino)) {
    const std::string endereco = destino.trimmed().toStdString();
    // The procedure hands its result back through enviado, which it captures by reference along
    // with the bill and the address.
    API::ExecutaProcedimentoEspera("Enviando Arquivo Doccob, Aguarde...", [&] {
      enviado = EnviarArquivoPorEmail(arquivo, doccob.GetCampo("CODIGOEXTERNO").TryInt64().value_or(0), endereco);
    });
  }
  if (enviado) API::Mensagem("Email enviado com sucesso.", TMensagem::TmAviso);
  else API::Mensagem("Falha ao enviar email!", TMensagem::TmErro);
}

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {690, "tabFinanceiro", "Utilitários", "Doccob", 0, qv::app::TAcaoComando::AbreJanela, "TForm_Financeiro_Doccob"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Financeiro", 317, "Documento de Cobrança Doccob", "Form_Financeiro_Doccob", 1, "Consultar"},
    {"Financeiro", 317, "Documento de Cobrança Doccob", "Form_Financeiro_Doccob", 2, "Inserir"},
    {"Financeiro", 317, "Documento de Cobrança Doccob", "Form_Financeiro_Doccob", 3, "Alterar"},
    {"Financeiro", 317, "Documento de Cobrança Doccob", "Form_Financeiro_Doccob", 4, "Excluir"},
    {"Financeiro", 317, "Documento de Cobrança Doccob", "Form_Financeiro_Doccob", 5, "Opções Doccob"},
};

}  // namespace

// Makes the room known to the program: ribbon button, rights, data classes and window. The name
// given to Registra must equal the one in the command row, which names the window to open by that
// text.
void RegistraJanelasDoccob() {
  qv::app::RegistraComandos(kComandosDaSala);
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  RegistraClassesDoccob();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Financeiro_Doccob>("TForm_Financeiro_Doccob");
}

}  // namespace qv::doccob
