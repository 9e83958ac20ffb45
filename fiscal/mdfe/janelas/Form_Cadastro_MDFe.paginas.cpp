// The MDF-e window's pages: the products, insurance, vehicles, documents, waterway, tolls and
// freight payment, each with its look-ups. Below the window's actions and saving, which read them.
#include "core/gui/EditoresDados.h"
#include "fiscal/mdfe/janelas/Form_Cadastro_MDFe.comum.h"

#include "fiscal/mdfe/janelas/JanelasMDFe.h"
#include "fiscal/mdfe/registro/PapeisMDFe.h"
#include "platform/text/Inteiro.h"

namespace qv::mdfe {

// The window's names (its editors, Variant, the message kinds) stand once, in its shared header.
using namespace janela_mdfe;

// Builds the pages of the manifest window and binds their editors to in-memory data sets; look-ups
// fill the open row of those sets. The repeated lists go through NovoPainel, which drives add,
// change, save, cancel and delete, and calls back into the page for defaults, checks and follow-up
// work. Child lists are edited in working copies and written to the full list when their parent is
// saved, linked by a CONTROLE number. Methods whose names start with Mostra derive visibility and
// locks again from the data, so they run after a change of field. They use widgets and panels as
// members or by object name, so the pages must be built first.
void TForm_Cadastro_MDFe::MontaDados() {
  auto* abas = PaginasDados();
  // Header.
  auto* cabecalho = PaginaDados();
  auto* f = new QFormLayout;
  f->addRow(QStringLiteral("Série"), EditorLigado<DbEdit>("edtSerie", cdsDados, "SERIE"));
  f->addRow(QStringLiteral("Número"), EditorLigado<DbEdit>("edtNumero", cdsDados, "NUMERO"));
  // Code 0 is tested by number in TipoEmitente, MostraSeguro, AverbacaoOnline and the documents
  // page. Renumbering this list would change which document sheet opens and whether "Sem Seguro"
  // can be picked.
  ListaCodigos(cdsTipoEmitente, {{0, "Transportadora"}, {1, "Transporte Carga Própria"}});
  // MostraPaginasDoModal compares the stored code with 1 and 3: 1 shows the vehicles, freight
  // payment and toll parts, 3 shows the waterway page. Codes 2 and 4 show none of these.
  ListaCodigos(cdsModal, {{1, "Rodoviário"}, {2, "Aéreo"}, {3, "Aquaviário"}, {4, "Ferroviário"}});
  ListaCodigos(cdsTipoTransportador, {{0, "Nenhum"},
                                      {1, "ETC - Empresa de Transporte de Cargas"},
                                      {2, "TAC- Transportador Autônomo de Cargas"},
                                      {3, "CTC - Cooperativa de Transporte de Cargas"}});
  ListaCodigos(cdsUnidadePeso, {{1, "Quilo(s)"}, {2, "Tonelada(s)"}});
  auto* emitente = Combo("cmbTipoEmitente", cdsDados, "TIPOEMITENTE", cdsTipoEmitente);
  // The activated signal comes from a choice made by the user, not from a change made in code.
  // TipoEmitente can therefore put the old code back in the field without being called again by
  // this connection.
  connect(emitente, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { TipoEmitente(); }); });
  f->addRow(QStringLiteral("Tipo Emitente"), emitente);
  auto* transportador = Combo("cmbTipoTransportador", cdsDados, "TIPOTRANSPORTADOR", cdsTipoTransportador);
  connect(transportador, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { TipoEmitente(); }); });
  f->addRow(QStringLiteral("Tipo Transportador"), transportador);
  auto* modal = Combo("cbModal", cdsDados, "TIPOMODALIDATE", cdsModal);
  connect(modal, &QComboBox::activated, this, [this] {
    qv::ui::guarded([this] { MostraPaginasDoModal(); });
  });
  f->addRow(QStringLiteral("Modal"), modal);
  // A number of 12 digits in the layout the manifest is sent in.
  auto* ciot = EditorLigado<DbEdit>("edtCIOT", cdsDados, "CIOT");
  ciot->setMaxLength(12);
  ciot->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,12}")), ciot));
  f->addRow(QStringLiteral("CIOT"), ciot);
  // One pass builds the place of collection and the other the place of delivery, each a code box
  // with a search button and a name beside it. The last element of the tuple, true for collection,
  // tells PesquisaMunicipio which pair of fields to write.
  for (auto [rotulo, editor, campo, nome, coleta] :
       {std::tuple{"Local de coleta", "dbedtCODMUNINI", "CODMUNINI", "edtNOMEMUNINI", true},
        std::tuple{"Local de entrega", "dbedtCODMUNFIM", "CODMUNFIM", "edtNOMEMUNFIM", false}}) {
    auto* codigo = EditorLigado<DbEdit>(editor, cdsDados, campo);
    codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), codigo));
    // The flag is copied under its own name into the closure because it comes from a structured
    // binding of the loop. The copy is also what keeps it valid when the button is pressed, long
    // after the loop has ended.
    BotaoPesquisa(codigo, this, [this, coleta = coleta] { PesquisaMunicipio(coleta, true, {}); });
    qv::core::gui::AoInformarCodigo(codigo, [this, codigo, coleta = coleta] {
      // A blank box is stopped here on purpose: PesquisaMunicipio called without a code falls
      // through to the search window, so merely leaving an empty box would open it.
      if (!codigo->text().trimmed().isEmpty()) PesquisaMunicipio(coleta, false, codigo->text().toStdString());
    });
    auto* mostrado = EditorLigado<DbEdit>(nome, cdsDados, coleta ? "NOMEMUNINI" : "NOMEMUNFIM");
    mostrado->setReadOnly(true);
    mostrado->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QHBoxLayout;
    linha->addWidget(codigo);
    linha->addWidget(mostrado, 1);
    f->addRow(QString::fromUtf8(rotulo), linha);
  }
  chkTotalManual_ = EditorLigado<DbCheckBox>("cbTotalizadorManual", cdsDados, "TOTALIZADORMANUAL");
  chkTotalManual_->setText(QStringLiteral("Informar Valores Manualmente"));
  // Reacting to the click and not to every change of state keeps the totals alone when the box is
  // ticked by a row being loaded. Unticking sums the CT-e again; ticking keeps the present figures
  // and unlocks the two editors. CalculaValorPeso returns early while TOTALIZADORMANUAL reads "S",
  // so the recalculation depends on the field already holding the new value.
  connect(chkTotalManual_, &QCheckBox::clicked, this, [this](bool on) {
    qv::ui::guarded([this, on] {
      if (!on) CalculaValorPeso();
      MostraTotais();
    });
  });
  f->addRow(chkTotalManual_);
  f->addRow(QStringLiteral("Valor Carga"), EditorLigado<DbNumberEdit>("edtValorCarga", cdsDados, "VALORCARGA"));
  f->addRow(QStringLiteral("Peso Carga"), EditorLigado<DbNumberEdit>("edtPesoCarga", cdsDados, "QUANTIDADECARGA"));
  f->addRow(QStringLiteral("Unidade"), Combo("cmbUnidade", cdsDados, "UNIDADE", cdsUnidadePeso));
  // A widget holds a single layout. If the header already has a box layout, the form goes in at
  // its top; otherwise the form itself becomes the header's layout.
  if (auto* caixa = qobject_cast<QBoxLayout*>(cabecalho->layout())) caixa->insertLayout(0, f);
  else cabecalho->setLayout(f);

  auto pagina = [abas](const QString& nome, const QString& titulo) {
    auto* p = new QWidget;
    p->setObjectName(nome);
    abas->addTab(p, titulo);
    return p;
  };
  auto* docs = pagina(QStringLiteral("tabdocumentos"), QStringLiteral("Documentos"));
  folhasDocumentos_ = new QTabWidget;
  folhasDocumentos_->setObjectName(QStringLiteral("pcDocumentos"));
  // The two sheets are switched by code alone, so their tabs are hidden. The switching uses
  // positions that follow the order of the addTab calls below: 0 for NF-e, 1 for CT-e. Swapping
  // those calls would show the wrong sheet.
  folhasDocumentos_->tabBar()->hide();
  (new QVBoxLayout(docs))->addWidget(folhasDocumentos_);
  auto* folhaNFe = new QWidget;
  folhaNFe->setObjectName(QStringLiteral("tabNFe"));
  folhasDocumentos_->addTab(folhaNFe, QStringLiteral("NF-e"));
  MontaNFe(folhaNFe);
  auto* folhaCTe = new QWidget;
  folhaCTe->setObjectName(QStringLiteral("tabCTe"));
  folhasDocumentos_->addTab(folhaCTe, QStringLiteral("CT-e"));
  MontaCTe(folhaCTe);
  // The sheet of the emitter's kind of document.
  connect(abas, &QTabWidget::currentChanged, this, [this, docs](int) {
    if (PaginasDados()->currentWidget() == docs) {
      const auto& tipo = cdsDados.FieldByName("TIPOEMITENTE");
      // Emitter type 0 gives index 1, the CT-e sheet; type 1, or a field still null, gives index
      // 0, the NF-e sheet. The choice is made again each time the documents page comes to the
      // front.
      folhasDocumentos_->setCurrentIndex(!tipo.IsNull() && tipo.AsInteger() == 0 ? 1 : 0);
    }
  });
  tabVeiculos_ = pagina(QStringLiteral("tabVeiculos"), QStringLiteral("Dados Veículo/Motorista"));
  MontaVeiculos(tabVeiculos_);
  // The builders from here on append their own tab to the window, so the order of the calls is the
  // order of the tabs. The product page comes last and refreshes itself at the end of its
  // building.
  MontaSeguro(pagina(QStringLiteral("tabDadosSeguro"), QStringLiteral("Dados Seguro")));
  MontaValePedagio();
  MontaPagamentoFrete();
  MontaAquaviario();
  MontaProdutoPredominante();

  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model())) {
    m->SetColunas(ColunasPesquisa(false, ModalPadrao()));
    // A row sent, closed or cancelled in place changes what its cells hold (its key, its status): the
    // columns are sized again once the changes of a moment are in.
    const auto ajusta = [this] {
      // A burst of model signals leads to one resizing. The first signal sets the flag and queues
      // a zero timer; those that follow return here until the event loop runs it. The flag goes
      // down before the resizing, and the window passed as context drops the timer if the window
      // is destroyed first.
      if (ajustePendente_) return;
      ajustePendente_ = true;
      QTimer::singleShot(0, this, [this] {
        ajustePendente_ = false;
        AjustaColunas();
      });
    };
    connect(m, &QAbstractItemModel::dataChanged, this, ajusta);
    connect(m, &QAbstractItemModel::modelReset, this, ajusta);
    connect(m, &QAbstractItemModel::rowsInserted, this, ajusta);
    connect(m, &QAbstractItemModel::layoutChanged, this, ajusta);
    // The vessel's type by its name in the authority's table, as its page lists it.
    m->SetTextoDoCampo("TIPOEMBARCACAO", [this](const Variant& v) {
      // A null code gives an empty cell. A code absent from the vessel table, or a table that is
      // not open, falls through to the code itself, so the cell still shows what is stored.
      if (v.IsEmptyOrNull()) return QString();
      if (cdsTipoEmbarcacao.Active() && cdsTipoEmbarcacao.Locate("CODIGO", {v}))
        return QString::fromStdString(cdsTipoEmbarcacao.FieldByName("DESCRICAO").AsString());
      return QString::fromStdString(v.AsString());
    });
  }
  Grid()->setItemDelegate(new qv::core::gui::TCoresGrade(Grid(), &CorDaLinha));
}

void TForm_Cadastro_MDFe::MontaProdutoPredominante() {
  // The empty list sets up the data set without rows; the rows come from the table of cargo names
  // in the next step.
  ListaCodigos(cdsTipoCarga, {});
  int codigo = 0;
  // The stored code is the name's position in kTiposCarga counted from 1: the increment comes
  // before the use, so the first name gets 1 and the second 2. Inserting or reordering names in
  // that table would change the meaning of codes already saved.
  for (const char* t : kTiposCarga) cdsTipoCarga.AppendRecords({{Variant(++codigo), Variant(t)}});
  cdsTipoCarga.First();

  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("tabProdutoPredominante"));
  PaginasDados()->addTab(p, QStringLiteral("Produto Predominante"));
  auto* v = new QVBoxLayout(p);
  auto* incluir = EditorLigado<DbCheckBox>("cbProdutoPredominante", cdsDados, "POSSUEPRODUTOPREDOMINANTE");
  incluir->setText(QStringLiteral("Incluir Produto Predominante"));
  connect(incluir, &QCheckBox::clicked, this,
          [this](bool on) { qv::ui::guarded([this, on] { IncluiProdutoPredominante(on); }); });
  v->addWidget(incluir);

  gbProduto_ = new QGroupBox(QStringLiteral("Produto Predominante"));
  gbProduto_->setObjectName(QStringLiteral("gbProdutoPredominante"));
  auto* f = new QFormLayout(gbProduto_);
  f->addRow(QStringLiteral("Tipo de Carga"), Combo("lcbTipoCarga", cdsProdPredominante, "TIPOCARGA", cdsTipoCarga));
  auto* descricao = EditorLigado<DbEdit>("edtDescricaoProduto", cdsProdPredominante, "DESCRICAOPRODUTO");
  BotaoPesquisa(descricao, this, [this] { PesquisaProdutoPredominante(); });
  f->addRow(QStringLiteral("Descrição do Produto"), descricao);
  auto* ncm = EditorLigado<DbEdit>("edtbtnNcmProduto", cdsProdPredominante, "NCM");
  BotaoPesquisa(ncm, this, [this] { PesquisaNcmProduto(); });
  f->addRow(QStringLiteral("NCM"), ncm);
  f->addRow(QStringLiteral("Código de Barras"), EditorLigado<DbEdit>("edtCEANProduto", cdsProdPredominante, "CEAN"));

  auto* lotacao = new QGroupBox(QStringLiteral("MDF-e Lotação"));
  lotacao->setObjectName(QStringLiteral("rgMDFeLotacao"));
  auto* opcoes = new QHBoxLayout(lotacao);
  rbLotacaoSim_ = new QRadioButton(QStringLiteral("Sim"));
  rbLotacaoSim_->setObjectName(QStringLiteral("rbLotacaoSim"));
  rbLotacaoNao_ = new QRadioButton(QStringLiteral("Não"));
  rbLotacaoNao_->setObjectName(QStringLiteral("rbLotacaoNao"));
  for (auto* r : {rbLotacaoSim_, rbLotacaoNao_}) {
    opcoes->addWidget(r);
    // These radios are not bound to a field. The clicked one is compared with the "Sim" button to
    // get the yes or no, MDFeLotacao writes it, and MostraProdutoPredominante sets both radios
    // from the data again.
    connect(r, &QRadioButton::clicked, this, [this, r] { qv::ui::guarded([this, r] { MDFeLotacao(r == rbLotacaoSim_); }); });
  }
  opcoes->addStretch(1);
  f->addRow(lotacao);

  auto local = [this, f](const char* nome, const QString& titulo, int primeiro) {
    auto* g = new QGroupBox(titulo);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(g);
    const char* rotulos[] = {"CEP", "Latitude", "Longitude"};
    for (int i = 0; i < 3; ++i) {
      // The table of places must hold postal code, latitude and longitude for loading, then the
      // same three for unloading. With a start of 3 and i at 1 the field is kLocaisLotacao[4],
      // under the label "Latitude" and in an editor named "edt" plus that field. The first of each
      // three gets a text editor, the other two number editors.
      const char* campo = kLocaisLotacao[primeiro + i];
      const std::string editor = std::string("edt") + campo;
      l->addWidget(new QLabel(QString::fromLatin1(rotulos[i])));
      if (i == 0) l->addWidget(EditorLigado<DbEdit>(editor.c_str(), cdsProdPredominante, campo));
      else l->addWidget(EditorLigado<DbNumberEdit>(editor.c_str(), cdsProdPredominante, campo));
    }
    f->addRow(g);
    return g;
  };
  gbCarregamento_ = local("gbCarregamentoLotacao", QStringLiteral("Dados Carregamento Lotação"), 0);
  gbDescarregamento_ = local("gbDescarregamentoLotacao", QStringLiteral("Dados Descarregamento Lotação"), 3);
  v->addWidget(gbProduto_);
  v->addStretch(1);
  MostraProdutoPredominante();
}

// Hands back the predominant product's row ready to be written: an empty set gets a new row marked
// as not "lotação", a row being browsed is put in edit, and a row already open is left as it is.
// Nothing is posted here, and the callers on these pages leave the row open too.
qv::data::DataSet& TForm_Cadastro_MDFe::ProdutoEmEdicao() {
  auto& p = cdsProdPredominante;
  if (p.IsEmpty()) {
    p.Append();
    p.FieldByName("INFORMALOTACAO").SetValue(Variant("N"));
  } else if (p.State() == qv::data::DataSetState::dsBrowse) {
    p.Edit();
  }
  return p;
}

// Reads the two "S"/"N" flags and sets the whole page from them; a closed or empty product set
// counts as "N". Setting the radios in code does not raise their clicked signal, so this can be
// called from the handlers of those same radios without looping.
void TForm_Cadastro_MDFe::MostraProdutoPredominante() {
  const bool incluir = cdsDados.Active() && Letra(cdsDados.FieldByName("POSSUEPRODUTOPREDOMINANTE")) == "S";
  const bool lotacao = cdsProdPredominante.Active() && !cdsProdPredominante.IsEmpty() &&
                       Letra(cdsProdPredominante.FieldByName("INFORMALOTACAO")) == "S";
  gbProduto_->setVisible(incluir);
  rbLotacaoSim_->setChecked(lotacao);
  rbLotacaoNao_->setChecked(!lotacao);
  gbCarregamento_->setVisible(lotacao);
  gbDescarregamento_->setVisible(lotacao);
}

// The value of the click is not used, because the display reads the field. While the manifest is
// open, MDFeLotacao decides from the number of CT-e and refreshes the page itself, hence the early
// return; otherwise the page is simply shown again as stored.
void TForm_Cadastro_MDFe::IncluiProdutoPredominante(bool) {
  const auto estado = cdsDados.State();
  if (estado == qv::data::DataSetState::dsEdit || estado == qv::data::DataSetState::dsInsert) {
    // A single CT-e carries the whole cargo: a lotação, whose places must then be given.
    MDFeLotacao(cdsCTe.RecordCount() <= 1);
    return;
  }
  MostraProdutoPredominante();
}

// Writes the answer only while the manifest is being inserted or edited. "Não" also empties the
// six place fields, so that no hidden postal code or coordinate stays in the row. The refresh at
// the end runs in both cases: on a manifest being browsed it puts the radios back to the stored
// answer, undoing the click.
void TForm_Cadastro_MDFe::MDFeLotacao(bool sim) {
  const auto estado = cdsDados.State();
  if (estado == qv::data::DataSetState::dsEdit || estado == qv::data::DataSetState::dsInsert) {
    auto& p = ProdutoEmEdicao();
    p.FieldByName("INFORMALOTACAO").SetValue(Variant(sim ? "S" : "N"));
    if (!sim)
      for (const char* campo : kLocaisLotacao) p.FieldByName(campo).Clear();
  }
  MostraProdutoPredominante();
}

