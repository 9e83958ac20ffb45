// The MDF-e window: its datasets, filters, search, editing and saving, over the pages of
// Form_Cadastro_MDFe.paginas.cpp and the document actions of Form_Cadastro_MDFe.acoes.cpp.
#include "fiscal/mdfe/janelas/Form_Cadastro_MDFe.comum.h"

#include "app/principal/ComandosPrincipal.h"
#include "app/permissao/CatalogoPermissao.h"
#include "core/forms/ModeloMontado.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/Permissao.h"
#include "fiscal/mdfe/janelas/JanelasMDFe.h"
#include "fiscal/mdfe/modelo/MDFeEmMontagem.h"
#include "platform/text/Inteiro.h"

namespace qv::mdfe {

// The window's names (its editors, Variant, the message kinds) stand once, in its shared header.
using namespace janela_mdfe;


// Only obtains the model and delegates, so both ways of opening the window run the one constructor
// body below.
TForm_Cadastro_MDFe::TForm_Cadastro_MDFe(QWidget* parent)
    : TForm_Cadastro_MDFe(parent, qv::core::forms::ModeloEntregue<TDadosMDFe>()) {}

// The model is made before the base, which edits its header as cdsDados.
TForm_Cadastro_MDFe::TForm_Cadastro_MDFe(QWidget* parent, std::unique_ptr<TDadosMDFe> mdfe)
    : TForm_heranca_cadastro_Ribbon(parent, {mdfe->cdsDados}), mdfe_(std::move(mdfe)) {
  // The base receives mdfe->cdsDados before the pointer is moved into mdfe_, because C++
  // initialises bases ahead of members. The model must therefore already exist in the parameter
  // and cannot be created in the body.
  setObjectName(QStringLiteral("Form_Cadastro_MDFe"));
  setWindowTitle(QStringLiteral("Emissão de MDF-e"));
  setAttribute(Qt::WA_DeleteOnClose);
  // InsereItem, AlteraItem, DepoisDeDeEditar and Editando cast ObjetoEdit to TMDFe, so this class
  // name and those casts have to change together.
  NomeClasse = "TMDFe";
  SetExibePesquisa(true);
  resize(1024, 640);
  // The fields come first: editors and grids on the pages refer to dataset fields by name, and
  // these do not exist until CriaDataSets has run.
  CriaDataSets();
  MontaFiltros();
  MontaDados();
  // The window's save checks the lists before the base saves.
  if (auto* salvar = findChild<QToolButton*>(QStringLiteral("btnSalvar"))) {
    // Drops every link from the button's click to this window before adding the new one. Otherwise
    // one click would run the base's save as well as Salvar, which itself ends in btnSalvarClick.
    disconnect(salvar, &QToolButton::clicked, this, nullptr);
    connect(salvar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Salvar(); }); });
  }
  btnEnvio_ = Barra(1)->addButton(QStringLiteral("btnEnvioSimplificado"), QStringLiteral("Envio Simplificado"));
  connect(btnEnvio_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { EnvioSimplificado(); }); });
  // The print beside it, and the manifest's other actions in the "Opções MDF-e" drop-down, by what they do.
  auto* imprimir = Barra(1)->addButton(QStringLiteral("btnImprimirMDFe"), QStringLiteral("Imprimir MDF-e"));
  connect(imprimir, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Imprimir(); }); });
  auto* opcoes = Barra(1)->addButton(QStringLiteral("btnOpcoesMDFe"), QStringLiteral("Opções MDF-e"));
  auto* menu = new QMenu(opcoes);
  menu->setObjectName(QStringLiteral("mnuOpcoesMDFe"));
  // Adds one menu entry. The function is moved into the connection, so it lives as long as the
  // entry does, and the object name is what identifies the entry in the widget tree.
  const auto acao = [this, menu](const char* nome, const char* texto, std::function<void()> f) {
    auto* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, [f = std::move(f)] { qv::ui::guarded(f); });
  };
  menu->addSection(QStringLiteral("Operações"));
  acao("btnGerarValidar", "Gerar e Validar (Sem envio)", [this] { GerarEValidar(); });
  acao("actImprimirMDFe", "Imprimir MDF-e", [this] { Imprimir(); });
  acao("btnSalvarPDF", "Salvar PDF", [this] { SalvarPDF(); });
  acao("btnSalvarXML", "Salvar XML", [this] { SalvarXML(); });
  acao("btnEnviarEmail", "Enviar Email", [this] { EnviarEmail(); });
  acao("btnEnviarEmailVarios", "Enviar Email (Vários XMLs)", [this] { ModoEnvioEmail(true); });
  menu->addSection(QString::fromUtf8("Contingência"));
  acao("btnEnviarContingencia", "Enviar em Contingência", [this] { EnviarContingencia(); });
  menu->addSection(QStringLiteral("Cancelar"));
  acao("btnCancelarMDFe", "Cancelar", [this] { Cancelar(); });
  menu->addSection(QStringLiteral("Encerrar"));
  acao("btnEncerrar", "Encerrar", [this] { Encerrar(); });
  acao("btnConsultarNaoEncerrados", "Consultar Não encerrados", [this] { ConsultarNaoEncerrados(); });
  acao("btnVerificarStatus", "Verificar Status do MDF-e", [this] { VerificarStatus(); });
  acao("btnAtualizarXml", "Atualizar Xml MDF-e", [this] { AtualizarXml(); });
  opcoes->setMenu(menu);
  // The button has no click handler of its own, so a click opens the menu at once.
  opcoes->setPopupMode(QToolButton::InstantPopup);
  // Without "Opções Fiscais" the manifest's fiscal actions are there but disabled.
  const bool fiscais = qv::core::gui::VerificaPermissao("Form_Cadastro_MDFe", "Opções Fiscais", false);
  // Disabling the drop-down button closes the way to its whole menu, the PDF, XML and mail entries
  // included, because no entry checks the permission on its own.
  for (auto* b : {btnEnvio_, imprimir, opcoes}) b->setEnabled(fiscais);
  // The several-manifest mail's own bar, beside the base's, shown only in that mode.
  if (auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"));
      faixa && qobject_cast<QBoxLayout*>(faixa->layout())) {
    auto* linha = qobject_cast<QBoxLayout*>(faixa->layout());
    barraEmail_ = new qv::ui::RibbonGroup(QStringLiteral("Enviar Email"), faixa);
    barraEmail_->setObjectName(QStringLiteral("dxBarManager1Bar5"));
    // Goes in just before the strip's last item: with four items it takes index 3 and the old last
    // one moves to index 4, so whatever closes the strip still closes it.
    linha->insertWidget(linha->count() - 1, barraEmail_);
    const std::pair<const char*, std::function<void()>> botoes[] = {
        {"btnEmailEnviar", [this] { EnviarEmailMarcados(); }},
        {"btnEmailCancelar", [this] { ModoEnvioEmail(false); }},
        {"btnMarcarTodos", [this] { MarcaTodos(true); }},
        {"btnDesmarcarTodos", [this] { MarcaTodos(false); }}};
    // Captions are matched to the entries of botoes by position, so a button added or moved in one
    // array needs the same change in the other.
    const char* textos[] = {"Enviar Email", "Cancelar", "Marcar Todos", "Desmarcar Todos"};
    for (int i = 0; i < 4; ++i) {
      // Copied out of the array because botoes is gone when the constructor returns, while the
      // connection keeps its own function.
      auto f = botoes[i].second;
      connect(barraEmail_->addButton(QString::fromLatin1(botoes[i].first), QString::fromUtf8(textos[i])),
              &QToolButton::clicked, this, [f] { qv::ui::guarded(f); });
    }
    barraEmail_->hide();
  }
  // In the mail mode a row is ticked, not opened.
  Grid()->installEventFilter(this);
  // Both objects need the filter: Qt delivers mouse events to the viewport of an item view and key
  // presses to the view itself.
  Grid()->viewport()->installEventFilter(this);
  // Pesquisar, MaisMDFe and TextoPagina use this bar without testing it for null, so none of them
  // may run before this point.
  barraPagina_ = new qv::core::forms::TBarraPagina(
      AbaPesquisa(), {QStringLiteral("MDF-e"), QStringLiteral("MDF-e"), QStringLiteral("MDFe")},
      [this] { MaisMDFe(); });
  barraPagina_->LeAoRolar(Grid());
  PageControl()->setCurrentWidget(AbaPesquisa());
}

