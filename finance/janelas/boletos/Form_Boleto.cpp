/*
 * Runs the bank slip window: searching, marking and deleting slips, the remittance, return and
 * printing operations, turning titles into slips, and consulting processed return files.
 * MostraModo switches between three modes (slips, titles, returns) by showing and hiding tabs, and
 * VoltaBoletos leads back to the slips with a new search. Slip marks live in marcados_ with a
 * running sum in selecionado_, because a search is read page by page and a mark may belong to a
 * slip not yet in the grid. Titles are loaded whole, so their marks are read from the MARCADO
 * field. Buttons call their methods inside the error guard, so methods report problems by
 * throwing.
 */
#include "finance/janelas/boletos/Form_Boleto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <charconv>
#include <filesystem>

#include "core/base/Erros.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Texto.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/framework/SalvaRelatorio.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/PaginaPesquisa.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "finance/boletos/Boleto.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/BoletoController.h"
#include "finance/janelas/Recebiveis.h"
#include "finance/janelas/boletos/ListasBoleto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiService.h"

namespace qv::finance::boletos {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Currency;

namespace {

// The slip status as the grids show it; the filter list names "P" "Processado" instead.
const std::vector<std::pair<const char*, const char*>> kSituacoes = {
    {"A", "Em Aberto"}, {"P", "Confirmado"}, {"X", "Recusado"}, {"R", "Liquidado"}, {"B", "Baixado"}};

// Compares by content and returns an empty text for a code outside the table, so an unknown status
// shows as a blank cell rather than failing. "R", for instance, becomes "Liquidado".
std::string TextoSituacao(const std::string& s) {
  for (const auto& [codigo, texto] : kSituacoes)
    if (s == codigo) return texto;
  return {};
}

bool Marcado(qv::data::DataSet& cds) { return cds.FieldByName("MARCADO").AsString() == "S"; }

// Sum of `campo` over every row and over the marked ones; the cursor stays.
std::pair<Currency, Currency> Soma(qv::data::DataSet& cds, const char* campo) {
  // Both sums start at zero, and a closed dataset returns them that way. Rows of 100 marked and 50
  // unmarked give 150 and 100.
  std::pair<Currency, Currency> r;
  if (!cds.Active()) return r;
  const int atual = cds.RecNo();
  for (cds.First(); !cds.Eof(); cds.Next()) {
    const Currency v = cds.FieldByName(campo).AsCurrency();
    r.first += v;
    if (Marcado(cds)) r.second += v;
  }
  // An empty dataset has no row to go back to, so the position is restored only when there was
  // one.
  if (atual > 0) cds.SetRecNo(atual);
  return r;
}

// The situation texts of the rows and no marks.
void PreparaLinhas(qv::data::DataSet& cds, const char* situacao) {
  // Expects MARCADO, STATUS and the field named by `situacao` in the dataset. The cursor ends on
  // the first row, unlike in Soma, since this runs on a list that was just loaded.
  if (!cds.Active()) return;
  for (cds.First(); !cds.Eof(); cds.Next()) {
    cds.Edit();
    cds.FieldByName("MARCADO").SetValue(Variant("N"));
    cds.FieldByName(situacao).SetValue(Variant(TextoSituacao(cds.FieldByName("STATUS").AsString())));
    cds.Post();
  }
  cds.First();
}

// Flips the current row's mark and moves on; true when it is now marked.
bool Alterna(qv::data::DataSet& cds) {
  // The new state is worked out before the cursor moves, and it describes the row just left. A
  // caller that needs that row's key or value has to read it before calling, as MarcaBoleto does.
  // On the last row the cursor stays, so pressing Space again there flips the same row back.
  const bool marca = !Marcado(cds);
  PoeMarca(cds, marca);
  if (cds.RecNo() < cds.RecordCount()) cds.Next();
  return marca;
}

// Reads the marks from the rows themselves, so it suits a list loaded whole, like the titles. For
// slips marcados_ is used instead, as it also covers pages not yet read.
std::vector<std::int64_t> CodigosMarcados(qv::data::DataSet& cds) {
  std::vector<std::int64_t> r;
  if (!cds.Active()) return r;
  const int atual = cds.RecNo();
  for (cds.First(); !cds.Eof(); cds.Next())
    if (Marcado(cds)) r.push_back(cds.FieldByName("CODIGO").AsInteger());
  if (atual > 0) cds.SetRecNo(atual);
  return r;
}

QDateEdit* Data(const char* nome) { return EditorData(QString::fromLatin1(nome), QDate::currentDate()); }

QPushButton* Botao(const char* nome, const QString& texto, QBoxLayout* barra) {
  auto* b = new QPushButton(texto);
  b->setObjectName(QString::fromLatin1(nome));
  barra->addWidget(b);
  return b;
}

// The end of a date pair never before its start. In the ribbon's pairs a start left empty (before
// 1970) also becomes today.
void ParDeDatas(QDateEdit* inicio, QDateEdit* fim, bool vazioHoje) {
  // Runs when the start changes, not the end. With `vazioHoje`, a start of 01/01/1900 is set to
  // today; that setDate fires the handler once more, and the second pass finds a date after 1970
  // and goes no deeper.
  QObject::connect(inicio, &QDateEdit::dateChanged, fim, [inicio, fim, vazioHoje] {
    if (vazioHoje && inicio->date() < QDate(1970, 1, 1)) inicio->setDate(QDate::currentDate());
    API::SetMinDateFinal(inicio, fim);
  });
}

// Empty: the modal viewer.
TForm_Boleto::PreviaRelatorio& Previa() {
  // One function for the whole program, created on first use and shared by every window of this
  // class. SetPreviaRelatorio replaces it through this reference.
  static TForm_Boleto::PreviaRelatorio previa;
  return previa;
}

// "Conflitos de processamento": the conflicts by situation and, inside, by motive, with counts and
// sums under each and over each situation.
report::DataReport LayoutConflitos() {
  constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
  const auto c = report::Align::Center, d = report::Align::Right;
  const std::vector<qv::reports::TColuna> colunas = {{"Nosso Nº", "NOSSONUMERO", 1.3},
                                                     {"Valor Documento", "VALORDOCUMENTO", 1.2, kMoeda, d},
                                                     {"Vencimento", "VENCIMENTO", 1, {}, c},
                                                     {"Seu Número", "SEUNUMERO", 1},
                                                     {"Valor Recebido", "VALORRECEBIDO", 1.2, kMoeda, d},
                                                     {"Nº Documento", "NUMERODOCUMENTO", 1.2},
                                                     {"Recebimento", "PAGAMENTO", 1, {}, c}};
  report::DataReport r = qv::reports::ppRelatorio("Conflitos de processamento");
  qv::reports::Colunas(r, colunas);
  // The columns share the content width by weight. The weights add up to 7.9, so on a width of 790
  // the VALORDOCUMENTO column starts at 130 and is 120 wide, and VALORRECEBIDO starts at 450 with
  // the same width. The footers need these positions to set their sums under the right column, so
  // a changed weight moves both.
  const double w = r.frame.ContentWidth();
  double pesos = 0;
  for (const auto& col : colunas) pesos += col.peso;
  // The left edge and width of a column, as Colunas spread them.
  const auto coluna = [&](const char* campo) {
    double x = 0;
    for (const auto& col : colunas) {
      const double largura = w * col.peso / pesos;
      if (col.campo == campo) return std::pair{x, largura};
      x += largura;
    }
    return std::pair{0.0, 0.0};
  };
  const report::Font negrito{"Segoe UI", 8, true, false};
  const auto rodape = [&](report::Group& g, const std::string& nome, const char* quantidade, const char* total) {
    // The count on one line; the sums under their columns on the next.
    g.footer.elements.clear();
    // The footer's lines start at 2 and 18 and are 14 high, so its contents end at 32; a lower
    // footer would cut the sums.
    g.footer.height = report::MmToPx(9);
    const double lq = report::TextWidth(quantidade, negrito) + 6, lt = report::TextWidth(total, negrito) + 6;
    g.footer.Label("ppLabelQtd" + nome, 4, 2, lq, 14, quantidade, negrito);
    report::Element& n = g.footer.Label("ppDBCalcQtd" + nome, 4 + lq, 2, 60, 14, "", negrito);
    n.aggregate = report::Element::Aggregate::Count;
    g.footer.Label("ppLabelTotal" + nome, 4, 18, lt, 14, total, negrito);
    for (const char* campo : {"VALORDOCUMENTO", "VALORRECEBIDO"}) {
      const auto [x, l] = coluna(campo);
      // Inset by 2 on either side: a column from 130 with width 120 gives a sum from 132 with
      // width 116, aligned right like the amounts above it.
      report::Element& e = g.footer.Label("ppDBCalc" + nome + campo, x + 2, 18, l - 4, 14, "", negrito, d);
      e.aggregate = report::Element::Aggregate::Sum;
      e.field = campo;
      e.format = kMoeda;
    }
  };
  // Groups by the status code but prints the text: the header element is pointed at SITUACAO
  // afterwards. Grouping expects equal values next to each other, which is why ImprimeRelatorio
  // sorts by SITUACAORETORNO and then MOTIVO, in the same order as the groups are added here.
  report::Group& situacao = qv::reports::AdicionaGrupo(r, "SITUACAORETORNO", "Situação:");
  for (auto& e : situacao.header.elements)
    if (e.field == "SITUACAORETORNO") e.field = "SITUACAO";
  rodape(situacao, "Situacao", "Quant. Total:", "Valor Total:");
  rodape(qv::reports::AdicionaGrupo(r, "MOTIVO", "Motivo:"), "Motivo", "Quantidade:", "Total:");
  qv::reports::AlteraCorShape(r);
  return r;
}

// The grid follows the dataset's cursor, as the search grid does.
void SegueCursor(QTableView* grade, qv::data::DataSet& cds) {
  // Model rows count from 0 and RecNo from 1, so row 0 is record 1. The comparison leaves the
  // dataset alone when its cursor is already there, as it is when the grid was moved to follow the
  // dataset. The dataset is held by reference and has to outlive the grid's use of it.
  QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                   [&cds](const QModelIndex& i) {
                     if (i.isValid() && cds.Active() && i.row() + 1 != cds.RecNo()) cds.SetRecNo(i.row() + 1);
                   });
}

}  // namespace