void TForm_Cadastro_MDFe::PesquisaProdutoPredominante() {
  auto o = qv::core::gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica("TProduto"));
  // A closed window, a null code and a code of zero are all treated as nothing chosen. In that
  // case the three product fields are emptied, so cancelling the search also removes the previous
  // product.
  const bool escolhido = o && o->GetCampo("CODIGO").TryInt64().value_or(0) > 0;
  auto& p = ProdutoEmEdicao();
  if (!escolhido) {
    for (const char* campo : {"DESCRICAOPRODUTO", "NCM", "CEAN"}) p.FieldByName(campo).Clear();
    return;
  }
  p.FieldByName("DESCRICAOPRODUTO").SetValue(o->GetCampo("DESCRICAO"));
  // The register keeps the NCM with its dots and the barcode a digit longer than the manifest's.
  p.FieldByName("NCM").SetValue(Variant(qv::text::SoDigitos(o->GetCampo("NCM").AsString()).substr(0, 8)));
  // The cut comes after the other characters are removed, so it counts digits: a barcode of 13
  // digits passes whole, one of 15 loses its last. A shorter or empty code is taken as it is.
  p.FieldByName("CEAN").SetValue(Variant(qv::text::SoDigitos(o->GetCampo("CODIGOBARRAS").AsString()).substr(0, 14)));
}

void TForm_Cadastro_MDFe::PesquisaNcmProduto() {
  qv::data::DataSet ncms;
  // The search runs over this local table, which therefore has to stay alive until the search
  // returns. A cancelled search empties the NCM, as in the product search, but leaves description
  // and barcode alone.
  qv::app::TDMAuxiliares::CriaClientDataSet(ncms, "NCM");
  auto o = qv::core::gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica("TNcm"), &ncms);
  auto& p = ProdutoEmEdicao();
  if (!o || o->GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
    p.FieldByName("NCM").Clear();
    return;
  }
  p.FieldByName("NCM").SetValue(Variant(qv::text::SoDigitos(o->GetCampo("NCM").AsString()).substr(0, 8)));
}

// What a page plugs into NovoPainel for one list. The function adiciona is called without a test
// and must be given; the others may be left empty and their step is then skipped. NovoPainel keeps
// a single shared copy for all the buttons, so the functions live as long as some button can still
// call them.
struct TForm_Cadastro_MDFe::AcoesPainel {
  std::function<void()> adiciona;  // appends the row with the member's defaults
  std::function<void()> altera;    // none: the list has no "Alterar"
  // Returns the warning to show, or an empty text to let the row be posted. It may also throw
  // SilentAbort, which leaves the row open without a message, for checks that already mark the
  // faulty editor.
  std::function<std::string()> confere;
  // Runs after the post and before the panel closes, with the saved row still current. The pages
  // with children read its CONTROLE at this point to write the working copies to the full lists.
  std::function<void()> depoisDeGravar;
  std::function<void()> depoisDeCancelar;
  // Runs while the row to delete still exists and is current: children are removed through its
  // number here. A function that may move the cursor has to bring it back to that row, since the
  // deletion that follows takes whatever is current.
  std::function<void()> antesDeExcluir;
  std::function<void()> depoisDeExcluir;
  bool semConfirmacao = false;  // "Excluir" asks nothing
};

// Builds a list with its buttons and, under them, the box of fields shown while a row is open.
// Object names come from the button's text and the suffix: "Gravar" with "Veiculo" gives
// "btnGravarVeiculo", the name the look-ups search for, so changing either part breaks them. The
// returned reference stays valid as paineis_ grows, because the panel is allocated on its own and
// the vector keeps only the pointer. The caller still has to place the box in its page and add the
// fields.
TForm_Cadastro_MDFe::PainelItem& TForm_Cadastro_MDFe::NovoPainel(QWidget* pai, const char* sufixo, const QString& titulo,
                                                                  qv::data::DataSet& ds, const char* grade,
                                                                  AcoesPainel acoes) {
  auto painel = std::make_unique<PainelItem>();
  auto* p = painel.get();
  p->ds = &ds;
  p->caixa = new QGroupBox(titulo, pai);
  p->caixa->setObjectName(QStringLiteral("gb") + QLatin1String(sufixo));
  auto* v = new QVBoxLayout(p->caixa);
  p->grade = GradeDe(ds, p->caixa, QString::fromLatin1(grade));
  p->grade->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(p->grade, 1);
  auto* linha = new QHBoxLayout;
  // This row must remain the second item of the box's layout. The insurance and NF-e pages reach
  // it as itemAt(1) to add a button of their own, placed before the stretch that ends the row.
  v->addLayout(linha);
  p->dados = new QGroupBox;
  p->dados->setObjectName(QStringLiteral("gbDados") + QLatin1String(sufixo));
  p->campos = new QFormLayout(p->dados);
  v->addWidget(p->dados);
  // The closures outlive this function, so they hold the actions through a shared pointer instead
  // of the parameter. The panel itself is held by a bare pointer, which is good as long as
  // paineis_ keeps it.
  auto a = std::make_shared<AcoesPainel>(std::move(acoes));
  p->depoisDeCancelar = a->depoisDeCancelar;
  auto botao = [&](const char* texto, std::function<void()> acao) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QStringLiteral("btn") + QLatin1String(texto) + QLatin1String(sufixo));
    // The action is copied into the connection. The surrounding helper captures local variables by
    // reference, which is fine since it is called only while the panel is being built.
    connect(b, &QPushButton::clicked, this, [acao] { qv::ui::guarded(acao); });
    linha->addWidget(b);
    return b;
  };
  p->operacoes.push_back(botao("Adicionar", [p, a] {
    // A row left open by an earlier action is dropped before a new one is appended. The fields are
    // shown only after adiciona returns: if it throws, as the CT-e children do when no CT-e is
    // chosen, the panel stays closed.
    if (p->ds->State() != qv::data::DataSetState::dsBrowse) p->ds->Cancel();
    a->adiciona();
    p->Abre(true);
  }));
  if (a->altera)
    p->operacoes.push_back(botao("Alterar", [p, a] {
      if (p->ds->IsEmpty()) return;
      a->altera();
      p->Abre(true);
    }));
  p->edicao.push_back(botao("Gravar", [p, a] {
    // The order matters: check, post, follow-up, close. A warning returns before the post and
    // leaves the row and its fields open for correction. The post is skipped when the row is no
    // longer open, but the follow-up and the closing still run.
    const std::string aviso = a->confere ? a->confere() : std::string();
    if (!aviso.empty()) {
      API::Mensagem(aviso, TmAdvertencia);
      return;
    }
    if (p->ds->State() != qv::data::DataSetState::dsBrowse) p->ds->Post();
    if (a->depoisDeGravar) a->depoisDeGravar();
    p->Abre(false);
  }));
  p->edicao.push_back(botao("Cancelar", [p] { p->Cancela(); }));
  p->operacoes.push_back(botao("Excluir", [p, a] {
    // An empty list ends here without a question. The confirmation is asked only by the lists that
    // did not set semConfirmacao, and answering no leaves everything untouched because the
    // children are removed after this line.
    if (p->ds->IsEmpty() || (!a->semConfirmacao && !API::Mensagem("Confirma Exclusão?", TmConfirma))) return;
    if (a->antesDeExcluir) a->antesDeExcluir();
    p->ds->Delete();
    // Called with the row already gone and before the cursor returns to the top, so work on the
    // whole remaining list, such as numbering the CT-e again, belongs here.
    if (a->depoisDeExcluir) a->depoisDeExcluir();
    p->ds->First();
  }));
  linha->addStretch(1);
  p->Abre(false);
  paineis_.push_back(std::move(painel));
  return *p;
}

// The insurance is the parent and its endorsements the children. Every endorsement of the manifest
// is kept in cdsSeguroAverbacao, while cdsSeguroAverbacaoEdicao holds those of the insurance now
// open, so cancelling the insurance discards what was typed. The endorsement panel sits inside the
// insurance's field box and is built second; the closures before it use painelAverbacao_ only once
// a button is pressed.
void TForm_Cadastro_MDFe::MontaSeguro(QWidget* pagina) {
  ListaCodigos(cdsResponsavelSeguro, {{0, "Sem Seguro"}, {1, "Emitente do MDF-e"}, {2, "Contratante"}});
  ListaCodigos(cdsTipoPessoaSeguro, {{0, "Jurídica"}, {1, "Física"}});
  auto* v = new QVBoxLayout(pagina);
  auto controle = [this] { return cdsSeguro.FieldByName("CONTROLE").AsInteger(); };
  auto fechaAverbacoes = [this] {
    // The open endorsement is cancelled before the working rows are emptied, so that no half-typed
    // row is left open over an emptied set.
    painelAverbacao_->Cancela();
    cdsSeguroAverbacaoEdicao.EmptyDataSet();
  };
  auto& s = NovoPainel(
      pagina, "SeguroMdfe", QStringLiteral("Seguros"), cdsSeguro, "grdSeguro",
      {.adiciona =
           [this, fechaAverbacoes] {
             fechaAverbacoes();
             // Past the highest number: a reused one would take another insurance's endorsements.
             std::int64_t proximo = 1;
             // With insurances 1 and 3 left after a deletion this ends at 4, where the count plus
             // one would give 3 a second time. An empty list gives 1.
             for (cdsSeguro.First(); !cdsSeguro.Eof(); cdsSeguro.Next())
               proximo = std::max(proximo, cdsSeguro.FieldByName("CONTROLE").AsInteger() + 1);
             auto* dao = qv::core::TDAOConexao::Instancia();
             cdsSeguro.Append();
             cdsSeguro.FieldByName("CONTROLE").SetValue(Variant(proximo));
             // The new insurance starts with the issuer of the manifest as responsible and as a
             // legal entity, matching the CNPJ of the logged company filled in below. Without a
             // data connection that CNPJ is left as an empty text.
             cdsSeguro.FieldByName("RESPONSAVELSEGURO").SetValue(Variant(1));
             cdsSeguro.FieldByName("TIPOPESSOARESPSEGURO").SetValue(Variant(0));
             cdsSeguro.FieldByName("CNPJRESPSEGURO")
                 .SetValue(Variant(qv::text::SoDigitos(dao ? dao->CampoEmpresa("CNPJ") : std::string())));
             MostraSeguro();
           },
       .altera =
           [this, fechaAverbacoes, controle] {
             // The working rows are cleared before those of this insurance are copied in, since
             // otherwise the endorsements of the one opened earlier would be saved under this one
             // too.
             fechaAverbacoes();
             CopiaFilhos(cdsSeguroAverbacao, cdsSeguroAverbacaoEdicao, controle());
             cdsSeguro.Edit();
             MostraSeguro();
           },
       .confere =
           [this] {
             auto& r = cdsSeguro;
             TDadosSeguroNaTela t;
             auto inteiro = [&r](const char* c) {
               const auto& f = r.FieldByName(c);
               return f.IsNull() ? 0 : qv::text::Estreito<int>(f.AsInteger(), f.FieldName());
             };
             auto texto = [&r](const char* c) { return r.FieldByName(c).IsNull() ? std::string() : r.FieldByName(c).AsString(); };
             t.responsavel = inteiro("RESPONSAVELSEGURO");
             t.tipoPessoa = inteiro("TIPOPESSOARESPSEGURO");
             // The documents kept without their masks, as the manifest carries them.
             for (const char* c : {"CNPJRESPSEGURO", "CPFRESPSEGURO", "CNPJSEGURADORA"})
               if (!r.FieldByName(c).IsNull()) r.FieldByName(c).SetValue(Variant(qv::text::SoDigitos(texto(c))));
             t.cnpjResponsavel = texto("CNPJRESPSEGURO");
             t.cpfResponsavel = texto("CPFRESPSEGURO");
             t.seguradora = texto("NOMESEGURADORA");
             t.cnpjSeguradora = texto("CNPJSEGURADORA");
             t.apolice = texto("APOLICESEGURADORA");
             t.averbacoes = cdsSeguroAverbacaoEdicao.RecordCount();
             // The check sees plain values taken from the row, and the number of endorsements in
             // the working copy, not in the full list, which is written only after the post. It
             // returns a warning together with the name of the editor at fault.
             auto c = ConfereSeguro(t);
             if (c.aviso.empty()) {
               // Just one document is kept: person type 1, "Física", empties the CNPJ, and any
               // other type empties the CPF. This waits for a passed check, so a refused insurance
               // keeps what was typed in both.
               r.FieldByName(t.tipoPessoa == 1 ? "CNPJRESPSEGURO" : "CPFRESPSEGURO").Clear();
               if (t.responsavel == 0) r.FieldByName("NOMESEGURADORA").SetValue(Variant(" Sem Seguro"));
             } else if (auto* w = findChild<QWidget*>(QString::fromLatin1(c.editor))) {
               // The warning text itself is shown by the panel's save action; here the cursor is
               // only taken to the editor that the check named, if it is found.
               w->setFocus();
             }
             return c.aviso;
           },
       .depoisDeGravar = [this, controle] { GravaFilhos(cdsSeguroAverbacaoEdicao, cdsSeguroAverbacao, controle()); },
       .depoisDeCancelar = fechaAverbacoes,
       .antesDeExcluir = [this, controle] {
         const auto c = controle();
         ApagaFilhos(cdsSeguroAverbacao, c);
         // Brings the cursor back to the insurance whose endorsements were just removed, because
         // the panel deletes the current row next. The number was read beforehand so that it does
         // not depend on where the cursor ended up.
         cdsSeguro.Locate("CONTROLE", {Variant(c)});
       }});
  painelSeguro_ = &s;
  {
    // A view does not delete the model it is given up for another, so the generic one is freed
    // here, after the replacement so that the view is not left pointing at freed memory. The
    // columns are set up below, on the new model.
    QAbstractItemModel* generico = s.grade->model();
    s.grade->setModel(new ModeloSeguro(cdsSeguro, s.grade));
    delete generico;
  }
  Colunas(s.grade, cdsSeguro,
          {{"RESPONSAVELSEGURO", "Responsável Seguro"},
           {"TIPOPESSOARESPSEGURO", "Tipo Pessoa Resp. Seguro"},
           {"CNPJRESPSEGURO", "CNPJ/CPF Resp."},
           {"NOMESEGURADORA", "Seguradora"},
           {"CNPJSEGURADORA", "Cnpj Seguradora"},
           {"APOLICESEGURADORA", "Nº Apólice"}});
  TextoNaColuna(s.grade, "RESPONSAVELSEGURO", cdsResponsavelSeguro);
  TextoNaColuna(s.grade, "TIPOPESSOARESPSEGURO", cdsTipoPessoaSeguro);

  // The radios write the row's code; MostraSeguro shows it again when a row opens.
  auto radios = [this](const char* nome, const QString& titulo, qv::data::DataSet& lista, const char* campo,
                       std::vector<QRadioButton*>& botoes) {
    auto* g = new QGroupBox(titulo);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(g);
    for (lista.First(); !lista.Eof(); lista.Next()) {
      const auto codigo = lista.FieldByName("CODIGO").AsInteger();
      auto* r = new QRadioButton(QString::fromStdString(lista.FieldByName("TEXTO").AsString()));
      r->setObjectName(QString::fromLatin1(nome) + QString::number(codigo));
      connect(r, &QRadioButton::clicked, this, [this, campo, codigo] {
        qv::ui::guarded([this, campo, codigo] {
          // A click with no insurance open writes nothing. With one open, the code goes to the
          // field and the page is shown again, which changes the visible document and the enabled
          // fields.
          if (cdsSeguro.State() == qv::data::DataSetState::dsBrowse) return;
          cdsSeguro.FieldByName(campo).SetValue(Variant(codigo));
          MostraSeguro();
        });
      });
      l->addWidget(r);
      // A button's position in this vector must equal its code, because MostraSeguro compares the
      // index with the stored value. Both lists given here are numbered from 0 without gaps; a gap
      // would tick the wrong button.
      botoes.push_back(r);
    }
    lista.First();
    l->addStretch(1);
    return g;
  };
  // The two choices on one line, and the insurance's fields with its endorsements beside them: stacked
  // one under the other, an open insurance pushed the endorsements' buttons under the status bar of a
  // 1024×640 screen.
  auto* escolhas = new QHBoxLayout;
  escolhas->addWidget(radios("rgResponsavelSeguroMdfe", QStringLiteral("Responsável pelo seguro"),
                             cdsResponsavelSeguro, "RESPONSAVELSEGURO", rbResponsavelSeguro_));
  escolhas->addWidget(radios("rgTipoPessoaRespSeguro", QStringLiteral("Tipo Pessoa Responsável Seguro"),
                             cdsTipoPessoaSeguro, "TIPOPESSOARESPSEGURO", rbTipoPessoaSeguro_));
  s.campos->addRow(escolhas);
  auto* ladoALado = new QHBoxLayout;
  auto* campos = new QFormLayout;
  campos->addRow(QStringLiteral("CNPJ do responsável"),
                 EditorLigado<DbEdit>("edtCnpjRespSeguro", cdsSeguro, "CNPJRESPSEGURO"));
  campos->addRow(QStringLiteral("CPF do responsável"),
                 EditorLigado<DbEdit>("edtCpfRespSeguro", cdsSeguro, "CPFRESPSEGURO"));
  edSeguradora_ = EditorLigado<DbEdit>("edtNomeSeguradora", cdsSeguro, "NOMESEGURADORA");
  campos->addRow(QStringLiteral("Seguradora"), edSeguradora_);
  edCnpjSeguradora_ = EditorLigado<DbEdit>("edtCnpjSeguradora", cdsSeguro, "CNPJSEGURADORA");
  campos->addRow(QStringLiteral("Cnpj Seguradora"), edCnpjSeguradora_);
  edApolice_ = EditorLigado<DbEdit>("edtApoliceSeguradora", cdsSeguro, "APOLICESEGURADORA");
  campos->addRow(QStringLiteral("Nº Apólice"), edApolice_);
  ladoALado->addLayout(campos, 1);
  s.campos->addRow(ladoALado);

  // While an endorsement is typed its insurance stays as it is.
  auto trava = [this](bool aberta) {
    for (const char* nome : {"rgTipoPessoaRespSeguro", "edtCnpjRespSeguro", "edtCpfRespSeguro", "edtNomeSeguradora",
                             "edtCnpjSeguradora", "edtApoliceSeguradora"})
      if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome))) w->setEnabled(!aberta);
    // Saving and cancelling the insurance are blocked while an endorsement is open, so the
    // insurance cannot be closed around a row that is still being typed.
    for (auto* b : painelSeguro_->edicao) b->setEnabled(!aberta);
    // The loop above enabled all the insurance fields; this takes back those that must stay
    // disabled, as when the responsible is "Sem Seguro".
    if (!aberta) MostraSeguro();
  };
  auto& a = NovoPainel(
      s.dados, "AverbSergMdfe", QStringLiteral("Averbações"), cdsSeguroAverbacaoEdicao, "grdAverbacao",
      {.adiciona =
           [this, trava, controle] {
             auto& e = cdsSeguroAverbacaoEdicao;
             // CONTROLEUNITARIO counts the endorsements inside the open insurance, while CONTROLE
             // carries the insurance's own number, the link used when the copy is saved and when
             // the insurance is deleted.
             const int proximo = e.RecordCount() + 1;
             e.Append();
             e.FieldByName("CONTROLEUNITARIO").SetValue(Variant(proximo));
             e.FieldByName("CONTROLE").SetValue(Variant(controle()));
             trava(true);
             edAverbacao_->setFocus();
           },
       .altera =
           [this, trava] {
             cdsSeguroAverbacaoEdicao.Edit();
             trava(true);
           },
       .confere =
           [this] {
             const auto& n = cdsSeguroAverbacaoEdicao.FieldByName("NUMEROAVERBACAO");
             auto aviso = ConfereAverbacao(n.IsNull() ? std::string() : n.AsString());
             if (!aviso.empty()) edAverbacao_->setFocus();
             return aviso;
           },
       .depoisDeGravar = [trava] { trava(false); },
       .depoisDeCancelar = [trava] { trava(false); }});
  painelAverbacao_ = &a;
  auto* online = new QPushButton(QStringLiteral("Averbação OnLine"));
  online->setObjectName(QStringLiteral("btnAverbacaoonline"));
  connect(online, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AverbacaoOnline(); }); });
  // Places the button just before the stretch, the last item of the panel's button row, so that it
  // stands with the others at the left.
  if (auto* linha = qobject_cast<QBoxLayout*>(a.caixa->layout()->itemAt(1)->layout()))
    linha->insertWidget(linha->count() - 1, online);
  // Being listed among the panel's operations, the button is enabled and disabled by MostraSeguro
  // along with the add, change and delete buttons when the insurance changes to or from "Sem
  // Seguro".
  a.operacoes.push_back(online);
  Colunas(a.grade, cdsSeguroAverbacaoEdicao, {{"NUMEROAVERBACAO", "Número da Averbação"}});
  edAverbacao_ = EditorLigado<DbEdit>("edtNumeroAverbacao", cdsSeguroAverbacaoEdicao, "NUMEROAVERBACAO");
  edAverbacao_->setMaxLength(40);
  // The layout's nAver is any text of the Latin-1 range (an insurer's "AVB0001"), not digits alone.
  edAverbacao_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[ -~\\x{A0}-\\x{FF}]{0,40}")), edAverbacao_));
  a.campos->addRow(QStringLiteral("Número da Averbação"), edAverbacao_);
  ladoALado->addWidget(a.caixa, 1);
  v->addWidget(s.caixa);
}