// The manifest's datasets are the window's model and go before the child editors bound to them.
TForm_Cadastro_MDFe::~TForm_Cadastro_MDFe() { qv::core::gui::DesligaEditores(this); }

// Prepares the empty structures: the search list, the manifest's own lists in mdfe_, and the
// scratch copies in which the children of one open row are edited.
void TForm_Cadastro_MDFe::CriaDataSets() {
  using qv::core::ftInteger;
  using qv::core::ftString;
  using qv::core::ftDateTime;
  // AcrescentaLinhas fills these columns by matching field names with the query's result.
  // STATUS_STR, FORMAEMISSAO_STR and MARCADO are set afterwards by LegendaPesquisa, from STATUS,
  // FORMAEMISSAO and a fixed false.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"NUMERO", ftInteger, 0, "Número"},
                                           {"CHAVEACESSO", ftString, 44, "Chave de Acesso"},
                                           {"DATAHORAEMISSAO", ftDateTime, 0, "Data Hora Emissão"},
                                           {"SERIE", ftInteger, 0, "Série"},
                                           {"STATUS", ftString, 1, "STATUS", false},
                                           {"NOMEMOTORISTA", ftString, 60, "Motorista"},
                                           {"PLACAPRINCIPAL", ftString, 10, "Placa Principal"},
                                           {"NOMEEMBARCACAO", ftString, 60, "Nome Embarcação"},
                                           {"TIPOEMBARCACAO", ftInteger, 0, "Tipo de Embarcação"},
                                           {"NUMEROVIAGEM", ftInteger, 0, "Número da viagem"},
                                           {"FORMAEMISSAO", ftInteger, 0, "FORMAEMISSAO", false},
                                           {"STATUS_STR", ftString, 20, "Status"},
                                           {"FORMAEMISSAO_STR", ftString, 20, "Forma Emissão"},
                                           {"MARCADO", qv::core::ftBoolean, 0, " "}});
  mdfe_->CriaListas();
  // The copies an open row's children are edited in, with the fields of the lists they go back to.
  const std::pair<const char*, qv::data::DataSet*> itens[] = {
      {"TMDFeSeguroAverbacao", &cdsSeguroAverbacaoEdicao},
      {"TMDFeCTeInfUnidadeTransp", &cdsInfUniTranspCTeEdicao},
      {"TMDFeCTeLacreUnidadeTransp", &cdsLacreUnidTranspEdicao},
      {"TMDFeCTeDadosProdPerigosos", &cdsProdPerigososEdicao},
      {"TMDFeFormaPagamentoFreteComponente", &cdsCompPagFreteEdicao},
      {"TMDFeFormaPagamentoFretePrazo", &cdsPrazoPagamentoEdicao}};
  // Each copy takes its fields from the same record class as its list. CopiaFilhos moves values by
  // field name and silently skips a name the target lacks, so a mismatch here would lose data
  // without an error.
  for (auto [classe, ds] : itens) qv::core::TRegistroClasses::CriaOuGenerica(classe)->CriaCamposCDS(*ds, true);
}