// Builds the window in dependent order: the search grid's fields, the filters, the ribbon, the
// titles page, the returns page and then the record page. The totals are written last because
// their labels have to exist by then. Tabs are created hidden, and it is MostraModo that brings
// them out.
TForm_Boleto::TForm_Boleto(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Boleto"));
  setWindowTitle(QStringLiteral("Emissão de boleto"));
  // Closing the window deletes it, so it has to be created with new, and a pointer to it must not
  // be used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TBoleto";
  SetExibePesquisa(true);
  // The slips the panel's filters find are listed as the window opens, as every register's list is: an
  // empty list until "Filtrar" reads as a company with no slips.
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // The fields flagged false still matter: CODIGO is the key of the marks, and STATUS,
  // INCLUSOEMREMESSA and DOCUMENTOIMPRESSO are what Excluir tests on the current row. Dropping one
  // from this list would break those methods, which look fields up by name.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"MARCADO", ftString, 1, " "},
                                           {"NOSSONUMERO", ftString, 20, "Nosso Número"},
                                           {"NOMESACADO", ftString, 100, "Sacado"},
                                           {"BANCO", ftString, 80, "Banco"},
                                           {"AGENCIA", ftString, 10, "Agência"},
                                           {"CONTA", ftString, 20, "Conta"},
                                           {"DATADOCUMENTO", ftDate, 0, "Data"},
                                           {"VENCIMENTO", ftDate, 0, "Vencimento"},
                                           {"SITUACAO", ftString, 20, "Situação"},
                                           {"VALORDOCUMENTO", ftCurrency, 0, "Valor"},
                                           {"STATUS", ftString, 1, "STATUS", false},
                                           {"INCLUSOEMREMESSA", ftString, 1, "INCLUSOEMREMESSA", false},
                                           {"DOCUMENTOIMPRESSO", ftInteger, 0, "DOCUMENTOIMPRESSO", false}});

  // The search panel: due date, processing date and status, by the base window's naming.
  EscondeFiltroRapido(*this);
  // Object names tie these controls to the search: the box carries the field's name, its list adds
  // _VALOR and its dates add _INICIO and _FIM. A renamed control no longer belongs to its filter.
  auto* vencimento = new QCheckBox(QStringLiteral("Filtra por Vencimento"));
  vencimento->setObjectName(QStringLiteral("VENCIMENTO"));
  auto* status = new QCheckBox(QStringLiteral("Filtra por Situação"));
  status->setObjectName(QStringLiteral("STATUS"));
  // Ticked, with the list resting on "Em Aberto", so the search made as the window opens asks for
  // open slips.
  status->setChecked(true);
  auto* statusValor = new QComboBox;
  statusValor->setObjectName(QStringLiteral("STATUS_VALOR"));
  for (const auto& [flag, tipo] : {std::pair{"A", "Em Aberto"}, {"R", "Recebidos"}, {"X", "Recusado"},
                                   {"P", "Processado"}, {"B", "Baixado"}})
    statusValor->addItem(QString::fromUtf8(tipo), QString::fromLatin1(flag));
  auto* processamento = new QCheckBox(QStringLiteral("Filtra por Processamento"));
  processamento->setObjectName(QStringLiteral("DATAPROCESSAMENTO"));
  // A slip keeps its remittance occurrence as the engine's ordinal, which is the code of the base
  // module's list: every bank's slips are found by it.
  auto* movimento = new QCheckBox(QStringLiteral("Filtra por Movimento"));
  movimento->setObjectName(QStringLiteral("OCORRENCIAORIGINAL"));
  auto* movimentoValor = new QComboBox;
  movimentoValor->setObjectName(QStringLiteral("OCORRENCIAORIGINAL_VALOR"));
  for (const auto& [codigo, descricao] : TBoletoUtil().TipoOcorrencia())
    movimentoValor->addItem(QString::fromStdString(descricao), QString::fromStdString(codigo));
  auto* linha = new QHBoxLayout;
  auto* vencimentoInicio = Data("VENCIMENTO_INICIO");
  auto* vencimentoFim = Data("VENCIMENTO_FIM");
  auto* processamentoInicio = Data("DATAPROCESSAMENTO_INICIO");
  auto* processamentoFim = Data("DATAPROCESSAMENTO_FIM");
  // False here: an early start date in the search panel is kept as typed, while the titles and
  // returns pages pass true.
  ParDeDatas(vencimentoInicio, vencimentoFim, false);
  ParDeDatas(processamentoInicio, processamentoFim, false);
  linha->addWidget(vencimento);
  linha->addWidget(vencimentoInicio);
  linha->addWidget(vencimentoFim);
  linha->addSpacing(12);
  linha->addWidget(processamento);
  linha->addWidget(processamentoInicio);
  linha->addWidget(processamentoFim);
  linha->addStretch(1);
  auto* linhaMovimento = new QHBoxLayout;
  linhaMovimento->addWidget(status);
  linhaMovimento->addWidget(statusValor);
  linhaMovimento->addSpacing(12);
  linhaMovimento->addWidget(movimento);
  linhaMovimento->addWidget(movimentoValor);
  linhaMovimento->addStretch(1);
  // The controls were created without a parent; adding their lines to the panel's layout gives
  // them one, and with it their place and their owner.
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) {
    caixa->addLayout(linha);
    caixa->addLayout(linhaMovimento);
  }

  // The "Ações" group and the totals.
  const auto faixa = MontaFaixa(*this, QStringLiteral("Ações"), QStringLiteral("grpAcoes"), QStringLiteral("Totais"),
                                QStringLiteral("Selecionado: R$ 999.999.999,99"));
  // A window without a ribbon strip gets null pointers from MontaFaixa. The menu and buttons are
  // then left out and the two total labels stay unset, which AtualizaTotais allows for.
  if (faixa.acoes) {
    // The order counts: the menu is filled from top to bottom, and the "Emissão Título" heading
    // goes in just before ToImpressao. An output placed ahead of it would appear under "Remessa".
    // The action names come from the operation's number, so renumbering TOperacao renames them.
    const std::pair<const char*, TOperacao> operacoes[] = {{"&Gerar Remessa", TOperacao::ToRemessa},
                                                           {"&Processar Retorno", TOperacao::ToRetorno},
                                                           {"Im&primir", TOperacao::ToImpressao},
                                                           {"Salvar PDF", TOperacao::ToSalvarPDF},
                                                           {"En&viar por email", TOperacao::ToEmail}};
    // One "Boleto" menu: the remittance and the return, then the slips' outputs.
    auto* boleto = faixa.acoes->addButton(QStringLiteral("btBoleto"), QStringLiteral("Boleto"));
    auto* menu = new QMenu(boleto);
    menu->setObjectName(QStringLiteral("menuBoleto"));
    menu->addSection(QStringLiteral("Remessa"));
    std::vector<std::pair<QAction*, TOperacao>> acoes;
    for (const auto& [texto, operacao] : operacoes) {
      if (operacao == TOperacao::ToImpressao) menu->addSection(QStringLiteral("Emissão Título"));
      auto* a = menu->addAction(QString::fromUtf8(texto));
      a->setObjectName(QStringLiteral("bt%1").arg(static_cast<int>(operacao)));
      // The operation is copied into the lambda as a number, the form ExecutaOperacao takes. The
      // guard catches what the operation throws, since Qt does not support exceptions leaving a
      // slot.
      connect(a, &QAction::triggered, this,
              [this, op = static_cast<int>(operacao)] { qv::ui::guarded([this, op] { ExecutaOperacao(op); }); });
      acoes.emplace_back(a, operacao);
    }
    boleto->setMenu(menu);
    boleto->setPopupMode(QToolButton::InstantPopup);
    // The marked slips' operations only from the slip list; the return also from the filter page.
    connect(PageControl(), &QTabWidget::currentChanged, this, [this, acoes] {
      QWidget* pagina = PageControl()->currentWidget();
      const bool lista = pagina == AbaPesquisa();
      const bool outra = pagina == AbaDados() || pagina == tabTitulos_ || pagina == tabRetorno_;
      // ToSalvarPDF stays enabled whichever page is current. On the titles page, for example, the
      // return and the marked slips' other operations are off and "Salvar PDF" is on; on the slip
      // list the whole menu is available.
      for (const auto& [a, operacao] : acoes)
        a->setEnabled(operacao == TOperacao::ToRetorno ? lista || !outra
                                                       : lista || operacao == TOperacao::ToSalvarPDF);
    });
    const std::pair<const char*, void (TForm_Boleto::*)()> outras[] = {
        {"Importar Títulos", &TForm_Boleto::EntraTitulos},
        {"Consultar Retornos", &TForm_Boleto::EntraRetornos},
        {"Selecionar Tudo", &TForm_Boleto::SelecionaTudo},
        {"Desmarcar Tudo", &TForm_Boleto::DesmarcaTudo}};
    for (const auto& [texto, acao] : outras) {
      auto* b = faixa.acoes->addButton(QString::fromUtf8(texto), QString::fromUtf8(texto));
      // The member pointer is copied into the lambda because `outras` is a local of the
      // constructor, gone by the time somebody clicks.
      connect(b, &QToolButton::clicked, this, [this, a = acao] { qv::ui::guarded([this, a] { (this->*a)(); }); });
    }
    lblTotal_ = faixa.total1;
    lblSelecionado_ = faixa.total2;
  }
  // The base window's own delete button, given a new caption here and switched by
  // SetQtdSelecionados. It may be missing, so later uses test the pointer.
  btExcluir_ = findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"));
  if (btExcluir_) {
    btExcluir_->setText(QStringLiteral("&Baixar (Excluir)"));
    // The caption must not be squeezed, however narrow the strip gets.
    btExcluir_->setMinimumWidth(btExcluir_->sizeHint().width());
  }
  if (auto* inserir = findChild<QToolButton*>(QStringLiteral("BT_INSERIR"))) inserir->hide();
  // Passed without a guard, unlike the buttons' calls, because the filter that MarcaComEspaco
  // installs already runs it inside one.
  MarcaComEspaco(Grid(), [this] { MarcaBoleto(); });
  // In the slips' order a page at a time, unmarked and with their situations' texts.
  PesquisaPorPaginas(QStringLiteral("boleto"), QStringLiteral("boletos"), QStringLiteral("Boletos"), {"CODIGO"},
                     {{"MARCADO", "'N'"}, {"SITUACAO", qv::core::SqlTextoDoCodigo("STATUS", kSituacoes, "")}});

  // Titles without a live slip.
  tabTitulos_ = new QWidget;
  tabTitulos_->setObjectName(QStringLiteral("tabTitulos"));
  auto* pt = new QVBoxLayout(tabTitulos_);
  auto* barraT = new QHBoxLayout;
  chkCliente_ = new QCheckBox(QStringLiteral("Filtra por Cliente"));
  edtCodCliente_ = new QLineEdit;
  edtCodCliente_->setPlaceholderText(QStringLiteral("Código"));
  edtNomeCliente_ = new QLineEdit;
  edtNomeCliente_->setPlaceholderText(QStringLiteral("Nome"));
  // Squeezed by the row at 1024 px they showed "C…" and "N…": wide enough for a code and a name.
  edtCodCliente_->setMinimumWidth(edtCodCliente_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
  edtNomeCliente_->setMinimumWidth(edtNomeCliente_->fontMetrics().horizontalAdvance(QStringLiteral("CLIENTE ROBÔ LTDA")) + 16);
  chkVencimentoTitulo_ = new QCheckBox(QStringLiteral("Filtra por Vencimento"));
  dtInicioTitulo_ = Data("dtInicioTitulo");
  dtFimTitulo_ = Data("dtFimTitulo");
  // True: a start date left empty turns into today, so the period sent by BuscaTitulos has a real
  // beginning.
  ParDeDatas(dtInicioTitulo_, dtFimTitulo_, true);
  // The customer on a line of its own, the period and the buttons under it: on one line they did not
  // fit 1024 px.
  auto* barraCliente = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{chkCliente_, new QLabel(QStringLiteral("Código")), edtCodCliente_,
                                                    new QLabel(QStringLiteral("Nome")), edtNomeCliente_})
    barraCliente->addWidget(w);
  barraCliente->addStretch(1);
  pt->addLayout(barraCliente);
  for (QWidget* w : std::initializer_list<QWidget*>{chkVencimentoTitulo_, new QLabel(QStringLiteral("Início")),
                                                    dtInicioTitulo_, new QLabel(QStringLiteral("Fim")), dtFimTitulo_})
    barraT->addWidget(w);
  connect(Botao("btnBuscar", QStringLiteral("&Buscar"), barraT), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { BuscaTitulos(); }); });
  connect(Botao("btnConverter", QStringLiteral("&Converter"), barraT), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { Converter(); }); });
  // Leaving the page goes through VoltaBoletos, so the slips are searched again and those just
  // converted can turn up.
  connect(Botao("btnCancelarTitulos", QStringLiteral("C&ancelar"), barraT), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { VoltaBoletos(); }); });
  barraT->addStretch(1);
  pt->addLayout(barraT);
  // MARCADO and SITUACAO are filled in by PreparaLinhas after each load, the second from STATUS,
  // which is why the hidden STATUS has to stay in the list.
  qv::core::gui::DefineGrade(cdsTitulos, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                          {"MARCADO", ftString, 1, " "},
                                          {"SITUACAO", ftString, 20, "Status"},
                                          {"VENCIMENTO", ftDate, 0, "Vencimento"},
                                          {"NUMEROTITULO", ftString, 20, "Nº do Título"},
                                          {"NOMECLIENTE", ftString, 60, "Cliente"},
                                          {"VALOR", ftCurrency, 0, "Valor"},
                                          {"STATUS", ftString, 1, "STATUS", false},
                                          {"CODCLIENTE", ftInteger, 0, "CODCLIENTE", false}});
  grTitulos_ = qv::core::gui::GradeLeitura("grTitulos", cdsTitulos, modeloTitulos_,
                                           {"MARCADO", "SITUACAO", "VENCIMENTO", "NUMEROTITULO", "NOMECLIENTE", "VALOR"});
  // Hooks the selection model the grid has at this moment, and QTableView makes a new one when
  // another model is set. It therefore comes after GradeLeitura, and a later change of model would
  // leave the cursor behind.
  SegueCursor(grTitulos_, cdsTitulos);
  MarcaComEspaco(grTitulos_, [this] { MarcaTitulo(); });
  pt->addWidget(grTitulos_, 1);
  auto* rodapeT = new QHBoxLayout;
  lblTotalTitulos_ = new QLabel;
  lblSelecionadoTitulos_ = new QLabel;
  rodapeT->addWidget(lblTotalTitulos_);
  rodapeT->addWidget(lblSelecionadoTitulos_);
  rodapeT->addStretch(1);
  pt->addLayout(rodapeT);

  // Processed return files and their conflicts.
  tabRetorno_ = new QWidget;
  tabRetorno_->setObjectName(QStringLiteral("tabRetorno"));
  auto* pr = new QVBoxLayout(tabRetorno_);
  auto* barraR = new QHBoxLayout;
  dtInicioRetorno_ = Data("dtInicioRetorno");
  dtFimRetorno_ = Data("dtFimRetorno");
  ParDeDatas(dtInicioRetorno_, dtFimRetorno_, true);
  chkArquivo_ = new QCheckBox(QStringLiteral("Filtrar Arquivo"));
  edtArquivo_ = new QLineEdit;
  edtArquivo_->setPlaceholderText(QStringLiteral("Descrição"));
  for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(QStringLiteral("Inicial")), dtInicioRetorno_,
                                                    new QLabel(QStringLiteral("Final")), dtFimRetorno_, chkArquivo_,
                                                    new QLabel(QStringLiteral("Descrição")), edtArquivo_})
    barraR->addWidget(w);
  connect(Botao("btnPesquisarRetorno", QStringLiteral("Pesquisar"), barraR), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaRetornos(); }); });
  connect(Botao("btnImprimirRelatorio", QStringLiteral("Imprimir Relatório"), barraR), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { ImprimeRelatorio(); }); });
  connect(Botao("btnCancelarRetorno", QStringLiteral("C&ancelar"), barraR), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { VoltaBoletos(); }); });
  barraR->addStretch(1);
  pr->addLayout(barraR);
  qv::core::gui::DefineGrade(cdsRetornoSemRegistro, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                                     {"ARQUIVO", ftString, 100, "Arquivo"},
                                                     {"DATACOBRANCA", ftDate, 0, "Data"},
                                                     {"QTDETITULOSRETORNO", ftInteger, 0, "Nº Registros"},
                                                     {"QTDETITULOS", ftInteger, 0, "QTDETITULOS", false},
                                                     {"QTDEPROCESSADOS", ftInteger, 0, "Nº Processados"},
                                                     {"VALORTITULOS", ftCurrency, 0, "Valor Total"},
                                                     {"VALORRECEBIDO", ftCurrency, 0, "Valor Recebido"}});
  // CODRETORNO links a conflict to its file: the grid's filter and the report both select by it.
  // SITUACAORETORNO holds the code, and SITUACAO the text that PesquisaRetornos writes from it.
  qv::core::gui::DefineGrade(cdsConflitos, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                            {"NOSSONUMERO", ftString, 20, "Nosso Número"},
                                            {"SEUNUMERO", ftString, 25, "Seu Número"},
                                            {"NUMERODOCUMENTO", ftString, 20, "Número"},
                                            {"VENCIMENTO", ftDate, 0, "Vencimento"},
                                            {"PAGAMENTO", ftDate, 0, "Pagamento"},
                                            {"SITUACAORETORNO", ftString, 1, "SITUACAORETORNO", false},
                                            {"SITUACAO", ftString, 20, "Situação"},
                                            {"MOTIVO", ftString, 100, "Motivo"},
                                            {"VALORDOCUMENTO", ftCurrency, 0, "Valor"},
                                            {"VALORRECEBIDO", ftCurrency, 0, "Recebido"},
                                            {"CODRETORNO", ftInteger, 0, "CODRETORNO", false}});
  grRetornos_ = qv::core::gui::GradeLeitura("grRetornos", cdsRetornoSemRegistro, modeloRetornos_,
                                            {"ARQUIVO", "DATACOBRANCA", "QTDETITULOSRETORNO", "QTDEPROCESSADOS",
                                             "VALORTITULOS", "VALORRECEBIDO"});
  grConflitos_ = qv::core::gui::GradeLeitura("grConflitos", cdsConflitos, modeloConflitos_,
                                             {"NOSSONUMERO", "SEUNUMERO", "NUMERODOCUMENTO", "VENCIMENTO", "PAGAMENTO",
                                              "SITUACAO", "MOTIVO", "VALORDOCUMENTO", "VALORRECEBIDO"});
  // Has to be connected before the handler below. Qt calls slots in the order they were connected,
  // so the dataset is already on the newly chosen file when the next handler reads CODIGO; the
  // other way round, the conflicts shown would be the previous file's.
  SegueCursor(grRetornos_, cdsRetornoSemRegistro);
  // The conflicts shown are the current file's.
  connect(grRetornos_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!cdsRetornoSemRegistro.Active() || cdsRetornoSemRegistro.IsEmpty() || !cdsConflitos.Active()) return;
    const std::int64_t codigo = cdsRetornoSemRegistro.FieldByName("CODIGO").AsInteger();
    // The conflicts of the files found are loaded together, and this filter picks out one file's
    // without going back to the server. The code is captured by value, so the filter keeps its
    // file even when the cursor moves on.
    cdsConflitos.SetFilter([codigo](const qv::data::Registro& r) { return r["CODRETORNO"].AsInt64() == codigo; });
    cdsConflitos.SetFiltered(true);
    modeloConflitos_->Recarrega();
  });
  pr->addWidget(grRetornos_, 1);
  pr->addWidget(grConflitos_, 1);

  MontaPaginaDados();

  PageControl()->addTab(tabTitulos_, QStringLiteral("Títulos"));
  PageControl()->addTab(tabRetorno_, QStringLiteral("Retornos"));
  // Hidden until MostraModo asks for them; setTabVisible needs the tab's index, so the pages are
  // added first.
  PageControl()->setTabVisible(PageControl()->indexOf(tabTitulos_), false);
  PageControl()->setTabVisible(PageControl()->indexOf(tabRetorno_), false);
  SetQtdSelecionados(0);
  AtualizaTotais();
  AtualizaTotaisTitulos();
}