// The mode is read from the configuration once and kept. The fallback of 1, road, is kept as well,
// so a configuration that failed to load is not tried again by this method on the same window.
int TForm_Cadastro_MDFe::ModalPadrao() {
  if (!modalPadrao_) {
    // Only which columns the list shows hangs on it: a company whose configuration cannot be read
    // (none yet, or damaged) still opens its manifests with the road's, and the actions that need the
    // configuration say what is wrong with it when they read it.
    try {
      qv::app::TEmpresaConfiguracao cfg;
      cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocMDFE);
      modalPadrao_ = static_cast<int>(cfg.MDFe().modal());
    } catch (const std::exception&) {
      modalPadrao_ = 1;
    }
  }
  return *modalPadrao_;
}

// Sends the manifest's documents to the configured insurer and adds each protocol received as an
// endorsement of the open insurance. The rows go to the working copy, so they reach the manifest
// only when the insurance is saved. The run stops before sending if the integration is off, if a
// document row is still open or if there are no documents; in the last two cases the documents
// page is brought forward.
void TForm_Cadastro_MDFe::AverbacaoOnline() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocMDFE);
  const auto& secao = cfg.MDFe();
  if (!secao.segurointegrado()) {
    API::Mensagem("Seguro integrado não configurado", TmAviso);
    return;
  }
  const auto& tipo = cdsDados.FieldByName("TIPOEMITENTE");
  const bool ctes = !tipo.IsNull() && tipo.AsInteger() == 0;
  auto& docs = ctes ? cdsCTe : cdsNFe;
  auto mostraFolha = [this, ctes] {
    PaginasDados()->setCurrentWidget(findChild<QWidget*>(QStringLiteral("tabdocumentos")));
    folhasDocumentos_->setCurrentIndex(ctes ? 1 : 0);
  };
  // The test is whether the field box was hidden explicitly, not whether it is visible on screen.
  // The insurance page is in front at this moment, so a visibility test would report the documents
  // box as not visible even with a row open in it.
  if (!(ctes ? painelCTe_ : painelNFe_)->dados->isHidden()) {
    API::Mensagem(ctes ? "Favor Confirmar lançamento do CT-e" : "Favor Confirmar lançamento da NF-e", TmAviso);
    mostraFolha();
    return;
  }
  if (docs.IsEmpty()) {
    API::Mensagem(ctes ? "Favor realizar lançamento de um CT-e" : "Favor realizar lançamento de um NF-e", TmAviso);
    mostraFolha();
    return;
  }
  qv::ui::EsperaAberta espera("Gerando averbação...");
  auto* dao = qv::core::TDAOConexao::Instancia();
  const std::string cnpj = qv::text::SoDigitos(dao ? dao->CampoEmpresa("CNPJ") : std::string());
  const auto documento = ctes ? qv::seguros::TDocumento::tdCte : qv::seguros::TDocumento::tdNFe;
  for (docs.First(); !docs.Eof(); docs.Next()) {
    // Another issuer's NF-e is not kept here: there is nothing stored to send for it.
    if (!ctes && docs.FieldByName("EMISSAO").AsInteger() != 1) continue;
    // From here on the CT-e and NF-e lists differ just in their field names, chosen by the
    // emitter's type. The key is reduced to digits because it also becomes the name of the file
    // and the identification given to the insurer's client.
    const auto codigo = docs.FieldByName(ctes ? "CODCTE" : "CODNFe").AsInteger();
    const std::string chave = qv::text::SoDigitos(docs.FieldByName(ctes ? "CHAVECTE" : "CHAVENFE").AsString());
    const std::string numero = docs.FieldByName(ctes ? "NUMEROCTE" : "NUMERONFE").AsString();
    qv::reports::TConsulta consulta;
    const auto campo = ctes ? consulta.GetXMLCTe(codigo, false) : consulta.GetXMLNFe(codigo, false);
    const std::string xml = campo ? campo->Valor().AsString() : std::string();
    auto seguro = qv::seguros::CriaSeguro(static_cast<int>(secao.codigoseguradora()));
    // Without a client for the configured insurer the whole run ends, as the code is the same for
    // the remaining documents. A document with no stored XML is different: it is passed over and
    // the next one is tried.
    if (!seguro) return;
    if (xml.empty()) continue;
    // The clients share the key, set after this chain, but take the document in their own way: as
    // a file on disk, as XML or as escaped XML, with the login, company number or document number
    // that each one has members for. A new insurer needs its own branch here, or it would be sent
    // the key alone.
    if (auto* p = dynamic_cast<qv::seguros::TSeguroPortoSeguro*>(seguro.get())) {
      p->usuario = secao.loginseguro();
      p->senha = secao.senhaseguro();
      const auto pasta = qv::os::InstallRoot::DFe() / (ctes ? "CTe" : "NFe") / "XML";
      // The folder has to exist before the file is written. The name is the document's key with
      // "-cte.xml" or "-nfe.xml", so sending the same document again writes to the same path.
      std::filesystem::create_directories(pasta);
      p->filename = (pasta / (chave + (ctes ? "-cte.xml" : "-nfe.xml"))).string();
      // The insurer's client sends the file as it reads it back: a file cut short by a full disk
      // must stop here, said, before anything goes.
      qv::text::GravaArquivo(p->filename, xml);
    } else if (auto* a = dynamic_cast<qv::seguros::TSeguroATM*>(seguro.get())) {
      a->usuario = secao.loginseguro();
      a->senha = secao.senhaseguro();
      a->codigoatm = secao.codigoatm();
      a->TipoDocumento = documento;
      a->XML = xml;
    } else if (auto* f = dynamic_cast<qv::seguros::TSeguroFairFax*>(seguro.get())) {
      f->usuario = secao.loginseguro();
      f->Xml = qv::core::API::StrStringToEscaped(xml);
      f->TipoDocumento = documento;
      f->cnpjEmpresa = cnpj;
    } else if (auto* g = dynamic_cast<qv::seguros::TSeguroSenig*>(seguro.get())) {
      g->XML = xml;
      g->CNPJ = cnpj;
      g->NUMERO = numero;
    }
    seguro->chave = chave;
    // A failed sending, or one that brings back a blank protocol, adds no endorsement and does not
    // stop the others.
    if (!seguro->Enviar() || qv::text::Apara(seguro->protocolo).empty()) continue;
    auto& e = cdsSeguroAverbacaoEdicao;
    // A protocol already in the list is not added twice, so running this again over the same
    // documents leaves one row for a protocol that comes back unchanged.
    if (e.Locate("NUMEROAVERBACAO", {Variant(seguro->protocolo)})) continue;
    const int proximo = e.RecordCount() + 1;
    Acrescenta(e, {{"NUMEROAVERBACAO", Variant(seguro->protocolo)},
                   {"CONTROLEUNITARIO", Variant(proximo)},
                   {"CONTROLE", cdsSeguro.FieldByName("CONTROLE").Value()}});
  }
}

// Sets the insurance page from the current row: ticks the radios, enables the fields and shows
// either the CNPJ or the CPF. It reads and does not write, so it can be called whenever a row
// opens, a radio is clicked, an endorsement closes or the emitter changes.
void TForm_Cadastro_MDFe::MostraSeguro() {
  auto& r = cdsSeguro;
  auto inteiro = [&r](const char* c) {
    // The "and" binds first: the result is -1 when the set is closed, or when it is empty and
    // nobody is inserting. A row being inserted into an empty list is read normally. A null field
    // gives -1 too, a value that matches no radio.
    if (!r.Active() || r.IsEmpty() && r.State() == qv::data::DataSetState::dsBrowse) return -1;
    const auto& f = r.FieldByName(c);
    return f.IsNull() ? -1 : qv::text::Estreito<int>(f.AsInteger(), f.FieldName());
  };
  const int responsavel = inteiro("RESPONSAVELSEGURO");
  // A missing person type is shown as 0, "Jurídica", so one of the two radios is ticked and one
  // document row is visible even with no insurance in the list.
  const int tipoPessoa = std::max(0, inteiro("TIPOPESSOARESPSEGURO"));
  const auto& emitente = cdsDados.FieldByName("TIPOEMITENTE");
  // A carrier always insures the cargo; a company carrying its own may go without.
  const bool transportadora = !emitente.IsNull() && emitente.AsInteger() == 0;
  for (std::size_t i = 0; i < rbResponsavelSeguro_.size(); ++i) {
    const QSignalBlocker b(rbResponsavelSeguro_[i]);
    // Qt does not let the ticked button of an exclusive group be unticked. Exclusiveness is lifted
    // for the moment, so that a value of -1 can clear all of them, and then given back.
    rbResponsavelSeguro_[i]->setAutoExclusive(false);
    rbResponsavelSeguro_[i]->setChecked(static_cast<int>(i) == responsavel);
    rbResponsavelSeguro_[i]->setAutoExclusive(true);
    // Button 0, "Sem Seguro", is offered only when the emitter is not a carrier; the other buttons
    // stay enabled for everyone.
    rbResponsavelSeguro_[i]->setEnabled(i != 0 || !transportadora);
  }
  for (std::size_t i = 0; i < rbTipoPessoaSeguro_.size(); ++i) {
    const QSignalBlocker b(rbTipoPessoaSeguro_[i]);
    rbTipoPessoaSeguro_[i]->setChecked(static_cast<int>(i) == tipoPessoa);
  }
  // Only an explicit 0 counts as uninsured. The -1 of an empty list or a null field leaves the
  // fields enabled.
  const bool comSeguro = responsavel != 0;
  for (const char* nome : {"rgTipoPessoaRespSeguro", "edtCnpjRespSeguro", "edtCpfRespSeguro", "edtNomeSeguradora",
                           "edtCnpjSeguradora", "edtApoliceSeguradora"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome))) w->setEnabled(comSeguro);
  for (auto* b : painelAverbacao_->operacoes) b->setEnabled(comSeguro);
  // The responsible's documents lie in the fields' own form, beside the endorsements.
  auto* cnpj = findChild<QWidget*>(QStringLiteral("edtCnpjRespSeguro"));
  auto* cpf = findChild<QWidget*>(QStringLiteral("edtCpfRespSeguro"));
  // The rows can be hidden only through the form that holds them, and that form is nested inside
  // the field box next to the endorsements' own form. It is found by asking each form for the
  // position of the CNPJ editor; the others answer -1.
  for (auto* campos : painelSeguro_->dados->findChildren<QFormLayout*>())
    if (campos->indexOf(cnpj) >= 0) {
      campos->setRowVisible(cnpj, tipoPessoa == 0);
      campos->setRowVisible(cpf, tipoPessoa == 1);
    }
}

// Neither list here has a change action: a wrong vehicle or driver is deleted and added again. The
// look-ups fill the open row, and the check before the post refuses a row for which no register
// code was found, so a plate or code merely typed cannot be saved.
void TForm_Cadastro_MDFe::MontaVeiculos(QWidget* pagina) {
  auto* v = new QVBoxLayout(pagina);
  auto& ve = NovoPainel(
      pagina, "Veiculo", QStringLiteral("Veículos"), cdsVeiculo, "grdVeiculo",
      {.adiciona =
           [this] {
             cdsVeiculo.Append();
             edVeiculo_->clear();
             edVeiculo_->setFocus();
           },
       .confere =
           [this] {
             return Positivo(cdsVeiculo.FieldByName("CODVEICULO"))
                        ? std::string()
                        : std::string("Escolha um veículo ou use o botão cancelar!");
           },
       .depoisDeGravar = [this] { VeiculoGravado(); },
       .depoisDeExcluir = [this] { cdsVeiculo.First(); },
       .semConfirmacao = true});
  painelVeiculo_ = &ve;
  // The main vehicle is chosen in its grid cell; one main at a time.
  {
    QAbstractItemModel* generico = ve.grade->model();
    // The specialised model replaces the generic one before the columns and the editable field are
    // set, since both belong to the model in use.
    ve.grade->setModel(new ModeloVeiculo(cdsVeiculo, ve.grade));
    delete generico;
  }
  Colunas(ve.grade, cdsVeiculo, {{"PRINCIPAL", "Principal"}, {"PLACA", "Placa"}, {"DESCRICAO", "Descrição"}});
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(ve.grade->model())) {
    m->SetCamposEditaveis({"PRINCIPAL"});
    connect(m, &QAbstractItemModel::dataChanged, this, [this, m](const QModelIndex& de, const QModelIndex& ate) {
      const int c = m->ColunaDoCampo("PRINCIPAL");
      // Four cases are ignored: changes made while the main vehicle is being switched, marked by
      // trocandoPrincipal_, changes that begin after or end before the "Principal" column, and
      // changes made while a vehicle row is open. Without the flag, the rows altered by the switch
      // would start another one.
      if (trocandoPrincipal_ || c < de.column() || c > ate.column() ||
          cdsVeiculo.State() != qv::data::DataSetState::dsBrowse)
        return;
      // Model rows count from 0 and the data set's records from 1: ticking the first line passes
      // 1.
      qv::ui::guarded([this, &de] { PrincipalAlterado(de.row() + 1); });
    });
  }
  // This box is not bound to the plate field. What is typed is a search key, and the row receives
  // the plate as the register writes it once a vehicle is found.
  edVeiculo_ = new QLineEdit;
  edVeiculo_->setObjectName(QStringLiteral("edtPlacaVeiculo"));
  qv::core::gui::Maiusculas(edVeiculo_);
  BotaoPesquisa(edVeiculo_, this, [this] { PesquisaVeiculo(true); });
  // An empty plate is let through here, and PesquisaVeiculo then opens the search window. The
  // driver's box below behaves differently: left blank, it does nothing.
  qv::core::gui::AoInformarCodigo(edVeiculo_, [this] { PesquisaVeiculo(false); });
  ve.campos->addRow(QStringLiteral("Placa"), edVeiculo_);
  auto* descricao = EditorLigado<DbEdit>("edtDescricaoVeiculo", cdsVeiculo, "DESCRICAO");
  descricao->setReadOnly(true);
  ve.campos->addRow(QStringLiteral("Descrição"), descricao);
  v->addWidget(ve.caixa, 1);

  auto& mo = NovoPainel(
      pagina, "Motorista", QStringLiteral("Motoristas"), cdsMotorista, "grdMotorista",
      {.adiciona =
           [this] {
             cdsMotorista.Append();
             edMotorista_->clear();
             edMotorista_->setFocus();
           },
       .confere =
           [this] {
             return Positivo(cdsMotorista.FieldByName("CODMOTORISTA"))
                        ? std::string()
                        : std::string("Escolha um Motorista ou use o botão cancelar!");
           },
       .depoisDeExcluir = [this] { cdsMotorista.First(); },
       .semConfirmacao = true});
  painelMotorista_ = &mo;
  Colunas(mo.grade, cdsMotorista, {{"CODEXMOTORISTA", "Código"}, {"NOMEMOTORISTA", "Nome"}});
  edMotorista_ = new QLineEdit;
  edMotorista_->setObjectName(QStringLiteral("edtCodMotorista"));
  edMotorista_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edMotorista_));
  BotaoPesquisa(edMotorista_, this, [this] { PesquisaMotorista(true); });
  qv::core::gui::AoInformarCodigo(edMotorista_, [this] {
    if (!edMotorista_->text().trimmed().isEmpty()) PesquisaMotorista(false);
  });
  mo.campos->addRow(QStringLiteral("Código"), edMotorista_);
  auto* nome = EditorLigado<DbEdit>("edtNomeMotorista", cdsMotorista, "NOMEMOTORISTA");
  nome->setReadOnly(true);
  mo.campos->addRow(QStringLiteral("Nome"), nome);
  v->addWidget(mo.caixa, 1);
}