// Builds the filter controls above the search grid and replaces the base's quick filter with them.
// Their values are read only when Pesquisar runs.
void TForm_Cadastro_MDFe::MontaFiltros() {
  auto* grade = new QGridLayout;
  chkNumero_ = new QCheckBox(QStringLiteral("Filtrar Número MDFe"));
  chkNumero_->setObjectName(QStringLiteral("chkFiltrarNumero"));
  edNumero_ = new QLineEdit;
  edNumero_->setObjectName(QStringLiteral("edtFiltroNumeroMdfe"));
  // In a Qt input mask each 0 is an optional digit, so this accepts up to nine digits and also
  // nothing at all. Pesquisar therefore checks the number itself.
  edNumero_->setInputMask(QStringLiteral("000000000;"));
  chkData_ = new QCheckBox(QStringLiteral("Filtrar Data Emissão"));
  chkData_->setObjectName(QStringLiteral("chkFiltrarDataEmissao"));
  dtInicio_ = new qv::core::gui::DateEdit;
  dtInicio_->setObjectName(QStringLiteral("dtpFiltroEmissaoInicio"));
  dtFim_ = new qv::core::gui::DateEdit;
  dtFim_->setObjectName(QStringLiteral("dtpFiltroEmissaoFim"));
  for (auto* d : {dtInicio_, dtFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  cbStatus_ = new QComboBox;
  cbStatus_->setObjectName(QStringLiteral("cmbFiltroStatus"));
  // The position in this list is the index into kStatus in Pesquisar: index 4, "Anulado", selects
  // the letter X. Reordering one without the other would search for the wrong status.
  cbStatus_->addItems({QStringLiteral("Todos"), QStringLiteral("Não Processado"), QStringLiteral("Autorizado"),
                       QStringLiteral("Cancelado"), QStringLiteral("Anulado"), QStringLiteral("Encerrado")});
  grade->addWidget(chkNumero_, 0, 0);
  grade->addWidget(edNumero_, 0, 1, 1, 2);
  grade->addWidget(chkData_, 1, 0);
  grade->addWidget(new QLabel(QStringLiteral("Início")), 1, 1);
  grade->addWidget(dtInicio_, 1, 2);
  grade->addWidget(new QLabel(QStringLiteral("Fim")), 1, 3);
  grade->addWidget(dtFim_, 1, 4);
  grade->addWidget(new QLabel(QStringLiteral("Status")), 2, 0);
  grade->addWidget(cbStatus_, 2, 1, 1, 2);
  grade->setColumnStretch(5, 1);
  auto* painel = PainelPesquisa();
  // Where the panel already has a box layout the filters become its first item; a widget holds a
  // single layout, so setLayout serves only the other case.
  if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout())) caixa->insertLayout(0, grade);
  else painel->setLayout(grade);
  FiltroRapido()->hide();
  TextoFiltroRapido()->hide();
  // The base's label is found by its caption, so a change to that text would leave it showing
  // beside the hidden quick filter.
  for (auto* rotulo : painel->findChildren<QLabel*>())
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();
  // A number stands alone: status and dates go back to their start and wait.
  connect(chkNumero_, &QCheckBox::toggled, this, [this](bool on) {
    // IniciaFiltros unticks this very box, so the user's choice is kept first and put back after.
    // On ticking: numero is true, the reset makes the box false, the blocked setChecked makes it
    // true again, and the other four controls are disabled.
    const bool numero = on;
    IniciaFiltros();
    chkNumero_->blockSignals(true);
    chkNumero_->setChecked(numero);
    chkNumero_->blockSignals(false);
    for (QWidget* w : std::initializer_list<QWidget*>{chkData_, dtInicio_, dtFim_, cbStatus_}) w->setEnabled(!numero);
  });
  // Qt raises a date that falls below a new minimum, so the range cannot be inverted: with the end
  // on the 8th, moving the start to the 10th moves the end to the 10th too.
  connect(dtInicio_, &QDateEdit::dateChanged, this, [this](const QDate& d) { dtFim_->setMinimumDate(d); });
  // Called after the connections, so the first start date already sets the minimum of the end
  // date.
  IniciaFiltros();
}

// Puts every filter back to its starting value. It serves the construction, the clearing of the
// screen's filter and each toggle of the number box.
void TForm_Cadastro_MDFe::IniciaFiltros() {
  // Signals are blocked because the toggled handler calls this method; unticking the box with them
  // on would run the whole reset a second time from inside itself.
  chkNumero_->blockSignals(true);
  chkNumero_->setChecked(false);
  chkNumero_->blockSignals(false);
  // A valid number is in place from the start, so ticking the number box does not lead straight to
  // the refusal in Pesquisar.
  edNumero_->setText(QStringLiteral("1"));
  cbStatus_->setCurrentIndex(0);
  // The start goes before the end because it sets the end's minimum: with a start left in the
  // future, setting today as the end first would be pushed up to that future date. The default
  // covers three days, so on the 10th it runs from the 8th to the 10th.
  dtInicio_->setDate(QDate::currentDate().addDays(-2));
  dtFim_->setDate(QDate::currentDate());
  chkData_->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{chkData_, dtInicio_, dtFim_, cbStatus_}) w->setEnabled(true);
}

void TForm_Cadastro_MDFe::LimpaFiltroTela() {
  TForm_heranca_cadastro_Ribbon::LimpaFiltroTela();
  IniciaFiltros();
}

namespace {
// A search shows this many manifests at once, the rest a page at a time as the user asks.
constexpr int kMDFePorPagina = 500;
}  // namespace