// The body runs while the window's datasets still exist, whereas Qt deletes the child widgets
// later, in the QWidget base destructor. Letting go of the editors here keeps them from reaching
// for a dataset that is already gone.
TForm_Boleto::~TForm_Boleto() { qv::core::gui::DesligaEditores(this); }

// Builds the record's three pages (charge, duplicate, payer). The code lists are filled first
// because the look-up combos read their choices from them. The small lambdas make editors linked
// to cdsDados, which take the field's name as their own, and `grade` lays them out.
void TForm_Boleto::MontaPaginaDados() {
  using namespace qv::core::gui;
  // The base module's lists: a slip keeps the engine's ordinals whatever its bank.
  const TBoletoUtil base;
  const std::pair<qv::data::DataSet*, CodigosModuloBancario> listas[] = {
      {&cdsEspecieTitulo, base.EspecieTitulo()}, {&cdsTipoOcorrencia, base.TipoOcorrencia()},
      {&cdsTipoCobranca, base.TipoCobranca()},   {&cdsTipoMora, base.TipoMora()},
      {&cdsTipoDesconto, base.TipoDesconto()},   {&cdsTipoCarteira, base.TipoCarteira()},
      {&cdsTipoMulta, base.TipoMulta()}};
  for (const auto& [cds, codigos] : listas) {
    CriaListaCodigos(*cds, cds != &cdsEspecieTitulo);
    EnchListaCodigos(*cds, codigos);
    cds->First();
  }
  const auto texto = [this](const char* campo, bool leitura = false) {
    auto* e = EditorLigado<DbEdit>(campo, cdsDados, campo);
    e->setReadOnly(leitura);
    return e;
  };
  const auto numero = [this](const char* campo, bool leitura = false) {
    auto* e = EditorLigado<DbNumberEdit>(campo, cdsDados, campo);
    e->setReadOnly(leitura);
    return e;
  };
  const auto data = [this](const char* campo) { return EditorLigado<DbDateEdit>(campo, cdsDados, campo); };
  const auto lista = [this](const char* campo, qv::data::DataSet& cds) {
    auto* c = EditorLigado<DbLookupCombo>(campo, cdsDados, campo);
    c->SetLookup(&cds, "CODIGO", "DESCRICAO");
    return c;
  };
  // Rows of "caption editor [editor]" pairs, two pairs a row.
  const auto grade = [](QGroupBox* g, const std::vector<std::pair<const char*, std::vector<QWidget*>>>& linhas) {
    auto* l = new QGridLayout(g);
    int i = 0;
    for (const auto& [legenda, editores] : linhas) {
      // Each pair takes a caption column and an editor column, and the second pair starts at
      // column 3. Item 0 goes to row 0, column 0; item 1 to row 0, column 3; item 5 to row 2,
      // column 3. The editors thus sit in columns 1 and 4, the two that are stretched below.
      const int linha = i / 2, coluna = (i % 2) * 3;
      // The caption names its row's first editor (Alt+letter, screen readers).
      auto* rotulo = new QLabel(QString::fromUtf8(legenda));
      if (!editores.empty()) rotulo->setBuddy(editores.front());
      l->addWidget(rotulo, linha, coluna);
      auto* caixa = new QHBoxLayout;
      for (QWidget* e : editores) caixa->addWidget(e, 1);
      l->addLayout(caixa, linha, coluna + 1);
      ++i;
    }
    l->setColumnStretch(1, 1);
    l->setColumnStretch(4, 1);
    return l;
  };
  // The slip's data are taller than a small screen: the charge on the first page, the duplicate's dates
  // and amounts and the payer on pages of their own, each whole at 1024x640 (and scrolled on a smaller
  // one), so that the window's other pages (the lists and their totals) keep to the window's height.
  const auto novaPagina = [this](QWidget* onde, const char* nome) {
    auto* dados = new QWidget;
    dados->setObjectName(QString::fromLatin1(nome));
    auto* externa = new QVBoxLayout(onde);
    externa->setContentsMargins(0, 0, 0, 0);
    externa->addWidget(qv::ui::scrolling(dados, onde));
    return new QVBoxLayout(dados);
  };
  auto* pagina = novaPagina(PaginaDados(), "paginaDadosBoleto");

  auto* cobranca = new QGroupBox(QStringLiteral("Informações Sobre a Cobrança"));
  // Made ahead of the grid call, so that the two check digits can be narrowed before they share a
  // cell with the branch and the account.
  auto* digitoAgencia = texto("DIGITOAGENCIA", true);
  auto* digitoConta = texto("DIGITOCONTA", true);
  digitoAgencia->setMaximumWidth(40);
  digitoConta->setMaximumWidth(40);
  auto* mensagem = EditorLigado<DbMemo>("MENSAGEM", cdsDados, "MENSAGEM");
  mensagem->setMaximumHeight(48);
  // What identifies the slip (account, bank, Nosso Número, value) is read-only here. The document
  // number, the payment place, the message and the three lists accept changes.
  grade(cobranca, {{"Nº Agência", {texto("AGENCIA", true), digitoAgencia}},
                   {"Nº Conta", {texto("CONTA", true), digitoConta}},
                   {"Banco", {texto("BANCO", true)}},
                   {"Aceite", {texto("ACEITE", true)}},
                   {"Nosso Número", {texto("NOSSONUMERO", true)}},
                   {"Valor", {numero("VALORDOCUMENTO", true)}},
                   {"Seu Número", {numero("SEUNUMERO", true)}},
                   {"Meu Número", {texto("NUMERODOCUMENTO")}},
                   {"Mensagem para Local de Pagamento", {texto("LOCALPAGAMENTO")}},
                   {"Mensagens \\ Instruções", {mensagem}},
                   {"Tipo Carteira", {lista("TIPOCARTEIRA", cdsTipoCarteira)}},
                   {"Espécie Título", {lista("ESPECIEDOC", cdsEspecieTitulo)}},
                   {"Movimento Remessa", {lista("OCORRENCIAORIGINAL", cdsTipoOcorrencia)}}});
  pagina->addWidget(cobranca);
  pagina->addStretch(1);
  auto* abaDuplicata = new QWidget;
  abaDuplicata->setObjectName(QStringLiteral("tsDuplicata"));
  PaginasDados()->addTab(abaDuplicata, QStringLiteral("Duplicata"));
  pagina = novaPagina(abaDuplicata, "paginaDuplicataBoleto");

  auto* duplicata = new QGroupBox(QStringLiteral("Informações Sobre a Duplicata\\Acréscimos\\Descontos"));
  auto* emissao = data("DATAPROCESSAMENTO");
  // The issue date is shown for reference and cannot be edited.
  emissao->setEnabled(false);
  grade(duplicata, {{"ValorMora\\Juros", {numero("VALORMORAJUROS")}},
                    {"Data Multa_Juros", {data("DATAMORAJUROS")}},
                    {"Valor Desconto", {numero("VALORDESCONTO")}},
                    {"Data Desconto", {data("DATADESCONTO")}},
                    {"Valor Abatimento", {numero("VALORABATIMENTO")}},
                    {"Data Abatimento", {data("DATAABATIMENTO")}},
                    {"Data Protesto", {data("DATAPROTESTO")}},
                    {"% Multa", {numero("PERCENTUALMULTA")}},
                    {"Vencimento", {data("VENCIMENTO")}},
                    {"Tipo Mora", {lista("CODIGOMORA", cdsTipoMora)}},
                    {"Tipo Multa", {lista("CODIGOMULTA", cdsTipoMulta)}},
                    {"Tipo Desconto", {lista("CODIGODESCONTO", cdsTipoDesconto)}},
                    {"Data Emissão", {emissao}}});
  pagina->addWidget(duplicata);
  pagina->addStretch(1);
  auto* abaSacado = new QWidget;
  abaSacado->setObjectName(QStringLiteral("tsSacado"));
  PaginasDados()->addTab(abaSacado, QStringLiteral("Sacado"));
  pagina = novaPagina(abaSacado, "paginaSacadoBoleto");

  auto* sacado = new QGroupBox(QStringLiteral("Informações do Sacado"));
  sacado->setObjectName(QStringLiteral("grpSacado"));
  auto* nome = texto("NOMESACADO");
  Maiusculas(nome);
  auto* cidade = texto("CIDADE");
  Maiusculas(cidade);
  // A plain combo, not linked to cdsDados as the editors around it are, so nothing fills it by
  // itself: mostraUf has to pick the item.
  auto* uf = new QComboBox;
  uf->setObjectName(QStringLiteral("UF"));
  // Blank first: a slip that keeps no state shows none, not the list's first (an "ES" over an address in MG).
  uf->addItem(QString());
  for (const char* sigla : {"ES", "SP", "RJ", "RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI", "CE", "RN",
                            "PB", "PE", "AL", "SE", "BA", "MG", "PR", "SC", "RS", "MS", "MT", "GO", "DF"})
    uf->addItem(QString::fromLatin1(sigla));
  // The payer's state as the slip keeps it; blank when it keeps none.
  const auto mostraUf = [this, uf] {
    // No open record, no UF field or a state outside the list all lead to -1 and so to item 0, the
    // blank. The value is trimmed first because findText compares the whole text by default: "MG "
    // would not find "MG".
    const auto* f = cdsDados.Active() ? cdsDados.FindField("UF") : nullptr;
    const int i = f ? uf->findText(QString::fromStdString(std::string(qv::text::Apara(f->AsString())))) : -1;
    uf->setCurrentIndex(i < 0 ? 0 : i);
  };
  grade(sacado, {{"Nome", {nome}},
                 {"CPF/CNPJ", {texto("CNPJCPF")}},
                 {"Email", {texto("EMAIL")}},
                 {"Logradouro", {texto("LOGRADOURO")}},
                 {"Número", {texto("NUMERO")}},
                 {"Complemento", {texto("COMPLEMENTO")}},
                 {"Bairro", {texto("BAIRRO")}},
                 {"Cidade", {cidade}},
                 {"CEP", {texto("CEP")}},
                 {"UF", {uf}}});
  // Disabling the group disables the editors inside it, so the payer's data can be read here but
  // not changed.
  sacado->setEnabled(false);
  pagina->addWidget(sacado);
  pagina->addStretch(1);
  // The state is picked each time the data tab becomes current, which is when the record's page
  // comes into view.
  connect(PageControl(), &QTabWidget::currentChanged, this, [this, mostraUf] {
    if (PageControl()->currentWidget() == AbaDados()) mostraUf();
  });
}