// Looks for the typed plate first and opens the search window when it is not found, is blank or
// the button was used. The vehicle goes into a fresh row of the list. One picked in the window is
// saved at once; one found by its plate waits for "Gravar".
void TForm_Cadastro_MDFe::PesquisaVeiculo(bool porBotao) {
  if (cdsVeiculo.State() != qv::data::DataSetState::dsBrowse) cdsVeiculo.Cancel();
  const std::string placa = qv::text::Maiusculas(std::string(qv::text::Apara(edVeiculo_->text().toStdString())));
  auto novo = [] {
    auto v = qv::core::TClasseDeCima<qv::app::PapelVeiculo>::Cria();
    // The company's own fleet: another company's vehicle cannot carry its manifest.
    v->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()), {}, true);
    return v;
  };
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  bool daJanela = false;
  if (!porBotao && !placa.empty() && placa != "-") {
    // The fleet register keeps a plate as its mask writes it, with the dash ("ABC-1D23"); the plate
    // typed here with or without it is the same one.
    std::string semTraco = placa;
    std::erase(semTraco, '-');
    // Typing "abc1d23" gives "ABC1D23" and then "ABC-1D23", while typing "ABC-1D23" gives itself
    // and then "ABC1D23", the dashed form not being repeated. The dash is put in only when seven
    // characters remain without it, and the first form that finds a vehicle wins.
    std::vector<std::string> formas{placa};
    for (const std::string& f : {semTraco, semTraco.size() == 7 ? semTraco.substr(0, 3) + "-" + semTraco.substr(3)
                                                                 : std::string()})
      if (!f.empty() && std::find(formas.begin(), formas.end(), f) == formas.end()) formas.push_back(f);
    for (const std::string& forma : formas) {
      // Each form is tried on a new object, so the plate filter of a failed try is not added to
      // the next one. The company's filter comes with the object each time.
      auto v = novo();
      v->SetFiltro("PLACA", qv::core::tcIgual, Variant(forma));
      if (v->Read() && v->GetCampo("CODIGO").TryInt64().value_or(0) > 0) {
        escolhido = std::move(v);
        break;
      }
    }
  }
  if (!escolhido) {
    escolhido = qv::core::gui::TPesquisa::PesquisaClasse(novo());
    daJanela = true;
  }
  // A row is opened even if nothing was chosen, so the panel's fields still have a row behind them
  // and the user can type again or cancel. The check on the vehicle code keeps this blank row from
  // being saved.
  cdsVeiculo.Append();
  if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) == 0) return;
  const Variant codigo = escolhido->GetCampo("CODIGO");
  // The blank row is dropped before the list is examined, so it counts neither as a repeated
  // vehicle nor against the list being empty. A new row is then opened in either case, since the
  // panel remains open even after the warning about a repeated vehicle.
  cdsVeiculo.Cancel();
  const bool repetido = cdsVeiculo.Locate("CODVEICULO", {codigo});
  const bool primeiro = cdsVeiculo.IsEmpty();
  cdsVeiculo.Append();
  if (repetido) {
    API::Mensagem("Veículo já incluso no MDF-e", TmAviso);
    edVeiculo_->setFocus();
    return;
  }
  // Finds out here whether the vehicle has others linked to it. Only the yes or no is remembered,
  // in vinculado_; VeiculoGravado reads the links again once the vehicle is really in the list.
  const auto vinculados = qv::core::TClasseDeCima<PapelVeiculosVinculados>::Cria();
  vinculados->SetFiltro("CODVEICULO", qv::core::tcIgual, codigo);
  qv::data::DataSet lidos;
  vinculados->CriaCamposCDS(lidos, true);
  vinculados->BDToClientDataset(lidos);
  auto poe = [this](const char* campo, const Variant& v) { cdsVeiculo.FieldByName(campo).SetValue(v); };
  poe("CODVEICULO", codigo);
  poe("PLACA", escolhido->GetCampo("PLACA"));
  // The first vehicle of an empty list becomes the main one and the later ones do not; the mark
  // can then be moved in the grid.
  poe("PRINCIPAL", Variant(primeiro ? "S" : "N"));
  poe("DESCRICAO", escolhido->GetCampo("DESCRICAO"));
  // The usual driver stays with the window until the vehicle is saved: the list does not keep him.
  motoristaDoVeiculo_ = {escolhido->GetCampo("CODMOTORISTA"), escolhido->GetCampo("CODEXTERNOMOTORISTA"),
                         escolhido->GetCampo("NOMEMOTORISTA")};
  vinculado_ = lidos.Active() && !lidos.IsEmpty();
  edVeiculo_->setText(QString::fromStdString(escolhido->GetCampo("PLACA").AsString()));
  if (daJanela) {
    // Pressing the button by code goes through the panel's whole save: the check, the post and
    // VeiculoGravado with its offer of the driver and the linked vehicles.
    if (auto* gravar = findChild<QPushButton*>(QStringLiteral("btnGravarVeiculo"))) gravar->click();
  }
}

// Runs once the vehicle has been posted and brings along what is tied to it: the usual driver, if
// the user agrees, and the linked vehicles without asking. The code is read first, while the saved
// vehicle is still the current row.
void TForm_Cadastro_MDFe::VeiculoGravado() {
  const Variant codigo = cdsVeiculo.FieldByName("CODVEICULO").Value();
  const auto [motorista, externo, nome] = motoristaDoVeiculo_;
  // The remembered driver is cleared before the question is asked, so the offer belongs to this
  // vehicle alone and is not made again when the next one is saved. The question appears only when
  // the vehicle has a driver and the manifest has none yet.
  motoristaDoVeiculo_ = {};
  if (motorista.TryInt64().value_or(0) > 0 && cdsMotorista.IsEmpty() &&
      API::Mensagem("O Motorista: " + nome.AsString() + " está vinculado ao veículo!\r\nDeseja adicioná-lo ao MDF-e?",
                    TmConfirma))
    Acrescenta(cdsMotorista, {{"CODMOTORISTA", motorista}, {"NOMEMOTORISTA", nome}, {"CODEXMOTORISTA", externo}});
  if (!vinculado_) return;
  vinculado_ = false;
  // The tractor's trailers go with it, each once, never the main vehicle.
  const auto vinculados = qv::core::TClasseDeCima<PapelVeiculosVinculados>::Cria();
  vinculados->SetFiltro("CODVEICULO", qv::core::tcIgual, codigo);
  qv::data::DataSet lidos;
  vinculados->CriaCamposCDS(lidos, true);
  vinculados->BDToClientDataset(lidos);
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    const Variant reboque = lidos.FieldByName("CODVEICULOV").Value();
    // Finding the code in the list covers both cases to skip: a linked vehicle added earlier and
    // one that is already the main vehicle. Those added are marked "N", leaving the choice of main
    // vehicle as it was.
    if (cdsVeiculo.Locate("CODVEICULO", {reboque})) continue;
    Acrescenta(cdsVeiculo, {{"CODVEICULO", reboque},
                            {"PLACA", lidos.FieldByName("PLACA").Value()},
                            {"PRINCIPAL", Variant("N")},
                            {"DESCRICAO", lidos.FieldByName("DESCRICAO").Value()}});
  }
}

// Works as the vehicle look-up does: typed code first, then the search window, and an immediate
// save only for a driver picked in the window. An unknown code also ends in the window instead of
// a message.
void TForm_Cadastro_MDFe::PesquisaMotorista(bool porBotao) {
  if (cdsMotorista.State() != qv::data::DataSetState::dsBrowse) cdsMotorista.Cancel();
  const std::string codigo = qv::text::SoDigitos(edMotorista_->text().toStdString());
  const bool digitado = !porBotao && !codigo.empty();
  std::unique_ptr<qv::core::TClasseBase> pessoa;
  bool daJanela = true;
  if (digitado) {
    auto p = std::make_unique<qv::core::TClasseBase>("TPessoa");
    // Eighteen digits always fit in a signed 64-bit number, whose largest value has nineteen, so
    // cutting the text there keeps a long entry from overflowing the conversion.
    p->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual,
                 Variant(qv::text::InteiroCampo<std::int64_t>(codigo.substr(0, 18), "Motorista")));
    // A typed code must belong to someone registered as an employee, the same group the search
    // window is opened for.
    p->SetFiltro("FUNCIONARIO", qv::core::tcIgual, Variant("S"));
    if (p->Read() && p->GetCampo("CODIGO").TryInt64().value_or(0) > 0) {
      pessoa = std::move(p);
      daJanela = false;
    }
  }
  if (!pessoa) pessoa = qv::core::gui::TPesquisa::PesquisaPessoaCodigo("FUNCIONARIO", 0, true);
  cdsMotorista.Append();
  if (!pessoa) return;
  const Variant chave = pessoa->GetCampo("CODIGO");
  // As with vehicles, the blank row is removed while the list is searched for this driver and
  // another is opened afterwards, repeated or not, so that the panel is not left without a row.
  cdsMotorista.Cancel();
  const bool repetido = cdsMotorista.Locate("CODMOTORISTA", {chave});
  cdsMotorista.Append();
  if (repetido) {
    API::Mensagem("Motorista já incluso no MDF-e", TmAviso);
    edMotorista_->setFocus();
    return;
  }
  cdsMotorista.FieldByName("CODMOTORISTA").SetValue(chave);
  cdsMotorista.FieldByName("NOMEMOTORISTA").SetValue(pessoa->GetCampo("NOME"));
  cdsMotorista.FieldByName("CODEXMOTORISTA").SetValue(pessoa->GetCampo("CODIGOEXTERNO"));
  edMotorista_->setText(QString::fromStdString(pessoa->GetCampo("CODIGOEXTERNO").AsString()));
  if (daJanela)
    if (auto* gravar = findChild<QPushButton*>(QStringLiteral("btnGravarMotorista"))) gravar->click();
}

// A row is either one of the company's own NF-e, looked up by number, or another issuer's, of
// which only the access key is typed. EMISSAO holds which, 1 or 2, and decides what is shown, what
// is checked and, in AverbacaoOnline, what can be sent. There is no change action for saved rows.
void TForm_Cadastro_MDFe::MontaNFe(QWidget* folha) {
  auto* v = new QVBoxLayout(folha);
  auto& n = NovoPainel(
      folha, "NFe", QStringLiteral("NF-e"), cdsNFe, "grdNFe",
      {.adiciona =
           [this] {
             cdsNFe.Append();
             cdsNFe.FieldByName("EMISSAO").SetValue(Variant(1));
             edNumeroNFe_->clear();
             MostraEmissaoNFe();
             edNumeroNFe_->setFocus();
           },
       .confere =
           [this] {
             edNumeroNFe_->setStyleSheet(QString());
             edChaveNFe_->setStyleSheet(QString());
             const auto& emissao = cdsNFe.FieldByName("EMISSAO");
             // A null EMISSAO is read as the company's own, here and in MostraEmissaoNFe. The two
             // must agree, or the check would paint an editor that is hidden.
             const bool propria = emissao.IsNull() || emissao.AsInteger() == 1;
             QLineEdit* falta = nullptr;
             if (propria && !Preenchido(cdsNFe.FieldByName("CODNFe"))) falta = edNumeroNFe_;
             if (!propria) {
               auto& chave = cdsNFe.FieldByName("CHAVENFETERCEIROS");
               // Another issuer's key is validated by its digits and then stored as digits only,
               // so a key pasted with spaces or dots is accepted if the digits are right. An own
               // NF-e has to carry the code that the look-up gives; a number typed alone is not
               // enough.
               if (!API::ValidaChaveNFE(chave.IsNull() ? std::string() : qv::text::SoDigitos(chave.AsString())))
                 falta = edChaveNFe_;
               else
                 chave.SetValue(Variant(qv::text::SoDigitos(chave.AsString())));
             }
             if (falta) {
               falta->setStyleSheet(QStringLiteral("background-color: rgb(255, 210, 210);"));
               falta->setFocus();
               // Ends the save without a message, since the painted and focused editor already
               // shows what is lacking. The row is not posted and stays open; the paint is removed
               // at the start of the next try.
               throw qv::core::SilentAbort();
             }
             return std::string();
           },
       .depoisDeExcluir = [this] { cdsNFe.First(); },
       .semConfirmacao = true});
  painelNFe_ = &n;
  Colunas(n.grade, cdsNFe, {{"NUMERONFE", "Número NF-e"}, {"CHAVENFE", "Chave NF-e"}, {"CHAVENFETERCEIROS", "Chave NF-e Terceiros"}});
  auto* varias = new QPushButton(QStringLiteral("Adicionar Várias NF-e's"));
  varias->setObjectName(QStringLiteral("btnAdicionarVariasNFe"));
  connect(varias, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AdicionaVariasNFe(); }); });
  // The extra button goes before the stretch that closes the button row, and is then listed among
  // the operations so that the panel treats it like its own.
  if (auto* linha = qobject_cast<QBoxLayout*>(n.caixa->layout()->itemAt(1)->layout())) linha->insertWidget(linha->count() - 1, varias);
  n.operacoes.push_back(varias);

  auto* emissao = new QGroupBox(QStringLiteral("Emissão"));
  emissao->setObjectName(QStringLiteral("rgNFeEmissao"));
  auto* l = new QHBoxLayout(emissao);
  rbNFePropria_ = new QRadioButton(QStringLiteral("Própria"));
  rbNFePropria_->setObjectName(QStringLiteral("rbNFePropria"));
  rbNFeTerceiros_ = new QRadioButton(QStringLiteral("Terceiros"));
  rbNFeTerceiros_->setObjectName(QStringLiteral("rbNFeTerceiros"));
  for (auto [r, codigo] : {std::pair{rbNFePropria_, 1}, std::pair{rbNFeTerceiros_, 2}}) {
    l->addWidget(r);
    connect(r, &QRadioButton::clicked, this, [this, codigo = codigo] {
      qv::ui::guarded([this, codigo] {
        // With no row open a click on a radio writes nothing. Otherwise the code is stored first,
        // because MostraEmissaoNFe decides from the field and not from the radio.
        if (cdsNFe.State() == qv::data::DataSetState::dsBrowse) return;
        cdsNFe.FieldByName("EMISSAO").SetValue(Variant(codigo));
        MostraEmissaoNFe();
      });
    });
  }
  l->addStretch(1);
  n.campos->addRow(emissao);
  // The helper builds the number, key and filter rows and returns the two widgets needed later:
  // the number box, which is a search key and not a bound field, and the box that hides documents
  // already used in manifests.
  std::tie(edNumeroNFe_, chkFiltroNFe_) =
      CamposDoDocumento(n.campos, this, {"edtNFeNumero", "Número NF-e", "edtChaveNFe", "CHAVENFE", "cbFiltroNFe", "NFe"},
                        cdsNFe, [this](bool porBotao) { PesquisaNFe(porBotao); });
  edChaveNFe_ = EditorLigado<DbEdit>("edtChaveNFeTerceiros", cdsNFe, "CHAVENFETERCEIROS");
  // An access key has 44 digits, so nothing longer can be typed.
  edChaveNFe_->setMaxLength(44);
  edChaveNFe_->setToolTip(QStringLiteral("§ 7º Na hipótese estabelecida no inciso II desta Cláusula, a obrigatoriedade de "
                                         "emissão do MDF-e \né do destinatário quando ele é o responsável pelo transporte "
                                         "e está credenciado a emitir NF-e."));
  n.campos->addRow(QStringLiteral("Chave NF-e Terceiros"), edChaveNFe_);
  v->addWidget(n.caixa);
}

// Shows either the rows of the company's own NF-e, with number, key and filter, or the single row
// for another issuer's key. It hides rows and keeps their contents. It has to run after each
// change of EMISSAO and after a new row is appended.
void TForm_Cadastro_MDFe::MostraEmissaoNFe() {
  const auto& emissao = cdsNFe.FieldByName("EMISSAO");
  const bool propria = emissao.IsNull() || emissao.AsInteger() == 1;
  rbNFePropria_->setChecked(propria);
  rbNFeTerceiros_->setChecked(!propria);
  auto* campos = painelNFe_->campos;
  for (QWidget* w : std::initializer_list<QWidget*>{edNumeroNFe_, findChild<QWidget*>(QStringLiteral("edtChaveNFe")),
                                                    chkFiltroNFe_})
    campos->setRowVisible(w, propria);
  campos->setRowVisible(edChaveNFe_, !propria);
}

// Finds an authorised NF-e of the company, by typed number or in the search window, and puts it in
// the open row. The row is left open with the cursor on "Gravar", so the user confirms it, unlike
// a vehicle picked in its window.
void TForm_Cadastro_MDFe::PesquisaNFe(bool porBotao) {
  auto novo = [this] {
    auto nfe = qv::core::TRegistroClasses::CriaOuGenerica("TNFe");
    nfe->SetFiltro("STATUS", qv::core::tcIgual, Variant("A"), {}, true);
    // Only the company's own NF-e go in its manifest as its own.
    nfe->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()), {}, true);
    if (chkFiltroNFe_->isChecked()) {
      auto codigos = CodigosDaLista(qv::reports::TConsulta().GetMDFENFE());
      // An empty list of used documents adds no filter at all: with nothing to exclude, the
      // condition is left out instead of being built from an empty list.
      if (!codigos.empty())
        nfe->SetFiltroLista("CODIGO", qv::core::tcNotIn,
                            qv::core::TFiltro::GeraArrayFiltro(codigos, qv::core::ftInteger), true);
    }
    return nfe;
  };
  const std::string numero = qv::text::SoDigitos(edNumeroNFe_->text().toStdString());
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  if (!porBotao) {
    // Leaving the box blank does nothing; only the button opens the window without a number. A
    // number that finds nothing does go on to the window.
    if (numero.empty()) return;
    auto nfe = novo();
    nfe->SetFiltro("NUMERONFE", qv::core::tcIgual,
                   Variant(qv::text::InteiroCampo<std::int64_t>(numero.substr(0, 18), "Número da NF-e")));
    if (nfe->Read() && nfe->GetCampo("CODIGO").TryInt64().value_or(0) > 0) escolhido = std::move(nfe);
  }
  if (!escolhido) escolhido = qv::core::gui::TPesquisa::PesquisaClasse(novo());
  if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) == 0) return;
  const std::string codigo = escolhido->GetCampo("CODIGO").AsString();
  const bool linhaNova = cdsNFe.State() == qv::data::DataSetState::dsInsert || cdsNFe.IsEmpty();
  // The position is taken before the cancel, so that a row that was being edited can be found
  // again once the list has been searched.
  const int linha = cdsNFe.RecNo();
  if (cdsNFe.State() != qv::data::DataSetState::dsBrowse) cdsNFe.Cancel();
  bool repetido = false;
  for (cdsNFe.First(); !repetido && !cdsNFe.Eof(); cdsNFe.Next())
    repetido = (linhaNova || cdsNFe.RecNo() != linha) && cdsNFe.FieldByName("CODNFe").AsString() == codigo;
  if (linhaNova) {
    cdsNFe.Append();
    // The cancel above threw away the defaults given when the row was first appended, so the mark
    // of an own NF-e has to be written again on the new one.
    cdsNFe.FieldByName("EMISSAO").SetValue(Variant(1));
  } else {
    cdsNFe.SetRecNo(linha);
    cdsNFe.Edit();
  }
  // The row is open again by this point, so a repeated NF-e leaves the user in the same panel,
  // able to type another number.
  if (repetido) {
    API::Mensagem("Nfe já incluso no MDF-e", TmAviso);
    edNumeroNFe_->setFocus();
    return;
  }
  cdsNFe.FieldByName("CODNFe").SetValue(Variant(qv::text::InteiroCampo<std::int64_t>(codigo, "CODNFe")));
  cdsNFe.FieldByName("NUMERONFE").SetValue(escolhido->GetCampo("NUMERONFE"));
  cdsNFe.FieldByName("CHAVENFE").SetValue(escolhido->GetCampo("CHAVEACESSO"));
  edNumeroNFe_->setText(QString::fromStdString(escolhido->GetCampo("NUMERONFE").AsString()));
  if (auto* gravar = findChild<QPushButton*>(QStringLiteral("btnGravarNFe"))) gravar->setFocus();
}