// Builds a fresh query from the filters, reads its first page into cdsPesquisa and keeps the query
// with its position, so that MaisMDFe can carry on from there under the same filters even if the
// controls have changed since.
bool TForm_Cadastro_MDFe::Pesquisar() {
  // Checked before anything is reset: a refused number leaves the current list and its query as
  // they were. An empty box converts to 0 and is refused like a zero.
  if (chkNumero_->isChecked() && edNumero_->text().trimmed().toLongLong() <= 0) {
    API::Mensagem("Preenchimento do Número da Nota obrigatório!", TmAdvertencia);
    edNumero_->setFocus();
    // The user has already seen the message, so the exception only leaves the search without a
    // second text.
    throw qv::core::SilentAbort();
  }
  qv::ui::EsperaAberta espera("Pesquisando MDFe.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  // A search refused below leaves nothing to read on.
  consultaPesquisa_.reset();
  auto dono = std::make_unique<qv::reports::TConsulta>();
  auto& consulta = *dono;
  using qv::core::ftInteger;
  using qv::core::ftString;
  static const std::vector<std::vector<std::string>> kStatus = {{}, {"G", "N", "F"}, {"A"}, {"C"}, {"X"}, {"E"}};
  static const std::vector<std::string> kMail = {"A", "E"};
  // The mail of several manifests lists only what has an authorised XML to send.
  const auto& letras = modoEmail_ ? kMail : kStatus[std::max(0, cbStatus_->currentIndex())];
  // A number search ignores the dates and the chosen status, but the mail mode still limits the
  // status: number 15, if cancelled, is found in a normal search and not in the mail list.
  if (chkNumero_->isChecked()) {
    consulta.SetFiltroView("NUMERO", ftInteger, qv::core::tcIgual, Variant(edNumero_->text().trimmed().toLongLong()));
    if (modoEmail_) {
      std::vector<Variant> valores(letras.begin(), letras.end());
      consulta.SetFiltroViewLista("STATUS", ftString, qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(valores, ftString));
    }
  } else {
    // One letter becomes an equality and several become an IN list; with none, every status is
    // returned.
    if (letras.size() == 1) consulta.SetFiltroView("STATUS", ftString, qv::core::tcIgual, Variant(letras.front()));
    else if (!letras.empty()) {
      std::vector<Variant> valores(letras.begin(), letras.end());
      consulta.SetFiltroViewLista("STATUS", ftString, qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(valores, ftString));
    }
    if (chkData_->isChecked()) {
      // The field holds date and time, so the range runs from 00:00:00 of the first day to
      // 23:59:59 of the last. With a bare end date, whatever was issued during the last day would
      // be left out.
      const QDate i = dtInicio_->date(), f = dtFim_->date();
      consulta.SetFiltroView("DATAHORAEMISSAO", qv::core::ftDateTime, qv::core::tcBetween,
                             Variant(qv::data::DateTime(qv::data::Date(i.year(), i.month(), i.day()), qv::data::Time(0, 0, 0))),
                             Variant(qv::data::DateTime(qv::data::Date(f.year(), f.month(), f.day()), qv::data::Time(23, 59, 59))));
    }
  }
  // Company and environment limit every search, the one by number included, because the same
  // number can exist in another company or environment.
  consulta.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  consulta.SetFiltroView("AMBIENTE", ftInteger, qv::core::tcIgual,
                         Variant(qv::reports::TConsulta::Ambiente(qv::reports::adMDFe)));
  // A row still in edit is given up before the list is emptied.
  if (cdsPesquisa.State() != qv::data::DataSetState::dsBrowse) cdsPesquisa.Cancel();
  cdsPesquisa.EmptyDataSet();
  qv::data::DataSet lido;
  // The position is reset only here. MaisMDFe passes it on as the previous page left it, which is
  // how the second page starts where the first one ended.
  posicaoPagina_.Reinicia();
  const auto total = consulta.PaginaMDFe(lido, kMDFePorPagina, posicaoPagina_);
  // Kept only once the first page has been read. If the read throws, consultaPesquisa_ stays empty
  // and MaisMDFe has nothing to continue.
  consultaPesquisa_ = std::move(dono);
  totalPesquisa_ = total.quantidade;
  totalParcial_ = total.parcial;
  AcrescentaLinhas(lido);
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  return false;
}

// Reads the next page of the last search and tells whether rows were added.
bool TForm_Cadastro_MDFe::MaisMDFe() {
  // A partial total is not the final count, so reaching it does not end the reading: 500 rows
  // loaded of 500 stops here when the total is complete, but reads on when it is partial.
  if (!consultaPesquisa_ || !cdsPesquisa.Active() ||
      (cdsPesquisa.RecordCount() >= totalPesquisa_ && !totalParcial_))
    return false;
  // The inner block ends the wait notice as soon as the page is read, before the grid is filled.
  qv::data::DataSet lido;
  {
    qv::ui::EsperaAberta espera("Pesquisando MDFe.");
    const auto total = consultaPesquisa_->PaginaMDFe(lido, kMDFePorPagina, posicaoPagina_);
    totalPesquisa_ = total.quantidade;
    totalParcial_ = total.parcial;
  }
  if (cdsPesquisa.State() != qv::data::DataSetState::dsBrowse) cdsPesquisa.Cancel();
  // Compared with the count afterwards, so an empty page returns false even though a read took
  // place.
  const int antes = cdsPesquisa.RecordCount();
  AcrescentaLinhas(lido);
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
  return cdsPesquisa.RecordCount() > antes;
}

QString TForm_Cadastro_MDFe::TextoPagina() const { return barraPagina_->Texto(); }

// The new page is prepared in a dataset of its own and then appended. LegendaPesquisa unticks
// every row it walks, so running it on cdsPesquisa would clear the ticks the user has set on
// earlier pages.
void TForm_Cadastro_MDFe::AcrescentaLinhas(qv::data::DataSet& lido) {
  if (!lido.Active() || lido.IsEmpty()) return;
  qv::data::DataSet pagina;
  pagina.CopyFrom(cdsPesquisa, false);
  for (lido.First(); !lido.Eof(); lido.Next()) {
    pagina.Append();
    // Values move by field name, and a query column the list does not have is dropped.
    for (int i = 0; i < lido.FieldCount(); ++i)
      if (auto* c = pagina.FindField(lido.Fields(i).FieldName())) c->SetValue(lido.Fields(i).Value());
    pagina.Post();
  }
  LegendaPesquisa(pagina);
  qv::core::forms::AcrescentaPagina(cdsPesquisa, pagina);
  AjustaColunas();
}

// The columns took their captions' widths: the key, the emission and the driver were cut while the
// status stretched over the rest of the list. Each column takes what it holds and its caption; where
// the list runs past the screen (1024 px), the columns whose captions are wider than their cells give
// way first, their captions shortened, so the key at the end stays whole.
void TForm_Cadastro_MDFe::AjustaColunas() {
  auto* g = Grid();
  auto* cabecalho = g->horizontalHeader();
  const int n = g->model() ? g->model()->columnCount() : 0;
  // Without a model or columns there is nothing to measure, and the loops below count on at least
  // one column.
  if (n == 0) return;
  std::vector<int> celulas(static_cast<std::size_t>(n)), largura(static_cast<std::size_t>(n));
  // Starts as the visible width and loses each column's wanted width, so a negative value is the
  // number of pixels by which the list overflows.
  int sobra = g->viewport()->width();
  for (int c = 0; c < n; ++c) {
    const auto i = static_cast<std::size_t>(c);
    // The cast is needed because QTableView makes sizeHintForColumn protected, while
    // QAbstractItemView declares it public.
    celulas[i] = static_cast<QAbstractItemView*>(g)->sizeHintForColumn(c);
    largura[i] = std::max(celulas[i], cabecalho->sectionSizeHint(c));
    sobra -= largura[i];
  }
  // Each gives way in proportion to how much wider its caption is than its cells.
  int folga = 0;
  // The last column is left out here and in the shrinking below, so it keeps its full width. The
  // wanted width is never below the cells' width, so each term is zero or more.
  for (int c = 0; c + 1 < n; ++c) folga += largura[static_cast<std::size_t>(c)] - celulas[static_cast<std::size_t>(c)];
  if (sobra < 0 && folga > 0) {
    // Example: an overflow of 60 against a slack of 120 gives 0.5, so a column 90 wide with cells
    // of 50 gives up 20 and ends at 70. With an overflow of 200 the share is capped at 1: the
    // columns shrink to their cells and the list scrolls.
    const double parte = std::min(1.0, static_cast<double>(-sobra) / folga);
    for (int c = 0; c + 1 < n; ++c) {
      const auto i = static_cast<std::size_t>(c);
      // Rounded up, so that the pixels given up together cover the overflow; rounding down could
      // leave the list a few pixels too wide. The line after it holds the lower limit at the
      // cells' width.
      largura[i] -= static_cast<int>(std::ceil((largura[i] - celulas[i]) * parte));
      largura[i] = std::max(largura[i], celulas[i]);
    }
  }
  for (int c = 0; c < n; ++c) g->setColumnWidth(c, largura[static_cast<std::size_t>(c)]);
}

// Fills the columns the query does not bring. A null or unknown status reads "Não Processado", a
// null emission form reads "Normal", and MARCADO starts as false rather than null.
void TForm_Cadastro_MDFe::LegendaPesquisa(qv::data::DataSet& pagina) {
  for (pagina.First(); !pagina.Eof(); pagina.Next()) {
    pagina.Edit();
    pagina.FieldByName("STATUS_STR").SetValue(Variant(TextoStatus(Letra(pagina.FieldByName("STATUS")))));
    const auto& forma = pagina.FieldByName("FORMAEMISSAO");
    pagina.FieldByName("FORMAEMISSAO_STR")
        .SetValue(Variant(!forma.IsNull() && forma.AsInteger() == 2 ? "Contingência" : "Normal"));
    pagina.FieldByName("MARCADO").SetValue(Variant(false));
    pagina.Post();
  }
}

// Prepares the window for a new manifest: closes what was open, empties the lists, applies the
// defaults and refreshes the parts of the pages that depend on them.
void TForm_Cadastro_MDFe::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // Open row editors are cancelled before the lists are emptied, so no half-typed row of the
  // previous manifest stays pending in its dataset.
  for (auto& p : paineis_) p->Cancela();
  for (auto* ds : {&cdsSeguroAverbacaoEdicao, &cdsInfUniTranspCTeEdicao, &cdsLacreUnidTranspEdicao,
                   &cdsProdPerigososEdicao, &cdsCompPagFreteEdicao, &cdsPrazoPagamentoEdicao})
    ds->EmptyDataSet();
  // A manifest handed over built (ModeloMontado.h) was started by its builder: its lists are the new one's.
  if (!NovoMontado()) {
    // Emptied before the defaults are applied, since IniciaNovoMDFe receives these same lists and
    // may only find the new manifest's rows in them.
    mdfe_->EsvaziaListas();
    IniciaNovoMDFe(cdsDados, mdfe_->Listas(), LePadroesNovoMDFe([this](int serie) {
                     return qv::nfe::NumeracaoInicial(this, kNumeracaoMDFe, serie);
                   }));
  }
  MostraTotais();
  MostraProdutoPredominante();
  MostraPaginasDoModal();
}