// ---------------------------------------------------------------- slips

std::string TForm_Boleto::ColunasTotaisPesquisa() const { return "COALESCE(sum(VALORDOCUMENTO), 0)"; }

// ColunasTotaisPesquisa adds one column to the search's totals, and it arrives as field 1, after
// the count. COALESCE makes the sum of an empty search 0 instead of null. Another column added
// there would follow as field 2.
void TForm_Boleto::TotaisPesquisa(const qv::data::DataSet& contagemETotais) {
  total_ = contagemETotais.Fields(1).AsCurrency();
  AtualizaTotais();
}

// A later page comes with its slips marked as "Selecionar Tudo" left them.
void TForm_Boleto::AntesDeAcrescentar(qv::data::DataSet& pagina) {
  // Rows arrive with "N" in MARCADO, so marks held in marcados_ have to be written onto them. If
  // "Selecionar Tudo" found 1,200 slips with 500 read, the set holds 1,200 codes and the next
  // page's rows are found in it; without this they would look unmarked yet still take part in the
  // operations.
  if (marcados_.empty()) return;
  for (pagina.First(); !pagina.Eof(); pagina.Next())
    if (marcados_.count(pagina.FieldByName("CODIGO").AsInteger())) PoeMarca(pagina, true);
}

// Writes the labels again, since the total reads "calculando…" for as long as TotaisPendentes()
// holds.
void TForm_Boleto::AposPagina() { AtualizaTotais(); }