// Three levels are edited together. A CT-e owns transport units and dangerous products through its
// CONTROLE, and a unit owns seals through its CONTROLEUNITARIO. Each child list has a full version
// for the manifest and a working copy for the open parent. Units and products go to the full lists
// when the CT-e is saved, the seals when their unit is saved.
void TForm_Cadastro_MDFe::MontaCTe(QWidget* folha) {
  ListaCodigos(cdsTipoUnidadeTransporte, {{1, "Rodoviário Tração"},
                                          {2, "Rodoviário Reboque"},
                                          {3, "Navio"},
                                          {4, "Balsa"},
                                          {5, "Aeronave"},
                                          {6, "Vagão"},
                                          {7, "Outros"}});
  auto* v = new QVBoxLayout(folha);
  auto controle = [this] { return cdsCTe.FieldByName("CONTROLE").AsInteger(); };
  auto temChave = [this](const char* aviso) {
    // Children may be added only once a CT-e has been found, the sign being its key in the row.
    // The exception leaves the caller before it appends anything, so the child's panel does not
    // open.
    if (!Preenchido(cdsCTe.FieldByName("CHAVECTE"))) {
      API::Mensagem(aviso, TmAdvertencia);
      throw qv::core::SilentAbort();
    }
  };
  auto* folhas = new QTabWidget;
  folhas->setObjectName(QStringLiteral("pcDadosCTe"));
  auto fechaFilhos = [this] {
    // The innermost panel is closed first: the seals sit inside the unit's fields, and the units
    // beside the CT-e's. Once no row is open, the three working copies are emptied.
    painelLacre_->Cancela();
    painelUnidade_->Cancela();
    painelPerigosos_->Cancela();
    for (auto* ds : {&cdsInfUniTranspCTeEdicao, &cdsLacreUnidTranspEdicao, &cdsProdPerigososEdicao}) ds->EmptyDataSet();
  };
  auto& c = NovoPainel(
      folha, "Cte", QStringLiteral("CT-e"), cdsCTe, "grdCTe",
      {.adiciona =
           [this, folhas, fechaFilhos] {
             fechaFilhos();
             folhas->setCurrentIndex(0);
             // The count plus one is a free number here because deleting a CT-e renumbers the rest
             // from 1 without gaps. If that renumbering were dropped, this could repeat a number
             // whose children still exist.
             const int proximo = cdsCTe.RecordCount() + 1;
             cdsCTe.Append();
             cdsCTe.FieldByName("CONTROLE").SetValue(Variant(proximo));
             edNumeroCTe_->clear();
             edNumeroCTe_->setFocus();
           },
       .altera =
           [this, folhas, fechaFilhos, controle] {
             fechaFilhos();
             folhas->setCurrentIndex(0);
             // Only the units and the products are loaded here. The seals are loaded when one of
             // the units is opened, since the working copy of seals serves one unit at a time.
             CopiaFilhos(cdsInfUniTranspCTe, cdsInfUniTranspCTeEdicao, controle());
             CopiaFilhos(cdsProdPerigosos, cdsProdPerigososEdicao, controle());
             cdsCTe.Edit();
             // The number box is a search key without a field of its own, so it has to be filled
             // by hand when a saved row opens.
             edNumeroCTe_->setText(QString::fromStdString(cdsCTe.FieldByName("NUMEROCTE").AsString()));
           },
       .confere =
           [this] {
             edNumeroCTe_->setStyleSheet(QString());
             if (!Preenchido(cdsCTe.FieldByName("CODCTE"))) {
               edNumeroCTe_->setStyleSheet(QStringLiteral("background-color: rgb(255, 210, 210);"));
               edNumeroCTe_->setFocus();
               // What was typed and not taken is said, not dropped.
               return std::string("Nenhum CT-e foi escolhido: informe o número ou a chave de um CT-e autorizado "
                                  "da empresa e tecle Enter, ou escolha-o na pesquisa.");
             }
             return std::string();
           },
       .depoisDeGravar =
           [this, controle] {
             // Child rows still open are dropped before the copies are written, so only children
             // confirmed with their own "Gravar" reach the full lists.
             painelLacre_->Cancela();
             painelUnidade_->Cancela();
             painelPerigosos_->Cancela();
             GravaFilhos(cdsInfUniTranspCTeEdicao, cdsInfUniTranspCTe, controle());
             GravaFilhos(cdsProdPerigososEdicao, cdsProdPerigosos, controle());
             // Seals of units no longer listed would otherwise stay behind, tied to nothing.
             cdsLacreUnidTransp.First();
             // The step forward is taken only when a seal stays, since after a deletion the cursor
             // already stands on the next row. A seal names its unit in CONTROLE, to be matched
             // against the unit's CONTROLEUNITARIO and not against the unit's own CONTROLE, which
             // is the CT-e's number.
             while (!cdsLacreUnidTransp.Eof()) {
               const Variant dono = cdsLacreUnidTransp.FieldByName("CONTROLE").Value();
               if (cdsInfUniTranspCTe.Locate("CONTROLEUNITARIO", {dono})) cdsLacreUnidTransp.Next();
               else cdsLacreUnidTransp.Delete();
             }
             CalculaValorPeso();
             auto& p = ProdutoEmEdicao();
             // One CT-e in the list answers "S" and two answer "N", overriding an answer given
             // earlier by hand. The place fields are not emptied here, unlike in MDFeLotacao.
             p.FieldByName("INFORMALOTACAO").SetValue(Variant(cdsCTe.RecordCount() <= 1 ? "S" : "N"));
             MostraProdutoPredominante();
           },
       .depoisDeCancelar = fechaFilhos,
       .antesDeExcluir =
           [this, controle] {
             const auto c = controle();
             // The seals go first, because they can be reached only through the units of this
             // CT-e. Once the units were gone there would be no way to tell which seals were
             // theirs.
             for (cdsInfUniTranspCTe.First(); !cdsInfUniTranspCTe.Eof(); cdsInfUniTranspCTe.Next())
               if (cdsInfUniTranspCTe.FieldByName("CONTROLE").AsInteger() == c)
                 ApagaFilhos(cdsLacreUnidTransp, cdsInfUniTranspCTe.FieldByName("CONTROLEUNITARIO").AsInteger());
             ApagaFilhos(cdsInfUniTranspCTe, c);
             ApagaFilhos(cdsProdPerigosos, c);
             // Returns to the CT-e being deleted, as the panel removes the current row right after
             // this.
             cdsCTe.Locate("CONTROLE", {Variant(c)});
           },
       .depoisDeExcluir =
           [this] {
             // The rows numbered again in list order, their children following their number.
             std::int64_t n = 0;
             for (cdsCTe.First(); !cdsCTe.Eof(); cdsCTe.Next()) {
               const auto antigo = cdsCTe.FieldByName("CONTROLE").AsInteger();
               // With 1, 2 and 3 in the list and 2 deleted, the first row keeps its number and the
               // one numbered 3 becomes 2, taking its units and products along. Going upwards, the
               // new number has already been vacated, so the children of two CT-e do not mix. The
               // seals need no change, since they follow the unit's number.
               if (antigo == ++n) continue;
               for (auto* ds : {&cdsInfUniTranspCTe, &cdsProdPerigosos})
                 for (ds->First(); !ds->Eof(); ds->Next())
                   if (ds->FieldByName("CONTROLE").AsInteger() == antigo) {
                     ds->Edit();
                     ds->FieldByName("CONTROLE").SetValue(Variant(n));
                     ds->Post();
                   }
               cdsCTe.Edit();
               cdsCTe.FieldByName("CONTROLE").SetValue(Variant(n));
               cdsCTe.Post();
             }
             // The totals are summed after the renumbering, from the CT-e that remain; with none
             // left they become zero unless they are entered by hand.
             CalculaValorPeso();
           },
       .semConfirmacao = true});
  painelCTe_ = &c;
  Colunas(c.grade, cdsCTe, {{"NUMEROCTE", "Número do CT-e"}, {"CHAVECTE", "Chave do CT-e"}});
  // The CT-e's own fields beside its units and dangerous products: stacked under them, an open CT-e
  // left its list and its units' list less than three rows each on a 1024×640 screen.
  auto* ladoALado = new QHBoxLayout;
  auto* documento = new QFormLayout;
  std::tie(edNumeroCTe_, chkFiltroCTe_) =
      CamposDoDocumento(documento, this, {"edtCTeNumero", "Número CT-e", "edtChaveCTe", "CHAVECTE", "cbFiltroCte", "CTe"},
                        cdsCTe, [this](bool porBotao) { PesquisaCTe(porBotao); });
  ladoALado->addLayout(documento, 1);
  ladoALado->addWidget(folhas, 1);
  c.campos->addRow(ladoALado);

  auto* unidades = new QWidget;
  unidades->setLayout(new QVBoxLayout);
  folhas->addTab(unidades, QStringLiteral("Inf. Unidade Transporte"));
  auto& u = NovoPainel(
      unidades, "InfUniTransp", QStringLiteral("Unidades de Transporte"), cdsInfUniTranspCTeEdicao, "grdInfUniTransp",
      {.adiciona =
           [this, temChave, controle] {
             // Checked before anything is numbered or emptied, so a refusal leaves the working
             // copies as they were.
             temChave("Insira um Cte para adicionar as Informações de Unidade de Transporte!");
             // Numbered across the manifest: a seal names its unit by this number alone.
             std::int64_t proximo = 1;
             // Both lists are searched because units of other CT-e are in the full list while
             // those just added are still in the copy. With units 1 and 2 saved under one CT-e and
             // 3 in the copy of another, the next is 4.
             for (auto* ds : {&cdsInfUniTranspCTe, &cdsInfUniTranspCTeEdicao})
               for (ds->First(); !ds->Eof(); ds->Next())
                 proximo = std::max(proximo, ds->FieldByName("CONTROLEUNITARIO").AsInteger() + 1);
             cdsLacreUnidTranspEdicao.EmptyDataSet();
             auto& e = cdsInfUniTranspCTeEdicao;
             e.Append();
             e.FieldByName("CONTROLEUNITARIO").SetValue(Variant(proximo));
             e.FieldByName("CONTROLE").SetValue(Variant(controle()));
           },
       .altera =
           [this] {
             // The seals of the unit opened before are removed, then those of this unit are copied
             // from the manifest's list.
             cdsLacreUnidTranspEdicao.EmptyDataSet();
             CopiaFilhos(cdsLacreUnidTransp, cdsLacreUnidTranspEdicao,
                         cdsInfUniTranspCTeEdicao.FieldByName("CONTROLEUNITARIO").AsInteger());
             cdsInfUniTranspCTeEdicao.Edit();
           },
       .confere =
           [this] {
             auto& e = cdsInfUniTranspCTeEdicao;
             const auto& tipo = e.FieldByName("TIPOUNIDADETRANSPORTE");
             // The list has no code 0, so a type that is null or below 1 means none was chosen.
             if (tipo.IsNull() || tipo.AsInteger() < 1 || !Preenchido(e.FieldByName("INDICADORUNITTRANSP")))
               return std::string("Preencha todos os dados para poder gravar as Inf. Unidade Transporte!");
             return std::string();
           },
       .depoisDeGravar =
           [this] {
             // A seal still being typed is dropped, and the rest replace this unit's seals in the
             // full list. This happens with the unit, before the CT-e itself is saved.
             painelLacre_->Cancela();
             GravaFilhos(cdsLacreUnidTranspEdicao, cdsLacreUnidTransp,
                         cdsInfUniTranspCTeEdicao.FieldByName("CONTROLEUNITARIO").AsInteger());
           },
       .depoisDeCancelar =
           [this] {
             painelLacre_->Cancela();
             cdsLacreUnidTranspEdicao.EmptyDataSet();
           },
       .semConfirmacao = true});
  painelUnidade_ = &u;
  Colunas(u.grade, cdsInfUniTranspCTeEdicao,
          {{"TIPOUNIDADETRANSPORTE", "Tipo Unidade Transporte"}, {"INDICADORUNITTRANSP", "Indicador Unidade Transporte"}});
  TextoNaColuna(u.grade, "TIPOUNIDADETRANSPORTE", cdsTipoUnidadeTransporte);
  u.campos->addRow(QStringLiteral("Tipo"), Combo("lcbTipoUnidadeTransporte", cdsInfUniTranspCTeEdicao,
                                                 "TIPOUNIDADETRANSPORTE", cdsTipoUnidadeTransporte));
  auto* ident = EditorLigado<DbEdit>("edtIndicadorUnidTransp", cdsInfUniTranspCTeEdicao, "INDICADORUNITTRANSP");
  // Letters and digits only; the pattern also accepts an empty text, which the panel's check
  // refuses on saving.
  ident->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), ident));
  u.campos->addRow(QStringLiteral("Identificação"), ident);
  unidades->layout()->addWidget(u.caixa);
  auto& l = NovoPainel(u.dados, "LacreUnidTransp", QStringLiteral("Lacre Unid Transporte"), cdsLacreUnidTranspEdicao,
                       "grdLacreUnidTransp",
                       {.adiciona =
                            [this] {
                              auto& e = cdsLacreUnidTranspEdicao;
                              const int proximo = e.RecordCount() + 1;
                              e.Append();
                              e.FieldByName("CONTROLEUNITARIO").SetValue(Variant(proximo));
                              // The seal's link is the unit's number, which is unique in the whole
                              // manifest, while its own CONTROLEUNITARIO above counts only inside
                              // the unit.
                              e.FieldByName("CONTROLE")
                                  .SetValue(cdsInfUniTranspCTeEdicao.FieldByName("CONTROLEUNITARIO").Value());
                            },
                        .altera = [this] { cdsLacreUnidTranspEdicao.Edit(); },
                        .confere =
                            [this] {
                              return Preenchido(cdsLacreUnidTranspEdicao.FieldByName("NUMEROLACRE"))
                                         ? std::string()
                                         : std::string("Preencha o lacre para continuar!");
                            },
                        .semConfirmacao = true});
  painelLacre_ = &l;
  Colunas(l.grade, cdsLacreUnidTranspEdicao, {{"NUMEROLACRE", "Número Lacre"}});
  l.campos->addRow(QStringLiteral("Lacre"), EditorLigado<DbEdit>("edtNumeroLacre", cdsLacreUnidTranspEdicao, "NUMEROLACRE"));
  // The seals' panel is a row of the unit's own form, so it is shown and hidden together with the
  // fields of the open unit.
  u.campos->addRow(l.caixa);

  auto* perigosos = new QWidget;
  perigosos->setLayout(new QVBoxLayout);
  folhas->addTab(perigosos, QStringLiteral("Dados Produtos Perigosos"));
  auto& pp = NovoPainel(
      perigosos, "ProdPerigosos", QStringLiteral("Produtos Perigosos"), cdsProdPerigososEdicao, "grdProdPerigosos",
      {.adiciona =
           [this, temChave, controle] {
             temChave("Insira um Cte para adicionar as Informações de Produtos Perigosos!");
             auto& e = cdsProdPerigososEdicao;
             const int proximo = e.RecordCount() + 1;
             e.Append();
             e.FieldByName("CONTROLEUNITARIO").SetValue(Variant(proximo));
             e.FieldByName("CONTROLE").SetValue(Variant(controle()));
           },
       .altera = [this] { cdsProdPerigososEdicao.Edit(); },
       .confere =
           [this] {
             auto& e = cdsProdPerigososEdicao;
             if (!Preenchido(e.FieldByName("NUMEROONU")) || !Preenchido(e.FieldByName("QUANTTOTALPROD")))
               return std::string("Preencha número ONU e a quantidade total produto!");
             // The text goes through QString so that characters are counted, not the bytes of the
             // UTF-8 string, and the spaces around it are removed first. Anything longer than four
             // characters is refused.
             if (QString::fromStdString(std::string(qv::text::Apara(e.FieldByName("NUMEROONU").AsString()))).size() > 4)
               return std::string("Número ONU deve conter 4 dígitos!");
             return std::string();
           },
       .semConfirmacao = true});
  painelPerigosos_ = &pp;
  const std::pair<const char*, const char*> campos[] = {{"NUMEROONU", "Número ONU"},
                                                        {"NOMEPRODEMBARQUE", "Nome Produto Embarque"},
                                                        {"CLASSERISCO", "Classe e Risco"},
                                                        {"GRUPOEMBALAGEM", "Grupo Embalagem"},
                                                        {"QUANTTOTALPROD", "Quant Total Prod"},
                                                        {"QUANTTIPOVALUMES", "Quant e Tipo Volume"}};
  Colunas(pp.grade, cdsProdPerigososEdicao,
          {campos[0], campos[1], campos[2], campos[3], campos[4], campos[5]});
  for (const auto& [campo, rotulo] : campos)
    pp.campos->addRow(QString::fromUtf8(rotulo),
                      EditorLigado<DbEdit>((std::string("edt") + campo).c_str(), cdsProdPerigososEdicao, campo));
  perigosos->layout()->addWidget(pp.caixa);
  v->addWidget(c.caixa);
}