// Lets the user tick several NF-e and adds those not yet in the manifest; running it again with
// the same ticks adds nothing.
void TForm_Cadastro_MDFe::AdicionaVariasNFe() {
  TForm_Input_AdicionaNFeMDFe seletor(this);
  // Only a dialog that sets this flag itself leads to an import, so closing it in another way
  // changes nothing.
  seletor.ExportaDados = false;
  seletor.exec();
  if (!seletor.ExportaDados) return;
  qv::ui::EsperaAberta espera("Adicionando dados");
  auto& s = seletor.cdsNFe;
  for (s.First(); !s.Eof(); s.Next()) {
    if (!s.FieldByName("MARCADO").AsBoolean()) continue;
    const Variant codigo = s.FieldByName("CODIGO").Value();
    bool presente = false;
    // The codes are compared as text, and the search stops at the first match. A row without a
    // CODNFe never counts as a match.
    for (cdsNFe.First(); !presente && !cdsNFe.Eof(); cdsNFe.Next()) {
      const auto& c = cdsNFe.FieldByName("CODNFe");
      presente = !c.IsNull() && c.AsString() == codigo.AsString();
    }
    if (presente) continue;
    Acrescenta(cdsNFe, {{"CODNFe", codigo},
                        {"NUMERONFE", s.FieldByName("NUMERONFE").Value()},
                        {"CHAVENFE", s.FieldByName("CHAVEACESSO").Value()},
                        {"EMISSAO", Variant(1)}});
  }
}