// A new search starts with no marks: the set, the running sum and the count are reset together, to
// agree with rows that come unmarked. The marks made before are lost even for slips that are found
// again.
void TForm_Boleto::AposPesquisar() {
  marcados_.clear();
  selecionado_ = Currency();
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) cdsPesquisa.First();
  SetQtdSelecionados(0);
  AtualizaTotais();
}

// Deleting works on the current row, not on the marked ones, so the button is enabled only while
// nothing is marked. A negative count is taken as zero.
void TForm_Boleto::SetQtdSelecionados(int n) {
  qtdSelecionados_ = n < 0 ? 0 : n;
  if (btExcluir_) btExcluir_->setEnabled(qtdSelecionados_ == 0);
}

void TForm_Boleto::AtualizaTotais() {
  // The labels stay null when the window has no ribbon strip.
  if (lblTotal_) lblTotal_->setText(TextoTotal());
  if (lblSelecionado_) lblSelecionado_->setText(TextoSelecionado());
}

QString TForm_Boleto::TextoTotal() const {
  // The amount is withheld while the totals are pending, so that a figure left from an earlier
  // search is not taken for this one's.
  return QStringLiteral("Total: ") + (TotaisPendentes() ? QStringLiteral("calculando…") : Reais(total_));
}
QString TForm_Boleto::TextoSelecionado() const { return QStringLiteral("Selecionado: ") + Reais(selecionado_); }
QString TForm_Boleto::TextoTotalTitulos() const { return QStringLiteral("Total: ") + Reais(totalTitulos_); }
QString TForm_Boleto::TextoSelecionadoTitulos() const {
  return QStringLiteral("Selecionado: ") + Reais(selecionadoTitulos_);
}