// Accepts a CT-e by its 44-digit key, by a number of up to nine digits or from the search window,
// and fills the open row with its number, key, value and weight. A key with no match and an entry
// of any other length are answered with a message; an unmatched number opens the window. The row
// is left open for the user to save.
void TForm_Cadastro_MDFe::PesquisaCTe(bool porBotao) {
  auto novo = [] {
    auto cte = qv::core::TRegistroClasses::CriaOuGenerica("TCte");
    cte->SetFiltro("STATUS", qv::core::tcIgual, Variant("A"), {}, true);
    cte->SetFiltro("TIPOCTE", qv::core::tcIgual, Variant(0), {}, true);
    // Only the company's own CT-e go in its manifest.
    cte->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()), {}, true);
    return cte;
  };
  auto cte = novo();
  // Excludes the CT-e returned by the query on manifests, but only if there are any; the user
  // turns this off with the box beside the number.
  if (chkFiltroCTe_->isChecked()) {
    auto codigos = CodigosDaLista(qv::reports::TConsulta().GetMDFECTE());
    if (!codigos.empty())
      cte->SetFiltroLista("CODIGO", qv::core::tcNotIn, qv::core::TFiltro::GeraArrayFiltro(codigos, qv::core::ftInteger),
                          true);
  }
  const std::string numero = qv::text::SoDigitos(edNumeroCTe_->text().toStdString());
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  // A CT-e's number has up to nine digits; 44 are its access key, typed or read from the DACTE.
  constexpr std::size_t kDigitosChave = 44, kDigitosNumero = 9;
  if (!porBotao && numero.size() == kDigitosChave) {
    cte->SetFiltro("CHAVE", qv::core::tcIgual, Variant(numero));
    if (!cte->Read() || cte->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
      API::Mensagem("Nenhum CT-e autorizado desta empresa tem a chave " + numero +
                        ".\r\nO MDF-e da empresa lista os CT-e que ela emitiu: informe o número de um deles ou "
                        "escolha-o na pesquisa.",
                    TmAdvertencia);
      // The faulty text is selected so that the next reading or typing replaces it. The open row
      // is untouched at this point, because the list is handled only after a CT-e has been chosen.
      edNumeroCTe_->selectAll();
      edNumeroCTe_->setFocus();
      return;
    }
    escolhido = std::move(cte);
  } else if (!porBotao && numero.size() > kDigitosNumero) {
    API::Mensagem("Número de CT-e inválido: informe o número (até 9 dígitos) ou a chave de acesso (44 dígitos).",
                  TmAdvertencia);
    edNumeroCTe_->selectAll();
    edNumeroCTe_->setFocus();
    return;
  } else if (!porBotao && !numero.empty()) {
    cte->SetFiltro("NUMERO", qv::core::tcIgual,
                   Variant(qv::text::InteiroCampo<std::int64_t>(numero, "Número do CT-e")));
    // A match takes over the object and skips the window. Without one the filter is cleared, so
    // that the same object can go on to the search window without being limited to the number that
    // was not found.
    if (cte->Read() && cte->GetCampo("CODIGO").TryInt64().value_or(0) > 0) escolhido = std::move(cte);
    else cte->LimpaFiltro();
  } else if (!porBotao) {
    // A blank box ends here, so passing through the field with nothing typed does not open the
    // search window.
    return;
  }
  if (!escolhido) escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::move(cte));
  if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) == 0) return;
  const std::string codigo = escolhido->GetCampo("CODIGO").AsString();
  // The open row is put aside while the list is searched, then taken up again.
  const bool linhaNova = cdsCTe.State() == qv::data::DataSetState::dsInsert || cdsCTe.IsEmpty();
  // The number has to be read before the cancel, which discards the new row. Units and products
  // already in the working copies carry it, so the row opened again must have the same one or they
  // would lose their parent.
  const Variant controleAberto = cdsCTe.FieldByName("CONTROLE").Value();
  const int linha = cdsCTe.RecNo();
  if (cdsCTe.State() != qv::data::DataSetState::dsBrowse) cdsCTe.Cancel();
  bool repetido = false;
  for (cdsCTe.First(); !repetido && !cdsCTe.Eof(); cdsCTe.Next())
    repetido = cdsCTe.FieldByName("CODCTE").AsString() == codigo;
  if (linhaNova) {
    cdsCTe.Append();
    cdsCTe.FieldByName("CONTROLE").SetValue(controleAberto);
  } else {
    // A row that was being changed is found by its position and opened for editing again; its
    // CONTROLE is already stored, so it needs no restoring.
    cdsCTe.SetRecNo(linha);
    cdsCTe.Edit();
  }
  if (repetido) {
    API::Mensagem("Cte já incluso no MDF-e", TmAviso);
    edNumeroCTe_->setFocus();
    return;
  }
  cdsCTe.FieldByName("CODCTE").SetValue(Variant(qv::text::InteiroCampo<std::int64_t>(codigo, "CODCTE")));
  cdsCTe.FieldByName("NUMEROCTE").SetValue(escolhido->GetCampo("NUMERO"));
  cdsCTe.FieldByName("CHAVECTE").SetValue(escolhido->GetCampo("CHAVE"));
  // Value and weight are kept in the CT-e's row because CalculaValorPeso adds them up from the
  // list, without reading the CT-e again.
  cdsCTe.FieldByName("VALORCARGA").SetValue(escolhido->GetCampo("VALORCARGA"));
  cdsCTe.FieldByName("PESOTOTAL").SetValue(escolhido->GetCampo("PESOTOTAL"));
  edNumeroCTe_->setText(QString::fromStdString(escolhido->GetCampo("NUMERO").AsString()));
  // The CT-e's start and end offered for an MDF-e that has none yet.
  qv::data::DataSet municipios;
  qv::app::TDMAuxiliares::CriaClientDataSet(municipios, "MUNICIPIO");
  for (auto [campo, nome, inicio, uso] :
       {std::tuple{"CODMUNINI", "NOMEMUNINI", "Município de início ", "Local de coleta"},
        std::tuple{"CODMUNFIM", "NOMEMUNFIM", "Município de final ", "Local de entrega"}}) {
    const auto& atual = cdsDados.FieldByName(campo);
    // A municipality already given is left alone and nothing is asked; null and 0 both count as
    // not given, 0 being what PesquisaMunicipio leaves after a failed choice. A code missing from
    // the municipality table is passed over as well, since there would be no name to show.
    if (!atual.IsNull() && atual.AsInteger() != 0) continue;
    const Variant mun = escolhido->GetCampo(campo);
    if (!municipios.Active() || !municipios.Locate("CODIGO", {mun})) continue;
    const std::string nomeMun = municipios.FieldByName("NOME").AsString();
    if (!API::Mensagem(std::string(inicio) + nomeMun + " está vinculado ao CTe selecionado!\r\nDeseja utilizá-lo como " +
                           uso + " do MDFe?",
                       TmConfirma))
      continue;
    cdsDados.FieldByName(campo).SetValue(mun);
    if (auto* n = cdsDados.FindField(nome)) n->SetValue(Variant(nomeMun));
  }
  if (auto* gravar = findChild<QPushButton*>(QStringLiteral("btnGravarCte"))) gravar->setFocus();
}

// Adds up the value and weight of the listed CT-e into the manifest's totals. Totals entered by
// hand are respected, and nothing is written unless the manifest is being inserted or edited. The
// loop leaves cdsCTe at its end, so a caller must read what it needs from the current row
// beforehand.
void TForm_Cadastro_MDFe::CalculaValorPeso() {
  const auto estado = cdsDados.State();
  if (Letra(cdsDados.FieldByName("TOTALIZADORMANUAL")) == "S" ||
      (estado != qv::data::DataSetState::dsEdit && estado != qv::data::DataSetState::dsInsert))
    return;
  qv::data::Currency valor;
  double peso = 0;
  for (cdsCTe.First(); !cdsCTe.Eof(); cdsCTe.Next()) {
    // Null amounts are skipped and count as nothing: 1000.00, null and 250.50 add up to 1250.50.
    // Money is summed in the currency type and not in floating point, which is used for the weight
    // alone.
    if (!cdsCTe.FieldByName("VALORCARGA").IsNull()) valor = valor + cdsCTe.FieldByName("VALORCARGA").AsCurrency();
    if (!cdsCTe.FieldByName("PESOTOTAL").IsNull()) peso += cdsCTe.FieldByName("PESOTOTAL").AsFloat();
  }
  cdsDados.FieldByName("VALORCARGA").SetValue(Variant(valor));
  cdsDados.FieldByName("QUANTIDADECARGA").SetValue(Variant(peso));
}

// The vessel's fields are bound straight to cdsAquaviario and four lists follow on sub-tabs. The
// marks for required fields are set on the data sets before any editor exists, so they hold for
// the lists' own checks as well as for the save. The page is shown only for mode 3, through
// MostraPaginasDoModal.
void TForm_Cadastro_MDFe::MontaAquaviario() {
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsTipoEmbarcacao, "TIPOEMBARCACAO");
  ListaCodigos(cdsTipoNavegacao, {{0, "Interior"}, {1, "Cabotagem"}, {3, "Não informado"}});
  ListaCodigos(cdsTipoTerminal, {{0, "Carregamento"}, {1, "Descarregamento"}});
  ListaCodigos(cdsTipoUnidadeCarga, {{1, "Container"}, {2, "ULD"}, {3, "Pallet"}, {4, "Outros"}});
  ListaCodigos(cdsTipoUnidadeVazia, {{1, "Rodoviário tração do tipo caminhão"}, {2, "Rodoviário reboque do tipo carreta"}});
  tabAquaviario_ = new QWidget;
  tabAquaviario_->setObjectName(QStringLiteral("tabAquaviario"));
  PaginasDados()->addTab(tabAquaviario_, QStringLiteral("Aquaviário"));
  auto* v = new QVBoxLayout(tabAquaviario_);
  // What must be filled is marked for the save's check, which paints what is missing.
  auto obrigatorios = [](qv::data::DataSet& ds, std::initializer_list<const char*> campos) {
    for (const char* c : campos) ds.FieldByName(c).Tag = 99;
  };
  obrigatorios(cdsAquaviario, {"IRIN", "TIPOEMBARCACAO", "CODIGOEMBARCACAO", "NOMEEMBARCACAO", "NUMEROVIAGEM",
                               "CODIGOPORTOEMBARQUE", "CODIGOPORTODESEMBARQUE"});
  obrigatorios(cdsTerminais, {"NOME", "TIPO"});
  obrigatorios(cdsComboio, {"IDENTIFICACAO", "BALSA"});
  obrigatorios(cdsUnidadeCarga, {"IDENTIFICACAO", "TIPO"});
  obrigatorios(cdsUnidadeTransporte, {"IDENTIFICACAO", "TIPO"});
  auto* navio = new QGridLayout;
  auto& a = cdsAquaviario;
  // An installation whose vessel-type table came empty still types the authority's code.
  QWidget* tipo = nullptr;
  if (cdsTipoEmbarcacao.Active() && !cdsTipoEmbarcacao.IsEmpty()) {
    auto* lista = EditorLigado<DbLookupCombo>("lcbTipoEmbarcacao", a, "TIPOEMBARCACAO");
    lista->SetLookup(&cdsTipoEmbarcacao, "CODIGO", "DESCRICAO");
    tipo = lista;
  } else {
    auto* codigo = EditorLigado<DbEdit>("edtTipoEmbarcacao", a, "TIPOEMBARCACAO");
    // The box takes at most two digits and may be left empty while typing.
    codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), codigo));
    tipo = codigo;
  }
  const std::pair<const char*, QWidget*> campos[] = {
      {"Irin", EditorLigado<DbEdit>("edtIrin", a, "IRIN")},
      {"Tipo Embarcação", tipo},
      {"Código de Embarcação", EditorLigado<DbEdit>("edtCodigoEmbarcacao", a, "CODIGOEMBARCACAO")},
      {"Nome da Embarcação", EditorLigado<DbEdit>("edtNomeEmbarcacao", a, "NOMEEMBARCACAO")},
      {"Número Viagem", EditorLigado<DbEdit>("edtNumeroViagem", a, "NUMEROVIAGEM")},
      {"Porto Embarque", EditorLigado<DbEdit>("edtPortoEmbarque", a, "CODIGOPORTOEMBARQUE")},
      {"Porto Desembarque", EditorLigado<DbEdit>("edtPortoDesembarque", a, "CODIGOPORTODESEMBARQUE")},
      {"Porto Transbordo", EditorLigado<DbEdit>("edtPortoTransbordo", a, "CODIGOPORTOTRANSBORDO")},
      {"Tipo de Navegação", Combo("lcbTipoNavegacao", a, "TIPONAVEGACAO", cdsTipoNavegacao)}};
  int i = 0;
  for (const auto& [rotulo, w] : campos) {
    // Three fields to a band, with each label one row above its editor. The fifth field has i at
    // 4: 4 / 3 * 2 gives row 2 for the label, row 3 for the editor, and 4 % 3 gives column 1. Nine
    // fields fill three bands.
    navio->addWidget(new QLabel(QString::fromUtf8(rotulo)), i / 3 * 2, i % 3);
    navio->addWidget(w, i / 3 * 2 + 1, i % 3);
    ++i;
  }
  v->addLayout(navio);
  auto* listas = new QTabWidget;
  listas->setObjectName(QStringLiteral("pcAquaviario"));
  v->addWidget(listas, 1);
  auto folha = [listas](const QString& titulo) {
    auto* f = new QWidget;
    f->setLayout(new QVBoxLayout);
    listas->addTab(f, titulo);
    return f;
  };
  auto valida = [this](PainelItem** painel) {
    // The address of the panel member is kept, not the panel: when the actions are written the
    // panel has not been created, and the member is assigned only after NovoPainel returns. It is
    // read when "Gravar" is pressed.
    return [this, painel] {
      // A failed validation stops the save by exception, so the row stays open. A passed one
      // returns the empty text that tells the panel to post.
      if (!API::Valida((*painel)->dados, *(*painel)->ds)) throw qv::core::SilentAbort();
      return std::string();
    };
  };
  auto edita = [](qv::data::DataSet& ds) { return [&ds] { ds.Edit(); }; };
  auto letrasEDigitos = [](QLineEdit* e) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), e));
    return e;
  };
  auto* f1 = folha(QStringLiteral("Informações dos Terminais (Carregamento e Descarregamento)"));
  auto& t = NovoPainel(f1, "Terminais", QStringLiteral("Terminais"), cdsTerminais, "grdTerminais",
                       {.adiciona =
                            [this] {
                              // Asked before the append, because the new row would count. The
                              // first terminal is offered as loading, 0, and the later ones as
                              // unloading, 1.
                              const bool primeiro = cdsTerminais.IsEmpty();
                              cdsTerminais.Append();
                              cdsTerminais.FieldByName("TIPO").SetValue(Variant(primeiro ? 0 : 1));
                            },
                        .altera = edita(cdsTerminais),
                        .confere = valida(&painelTerminais_),
                        .semConfirmacao = true});
  painelTerminais_ = &t;
  Colunas(t.grade, cdsTerminais, {{"TIPO", "Tipo"}, {"CODIGOTERMINAL", "Código Terminal"}, {"NOME", "Nome"}});
  TextoNaColuna(t.grade, "TIPO", cdsTipoTerminal);
  t.campos->addRow(QStringLiteral("Tipo"), Combo("lcbTipoTerminal", cdsTerminais, "TIPO", cdsTipoTerminal));
  t.campos->addRow(QStringLiteral("Código Terminal"), EditorLigado<DbEdit>("edtCodigoTerminal", cdsTerminais, "CODIGOTERMINAL"));
  t.campos->addRow(QStringLiteral("Nome Terminal"), EditorLigado<DbEdit>("edtNomeTerminal", cdsTerminais, "NOME"));
  f1->layout()->addWidget(t.caixa);

  auto* f2 = folha(QStringLiteral("Embarcações do Comboio"));
  auto& c = NovoPainel(f2, "Comboio", QStringLiteral("Comboio"), cdsComboio, "grdComboio",
                       {.adiciona = [this] { cdsComboio.Append(); },
                        .altera = edita(cdsComboio),
                        .confere = valida(&painelComboio_),
                        .semConfirmacao = true});
  painelComboio_ = &c;
  Colunas(c.grade, cdsComboio, {{"IDENTIFICACAO", "Identificação"}, {"BALSA", "Balsa"}});
  c.campos->addRow(QStringLiteral("Identificação"), EditorLigado<DbEdit>("edtIdentificacaoComboio", cdsComboio, "IDENTIFICACAO"));
  c.campos->addRow(QStringLiteral("Identificador da Balsa"), EditorLigado<DbEdit>("edtBalsa", cdsComboio, "BALSA"));
  f2->layout()->addWidget(c.caixa);

  auto* f3 = folha(QStringLiteral("Unidades de Carga Vazias"));
  auto& uc = NovoPainel(f3, "UnidadesCargas", QStringLiteral("Unidades de Carga"), cdsUnidadeCarga, "grdUnidadesCargas",
                        {.adiciona =
                             [this] {
                               cdsUnidadeCarga.Append();
                               // New empty cargo units start as code 1, "Container", so the
                               // required type is filled from the beginning.
                               cdsUnidadeCarga.FieldByName("TIPO").SetValue(Variant(1));
                             },
                         .altera = edita(cdsUnidadeCarga),
                         .confere = valida(&painelUnidadesCarga_),
                         .semConfirmacao = true});
  painelUnidadesCarga_ = &uc;
  Colunas(uc.grade, cdsUnidadeCarga, {{"IDENTIFICACAO", "Identificação"}, {"TIPO", "Unidade"}});
  TextoNaColuna(uc.grade, "TIPO", cdsTipoUnidadeCarga);
  uc.campos->addRow(QStringLiteral("Identificação"),
                    letrasEDigitos(EditorLigado<DbEdit>("edtIdentificacaoUnidadeCarga", cdsUnidadeCarga, "IDENTIFICACAO")));
  uc.campos->addRow(QStringLiteral("Unidade"), Combo("lcbTipoUnidadeCarga", cdsUnidadeCarga, "TIPO", cdsTipoUnidadeCarga));
  f3->layout()->addWidget(uc.caixa);

  auto* f4 = folha(QStringLiteral("Unidades de Transporte Vazias"));
  auto& ut = NovoPainel(f4, "UnidadesTransportes", QStringLiteral("Unidades de Transporte"), cdsUnidadeTransporte,
                        "grdUnidadesTransportes",
                        {.adiciona =
                             [this] {
                               cdsUnidadeTransporte.Append();
                               cdsUnidadeTransporte.FieldByName("TIPO").SetValue(Variant(1));
                             },
                         .altera = edita(cdsUnidadeTransporte),
                         .confere = valida(&painelUnidadesTransporte_),
                         .semConfirmacao = true});
  painelUnidadesTransporte_ = &ut;
  Colunas(ut.grade, cdsUnidadeTransporte, {{"IDENTIFICACAO", "Identificação"}, {"TIPO", "Unidade"}});
  TextoNaColuna(ut.grade, "TIPO", cdsTipoUnidadeVazia);
  ut.campos->addRow(QStringLiteral("Identificação"), letrasEDigitos(EditorLigado<DbEdit>(
                                                         "edtIdentificacaoUnidadeTransporte", cdsUnidadeTransporte,
                                                         "IDENTIFICACAO")));
  ut.campos->addRow(QStringLiteral("Unidade"),
                    Combo("lcbTipoUnidadeTransporteVazia", cdsUnidadeTransporte, "TIPO", cdsTipoUnidadeVazia));
  f4->layout()->addWidget(ut.caixa);
  // The page opens on its first sub-page.
  connect(PaginasDados(), &QTabWidget::currentChanged, this, [this, listas](int) {
    // Runs on every change of page but acts only when the waterway page is the one in front.
    if (PaginasDados()->currentWidget() == tabAquaviario_) listas->setCurrentIndex(0);
  });
}

// Sets the place of collection or delivery from a typed code or from the search window. The pair
// of code and name is emptied first and written together at the end, so the two do not come from
// different municipalities.
void TForm_Cadastro_MDFe::PesquisaMunicipio(bool coleta, bool porBotao, const std::string& texto) {
  const char* campo = coleta ? "CODMUNINI" : "CODMUNFIM";
  const char* nome = coleta ? "NOMEMUNINI" : "NOMEMUNFIM";
  // A manifest only being browsed is put in edit before the fields are written, which also means
  // that using the search button starts an edit.
  if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
  const std::string digitado = qv::text::SoDigitos(texto);
  // A code the table lacks leaves neither the old name nor a code without one.
  cdsDados.FieldByName(campo).SetValue(Variant(0));
  cdsDados.FieldByName(nome).SetValue(Variant(""));
  // The table is loaded at the first use and kept by the window, shared with
  // MostraNomesMunicipios. If it does not open, the typed code is not looked up and the search
  // runs without a local table.
  if (!municipios_.Active()) qv::app::TDMAuxiliares::CriaClientDataSet(municipios_, "MUNICIPIO");
  Variant codigo, achado;
  if (!porBotao && !digitado.empty() && municipios_.Active() &&
      municipios_.Locate("CODIGO",
                         {Variant(qv::text::InteiroCampo<std::int64_t>(digitado.substr(0, 18), "Município"))})) {
    codigo = municipios_.FieldByName("CODIGO").Value();
    achado = municipios_.FieldByName("NOME").Value();
  } else {
    auto escolhido = qv::core::gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica("TMunicipio"),
                                                             municipios_.Active() ? &municipios_ : nullptr);
    // Leaving the window without a choice keeps the 0 and the empty name written above; the former
    // municipality does not come back.
    if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) == 0) return;
    codigo = escolhido->GetCampo("CODIGO");
    achado = escolhido->GetCampo("NOME");
  }
  cdsDados.FieldByName(campo).SetValue(codigo);
  cdsDados.FieldByName(nome).SetValue(achado);
}