// Collects the state of the lists and of the open row editors in a TListasMDFe, lets
// ValidaListasMDFe judge it, and reaches the base's save only when nothing is reported. Each early
// return leaves the manifest in edit with the page to correct in front.
void TForm_Cadastro_MDFe::Salvar() {
  // The steps below write fields of the header, which needs the dataset in edit or insert.
  if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
  auto inteiro = [this](const char* n) {
    const auto& f = cdsDados.FieldByName(n);
    return f.IsNull() ? 0 : qv::text::Estreito<int>(f.AsInteger(), f.FieldName());
  };
  TListasMDFe t;
  t.modal = inteiro("TIPOMODALIDATE");
  t.tipoEmitente = inteiro("TIPOEMITENTE");
  t.ctes = cdsCTe.RecordCount();
  // isHidden tells whether the box itself was closed by Abre. isVisible would also be false while
  // another tab is in front, and an editor left open there would go unnoticed.
  t.cteEditando = !painelCTe_->dados->isHidden();
  t.nfes = cdsNFe.RecordCount();
  t.veiculos = cdsVeiculo.RecordCount();
  for (cdsVeiculo.First(); !cdsVeiculo.Eof(); cdsVeiculo.Next())
    t.temPrincipal = t.temPrincipal || Letra(cdsVeiculo.FieldByName("PRINCIPAL")) == "S";
  t.motoristas = cdsMotorista.RecordCount();
  t.veiculoEditando = !painelVeiculo_->dados->isHidden();
  t.nfeEditando = !painelNFe_->dados->isHidden();
  t.motoristaEditando = !painelMotorista_->dados->isHidden();
  t.terminaisEditando = !painelTerminais_->dados->isHidden();
  t.comboioEditando = !painelComboio_->dados->isHidden();
  t.unidadesCargaEditando = !painelUnidadesCarga_->dados->isHidden();
  t.unidadesTransporteEditando = !painelUnidadesTransporte_->dados->isHidden();
  t.seguroEditando = !painelSeguro_->dados->isHidden();
  // The waterway page has its own required fields, checked first and only under that modal.
  if (t.modal == 3 && !API::Valida(tabAquaviario_, cdsAquaviario)) {
    PaginasDados()->setCurrentWidget(tabAquaviario_);
    return;
  }
  // One entry per insurance, in list order. Its endorsements are found by CONTROLE: for an
  // insurance with 2, endorsements with 1, 2 and 2 give temAverbacao true, and with only 1 and 3
  // it stays false.
  for (cdsSeguro.First(); !cdsSeguro.Eof(); cdsSeguro.Next()) {
    TSeguroNaTela s;
    s.responsavel = qv::text::Estreito<int>(cdsSeguro.FieldByName("RESPONSAVELSEGURO").AsInteger(), "RESPONSAVELSEGURO");
    const auto controle = cdsSeguro.FieldByName("CONTROLE").AsInteger();
    for (cdsSeguroAverbacao.First(); !cdsSeguroAverbacao.Eof(); cdsSeguroAverbacao.Next())
      s.temAverbacao = s.temAverbacao || cdsSeguroAverbacao.FieldByName("CONTROLE").AsInteger() == controle;
    t.seguros.push_back(s);
  }
  t.possuiProduto = Letra(cdsDados.FieldByName("POSSUEPRODUTOPREDOMINANTE"));
  // What was typed on this page may still be pending in an open row; posting it makes the checks
  // below and the save read the same values.
  if (cdsProdPredominante.State() != qv::data::DataSetState::dsBrowse) cdsProdPredominante.Post();
  if (!cdsProdPredominante.IsEmpty()) {
    auto& p = cdsProdPredominante;
    p.First();
    const auto& tipo = p.FieldByName("TIPOCARGA");
    t.tipoCarga = tipo.IsNull() ? 0 : qv::text::Estreito<int>(tipo.AsInteger(), "TIPOCARGA");
    t.descricao = p.FieldByName("DESCRICAOPRODUTO").AsString();
    t.informaLotacao = Letra(p.FieldByName("INFORMALOTACAO"));
    // Takes the first index of a place in kLocaisLotacao and looks at three fields: 0 covers the
    // loading place, 3 the unloading place. One filled field out of postal code, latitude and
    // longitude is enough.
    auto algum = [&p](int primeiro) {
      return std::any_of(kLocaisLotacao + primeiro, kLocaisLotacao + primeiro + 3,
                         [&p](const char* c) { return Preenchido(p.FieldByName(c)); });
    };
    t.localCarregamento = algum(0);
    t.localDescarregamento = algum(3);
  }
  const auto v = ValidaListasMDFe(t);
  // The page is found by its tab caption, so the names ValidaListasMDFe returns must equal those
  // captions. An unknown name leaves the current page in front.
  auto mostraPagina = [this](const std::string& nome) {
    for (int i = 0; i < PaginasDados()->count(); ++i)
      if (PaginasDados()->tabText(i).toStdString() == nome) PaginasDados()->setCurrentIndex(i);
  };
  // All the problems appear in a single message, one per line, and the window goes to the page the
  // validation named.
  if (!v.linhas.empty()) {
    mostraPagina(v.pagina);
    std::string texto;
    for (const auto& l : v.linhas) texto += l + "\r\n";
    API::Mensagem(texto, TmAdvertencia);
    return;
  }
  if (!v.avisoProduto.empty()) {
    mostraPagina(v.pagina);
    API::Mensagem(v.avisoProduto, TmAdvertencia);
    return;
  }
  // Written only after every check has passed, so a refused save does not change the user's
  // answer.
  if (v.semProdutoPredominante) cdsDados.FieldByName("POSSUEPRODUTOPREDOMINANTE").SetValue(Variant("N"));
  if (Incluindo) {
    // The number free now: others may have been saved since this one was started.
    const auto par = TMDFe::GeraSerieNumero(-1);
    // Series and number are replaced only by a complete pair whose number is above 1. A result of
    // {1, 58} stores 58; {1, 1} or an empty result keeps what the form shows.
    if (par.size() == 2 && par[1] > 1) {
      cdsDados.FieldByName("SERIE").SetValue(Variant(par[0]));
      cdsDados.FieldByName("NUMERO").SetValue(Variant(par[1]));
    }
  }
  btnSalvarClick();
}

// These editors hold rows of their own, so they are cancelled before the base gives up the header.
// The null test covers panels that have not been created.
void TForm_Cadastro_MDFe::CancelaEdicao() {
  for (auto* p : {painelCTe_, painelNFe_, painelSeguro_})
    if (p && !p->dados->isHidden()) p->Cancela();
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
}

// Gives a new manifest its code before the lists are handed over. RodaGenerator runs only when
// CODIGO is missing or 0, so a code already assigned is kept.
void TForm_Cadastro_MDFe::InsereItem() {
  auto* m = dynamic_cast<TMDFe*>(ObjetoEdit.get());
  if (!m) throw qv::core::AppError("O MDF-e em edição não pôde ser lido.");
  if (m->GetCampo("CODIGO").TryInt64().value_or(0) == 0) m->RodaGenerator();
  EntregaItens(false);
}