// Adds or subtracts the one slip instead of summing the grid: after "Selecionar Tudo" the sum
// includes slips on pages not yet read, which a pass over the rows would miss.
void TForm_Boleto::MarcaBoleto() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  // Code and value are read before Alterna, which moves the cursor on. Read afterwards, they would
  // be those of the next slip.
  const std::int64_t codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  const Currency valor = cdsPesquisa.FieldByName("VALORDOCUMENTO").AsCurrency();
  if (Alterna(cdsPesquisa)) {
    marcados_.insert(codigo);
    selecionado_ += valor;
  } else {
    marcados_.erase(codigo);
    selecionado_ -= valor;
  }
  SetQtdSelecionados(static_cast<int>(marcados_.size()));
  AtualizaTotais();
}

// Every slip of the search, read or not, as the server finds it; the sum is the search's.
void TForm_Boleto::SelecionaTudo() {
  const std::string& sqlPesquisa = SqlPesquisaPaginada();
  // Without an open list or a search behind it there is nothing to select, and the earlier marks
  // are kept.
  if (!cdsPesquisa.Active() || sqlPesquisa.empty()) return;
  qv::ui::EsperaAberta espera("Marcando registros.");
  // The server joins the codes of the entire search into one text, so the unread pages need not be
  // loaded to be marked.
  const std::string codigos =
      qv::core::GatewaySQL()
          .ValorImediato(qv::core::SqlSobrePesquisa("string_agg(CODIGO::text, ',')", sqlPesquisa, cdsPesquisa),
                         "TBoleto")
          .AsString();
  marcados_.clear();
  // Walks a text such as "12,7,30": from_chars reads 12 and stops at the comma, and the loop's ++p
  // steps over it to the 7. After 30 it has reached the end and the loop stops. An empty text adds
  // no code.
  for (const char *p = codigos.data(), *fim = p + codigos.size(); p < fim; ++p) {
    std::int64_t codigo = 0;
    p = std::from_chars(p, fim, codigo).ptr;
    marcados_.insert(codigo);
  }
  // The marks are the whole search's, and so is their sum.
  CalculaTotaisPesquisa();
  // total_ is set in TotaisPesquisa, so the totals have to be computed before this copy; otherwise
  // the selection could take the sum of an earlier search, or none.
  selecionado_ = total_;
  // The grid is held still while the loaded rows are marked one by one. Rows of later pages get
  // their mark in AntesDeAcrescentar, from the set filled above.
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) PoeMarca(cdsPesquisa, true);
  cdsPesquisa.EnableControls();
  cdsPesquisa.First();
  SetQtdSelecionados(static_cast<int>(marcados_.size()));
  AtualizaTotais();
}

void TForm_Boleto::DesmarcaTudo() {
  if (!cdsPesquisa.Active()) return;
  // Emptying the set also unmarks slips on pages not yet read; DesmarcaRecebiveis then clears the
  // rows in the list.
  marcados_.clear();
  selecionado_ = Currency();
  DesmarcaRecebiveis(cdsPesquisa);
  SetQtdSelecionados(0);
  AtualizaTotais();
}

// Runs an operation of the "Boleto" menu on the marked slips. The return is called with an empty
// list because it does not start from marks.
void TForm_Boleto::ExecutaOperacao(int pOperacao) {
  const auto operacao = static_cast<TOperacao>(pOperacao);
  // A return and a remittance are followed by a new search, which also clears the marks. Printing,
  // PDF and email leave the list and its marks as they are, so several outputs can follow from one
  // selection.
  const bool pesquisaDepois = operacao == TOperacao::ToRetorno || operacao == TOperacao::ToRemessa;
  try {
    if (operacao == TOperacao::ToRetorno) {
      TBoletoController::ExecutaOperacaoBoleto(pOperacao, std::vector<std::int64_t>{});
    } else {
      // The controller shows its wait screen once its questions are answered.
      TBoletoController::ExecutaOperacaoBoleto(pOperacao,
                                                std::vector<std::int64_t>(marcados_.begin(), marcados_.end()));
    }
  } catch (...) {
    // The list is read again after a failure too, and the same error then goes on to the guard
    // that shows it.
    if (pesquisaDepois) Pesquisar();
    throw;
  }
  if (pesquisaDepois) Pesquisar();
}