// The saved code's name, read from the municipality table; nothing asked when it is not there.
void TForm_Cadastro_MDFe::MostraNomesMunicipios() {
  for (auto [campo, nome] : {std::pair{"CODMUNINI", "NOMEMUNINI"}, std::pair{"CODMUNFIM", "NOMEMUNFIM"}}) {
    const auto& c = cdsDados.FieldByName(campo);
    // Null, 0 and negative codes mean that no place was given, and the name field is left as it
    // is.
    if (c.IsNull() || c.AsInteger() <= 0) continue;
    if (!municipios_.Active()) qv::app::TDMAuxiliares::CriaClientDataSet(municipios_, "MUNICIPIO");
    if (municipios_.Active() && municipios_.Locate("CODIGO", {c.Value()}))
      cdsDados.FieldByName(nome).SetValue(municipios_.FieldByName("NOME").Value());
  }
}

// Keeps the emitter's type in agreement with the documents listed. If documents of the other kind
// exist, the type is put back and a message says why; otherwise the defaults of the new type are
// applied. A type that is null only has the displays refreshed.
void TForm_Cadastro_MDFe::TipoEmitente() {
  const auto estado = cdsDados.State();
  const bool editando = estado == qv::data::DataSetState::dsEdit || estado == qv::data::DataSetState::dsInsert;
  const auto& tipo = cdsDados.FieldByName("TIPOEMITENTE");
  // Outside an insert or edit the fields are left alone, so the method can also be called merely
  // to bring the pages up to date.
  auto poe = [this, editando](const char* campo, const Variant& v) {
    if (editando) cdsDados.FieldByName(campo).SetValue(v);
  };
  // A carrier lists CT-e, a company carrying its own cargo lists its NF-e; never both.
  if (!tipo.IsNull() && tipo.AsInteger() == 0) {
    if (!cdsNFe.IsEmpty()) {
      API::Mensagem("Existem um ou mais documentos lançados do tipo NFe", TmAviso);
      // Puts the type back to own cargo, since the NF-e listed would not belong in a carrier's
      // manifest. The user has to delete them before changing the type.
      poe("TIPOEMITENTE", Variant(1));
      poe("TOTALIZADORMANUAL", Variant("N"));
    } else {
      poe("POSSUEPRODUTOPREDOMINANTE", Variant("S"));
      folhasDocumentos_->setCurrentIndex(1);
    }
  } else if (!tipo.IsNull() && tipo.AsInteger() == 1) {
    if (!cdsCTe.IsEmpty()) {
      API::Mensagem("Existem um ou mais documentos lançados do tipo CTe", TmAviso);
      poe("TIPOEMITENTE", Variant(0));
    } else {
      folhasDocumentos_->setCurrentIndex(0);
      poe("POSSUEPRODUTOPREDOMINANTE", Variant("N"));
      // Own cargo has NF-e and no CT-e, and CalculaValorPeso adds up CT-e only, so the totals are
      // switched to manual entry here.
      poe("TOTALIZADORMANUAL", Variant("S"));
    }
  }
  // All three depend on fields that may have changed above: who may go without insurance, whether
  // the totals are locked and whether the product is shown. They run after the writes so that they
  // see the final values.
  MostraSeguro();
  MostraTotais();
  MostraProdutoPredominante();
}

// The value and weight can be typed only in manual mode; otherwise they are read-only, as
// CalculaValorPeso writes over them.
void TForm_Cadastro_MDFe::MostraTotais() {
  const bool manual = Letra(cdsDados.FieldByName("TOTALIZADORMANUAL")) == "S";
  for (const char* nome : {"edtValorCarga", "edtPesoCarga"})
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome))) e->setReadOnly(!manual);
}

// Shows the parts of the window that go with the transport mode. A null mode becomes 0 and hides
// both the road and the waterway parts. Pages are found by their widget at each call, so the order
// of the tabs can change without touching this.
void TForm_Cadastro_MDFe::MostraPaginasDoModal() {
  const auto& f = cdsDados.FieldByName("TIPOMODALIDATE");
  const int modal = f.IsNull() ? 0 : qv::text::Estreito<int>(f.AsInteger(), f.FieldName());
  auto* abas = PaginasDados();
  abas->setTabVisible(abas->indexOf(tabAquaviario_), modal == 3);
  abas->setTabVisible(abas->indexOf(tabVeiculos_), modal == 1);
  abas->setTabVisible(abas->indexOf(tabPagamentoFrete_), modal == 1);
  // Only the toll group is hidden for other modes. Its page stays, because it also holds the
  // general remarks, and the tab's title is changed to match.
  if (auto* vale = findChild<QWidget*>(QStringLiteral("gbValePedagio"))) vale->setVisible(modal == 1);
  if (auto* ciot = findChild<QWidget*>(QStringLiteral("edtCIOT")))
    if (auto* cabecalho = qobject_cast<QFormLayout*>(ciot->parentWidget()->layout()))
      cabecalho->setRowVisible(ciot, modal == 1);
  abas->setTabText(abas->indexOf(tabValePedagio_),
                   modal == 1 ? QStringLiteral("Vale Pedágio/Observações") : QStringLiteral("Observações"));
}

// The entry boxes of the toll voucher belong to no field: AdicionaValePedagio checks them and
// makes the row in one go. The vehicle category and the remarks on the same page are bound
// directly to the manifest.
void TForm_Cadastro_MDFe::MontaValePedagio() {
  // The layout takes TAG and the reading of the plate alone (the MDF-e's technical note 2025.001 v1.03).
  ListaCodigos(cdsTipoValePedagio, {{0, "Nenhum"}, {1, "TAG"}, {4, "Leitura de placa"}});
  // The codes have gaps and are what the manifest stores, so an entry's place in the list cannot
  // stand for its code.
  ListaCodigos(cdsCategoriaVeicular, {{1, "Nenhum"},
                                      {2, "Veículo Comercial 2 eixos"},
                                      {4, "Veículo Comercial 3 eixos"},
                                      {6, "Veículo Comercial 4 eixos"},
                                      {7, "Veículo Comercial 5 eixos"},
                                      {8, "Veículo Comercial 6 eixos"},
                                      {10, "Veículo Comercial 7 eixos"},
                                      {11, "Veículo Comercial 8 eixos"},
                                      {12, "Veículo Comercial 9 eixos"},
                                      {13, "Veículo Comercial 10 eixos"},
                                      {14, "Veículo Comercial Acima de 10 eixo"}});
  tabValePedagio_ = new QWidget;
  tabValePedagio_->setObjectName(QStringLiteral("tabValepedagio"));
  PaginasDados()->addTab(tabValePedagio_, QStringLiteral("Vale Pedágio/Observações"));
  auto* v = new QVBoxLayout(tabValePedagio_);
  auto* grupo = new QGroupBox(QStringLiteral("Vale Pedágio"));
  grupo->setObjectName(QStringLiteral("gbValePedagio"));
  auto* g = new QGridLayout(grupo);
  auto entrada = [](const char* nome) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    return e;
  };
  edCnpjFornecedorVale_ = entrada("edtCnpjFornecedorVale");
  edCnpjResponsavelVale_ = entrada("edtCnpjResponsavelVale");
  for (auto* e : {edCnpjFornecedorVale_, edCnpjResponsavelVale_}) qv::core::gui::Maiusculas(e);
  edNumeroVale_ = entrada("edtnumerovale");
  edNumeroVale_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edNumeroVale_));
  edValorVale_ = entrada("edtValorVale");
  cbTipoVale_ = new QComboBox;
  cbTipoVale_->setObjectName(QStringLiteral("cbTipoValePedagio"));
  // Each entry carries its code as data because position and code differ: "Leitura de placa" is at
  // position 2 and has code 4. AdicionaValePedagio reads the data of the chosen entry.
  for (cdsTipoValePedagio.First(); !cdsTipoValePedagio.Eof(); cdsTipoValePedagio.Next())
    cbTipoVale_->addItem(QString::fromStdString(cdsTipoValePedagio.FieldByName("TEXTO").AsString()),
                         qv::text::Estreito<int>(cdsTipoValePedagio.FieldByName("CODIGO").AsInteger(), "CODIGO"));
  const std::pair<const char*, QWidget*> campos[] = {{"Cnpj Fornecedor", edCnpjFornecedorVale_},
                                                     {"Cnpj Responsável", edCnpjResponsavelVale_},
                                                     {"Número", edNumeroVale_},
                                                     {"Valor Vale Pedágio", edValorVale_},
                                                     {"Tipo", cbTipoVale_}};
  int coluna = 0;
  for (const auto& [rotulo, w] : campos) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), 0, coluna);
    g->addWidget(w, 1, coluna++);
  }
  auto* adicionar = new QPushButton(QStringLiteral("Adicionar"));
  adicionar->setObjectName(QStringLiteral("btnAdicionarValePedagio"));
  connect(adicionar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AdicionaValePedagio(); }); });
  auto* excluir = new QPushButton(QStringLiteral("Excluir"));
  excluir->setObjectName(QStringLiteral("btnExcluirValePedagio"));
  connect(excluir, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (cdsValePedagio.IsEmpty()) return;
      cdsValePedagio.Delete();
      cdsValePedagio.First();
    });
  });
  g->addWidget(adicionar, 1, coluna++);
  g->addWidget(excluir, 1, coluna);
  auto* grade = GradeDe(cdsValePedagio, grupo, QStringLiteral("grdValePedagio"));
  Colunas(grade, cdsValePedagio, {{"CNPJFORNECEDOR", "Cnpj Fornecedor"}, {"CNPJRESPOSANVEL", "Cnpj Responsável"},
                                  {"NUMERO", "Número"}, {"VALORVALEPEDAGIO", "Valor Vale Pedágio"}, {"TIPO", "Tipo"}});
  // The five fields leave coluna at 5; "Adicionar" takes that column and "Excluir" column 6. The
  // grid below then spans coluna + 1, that is 7 columns, the full width of the line above. A field
  // added to the list widens it without further change.
  g->addWidget(grade, 2, 0, 1, coluna + 1);
  auto* categoria = new QFormLayout;
  categoria->addRow(QStringLiteral("Categoria de Combinação Veicular"),
                    Combo("lcbCategoriaCombinacaoVeicular", cdsDados, "CATEGORIACOMBINACAOVEICULO", cdsCategoriaVeicular));
  g->addLayout(categoria, 3, 0, 1, coluna + 1);
  v->addWidget(grupo, 1);
  auto* obs = new QFormLayout;
  obs->addRow(QStringLiteral("Observações Gerais:"), EditorLigado<qv::core::gui::DbMemo>("mmObsGeral", cdsDados, "OBSGERAL"));
  v->addLayout(obs);
}

// Checks the typed voucher and adds it as a row. Nothing is appended until all the checks have
// passed, so each early return leaves both the list and the typed text as they were.
void TForm_Cadastro_MDFe::AdicionaValePedagio() {
  if (cdsValePedagio.State() != qv::data::DataSetState::dsBrowse) cdsValePedagio.Cancel();
  for (auto* e : {edCnpjFornecedorVale_, edCnpjResponsavelVale_, edNumeroVale_}) e->setStyleSheet(QString());
  for (auto* e : {edCnpjFornecedorVale_, edCnpjResponsavelVale_}) {
    const std::string cnpj = e->text().trimmed().toStdString();
    // A box that is blank once its mask is removed is refused just like an invalid CNPJ. The first
    // faulty one, the supplier's before the responsible's, is painted and focused, and the check
    // stops there.
    if (!qv::text::SemMascaraDocumento(cnpj).empty() && qv::text::ValidarCNPJ(cnpj)) continue;
    e->setStyleSheet(QStringLiteral("background-color: rgb(255, 210, 210);"));
    e->setFocus();
    return;
  }
  const std::string fornecedor = edCnpjFornecedorVale_->text().trimmed().toStdString();
  const std::string responsavel = edCnpjResponsavelVale_->text().trimmed().toStdString();
  const std::string numero = edNumeroVale_->text().trimmed().toStdString();
  for (cdsValePedagio.First(); !cdsValePedagio.Eof(); cdsValePedagio.Next()) {
    auto texto = [this](const char* c) { return std::string(qv::text::Apara(cdsValePedagio.FieldByName(c).AsString())); };
    // A voucher is the same one when supplier, responsible and number all match; value and type
    // are not compared, so a different value does not make it new.
    if (texto("CNPJFORNECEDOR") == fornecedor && texto("CNPJRESPOSANVEL") == responsavel && texto("NUMERO") == numero) {
      API::Mensagem("Este vale pedágio já foi lançado no MDF-e.", TmAdvertencia);
      return;
    }
  }
  const std::string textoValor = edValorVale_->text().trimmed().toStdString();
  const auto valor = qv::data::Currency::Parse(textoValor);
  // A blank value is accepted and stored as zero. Text that is not an amount is refused with a
  // message instead of being taken as zero.
  if (!textoValor.empty() && !valor) {
    API::Mensagem("Valor Vale Pedágio inválido: " + textoValor, TmAdvertencia);
    edValorVale_->setFocus();
    return;
  }
  Acrescenta(cdsValePedagio, {{"CNPJFORNECEDOR", Variant(fornecedor)},
                              {"CNPJRESPOSANVEL", Variant(responsavel)},
                              {"NUMERO", Variant(numero)},
                              {"VALORVALEPEDAGIO", Variant(valor.value_or(qv::data::Currency()))},
                              {"TIPO", Variant(cbTipoVale_->currentData().toInt())}});
  // The value and the type stay as they were for the next voucher; only the boxes that identify it
  // are emptied.
  for (auto* e : {edCnpjFornecedorVale_, edCnpjResponsavelVale_, edNumeroVale_}) e->clear();
  edCnpjFornecedorVale_->setFocus();
}