// The object's lists are cleared and then filled again from the datasets, so a row the user
// deleted on screen does not survive in the object.
void TForm_Cadastro_MDFe::AlteraItem() {
  auto* m = dynamic_cast<TMDFe*>(ObjetoEdit.get());
  if (!m) throw qv::core::AppError("O MDF-e em edição não pôde ser lido.");
  m->LimpaItens();
  m->LimpaItensOld();
  EntregaItens(true);
}

namespace {

// A manifest can be neither of the two: any modal other than 1 and 3 fails both tests, and the
// code that asks only for the waterway treats it as road.
bool Aquaviario(const qv::data::DataSet& dados) { return ModalMDFe(dados) == 3; }
bool Rodoviario(const qv::data::DataSet& dados) { return ModalMDFe(dados) == 1; }

}  // namespace

// Requires ObjetoEdit to be a TMDFe, because the result of the cast is used directly. InsereItem
// and AlteraItem test it before calling.
void TForm_Cadastro_MDFe::EntregaItens(bool alterando) {
  EntregaListasMDFe(*dynamic_cast<TMDFe*>(ObjetoEdit.get()), cdsDados, mdfe_->Listas(), alterando);
}

// Loads the lists of an existing manifest into the datasets and then refreshes what the pages
// show. For a new one the loading is skipped, because Inserindo has already prepared its lists.
bool TForm_Cadastro_MDFe::DepoisDeDeEditar() {
  auto* m = dynamic_cast<TMDFe*>(ObjetoEdit.get());
  if (!Incluindo && m) {
    // The read into the data row brings the header only: the lists are read here, in one request.
    m->DepoisDoRead();
    for (auto& p : paineis_) p->Cancela();
    // Only one of the two modal branches below fills its lists, so both sets are emptied first.
    // Otherwise a road manifest opened after a waterway one would still hold the other's terminals
    // and convoy.
    for (auto* ds : {&cdsInfUniTranspCTeEdicao, &cdsLacreUnidTranspEdicao, &cdsProdPerigososEdicao,
                     &cdsSeguroAverbacaoEdicao, &cdsCompPagFreteEdicao, &cdsPrazoPagamentoEdicao, &cdsAquaviario, &cdsTerminais, &cdsComboio,
                     &cdsUnidadeCarga, &cdsUnidadeTransporte, &cdsVeiculo, &cdsMotorista, &cdsValePedagio,
                     &cdsFormaPagamentoFrete, &cdsCompPagFrete, &cdsPrazoPagamento})
      ds->EmptyDataSet();
    using qv::core::TClasseBase;
    TClasseBase::ListToClientDataSet(m->Cte, cdsCTe);
    TClasseBase::ListToClientDataSet(m->NFe, cdsNFe);
    if (Aquaviario(cdsDados)) {
      // The waterway data is a single optional object, wrapped in a list of one to go through the
      // same conversion as the real lists.
      if (m->Aquaviario) TClasseBase::ListToClientDataSet({m->Aquaviario}, cdsAquaviario);
      const std::pair<const std::optional<qv::core::TListaObjetos>*, qv::data::DataSet*> aquaviarias[] = {
          {&m->ListTerminais, &cdsTerminais},
          {&m->ListEmbarcacaoComboio, &cdsComboio},
          {&m->ListUnidadeCarga, &cdsUnidadeCarga},
          {&m->ListUnidadeTransporte, &cdsUnidadeTransporte}};
      // These lists are optional, and one that was not read leaves its dataset empty.
      for (auto [lista, ds] : aquaviarias)
        if (*lista) TClasseBase::ListToClientDataSet(**lista, *ds);
    } else {
      // Taken for every modal except the waterway, not just for road.
      const std::pair<const qv::core::TListaObjetos*, qv::data::DataSet*> rodoviarias[] = {
          {&m->Veiculo, &cdsVeiculo},
          {&m->Motorista, &cdsMotorista},
          {&m->ValePedagio, &cdsValePedagio},
          {&m->FormaPagamentoFrete, &cdsFormaPagamentoFrete},
          {&m->ListFormaPagamentoFreteComponente, &cdsCompPagFrete},
          {&m->ListFormaPagamentoFretePrazo, &cdsPrazoPagamento}};
      for (auto [lista, ds] : rodoviarias) TClasseBase::ListToClientDataSet(*lista, *ds);
    }
    const std::pair<const qv::core::TListaObjetos*, qv::data::DataSet*> comuns[] = {
        {&m->Seguro, &cdsSeguro},
        {&m->Percurso, &cdsPercurso},
        {&m->ListCteProdPerigosos, &cdsProdPerigosos},
        {&m->ListLacreUnidadeTransp, &cdsLacreUnidTransp},
        {&m->ListCteInfUnidadeTransp, &cdsInfUniTranspCTe},
        {&m->ListSeguroAverbacao, &cdsSeguroAverbacao},
        {&m->ProdutoPredominante, &cdsProdPredominante}};
    for (auto [lista, ds] : comuns) TClasseBase::ListToClientDataSet(*lista, *ds);
    if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
    // An opened manifest goes back to N, which the window shows as "Não Processado", whatever its
    // stored status was. The change is in the edited row and reaches the record only if it is
    // saved.
    cdsDados.FieldByName("STATUS").SetValue(Variant("N"));
  }
  MostraNomesMunicipios();
  MostraSeguro();
  // A manifest saved before the box existed had its totals typed.
  if (Letra(cdsDados.FieldByName("TOTALIZADORMANUAL")).empty()) {
    // The edit state is checked again because the Edit above belongs to the branch for existing
    // manifests.
    if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
    cdsDados.FieldByName("TOTALIZADORMANUAL").SetValue(Variant("S"));
  }
  MostraTotais();
  // Each record starts with the already used documents filtered out, whatever was chosen in the
  // previous one.
  if (chkFiltroCTe_) chkFiltroCTe_->setChecked(true);
  if (chkFiltroNFe_) chkFiltroNFe_->setChecked(true);
  return TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
}