// Checks the current slip before the base window deletes it. An empty list or a "no" from the user
// ends quietly with SilentAbort, while a slip whose STATUS is not "A" is refused with a message.
// Whoever calls it has to expect these exceptions besides the returned value.
bool TForm_Boleto::Excluir() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) throw qv::core::SilentAbort();
  if (cdsPesquisa.FieldByName("STATUS").AsString() != "A")
    throw qv::core::AppError("Atenção", "Este Boleto foi processado pelo banco. Ele não pode ser excluído.");
  // Collects the reasons for asking. A slip in a remittance and already printed gives two lines in
  // a single question; one that is neither goes straight on to the base's deletion.
  std::string linhas;
  if (cdsPesquisa.FieldByName("INCLUSOEMREMESSA").AsString() == "S") linhas += "Incluso em remessa\n";
  if (cdsPesquisa.FieldByName("DOCUMENTOIMPRESSO").AsInteger() > 0) linhas += "Impresso\n";
  if (!linhas.empty() &&
      !API::Mensagem("Atenção! Este Boleto foi:\n" + linhas + "Deseja prosseguir?", qv::core::TMensagem::TmConfirma))
    throw qv::core::SilentAbort();
  return TForm_heranca_cadastro_Ribbon::Excluir();
}

// ---------------------------------------------------------------- modes

void TForm_Boleto::MostraModo(Modo m) {
  modo_ = m;
  // In slips mode the page is the search list, which matches neither extra tab, so the first loop
  // hides both and the second shows the list and the record. In the other two modes one extra tab
  // is shown and the slips' pages are hidden. Other tabs keep their state.
  QWidget* pagina = m == Modo::Titulos ? tabTitulos_ : m == Modo::Retornos ? tabRetorno_ : AbaPesquisa();
  for (QWidget* w : {tabTitulos_, tabRetorno_})
    PageControl()->setTabVisible(PageControl()->indexOf(w), w == pagina);
  for (QWidget* w : {AbaPesquisa(), AbaDados()})
    PageControl()->setTabVisible(PageControl()->indexOf(w), m == Modo::Boletos);
  // Comes last, when the page's tab is sure to be visible.
  PageControl()->setCurrentWidget(pagina);
}

// Opens the titles page with fresh filters (due today, whatever the customer) and an empty list.
// Nothing is read from the server until "Buscar".
void TForm_Boleto::EntraTitulos() {
  // Start before end: changing the start also moves the earliest date the end accepts. With a
  // start left in a later month, an end set to today first would be held at that later date.
  dtInicioTitulo_->setDate(QDate::currentDate());
  dtFimTitulo_->setDate(QDate::currentDate());
  edtCodCliente_->clear();
  edtNomeCliente_->clear();
  chkVencimentoTitulo_->setChecked(true);
  chkCliente_->setChecked(false);
  if (cdsTitulos.Active()) cdsTitulos.EmptyDataSet();
  modeloTitulos_->Recarrega();
  AtualizaTotaisTitulos();
  MostraModo(Modo::Titulos);
}

// Lists the logged company's open titles that have no live slip, narrowed by due date and customer
// when those boxes are ticked. Converter calls it again afterwards, so a title that received its
// slip drops out of the list.
void TForm_Boleto::BuscaTitulos() {
  qv::ui::EsperaAberta espera("Aguarde, Pesquisando ...");
  qv::core::TClasseBase titulos("TTituloReceber");
  // The exclusion goes to the server as a subquery, so the codes of titles that already have slips
  // are not brought here first.
  titulos.SetFiltroLista("CODIGO", qv::core::tcNotIn,
                         qv::core::TListaIn::SubConsulta(TBoleto::GetSqlFiltroCodTituloComBoleto("")));
  titulos.SetFiltro("STATUS", qv::core::tcIgual, Variant(std::string("A")));
  titulos.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  if (chkVencimentoTitulo_->isChecked())
    titulos.SetFiltro("VENCIMENTO", qv::core::tcBetween, Variant(qv::core::gui::DeQDate(dtInicioTitulo_->date())),
                      Variant(qv::core::gui::DeQDate(dtFimTitulo_->date())));
  // Code and name are separate conditions, and with both filled a title has to meet both. With the
  // box ticked but both fields blank, no customer condition is added.
  if (chkCliente_->isChecked()) {
    const std::string codigo = edtCodCliente_->text().trimmed().toStdString();
    if (!codigo.empty()) {
      // This field has no digits-only validator, so the text is checked here: "12a" stops the
      // search with a message instead of being ignored.
      const auto n = qv::data::ParseInteiro(codigo);
      if (!n) throw qv::core::AppError("Atenção", "Código do cliente inválido: " + codigo + ".");
      titulos.SetFiltro("CODEXCLIENTE", qv::core::tcIgual, Variant(*n));
    }
    const std::string nome = edtNomeCliente_->text().trimmed().toStdString();
    if (!nome.empty()) titulos.SetFiltro("NOMECLIENTE", qv::core::tcLike, Variant(nome));
  }
  if (cdsTitulos.Active()) cdsTitulos.EmptyDataSet();
  titulos.BDToClientDataset(cdsTitulos);
  // Sorted before PreparaLinhas runs; that pass changes MARCADO and SITUACAO, not VENCIMENTO, so
  // the rows keep their places while it goes through them.
  cdsTitulos.SetIndexFieldNames("VENCIMENTO");
  PreparaLinhas(cdsTitulos, "SITUACAO");
  modeloTitulos_->Recarrega();
  // Each customer's name shows whole; the last column takes what is left.
  grTitulos_->resizeColumnsToContents();
  AtualizaTotaisTitulos();
}

// Sums the rows afresh every time, which is right here because the whole list is loaded. A closed
// list gives zeros, so the constructor can call this before any search.
void TForm_Boleto::AtualizaTotaisTitulos() {
  const auto [total, marcado] = Soma(cdsTitulos, "VALOR");
  totalTitulos_ = total;
  selecionadoTitulos_ = marcado;
  lblTotalTitulos_->setText(TextoTotalTitulos());
  lblSelecionadoTitulos_->setText(TextoSelecionadoTitulos());
}

void TForm_Boleto::MarcaTitulo() {
  if (!cdsTitulos.Active() || cdsTitulos.IsEmpty()) return;
  Alterna(cdsTitulos);
  modeloTitulos_->Recarrega();
  // The cursor has already moved on, and the grid follows it: marking record 3 leaves the cursor
  // on 4, which is model row 3. Repeated presses of Space therefore mark one title after another.
  grTitulos_->setCurrentIndex(modeloTitulos_->index(cdsTitulos.RecNo() - 1, 0));
  AtualizaTotaisTitulos();
}

void TForm_Boleto::Converter() {
  qv::ui::EsperaAberta espera("Aguarde, Gerando Boleto ...");
  // Taken first, because the search that follows rewrites the list and its marks.
  const auto codigos = CodigosMarcados(cdsTitulos);
  if (codigos.empty()) {
    // The wait screen is closed before the message, which needs the user's answer.
    qv::ui::service().closeWait();
    API::Mensagem("Selecione Título antes de prosseguir", qv::core::TMensagem::TmAdvertencia);
    return;
  }
  std::vector<Variant> v(codigos.begin(), codigos.end());
  qv::core::TClasseBase consulta("TTituloReceber");
  // The titles are read again from the database by code, for the logged company, so the slips are
  // made from stored data and not from the grid's columns.
  consulta.SetFiltroLista("CODIGO", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(v, qv::core::ftInteger));
  consulta.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  try {
    const auto titulos = consulta.BDToList();
    TBoletoController::GerarBoletos(titulos, TBoletoController::TTipoInclusaoTitulo::ttiBoleto, 0);
  } catch (...) {
    // Searching again also after a failure makes the list show which titles are still without a
    // slip; the error then goes on to the guard.
    BuscaTitulos();
    throw;
  }
  BuscaTitulos();
}