// Each payer of the freight owns components and instalments through its CONTROLE. While a payer is
// open its children are edited in working copies, on tabs that are disabled the rest of the time.
// Closing the payer by saving writes the copies to the full lists; cancelling empties them.
void TForm_Cadastro_MDFe::MontaPagamentoFrete() {
  ListaCodigos(cdsTipoPessoaPagamento, {{0, "Jurídica"}, {1, "Física"}, {2, "Estrangeiro"}});
  ListaCodigos(cdsTipoComponente, {{1, "Vale Pedágio"},
                                   {2, "Impostos, taxas e contribuições"},
                                   {3, "Despesas (bancárias, meios de pagamento, outras)"},
                                   {4, "Frete"},
                                   {99, "Outros"}});
  ListaCodigos(cdsFormaComponente, {{0, "À vista"}, {1, "A prazo"}});
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("tabFormaPagamentoFrete"));
  tabPagamentoFrete_ = pagina;
  PaginasDados()->addTab(pagina, QStringLiteral("Forma Pagamento Frete"));
  auto* h = new QHBoxLayout(pagina);
  auto* filhos = new QTabWidget;
  filhos->setObjectName(QStringLiteral("pcPagamentoFrete"));
  auto controle = [this] { return cdsFormaPagamentoFrete.FieldByName("CONTROLE").AsInteger(); };
  auto fechaFilhos = [this, filhos] {
    // Rows still open in the child panels are dropped and the tabs disabled, since without an open
    // payer a new child would have no parent to name.
    painelComponente_->Cancela();
    painelPrazo_->Cancela();
    filhos->setEnabled(false);
  };
  auto& g = NovoPainel(
      pagina, "FormaPagamentoFrete", QStringLiteral("Responsáveis pelo Pagamento do Frete"), cdsFormaPagamentoFrete,
      "grPagamentoFrete",
      {.adiciona =
           [this, filhos] {
             cdsCompPagFreteEdicao.EmptyDataSet();
             cdsPrazoPagamentoEdicao.EmptyDataSet();
             // Past the highest: after a deletion the count would reuse a number still linking children.
             std::int64_t proximo = 1;
             // Payers 1 and 3 remaining after a deletion give 4 to the next one; an empty list
             // gives 1.
             for (cdsFormaPagamentoFrete.First(); !cdsFormaPagamentoFrete.Eof(); cdsFormaPagamentoFrete.Next())
               proximo = std::max(proximo, cdsFormaPagamentoFrete.FieldByName("CONTROLE").AsInteger() + 1);
             cdsFormaPagamentoFrete.Append();
             cdsFormaPagamentoFrete.FieldByName("CONTROLE").SetValue(Variant(proximo));
             cdsFormaPagamentoFrete.FieldByName("TIPOPESSOARESPAGFRETE").SetValue(Variant(0));
             // The box starts unticked: an empty field would be read as a high-performance operation.
             cdsFormaPagamentoFrete.FieldByName("INDALTODESEMP").SetValue(Variant(1));
             filhos->setCurrentIndex(0);
             filhos->setEnabled(true);
             // Runs after the person type has its value, because it shows the one document row
             // that matches it and, on an open row, empties the other two.
             TipoPessoaPagamento();
           },
       .altera =
           [this, filhos, controle] {
             // Both copies are emptied before loading, so the children of the payer opened earlier
             // are not saved under this one.
             cdsCompPagFreteEdicao.EmptyDataSet();
             cdsPrazoPagamentoEdicao.EmptyDataSet();
             CopiaFilhos(cdsCompPagFrete, cdsCompPagFreteEdicao, controle());
             CopiaFilhos(cdsPrazoPagamento, cdsPrazoPagamentoEdicao, controle());
             cdsFormaPagamentoFrete.Edit();
             filhos->setCurrentIndex(0);
             filhos->setEnabled(true);
             TipoPessoaPagamento();
           },
       .confere =
           [this] {
             auto& d = cdsFormaPagamentoFrete;
             auto texto = [&d](const char* c) { return d.FieldByName(c).AsString(); };
             TPagamentoFreteNaTela t;
             t.nome = texto("NOMERESPONSAVELPAGFRETE");
             t.tipoPessoa = qv::text::Estreito<int>(d.FieldByName("TIPOPESSOARESPAGFRETE").AsInteger(), "TIPOPESSOARESPAGFRETE");
             t.cnpj = qv::text::SemMascaraDocumento(texto("CNPJRESPPAGFRETE"));
             t.cpf = qv::text::SemMascaraDocumento(texto("CPFRESPPAGFRETE"));
             t.idEstrangeiro = texto("IDEESTRANGRESPPAGFRETE");
             t.pix = texto("PIX");
             // The bank counts as given only through its register code, which PesquisaBanco
             // writes; the clearing number typed by the user is not taken as proof.
             t.banco = d.FieldByName("CODBANCO").Value().TryInt64().value_or(0) > 0;
             t.agencia = texto("AGENCIA");
             t.cnpjInstituicao = qv::text::SemMascaraDocumento(texto("CNPJINSTPAGAMENTO"));
             // Counted in the working copy, since the components typed for this payer reach the
             // full list only after the check and the post.
             t.componentes = cdsCompPagFreteEdicao.RecordCount();
             return ValidaPagamentoFrete(t);
           },
       .depoisDeGravar =
           [this, controle, fechaFilhos] {
             // The children are closed before the copies are written, so a component or instalment
             // not confirmed with its own "Gravar" is left out.
             fechaFilhos();
             GravaFilhos(cdsCompPagFreteEdicao, cdsCompPagFrete, controle());
             GravaFilhos(cdsPrazoPagamentoEdicao, cdsPrazoPagamento, controle());
           },
       .depoisDeCancelar =
           [this, fechaFilhos] {
             fechaFilhos();
             cdsCompPagFreteEdicao.EmptyDataSet();
             cdsPrazoPagamentoEdicao.EmptyDataSet();
           },
       .antesDeExcluir =
           [this, controle] {
             const auto c = controle();
             ApagaFilhos(cdsCompPagFrete, c);
             ApagaFilhos(cdsPrazoPagamento, c);
             // The children are gone and the cursor is back on their payer, the row that the panel
             // deletes next.
             cdsFormaPagamentoFrete.Locate("CONTROLE", {Variant(c)});
           }});
  painelPagamento_ = &g;
  Colunas(g.grade, cdsFormaPagamentoFrete, {{"NOMERESPONSAVELPAGFRETE", "Responsável"}, {"CNPJRESPPAGFRETE", "Cnpj"},
                                           {"CPFRESPPAGFRETE", "Cpf"}, {"IDEESTRANGRESPPAGFRETE", "Id Estrangeiro"}});
  auto& d = cdsFormaPagamentoFrete;
  auto* nome = EditorLigado<DbEdit>("edtbtnNomeRespPagamentoFrete", d, "NOMERESPONSAVELPAGFRETE");
  BotaoPesquisa(nome, this, [this] { PesquisaResponsavelPagamento(); });
  g.campos->addRow(QStringLiteral("Responsável"), nome);
  auto* tipo = Combo("rgTipoPessoaResponsavelPagFrete", d, "TIPOPESSOARESPAGFRETE", cdsTipoPessoaPagamento);
  connect(tipo, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { TipoPessoaPagamento(); }); });
  g.campos->addRow(QStringLiteral("Tipo Pessoa"), tipo);
  g.campos->addRow(QStringLiteral("CNPJ Resp."), EditorLigado<DbEdit>("edtCnpjRespPagFrete", d, "CNPJRESPPAGFRETE"));
  g.campos->addRow(QStringLiteral("CPF Resp."), EditorLigado<DbEdit>("edtCpfRespPagFrete", d, "CPFRESPPAGFRETE"));
  g.campos->addRow(QStringLiteral("Id Estrangeiro Resp."),
                   EditorLigado<DbEdit>("edtIdEstrangeiroRespPagFrete", d, "IDEESTRANGRESPPAGFRETE"));
  auto* banco = EditorLigado<DbEdit>("edtbtnCompBanco", d, "COMPENSACAO");
  banco->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), banco));
  BotaoPesquisa(banco, this, [this] { PesquisaBanco(true); });
  // Taken by Enter and on leaving the box, as every code box: an unknown code keeps nothing.
  qv::core::gui::AoInformarCodigo(banco, [this] { PesquisaBanco(false); });
  auto* linhaBanco = new QHBoxLayout;
  linhaBanco->addWidget(banco);
  auto* nomeBanco = EditorLigado<DbEdit>("edtNomeBanco", d, "NOMEBANCO");
  nomeBanco->setReadOnly(true);
  linhaBanco->addWidget(nomeBanco, 1);
  g.campos->addRow(QStringLiteral("Banco"), linhaBanco);
  g.campos->addRow(QStringLiteral("Agência"), EditorLigado<DbEdit>("edtAgencia", d, "AGENCIA"));
  auto* instituicao = EditorLigado<DbEdit>("edtCnpjInstPagamento", d, "CNPJINSTPAGAMENTO");
  connect(instituicao, &QLineEdit::editingFinished, this, [this, instituicao] {
    const auto& f = cdsFormaPagamentoFrete.FieldByName("CNPJINSTPAGAMENTO");
    // An empty field is allowed and may be left. A CNPJ with wrong check digits brings a warning
    // and takes the cursor back to the box; this does not empty the field.
    if (f.IsNull() || qv::text::SemMascaraDocumento(f.AsString()).empty()) return;
    if (qv::text::ValidarCNPJ(instituicao->text().toStdString())) return;
    API::Mensagem("Composição do Cnpj inválida!", TmAdvertencia);
    instituicao->setFocus();
  });
  g.campos->addRow(QStringLiteral("CNPJ Inst. Pagamento"), instituicao);
  g.campos->addRow(QStringLiteral("Chave PIX"), EditorLigado<DbEdit>("edtPix", d, "PIX"));
  auto* alto = EditorLigado<DbCheckBox>("chkIndAltoDesemp", d, "INDALTODESEMP");
  alto->setText(QStringLiteral("Indicador de alto desempenho"));
  // The box says "high performance"; the field keeps the authority's code, 0 for it.
  alto->ValorMarcado = "0";
  alto->ValorDesmarcado = "1";
  g.campos->addRow(alto);
  h->addWidget(g.caixa, 1);
  h->addWidget(filhos, 1);

  auto* componentes = new QWidget;
  componentes->setLayout(new QVBoxLayout);
  filhos->addTab(componentes, QStringLiteral("Componentes de Pagamento"));
  auto& c = NovoPainel(
      componentes, "ComponentePagamento", QStringLiteral("Componentes"), cdsCompPagFreteEdicao, "grComponentePagamento",
      {.adiciona =
           [this, controle] {
             auto& e = cdsCompPagFreteEdicao;
             const int proximo = e.RecordCount() + 1;
             e.Append();
             e.FieldByName("CONTROLEUNITARIO").SetValue(Variant(proximo));
             e.FieldByName("CONTROLE").SetValue(Variant(controle()));
             // A new component starts as paid at once with no advance, and the call below then
             // makes the advance read-only to match.
             e.FieldByName("FORMAPAGAMENTOCOMPONENTE").SetValue(Variant(0));
             e.FieldByName("VALORADIANTAMENTO").SetValue(Variant(0));
             FormaPagamentoComponente();
           },
       .altera =
           [this] {
             cdsCompPagFreteEdicao.Edit();
             FormaPagamentoComponente();
           },
       .confere =
           [this] {
             auto& e = cdsCompPagFreteEdicao;
             TComponentePagamentoNaTela t;
             // A type not yet chosen is passed as 0, a code that the list does not have.
             t.tipo = qv::text::Estreito<int>(e.FieldByName("TIPOCOMPONENTE").IsNull() ? 0 : e.FieldByName("TIPOCOMPONENTE").AsInteger(), "TIPOCOMPONENTE");
             t.valorPositivo = Positivo(e.FieldByName("VALORCOMPONENTE"));
             t.descricao = e.FieldByName("DESCRICAOCOMPONENTE").AsString();
             t.contratoPositivo = Positivo(e.FieldByName("VALORTOTALCONTRATO"));
             return ValidaComponentePagamento(t);
           }});
  painelComponente_ = &c;
  Colunas(c.grade, cdsCompPagFreteEdicao,
          {{"TIPOCOMPONENTE", "Tipo Componente"}, {"VALORCOMPONENTE", "Valor Componente"},
           {"DESCRICAOCOMPONENTE", "Descrição Componente"}, {"VALORTOTALCONTRATO", "Valor Contrato"},
           {"FORMAPAGAMENTOCOMPONENTE", "Forma Pagamento"}});
  TextoNaColuna(c.grade, "TIPOCOMPONENTE", cdsTipoComponente);
  TextoNaColuna(c.grade, "FORMAPAGAMENTOCOMPONENTE", cdsFormaComponente);
  auto& ce = cdsCompPagFreteEdicao;
  c.campos->addRow(QStringLiteral("Tipo Componente"), Combo("lcbTipoComponente", ce, "TIPOCOMPONENTE", cdsTipoComponente));
  c.campos->addRow(QStringLiteral("Valor Componente"), EditorLigado<DbNumberEdit>("edtValorComponente", ce, "VALORCOMPONENTE"));
  c.campos->addRow(QStringLiteral("Descrição"), EditorLigado<DbEdit>("edtDescricaoComponente", ce, "DESCRICAOCOMPONENTE"));
  c.campos->addRow(QStringLiteral("Valor Contrato"),
                   EditorLigado<DbNumberEdit>("edtValorContrato", ce, "VALORTOTALCONTRATO"));
  auto* forma = Combo("rgTipoPagamentoComponente", ce, "FORMAPAGAMENTOCOMPONENTE", cdsFormaComponente);
  connect(forma, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { FormaPagamentoComponente(); }); });
  c.campos->addRow(QStringLiteral("Forma Pagamento"), forma);
  c.campos->addRow(QStringLiteral("Valor Adiantamento"),
                   EditorLigado<DbNumberEdit>("edtValorAdiantamento", ce, "VALORADIANTAMENTO"));
  componentes->layout()->addWidget(c.caixa);

  auto* prazos = new QWidget;
  prazos->setLayout(new QVBoxLayout);
  filhos->addTab(prazos, QStringLiteral("Prazo de Pagamento"));
  auto& pz = NovoPainel(
      prazos, "PrazoPagamento", QStringLiteral("Parcelas"), cdsPrazoPagamentoEdicao, "grPrazoPagamento",
      {.adiciona =
           [this, controle] {
             auto& e = cdsPrazoPagamentoEdicao;
             const int proximo = e.RecordCount() + 1;
             e.Append();
             e.FieldByName("CONTROLEUNITARIO").SetValue(Variant(proximo));
             e.FieldByName("CONTROLE").SetValue(Variant(controle()));
             // The due date starts at today, the earliest date that the check does not report as
             // past.
             e.FieldByName("VENCIMENTOPARCELA").SetValue(Variant(qv::data::Date::Hoje()));
             e.FieldByName("NUMEROPARCELA").SetValue(Variant(1));
           },
       .altera = [this] { cdsPrazoPagamentoEdicao.Edit(); },
       .confere =
           [this] {
             auto& e = cdsPrazoPagamentoEdicao;
             TParcelaNaTela t;
             t.numero = qv::text::Estreito<int>(e.FieldByName("NUMEROPARCELA").IsNull() ? 0 : e.FieldByName("NUMEROPARCELA").AsInteger(), "NUMEROPARCELA");
             const auto& vencimento = e.FieldByName("VENCIMENTOPARCELA");
             // Only the sign is passed on: -1 for a date before today and 0 for today, later or no
             // date at all. The real number of days is not calculated.
             t.diasAteVencimento = !vencimento.IsNull() && vencimento.AsDate() < qv::data::Date::Hoje() ? -1 : 0;
             t.valorPositivo = Positivo(e.FieldByName("VALORPARCELA"));
             return ValidaParcela(t);
           }});
  painelPrazo_ = &pz;
  Colunas(pz.grade, cdsPrazoPagamentoEdicao, {{"NUMEROPARCELA", "Número Parcela"},
                                              {"VENCIMENTOPARCELA", "Vencimento Parcela"},
                                              {"VALORPARCELA", "Valor Parcela"}});
  auto& pe = cdsPrazoPagamentoEdicao;
  pz.campos->addRow(QStringLiteral("Número Parcela"), EditorLigado<DbEdit>("edtNumeroParcela", pe, "NUMEROPARCELA"));
  pz.campos->addRow(QStringLiteral("Vencimento"), EditorLigado<DbDateEdit>("edtVencimentoParcela", pe, "VENCIMENTOPARCELA"));
  pz.campos->addRow(QStringLiteral("Valor Parcela"), EditorLigado<DbNumberEdit>("edtValorParcela", pe, "VALORPARCELA"));
  prazos->layout()->addWidget(pz.caixa);
  // Disabled from the start, to be enabled when a payer is added or opened.
  filhos->setEnabled(false);
  // Leaving the page drops what is open there, the instalment first.
  connect(PaginasDados(), &QTabWidget::currentChanged, this, [this, pagina](int) {
    // Nothing is done when this page is the one coming forward or when no payer is open. The test
    // asks whether the field box was hidden explicitly: by now the page is behind another, and a
    // test of visibility would report it as not visible in either case.
    if (PaginasDados()->currentWidget() == pagina || painelPagamento_->dados->isHidden()) return;
    painelPrazo_->Cancela();
    painelComponente_->Cancela();
    painelPagamento_->Cancela();
  });
}

// Shows the document row that matches the person type and, while the payer is open, empties the
// other two so that only one document is saved. The code is the index into both arrays: type 1
// shows the CPF and clears the CNPJ and the foreign identification. A null type counts as 0, the
// CNPJ.
void TForm_Cadastro_MDFe::TipoPessoaPagamento() {
  auto& d = cdsFormaPagamentoFrete;
  const bool editando = d.State() != qv::data::DataSetState::dsBrowse;
  const auto& f = d.FieldByName("TIPOPESSOARESPAGFRETE");
  const int tipo = f.IsNull() ? 0 : qv::text::Estreito<int>(f.AsInteger(), f.FieldName());
  const char* campos[] = {"CNPJRESPPAGFRETE", "CPFRESPPAGFRETE", "IDEESTRANGRESPPAGFRETE"};
  const char* editores[] = {"edtCnpjRespPagFrete", "edtCpfRespPagFrete", "edtIdEstrangeiroRespPagFrete"};
  for (int i = 0; i < 3; ++i) {
    if (auto* e = findChild<QWidget*>(QString::fromLatin1(editores[i]))) painelPagamento_->campos->setRowVisible(e, i == tipo);
    if (editando && i != tipo) d.FieldByName(campos[i]).Clear();
  }
}

// Fills the payer from the client register. The name and all three documents are emptied before
// the choice is looked at, so closing the window without choosing leaves them blank with the
// person type at 0.
void TForm_Cadastro_MDFe::PesquisaResponsavelPagamento() {
  auto pessoa = qv::core::gui::TPesquisa::PesquisaPessoaCodigo("CLIENTE", 0, true);
  auto& d = cdsFormaPagamentoFrete;
  if (d.State() == qv::data::DataSetState::dsBrowse) d.Edit();
  for (const char* c : {"NOMERESPONSAVELPAGFRETE", "CNPJRESPPAGFRETE", "CPFRESPPAGFRETE", "IDEESTRANGRESPPAGFRETE"})
    d.FieldByName(c).Clear();
  d.FieldByName("TIPOPESSOARESPAGFRETE").SetValue(Variant(0));
  if (pessoa) {
    d.FieldByName("NOMERESPONSAVELPAGFRETE").SetValue(pessoa->GetCampo("NOME"));
    const bool juridica = qv::text::Maiusculas(pessoa->GetCampo("TIPOPESSOA").AsString()) == "J";
    // The document is kept apart from the person, in one of two registers linked by CODPESSOA, so
    // it takes a second reading. Anything other than "J" is read as a natural person. If that
    // reading fails, the name and type are still filled and the document stays blank.
    qv::core::TClasseBase documento(juridica ? "TPessoaJuridica" : "TPessoaFisica");
    documento.SetFiltro("CODPESSOA", qv::core::tcIgual, pessoa->GetCampo("CODIGO"));
    const bool lido = documento.Read();
    d.FieldByName("TIPOPESSOARESPAGFRETE").SetValue(Variant(juridica ? 0 : 1));
    if (lido)
      d.FieldByName(juridica ? "CNPJRESPPAGFRETE" : "CPFRESPPAGFRETE")
          .SetValue(documento.GetCampo(juridica ? "CNPJ" : "CPF"));
  }
  // Has to come last: it reads the type just written to choose the visible document and clears
  // those that do not belong to it.
  TipoPessoaPagamento();
}

// Takes the bank from the clearing number typed or from the search window. Code, number and name
// are written together or cleared together, so an old name does not stay beside a new number.
void TForm_Cadastro_MDFe::PesquisaBanco(bool porBotao) {
  auto& d = cdsFormaPagamentoFrete;
  if (d.State() == qv::data::DataSetState::dsBrowse) d.Edit();
  const std::string codigo = qv::text::SoDigitos(d.FieldByName("COMPENSACAO").AsString());
  auto limpa = [&d] {
    for (const char* c : {"CODBANCO", "COMPENSACAO", "NOMEBANCO"}) d.FieldByName(c).Clear();
  };
  // Emptying the box removes the bank without opening the window. A number that matches no bank
  // does open it, and leaving it without a choice clears the three fields.
  if (!porBotao && codigo.empty()) return limpa();
  std::unique_ptr<qv::core::TClasseBase> banco;
  if (!porBotao) {
    banco = qv::core::TRegistroClasses::CriaOuGenerica("TBanco");
    banco->SetFiltro("NUMERO", qv::core::tcIgual, Variant(codigo));
    // A failed reading resets the pointer, which is what sends the code below to the search
    // window; with the button it is still null and goes there directly.
    if (!banco->Read() || banco->GetCampo("CODIGO").TryInt64().value_or(0) == 0) banco.reset();
  }
  if (!banco) banco = qv::core::gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica("TBanco"));
  if (!banco || banco->GetCampo("CODIGO").TryInt64().value_or(0) == 0) return limpa();
  d.FieldByName("CODBANCO").SetValue(banco->GetCampo("CODIGO"));
  d.FieldByName("COMPENSACAO").SetValue(banco->GetCampo("NUMERO"));
  d.FieldByName("NOMEBANCO").SetValue(banco->GetCampo("NOME"));
  if (auto* agencia = findChild<QWidget*>(QStringLiteral("edtAgencia"))) agencia->setFocus();
}

// The advance can be typed only for payment by instalments, code 1. For payment at once, or with
// no form chosen, the editor is locked and the amount is set to zero.
void TForm_Cadastro_MDFe::FormaPagamentoComponente() {
  auto& e = cdsCompPagFreteEdicao;
  const auto& f = e.FieldByName("FORMAPAGAMENTOCOMPONENTE");
  const bool prazo = !f.IsNull() && f.AsInteger() == 1;
  if (auto* adiantamento = findChild<QLineEdit*>(QStringLiteral("edtValorAdiantamento")))
    adiantamento->setReadOnly(!prazo);
  // The zero is written only on an open row, so showing a component that is merely being browsed
  // does not try to change it.
  if (!prazo && e.State() != qv::data::DataSetState::dsBrowse) e.FieldByName("VALORADIANTAMENTO").SetValue(Variant(0));
}

}  // namespace qv::mdfe