// Records the lists as they stand when editing starts, as the old state of the manifest, and then
// adds the blank rows the pages need.
void TForm_Cadastro_MDFe::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  auto* m = dynamic_cast<TMDFe*>(ObjetoEdit.get());
  if (!m) return;
  const auto& modal = cdsDados.FieldByName("TIPOMODALIDATE");
  // A stored modal of 0 becomes 1, road, before the modal is consulted below. A null modal is left
  // alone.
  if (!modal.IsNull() && modal.AsInteger() == 0) cdsDados.FieldByName("TIPOMODALIDATE").SetValue(Variant(1));
  m->LimpaItens();
  m->LimpaItensOld();
  // Emptied so that the old state holds only this edit's rows and not those of an earlier one.
  m->ItensOldMDFe.clear();
  m->preencheItensOld("TMDFeNFe", cdsNFe);
  m->preencheItensOld("TMDFePercurso", cdsPercurso);
  m->preencheItensOld("TMDFeProdutoPredominante", cdsProdPredominante);
  const std::pair<const char*, qv::data::DataSet*> aquaviarias[] = {{"TMDFeAquaviario", &cdsAquaviario},
                                                                    {"TMDFeTerminais", &cdsTerminais},
                                                                    {"TMDFeEmbarcacaoComboio", &cdsComboio},
                                                                    {"TMDFeUnidadeCarga", &cdsUnidadeCarga},
                                                                    {"TMDFeUnidadeTransporte", &cdsUnidadeTransporte}};
  const std::pair<const char*, qv::data::DataSet*> rodoviarias[] = {{"TMDFeVeiculo", &cdsVeiculo},
                                                                    {"TMDFeValePedagio", &cdsValePedagio},
                                                                    {"TMDFeMotorista", &cdsMotorista}};
  // Makes the same split as DepoisDeDeEditar, so the old state covers the very lists that were
  // loaded for this modal.
  if (Aquaviario(cdsDados))
    for (auto [classe, ds] : aquaviarias) m->preencheItensOld(classe, *ds);
  else
    for (auto [classe, ds] : rodoviarias) m->preencheItensOld(classe, *ds);
  // Children are gathered once, from all the parents together, and passed with each parent list
  // that owns some of them: freight payments, insurances and CT-e.
  std::vector<qv::core::TListaObjetos> filhos;
  filhos.push_back(ObjetosDaLista("TMDFeCTeInfUnidadeTransp", cdsInfUniTranspCTe));
  filhos.push_back(ObjetosDaLista("TMDFeCTeDadosProdPerigosos", cdsProdPerigosos));
  filhos.push_back(ObjetosDaLista("TMDFeCTeLacreUnidadeTransp", cdsLacreUnidTransp));
  filhos.push_back(ObjetosDaLista("TMDFeSeguroAverbacao", cdsSeguroAverbacao));
  filhos.push_back(ObjetosDaLista("TMDFeFormaPagamentoFreteComponente", cdsCompPagFrete));
  filhos.push_back(ObjetosDaLista("TMDFeFormaPagamentoFretePrazo", cdsPrazoPagamento));
  // Freight payments enter the old state only under modal 1; insurances and CT-e enter it under
  // every modal.
  if (Rodoviario(cdsDados)) m->preencheItensOldFormaPagamentoFrete(cdsFormaPagamentoFrete, filhos);
  m->preencheItensOldSeguro(cdsSeguro, filhos);
  m->preencheItensOldCTE(cdsCTe, filhos);
  // The pages' blank rows come after the old state: they were never saved.
  if (cdsProdPredominante.IsEmpty()) Acrescenta(cdsProdPredominante, {{"INFORMALOTACAO", Variant("N")}});
  // The waterway page edits a row that has to exist. This one is left open in insert, unposted,
  // for the page's editors to write into.
  if (cdsAquaviario.IsEmpty()) {
    cdsAquaviario.Append();
    cdsAquaviario.FieldByName("TIPONAVEGACAO").SetValue(Variant(3));
  }
  // Refreshed last, when the rows these pages show already exist.
  MostraProdutoPredominante();
  MostraPaginasDoModal();
}

namespace {

// This room's buttons on the main window's ribbon, each at its place among every room's buttons.
constexpr qv::app::TComandoPrincipal kComandosDaSala[] = {
    {760, "tabDocumentoFiscais", "Saída Emissão", "MDF-e", 1, qv::app::TAcaoComando::AbreJanela, "TForm_Cadastro_MDFe"},
};

// The rights of this room's windows; their codes are what the server stores per user.
constexpr qv::app::EntradaCatalogo kPermissoesDaSala[] = {
    {"Documentos Fiscais", 505, "Emissão MDF-e", "Form_Cadastro_MDFe", 1, "Consultar"},
    {"Documentos Fiscais", 505, "Emissão MDF-e", "Form_Cadastro_MDFe", 2, "Inserir"},
    {"Documentos Fiscais", 505, "Emissão MDF-e", "Form_Cadastro_MDFe", 3, "Alterar"},
    {"Documentos Fiscais", 505, "Emissão MDF-e", "Form_Cadastro_MDFe", 4, "Excluir"},
    {"Documentos Fiscais", 505, "Emissão MDF-e", "Form_Cadastro_MDFe", 5, "Opções Fiscais"},
};

}  // namespace

// Makes the window known to the program: its ribbon command, its rights, its record classes and
// the form itself. It has to run before the command is used or a manifest is created by class
// name.
void RegistraJanelasMDFe() {
  qv::app::RegistraComandos(kComandosDaSala);
  // "Form_Cadastro_MDFe" and "Opções Fiscais" must stay equal to the strings the constructor
  // passes to VerificaPermissao, or the fiscal buttons would ask for a right that is not in the
  // catalogue.
  qv::app::RegistraPermissoes(kPermissoesDaSala);
  // The window creates what it edits by class name: the manifest with its lists, not a plain record.
  RegistraClassesMDFe();
  // The name given here is the one the ribbon command in kComandosDaSala carries, and the two must
  // match for the button to find the window.
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_MDFe>("TForm_Cadastro_MDFe");
}

}  // namespace qv::mdfe