// Starts the returns page from today's date with both lists empty. The tick on "Filtrar Arquivo"
// is kept, which does no harm: with its text cleared it adds no condition.
void TForm_Boleto::EntraRetornos() {
  dtInicioRetorno_->setDate(QDate::currentDate());
  dtFimRetorno_->setDate(QDate::currentDate());
  edtArquivo_->clear();
  for (auto* cds : {&cdsRetornoSemRegistro, &cdsConflitos})
    if (cds->Active()) cds->EmptyDataSet();
  modeloRetornos_->Recarrega();
  modeloConflitos_->Recarrega();
  MostraModo(Modo::Retornos);
}

// Loads the return files of the period and, in a second query, the conflicts of all those files at
// once. Choosing a file afterwards filters what is already here.
void TForm_Boleto::PesquisaRetornos() {
  qv::ui::EsperaAberta espera("Aguarde, Pesquisando ...");
  const Variant de(qv::core::gui::DeQDate(dtInicioRetorno_->date())), ate(qv::core::gui::DeQDate(dtFimRetorno_->date()));
  const std::string arquivo = edtArquivo_->text().trimmed().toStdString();
  TRetornoCobranca retornos;
  retornos.SetFiltro("DATACOBRANCA", qv::core::tcBetween, de, ate);
  if (chkArquivo_->isChecked() && !arquivo.empty()) retornos.SetFiltro("ARQUIVO", qv::core::tcLike, Variant(arquivo));
  // The filter left by the last chosen file has to go first. With it on, the loop below would skip
  // the conflicts of other files and their SITUACAO would stay blank.
  cdsConflitos.SetFiltered(false);
  for (auto* cds : {&cdsRetornoSemRegistro, &cdsConflitos})
    if (cds->Active()) cds->EmptyDataSet();
  retornos.BDToClientDataset(cdsRetornoSemRegistro);
  // The conflicts of the files listed.
  std::vector<std::int64_t> codigos;
  if (cdsRetornoSemRegistro.Active())
    for (cdsRetornoSemRegistro.First(); !cdsRetornoSemRegistro.Eof(); cdsRetornoSemRegistro.Next())
      codigos.push_back(cdsRetornoSemRegistro.FieldByName("CODIGO").AsInteger());
  // With no file found the second query is left out, and the conflicts stay empty from the
  // clearing above.
  if (!codigos.empty()) {
    std::vector<Variant> v(codigos.begin(), codigos.end());
    TRetornoConflito conflitos;
    conflitos.SetFiltroLista("CODRETORNO", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(v, qv::core::ftInteger));
    conflitos.BDToClientDataset(cdsConflitos);
  }
  if (cdsConflitos.Active())
    for (cdsConflitos.First(); !cdsConflitos.Eof(); cdsConflitos.Next()) {
      cdsConflitos.Edit();
      cdsConflitos.FieldByName("SITUACAO").SetValue(
          Variant(TextoSituacao(cdsConflitos.FieldByName("SITUACAORETORNO").AsString())));
      cdsConflitos.Post();
    }
  modeloRetornos_->Recarrega();
  modeloConflitos_->Recarrega();
  if (cdsRetornoSemRegistro.Active() && !cdsRetornoSemRegistro.IsEmpty()) {
    // Selecting the first row fires the handler set in the constructor, which narrows the
    // conflicts to that file. The dataset is put on the same row beforehand, so the handler reads
    // the right CODIGO.
    cdsRetornoSemRegistro.First();
    grRetornos_->setCurrentIndex(modeloRetornos_->index(0, 0));
  }
}

// Sends the conflict report to the given function instead of the modal viewer, for every window of
// this class; an empty function brings the viewer back.
void TForm_Boleto::SetPreviaRelatorio(PreviaRelatorio previa) { Previa() = std::move(previa); }

// Previews the current file's conflicts and then saves the same report as a PDF under the
// "Retorno" folder. The rows are copied to cdsRelatorioNaoProcessado, so that sorting and grouping
// them does not disturb the grid.
void TForm_Boleto::ImprimeRelatorio() {
  if (!cdsConflitos.Active() || cdsConflitos.IsEmpty() || !cdsRetornoSemRegistro.Active() ||
      cdsRetornoSemRegistro.IsEmpty())
    return;
  const std::int64_t codigo = cdsRetornoSemRegistro.FieldByName("CODIGO").AsInteger();
  std::string arquivo = cdsRetornoSemRegistro.FieldByName("ARQUIVO").AsString();
  // The file's name without the folders it was read from, on either kind of system.
  if (const auto barra = arquivo.find_last_of("/\\"); barra != std::string::npos) arquivo.erase(0, barra + 1);
  // The current file's conflicts, whatever the grid shows.
  if (!cdsRelatorioNaoProcessado.HasFields()) {
    // The fields are copied from cdsConflitos once, on the first report; later ones reuse them and
    // only replace the rows. The copy below goes by position, so both datasets need the same
    // fields in the same order.
    for (int i = 0; i < cdsConflitos.FieldCount(); ++i) {
      const auto& f = cdsConflitos.Fields(i);
      cdsRelatorioNaoProcessado.AddFieldDef(f.FieldName(), f.DataType(), f.Size());
    }
    cdsRelatorioNaoProcessado.CreateDataSet();
  }
  cdsRelatorioNaoProcessado.EmptyDataSet();
  // The filter is lifted for the copy and put back as it was; CODRETORNO alone decides which rows
  // go in.
  const bool filtrado = cdsConflitos.Filtered();
  cdsConflitos.SetFiltered(false);
  for (cdsConflitos.First(); !cdsConflitos.Eof(); cdsConflitos.Next()) {
    if (cdsConflitos.FieldByName("CODRETORNO").AsInteger() != codigo) continue;
    cdsRelatorioNaoProcessado.Append();
    for (int i = 0; i < cdsConflitos.FieldCount(); ++i)
      cdsRelatorioNaoProcessado.Fields(i).SetValue(cdsConflitos.Fields(i).Value());
    cdsRelatorioNaoProcessado.Post();
  }
  cdsConflitos.SetFiltered(filtrado);
  // A file without conflicts produces neither a preview nor a PDF.
  if (cdsRelatorioNaoProcessado.IsEmpty()) return;
  // Rows of one status and motive have to come together, or the report would open the same group
  // more than once. The order matches the groups in LayoutConflitos.
  cdsRelatorioNaoProcessado.SetIndexFieldNames("SITUACAORETORNO;MOTIVO");
  qv::reports::TRelatorio relatorio;
  relatorio.def = LayoutConflitos();
  relatorio.linhas = qv::reports::LinhasDe(cdsRelatorioNaoProcessado);
  relatorio.empresa = qv::reports::LinhaEmpresa();
  if (Previa())
    Previa()(relatorio.Montado(), "Conflitos de processamento");
  else
    report::Preview({&relatorio.Montado()}, "Conflitos de processamento");
  const auto pasta = qv::os::InstallRoot::Boleto() / "Retorno";
  // Makes the missing folders on the way and accepts those already there.
  std::filesystem::create_directories(pasta);
  // A file read as "entrada/cb01.ret" on 1 May 2025 gives "cb01.ret_010525.pdf". The folders were
  // cut off above because joining `pasta` with an absolute path would discard `pasta`. A second
  // report of the file on the same day gets the same name.
  const std::string nome = arquivo + "_" + QDate::currentDate().toString(QStringLiteral("ddMMyy")).toStdString() + ".pdf";
  qv::reports::TSalvaRelatorio::SalvaExtensaoPDF(relatorio, (pasta / nome).string());
  // The copied rows are dropped once the report is saved; the fields stay for the next one.
  cdsRelatorioNaoProcessado.EmptyDataSet();
}

void TForm_Boleto::VoltaBoletos() {
  // The slip list is made current before the search runs. The marks made earlier do not survive
  // the visit to the other page, since AposPesquisar clears them.
  MostraModo(Modo::Boletos);
  Pesquisar();
}

}  // namespace qv::finance::boletos
