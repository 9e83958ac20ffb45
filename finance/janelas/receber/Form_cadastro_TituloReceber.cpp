/*
 * Runs the receivables window: a paged search list, the title's data sheet, and a receipt page
 * that stands in for the sheet while recebendo_ is true. Pesquisar freezes the filters in
 * pesquisados_ and later pages reuse them; selecionados_ and statusSelecao_ decide which actions
 * may run. During a receipt recebimento_ holds lines, cards, cheques and sums, and
 * AtualizaTotaisRecebimento rebuilds the sums from the fields and lists. Gravar and CancelaEdicao
 * branch on recebendo_, so one pair of commands serves both modes. A Pix already paid waits in
 * pixTovanel_ until the receipt is saved or the payment refunded.
 */
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <set>
#include <tuple>

#include <QScopeGuard>

#include <QColor>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "finance/janelas/CoresTitulos.h"
#include "finance/janelas/Form_ParcelamentoTituloReceber.h"
#include "finance/janelas/Justificativa.h"
#include "finance/janelas/PaginaTitulos.h"
#include "finance/janelas/cheques/SeletorCodigo.h"
#include "finance/janelas/receber/Form_Tovanel_Pix_QrCode.h"
#include "finance/receber/DevolucaoPix.h"
#include "finance/receber/TovanelServicePix.h"
#include "finance/receber/TransferenciaBancariaTovanel.h"
#include "finance/receber/TituloReceber.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;
using qv::data::Currency;
using qv::data::Date;

namespace {

// The situation list's letters, in its order ("Todas" none).
constexpr const char* kSituacoes[] = {"", "A", "R", "P", "C", "B"};

// Serves both as the window's object name and as the form key given to VerificaPermissao, so
// changing it changes which permissions are looked up.
constexpr const char* kFormTituloReceber = "Form_Cadastro_TituloReceber";

// An empty field becomes a default Date, so callers need no null test before comparing or
// printing.
Date DataTitulo(const Variant& v) { return v.IsEmptyOrNull() ? Date() : v.AsDate(); }
// Text that does not parse as an amount counts as zero. Callers therefore refuse with a test for
// valor <= 0 and have no separate case for malformed input.
Currency ValorDigitado(const QLineEdit* e) { return Currency::Parse(e->text().toStdString()).value_or(Currency()); }
QString MoedaTitulo(Currency v) { return QString::fromStdString(receber::MoedaRodape(v)); }

// Upper-cases first, so "c" and "C" both give "Cancelado". A blank or unknown letter falls through
// to "Aberto". The cast to unsigned char is needed because toupper is undefined for negative
// values.
std::string TextoStatusTitulo(std::string status) {
  for (auto& c : status) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (status == "R") return "Recebido";
  if (status == "P") return "Processado";
  if (status == "C") return "Cancelado";
  if (status == "B") return "Baixado";
  return "Aberto";
}

// Status red for cancelled and written-off titles, green for received; the due date red while an
// open title is overdue.
QColor CorTituloReceber(const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) {
  const std::string status = modelo.Valor(linha, "STATUS").AsString();
  if (campo == "SITUACAO") {
    if (status == "C" || status == "B") return Qt::red;
    if (status == "R") return QColor(0, 128, 0);
  } else if (campo == "VENCIMENTO" && status == "A") {
    // A title without a due date is never coloured, and the comparison is strict: one due on 10/05
    // is still plain on that day and turns red on 11/05.
    const Variant v = modelo.Valor(linha, "VENCIMENTO");
    if (!v.IsEmptyOrNull() && v.AsDate() < Date::Hoje()) return Qt::red;
  }
  return {};
}

}  // namespace

// The building order carries dependencies: the list's fields are defined first, the filter widgets
// must exist before the read-ahead calls FiltrosDaTela, and the totals and buttons are refreshed
// last, when the labels and buttons they touch are in place.
TForm_cadastro_TituloReceber::TForm_cadastro_TituloReceber(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QString::fromLatin1(kFormTituloReceber));
  setWindowTitle(QStringLiteral("Cadastro de Contas a Receber"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TTituloReceber";
  SetExibePesquisa(true);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // The grid's columns, in the order the query answers; hidden ones keep their field name as caption.
  qv::core::gui::DefineGrade(cdsPesquisa, {
      {"CODIGO", ftInteger, 0, "CODIGO", false},
      {"MARCADO", ftString, 1, "Sel."},
      {"CODIGOEXTERNO", ftInteger, 0, "Código"},
      {"NUMEROTITULO", ftString, 20, "Nº do Título"},
      {"NOMECLIENTE", ftString, 60, "Cliente"},
      {"DATATITULO", ftDate, 0, "Movimento"},
      {"VENCIMENTO", ftDate, 0, "Vencimento"},
      {"VALOR", ftCurrency, 0, "Valor"},
      {"RECEBIMENTO", ftDate, 0, "Recebimento"},
      {"VALORRECEBIDO", ftCurrency, 0, "Vl. Recebido"},
      {"SITUACAO", ftString, 10, "Status"},
      {"DOCUMENTO", ftString, 20, "Documento"},
      {"BOLETOVINCULADO", ftString, 3, "Boleto"},
      {"DESCRICAO", ftString, 60, "Descrição"},
      {"STATUS", ftString, 1, "STATUS", false},
      {"DESCONTO", ftCurrency, 0, "DESCONTO", false},
      {"ACRESCIMO", ftCurrency, 0, "ACRESCIMO", false},
      {"CODCLIENTE", ftInteger, 0, "CODCLIENTE", false},
      {"CODEXCLIENTE", ftInteger, 0, "CODEXCLIENTE", false},
      {"CODCENTROCUSTO", ftInteger, 0, "CODCENTROCUSTO", false},
      {"CODPLANOCONTA", ftInteger, 0, "CODPLANOCONTA", false},
      {"CODDOCUMENTO", ftInteger, 0, "CODDOCUMENTO", false},
      {"TIPODOCUMENTO", ftString, 1, "TIPODOCUMENTO", false},
      {"NUMEROBOLETOS", ftInteger, 0, "NUMEROBOLETOS", false},
      {"CODEMPRESA", ftInteger, 0, "CODEMPRESA", false},
      // The title's fingerprint and its customer's usable credit: a receipt is saved from the list.
      {"VERSAO", ftString, 32, "VERSAO", false},
      {"CREDITOCLIENTE", ftCurrency, 0, "CREDITOCLIENTE", false}});

  // Filters of the search panel.
  auto* filtros = new QHBoxLayout;
  chkSituacao_ = new QCheckBox(QStringLiteral("Filtra por Situação"));
  chkSituacao_->setObjectName(QStringLiteral("STATUS"));
  chkSituacao_->setChecked(true);
  filtros->addWidget(chkSituacao_);
  cbSituacao_ = new QComboBox;
  cbSituacao_->setObjectName(QStringLiteral("STATUS_VALOR"));
  // Named for the keyboard and a screen reader by what it chooses, whichever item it shows.
  cbSituacao_->setAccessibleName(QStringLiteral("Situação"));
  // The items must keep the order of kSituacoes, because the index chosen here picks the letter
  // there: "Processados" is index 3 and gives "P", while "Todas" is index 0 and gives an empty
  // filter.
  cbSituacao_->addItems({QStringLiteral("Todas"), QStringLiteral("Em Aberto"), QStringLiteral("Recebidos"),
                         QStringLiteral("Processados"), QStringLiteral("Cancelados"), QStringLiteral("Baixados")});
  cbSituacao_->setCurrentIndex(1);
  connect(cbSituacao_, &QComboBox::currentIndexChanged, this, [this](int i) { situacao_ = kSituacoes[i < 0 ? 0 : i]; });
  filtros->addWidget(cbSituacao_);
  chkNumero_ = new QCheckBox(QStringLiteral("Filtra Número Título"));
  chkNumero_->setObjectName(QStringLiteral("cbFiltroNumeroTitulo"));
  filtros->addWidget(chkNumero_);
  edNumero_ = new QLineEdit;
  edNumero_->setObjectName(QStringLiteral("edtFiltroNumeroTitulo"));
  edNumero_->setMaxLength(20);
  edNumero_->setReadOnly(true);
  filtros->addWidget(edNumero_);
  chkDocumento_ = new QCheckBox(QStringLiteral("Filtra Documento"));
  chkDocumento_->setObjectName(QStringLiteral("cbFiltroDocumento"));
  filtros->addWidget(chkDocumento_);
  edDocumento_ = new QLineEdit;
  edDocumento_->setObjectName(QStringLiteral("edtFiltroDocumento"));
  edDocumento_->setReadOnly(true);
  filtros->addWidget(edDocumento_);
  // The situation's list takes a choice only while its filter is on; off, it names none.
  connect(chkSituacao_, &QCheckBox::toggled, this, [this](bool ligado) {
    cbSituacao_->setEnabled(ligado);
    situacao_ = ligado ? kSituacoes[std::max(0, cbSituacao_->currentIndex())] : "";
  });
  // Unticking clears the box, which fires the textChanged connected below and empties numero_ or
  // documento_ as well, so the stored filter cannot outlive its tick.
  for (auto [caixa, texto] : {std::pair{chkNumero_, edNumero_}, std::pair{chkDocumento_, edDocumento_}})
    connect(caixa, &QCheckBox::toggled, this, [texto = texto](bool ligado) {
      texto->setReadOnly(!ligado);
      if (!ligado) texto->clear();
    });
  filtros->addStretch(1);
  connect(edNumero_, &QLineEdit::textChanged, this, [this](const QString& t) { numero_ = t; });
  connect(edDocumento_, &QLineEdit::textChanged, this, [this](const QString& t) { documento_ = t; });
  // Period, customer and bank-slip filters.
  auto* outros = new QHBoxLayout;
  periodo_ = new TFiltroPeriodoTitulos({{"DATATITULO", QStringLiteral("Filtra Data Movimento"), QStringLiteral("Movimento")},
                                        {"VENCIMENTO", QStringLiteral("Filtra por Data de Vencimento"),
                                         QStringLiteral("Vencimento")},
                                        {"RECEBIMENTO", QStringLiteral("Filtra Data Recebimento"),
                                         QStringLiteral("Recebimento")}});
  outros->addWidget(periodo_);
  outros->addStretch(1);
  auto* cliente = new QHBoxLayout;
  chkCliente_ = new QCheckBox(QStringLiteral("Filtra por Cliente"));
  chkCliente_->setObjectName(QStringLiteral("CODEXCLIENTE"));
  edCliente_ = CaixaCodigoFiltro(QStringLiteral("CODEXCLIENTE_VALOR"));
  edCliente_->setEnabled(false);
  lblNomeCliente_ = new QLabel;
  lblNomeCliente_->setObjectName(QStringLiteral("lblNomeClienteFiltro"));
  // Both directions clear the code and the name, so a newly ticked filter starts blank. Code that
  // sets a customer must tick first and write the number afterwards, as SetFiltroCliente does.
  connect(chkCliente_, &QCheckBox::toggled, this, [this](bool ligado) {
    edCliente_->setEnabled(ligado);
    edCliente_->clear();
    lblNomeCliente_->clear();
  });
  qv::core::gui::AoInformarCodigo(edCliente_, [this] { SetFiltroCliente(edCliente_->text().toLongLong()); });
  cliente->addWidget(chkCliente_);
  cliente->addWidget(edCliente_);
  cliente->addWidget(lblNomeCliente_, 1);
  cliente->addWidget(new QLabel(QStringLiteral("Filtrar Status Boleto")));
  cbBoleto_ = new QComboBox;
  cbBoleto_->setObjectName(QStringLiteral("cbStatusBoleto"));
  cbBoleto_->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
  cliente->addWidget(cbBoleto_);
  if (auto* painel = PainelPesquisa(); painel && painel->layout())
    if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout())) {
      caixa->addLayout(filtros);
      caixa->addLayout(outros);
      caixa->addLayout(cliente);
    }

  // The window's own ribbon group and the totals beside the base's.
  if (auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"))) {
    auto* linha = qobject_cast<QHBoxLayout*>(faixa->layout());
    auto* acoes = new qv::ui::RibbonGroup(QStringLiteral("Títulos"), faixa);
    grupoTitulos_ = acoes;
    acoes->setObjectName(QStringLiteral("grpTitulos"));
    btReceber_ = acoes->addButton(QStringLiteral("btnReceber"), QStringLiteral("Receber"));
    btAgrupar_ = acoes->addButton(QStringLiteral("btnAgrupar"), QStringLiteral("Agrupar"));
    btEstornar_ = acoes->addButton(QStringLiteral("btnEstornarTituloReceber"), QStringLiteral("Estornar"));
    auto* marcar = acoes->addButton(QStringLiteral("btnMarcarTodos"), QStringLiteral("Marcar Todos"));
    auto* desmarcar = acoes->addButton(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    auto* importar = acoes->addButton(QStringLiteral("btnImportaExcel"), QStringLiteral("Importar Excel"));
    auto* valores = new QGroupBox(QStringLiteral("Valores"), faixa);
    valores->setObjectName(QStringLiteral("grpValores"));
    auto* v = new QVBoxLayout(valores);
    lblTotal_ = new QLabel;
    lblTotal_->setObjectName(QStringLiteral("lblTotalReceber"));
    lblSelecionado_ = new QLabel;
    lblSelecionado_->setObjectName(QStringLiteral("lblTotalSelecionado"));
    lblItens_ = new QLabel;
    lblItens_->setObjectName(QStringLiteral("lblItensSelecionados"));
    for (auto* l : {lblTotal_, lblSelecionado_, lblItens_}) {
      // The width is reserved for a nine-digit amount, so that the ribbon does not shift as the
      // totals grow and shrink.
      l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Total a Receber R$ 999.999.999,99")));
      v->addWidget(l);
    }
    // The filters of the last search.
    lblFiltros_ = new QLabel(faixa);
    lblFiltros_->setObjectName(QStringLiteral("lblFiltrosAtivos"));
    lblFiltros_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (linha) {
      linha->insertWidget(1, acoes);
      // Inserting at count - 1 puts a widget just before the layout's last item. With four items
      // the totals go to index 3; the count is then five, so the filter label goes to index 4 and
      // the old last item stays at the end.
      linha->insertWidget(linha->count() - 1, valores);
      linha->insertWidget(linha->count() - 1, lblFiltros_);
    }
    // Wraps a member function in guarded, so an AppError raised by an action is handled there and
    // does not escape into Qt's event loop.
    auto liga = [this](QToolButton* b, void (TForm_cadastro_TituloReceber::*f)()) {
      connect(b, &QToolButton::clicked, this, [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); });
    };
    liga(btReceber_, &TForm_cadastro_TituloReceber::btnReceberClick);
    liga(btAgrupar_, &TForm_cadastro_TituloReceber::btnAgruparClick);
    liga(btEstornar_, &TForm_cadastro_TituloReceber::btnEstornarClick);
    liga(marcar, &TForm_cadastro_TituloReceber::MarcarTodos);
    liga(desmarcar, &TForm_cadastro_TituloReceber::DesmarcarTodos);
    liga(importar, &TForm_cadastro_TituloReceber::btnImportaExcelClick);
    MontaCobranca(faixa);
  }
  // The base's delete button writes a title off.
  if (auto* excluir = findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"))) {
    excluir->setText(QStringLiteral("Baixar"));
    // Only the base's own press is let go: every connection of the button would take with it the one
    // that tells the accessibility cache the button is gone, and a screen reader would then meet the
    // dead button in place of the next widget the program builds at its address.
    disconnect(excluir, &QToolButton::clicked, this, nullptr);
    // Has to follow the disconnect above, which removes the clicked connections to this window and
    // would take this one too.
    connect(excluir, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { BaixarClick(); }); });
  }
  // The footer of the focused title, under the list.
  lblRodape_ = new QLabel;
  lblRodape_->setObjectName(QStringLiteral("lblValorTitulo"));
  if (auto* aba = AbaPesquisa(); aba && aba->layout()) aba->layout()->addWidget(lblRodape_);
  // The bar calls MaisTitulos for the next page; TextoPagina reads its text back.
  barraPagina_ = new TBarraPaginaTitulos(AbaPesquisa(), [this] { MaisTitulos(); });
  Grid()->setItemDelegate(new TCoresTitulos(Grid(), CorTituloReceber));
  // The window sees the grid's keys before the grid does; eventFilter uses this for the space bar.
  Grid()->installEventFilter(this);
  if (auto* sel = Grid()->selectionModel())
    connect(sel, &QItemSelectionModel::currentRowChanged, this, [this] {
      ExibeValorTitulo();
      AtualizaBotoes();
    });

  // The title sheet's lists, the receipt's accounts and, asked ahead, the search the window runs once
  // shown: one request.
  qv::core::EmUmPedido([this] {
    ComboGrid("TCentroCusto", cdsCentros_, Variant("S"), "ATIVO");
    ComboGrid("TPlanoConta", cdsPlanos_, Variant("E"), "TIPO");
    ComboGrid("TConta", cdsContas_, Variant("S"), "ATIVO");
    qv::core::GatewaySQL().LeAntes([this] {
      // Both datasets are locals dropped at the end of the lambda: nothing reaches cdsPesquisa
      // here, and the list is filled when Pesquisar runs. LePrimeiraPagina is shared with that
      // search so that both build the same queries.
      qv::data::DataSet totais, linhas;
      LePrimeiraPagina(FiltrosDaTela(), totais, linhas);
    });
  });
  auto* form = new QFormLayout(PaginaDados());
  using qv::core::gui::EditorLigado;
  // A length of 0 leaves the editor's own limit untouched; the title number passes 20 and the
  // description 60, the sizes of their list columns.
  auto editor = [&](const char* nome, const char* campo, int tamanho = 0) {
    auto* e = EditorLigado<qv::core::gui::DbEdit>(nome, cdsDados, campo);
    if (tamanho) e->setMaxLength(tamanho);
    return e;
  };
  auto data = [&](const char* nome, const char* campo) {
    return EditorLigado<qv::core::gui::DbDateEdit>(nome, cdsDados, campo);
  };
  auto numero = [&](const char* nome, const char* campo) {
    return EditorLigado<qv::core::gui::DbNumberEdit>(nome, cdsDados, campo);
  };
  // The combo shows the column named by texto and stores the row's CODIGO in the bound field, so
  // the title keeps the key and not the description.
  auto lista = [&](const char* nome, const char* campo, qv::data::DataSet& cds, const char* texto) {
    auto* c = new qv::core::gui::DbLookupCombo;
    c->setObjectName(QString::fromLatin1(nome));
    c->SetLookup(&cds, "CODIGO", texto);
    c->SetDataBinding(&cdsDados, campo);
    return c;
  };
  auto* codigo = editor("edtCodigo", "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  form->addRow(QStringLiteral("Código"), codigo);
  // The customer by the code users know, or through the person search; the name follows the pick.
  edtCodExCliente_ = new QLineEdit;
  edtCodExCliente_->setObjectName(QStringLiteral("edtbtnCodExClienteEdicao"));
  // Accepts nothing or up to nine digits. An empty box is allowed on purpose by the pattern, and
  // toLongLong then reads it as 0.
  edtCodExCliente_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")),
                                                                 edtCodExCliente_));
  auto* botaoCliente =
      edtCodExCliente_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  botaoCliente->setObjectName(QStringLiteral("DBEdit4"));
  botaoCliente->setToolTip(QStringLiteral("Pesquisar"));
  connect(botaoCliente, &QAction::triggered, this, [this] { qv::ui::guarded([this] { PesquisaCliente(true); }); });
  qv::core::gui::AoInformarCodigo(edtCodExCliente_, [this] { PesquisaCliente(false); });
  auto* nomeCliente = editor("edtNomeCliente", "NOMECLIENTE");
  nomeCliente->setReadOnly(true);
  auto* clienteTitulo = new QHBoxLayout;
  clienteTitulo->addWidget(edtCodExCliente_);
  clienteTitulo->addWidget(nomeCliente, 1);
  form->addRow(QStringLiteral("Cliente"), clienteTitulo);
  form->addRow(QStringLiteral("Nº do Título"), editor("edtNumeroTitulo", "NUMEROTITULO", 20));
  form->addRow(QStringLiteral("Descrição"), editor("edtDescricao", "DESCRICAO", 60));
  form->addRow(QStringLiteral("Data do Título"), data("edtDataTitulo", "DATATITULO"));
  form->addRow(QStringLiteral("Vencimento"), data("edtVencimento", "VENCIMENTO"));
  form->addRow(QStringLiteral("Valor"), numero("edtValor", "VALOR"));
  auto* numParcelas = numero("edtNumParcelas", "NUMPARCELAS");
  form->addRow(QStringLiteral("Número Parcelas"), numParcelas);
  // textEdited fires for typing but not when a program sets the text. Inserindo and
  // DepoisDeDeEditar therefore call ExibeParcelaDiaFixo themselves after filling the record.
  connect(numParcelas, &QLineEdit::textEdited, this, [this] { qv::ui::guarded([this] { ExibeParcelaDiaFixo(); }); });
  connect(numParcelas, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { ExibeParcelaDiaFixo(); }); });
  formTitulo_ = form;
  chkValorParcela_ = new QCheckBox(QStringLiteral("Valor Parcela"));
  chkValorParcela_->setObjectName(QStringLiteral("chkValorParcela"));
  chkValorParcela_->setToolTip(QStringLiteral("O valor digitado é o de cada parcela."));
  form->addRow(QString(), chkValorParcela_);
  cbParcelaDiaFixo_ = new QCheckBox(QStringLiteral("Parcelar com vencimento em dia fixo"));
  cbParcelaDiaFixo_->setObjectName(QStringLiteral("cbParcelaDiaFixo"));
  // Listens to clicked, which setChecked does not emit. That is why ExibeParcelaDiaFixo calls
  // ExibeDiaFixo explicitly after unticking this box.
  connect(cbParcelaDiaFixo_, &QCheckBox::clicked, this, [this] { qv::ui::guarded([this] { ExibeDiaFixo(); }); });
  form->addRow(QString(), cbParcelaDiaFixo_);
  sedtDiaFixo_ = new QSpinBox;
  sedtDiaFixo_->setObjectName(QStringLiteral("sedtDiaFixo"));
  // 0 stands for no fixed day. ExibeDiaFixo raises the minimum to 1 while the option is on, which
  // leaves days 1 to 30 to choose from.
  sedtDiaFixo_->setRange(0, 30);
  form->addRow(QStringLiteral("Dia fixo para parcelas"), sedtDiaFixo_);
  form->addRow(QStringLiteral("Centro de Custo"), lista("lcbCentroCusto", "CODCENTROCUSTO", cdsCentros_, "DESCRICAO"));
  form->addRow(QStringLiteral("Plano de Contas"), lista("lcbPlanoConta", "CODPLANOCONTA", cdsPlanos_, "DESCRICAO"));
  form->addRow(QStringLiteral("Data Compensação"), data("edtDataCompensacao", "DATACOMPENSACAO"));
  form->addRow(QStringLiteral("Observação"), editor("edtObservacao", "OBSERVACAO"));
  {
    auto* recebimento = data("edtRecebimento", "RECEBIMENTO");
    recebimento->setReadOnly(true);
    form->addRow(QStringLiteral("Recebimento"), recebimento);
    // The widgets gathered in camposRecebido_ are shown and hidden together: Inserindo hides them
    // and DepoisDeDeEditar shows them for a title with status "R".
    camposRecebido_.push_back(recebimento);
    for (auto [nome, campo, legenda] : {std::tuple{"edtValorRecebido", "VALORRECEBIDO", "Valor Recebido"},
                                        std::tuple{"edtDesconto", "DESCONTO", "Desconto"},
                                        std::tuple{"edtAcrescimo", "ACRESCIMO", "Acréscimo"},
                                        std::tuple{"edtCreditoGerado", "CREDITOUSOGERADO", "Crédito Uso Gerado"}}) {
      auto* e = numero(nome, campo);
      e->setReadOnly(true);
      form->addRow(QString::fromUtf8(legenda), e);
      camposRecebido_.push_back(e);
    }
  }
  // The read-only lists of an edited title, under its fields.
  qv::core::gui::DefineGrade(cdsFormasPagamento_, {{"TIPO", ftString, 20, "Tipo"},
                                                   {"NUMERO", ftString, 30, "Documento"},
                                                   {"VALOR", ftCurrency, 0, "Valor"}});
  qv::core::gui::DefineGrade(cdsConvertidos_, {{"CODIGOEXTERNO", ftInteger, 0, "Código"},
                                               {"DESCRICAO", ftString, 60, "Descrição"},
                                               {"PARCELA", ftInteger, 0, "Parcela"},
                                               {"VALOR", ftCurrency, 0, "Valor"}});
  qv::core::gui::DefineGrade(cdsRenegociados_, {{"CODIGO", ftInteger, 0, "Código"},
                                                {"NUMEROTITULO", ftString, 20, "Nº do Título"},
                                                {"DESCRICAO", ftString, 60, "Descrição"},
                                                {"DATATITULO", ftDate, 0, "Data do Título"},
                                                {"VENCIMENTO", ftDate, 0, "Vencimento"},
                                                {"VALORTITULO", ftCurrency, 0, "Valor"}});
  listasTitulo_ = new QTabWidget;
  listasTitulo_->setObjectName(QStringLiteral("pgcListasTitulo"));
  for (auto [cds, nome, legenda] : {std::tuple{&cdsFormasPagamento_, "grdFormasPagamento", "Formas de pagamento"},
                                    std::tuple{&cdsConvertidos_, "grdTitulosConvertidos", "Títulos Convertidos"},
                                    std::tuple{&cdsRenegociados_, "grdTitulosRenegociados", "Títulos Renegociados"}}) {
    auto* grade = new QTableView;
    grade->setObjectName(QString::fromLatin1(nome));
    // setModel does not take ownership, so the grid is made the model's parent and the two are
    // destroyed together.
    grade->setModel(new qv::core::gui::DataSetTableModel(*cds, grade));
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    listasTitulo_->addTab(grade, QString::fromUtf8(legenda));
  }
  listasTitulo_->hide();
  form->addRow(listasTitulo_);

  MontaRecebimento();
  // The company's interest and fine settings are read once per window. The footer and the receipt
  // both calculate from this copy, so a changed setting is seen by the next window opened.
  juros_ = receber::DadosJurosMulta::DaEmpresa();
  AtualizaTotaisPesquisa();
  AtualizaBotoes();
}

// The class's own datasets, such as those behind the lookup combos, are destroyed right after this
// body, while the editors are child widgets that live until the base destructor. The editors have
// to be detached while both still exist.
TForm_cadastro_TituloReceber::~TForm_cadastro_TituloReceber() { qv::core::gui::DesligaEditores(this); }

// ---------------------------------------------------------------- search

void TForm_cadastro_TituloReceber::SetSituacao(const std::string& status) {
  // The bound of 6 is the size of kSituacoes. Passing "R" selects index 2, and the combo's signal
  // then stores the letter in situacao_. A letter not in the list changes nothing. The filter's
  // tick is left alone, and FiltrosDaTela ignores the letter while it is off.
  for (int i = 0; i < 6; ++i)
    if (status == kSituacoes[i]) cbSituacao_->setCurrentIndex(i);
}
void TForm_cadastro_TituloReceber::SetFiltroNumero(const QString& numero) {
  // Ticks before writing the text. An empty number unticks the filter, so the search runs without
  // it; the order matters because unticking clears the box.
  chkNumero_->setChecked(!numero.isEmpty());
  edNumero_->setText(numero);
}
void TForm_cadastro_TituloReceber::SetFiltroDocumento(const QString& documento) {
  chkDocumento_->setChecked(!documento.isEmpty());
  edDocumento_->setText(documento);
}

bool TForm_cadastro_TituloReceber::Pesquisar() {
  // A new search starts without marks, since the rows they referred to are about to be replaced.
  // statusSelecao_ goes with them because the actions compare it with "A".
  selecionados_.clear();
  totalSelecionado_ = Currency();
  statusSelecao_.clear();
  // The focused title's code is remembered before the rows go. If it is not found among the new
  // ones, for instance because a write-off took it out of the "Em Aberto" filter, the cursor goes
  // to the last row.
  const std::int64_t atual =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").AsInteger() : 0;
  // FiltrosDaTela raises on an incomplete filter, which happens before the query and before the
  // list is emptied, so the rows on screen survive the refusal.
  pesquisados_ = FiltrosDaTela();
  qv::data::DataSet linhas;
  {
    const qv::core::gui::EsperaAberta espera("Pesquisando Título(s).");
    ConsultaPagina(linhas, false);
  }
  cdsPesquisa.EmptyDataSet();
  AcrescentaLinhas(linhas);
  if (auto* m = qobject_cast<qv::core::gui::DataSetTableModel*>(Grid()->model())) m->SetColunas({});
  if (!Posiciona(atual) && !cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  AtualizaTotaisPesquisa();
  AtualizaBotoes();
  ExibeValorTitulo();
  // The summary is taken from the filters just searched. Each legend takes one line of the label,
  // which is the form FiltrosAtivos splits again.
  QStringList legendas;
  if (!pesquisados_.situacao.empty()) legendas << QStringLiteral("Situação: ") + cbSituacao_->currentText();
  if (pesquisados_.cliente > 0) legendas << QStringLiteral("Cliente: ") + pesquisados_.nomeCliente;
  if (!pesquisados_.legendaPeriodo.isEmpty()) legendas << pesquisados_.legendaPeriodo;
  lblFiltros_->setText(legendas.join(QLatin1Char('\n')));
  return !cdsPesquisa.IsEmpty();
}

void TForm_cadastro_TituloReceber::FiltraConsulta(qv::reports::TConsulta& q, const Filtros& f) {
  // Each blank or zero filter adds no condition, so an empty Filtros asks for the whole company's
  // titles. The company condition at the end is unconditional, and both the totals and the pages
  // get it because they pass through here.
  if (!f.situacao.empty()) q.SetFiltroView("STATUS", qv::core::ftString, qv::core::tcIgual, Variant(f.situacao));
  if (!f.campoPeriodo.empty())
    q.SetFiltroView(f.campoPeriodo, qv::core::ftDate, qv::core::tcBetween,
                    Variant(Date(f.inicio.year(), f.inicio.month(), f.inicio.day())),
                    Variant(Date(f.fim.year(), f.fim.month(), f.fim.day())));
  if (f.cliente > 0) q.SetFiltroView("CODEXCLIENTE", qv::core::ftInteger, qv::core::tcIgual, Variant(f.cliente));
  // The values follow the order of cbBoleto_: 0 adds nothing, 1 is "Sim", 2 is "Não". A NULL slip
  // count satisfies neither > 0 nor = 0 in SQL, so COALESCE turns it into 0 for "Não"; without it,
  // titles that never had a slip would be missing from both answers.
  if (f.boleto == 1) q.SetFiltroView("BOLETOVINCULADO", qv::core::ftInteger, qv::core::tcMaiorQue, Variant(0));
  if (f.boleto == 2) q.SetFiltroView("COALESCE(BOLETOVINCULADO,0)", qv::core::ftInteger, qv::core::tcIgual, Variant(0));
  q.SetFiltroView("EMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
}

void TForm_cadastro_TituloReceber::LePrimeiraPagina(const Filtros& f, qv::data::DataSet& totais,
                                                    qv::data::DataSet& linhas) const {
  // One TConsulta carries the conditions for the two reads, so the totals describe exactly the
  // search whose first page is shown. The method is const and touches no window state, which lets
  // the constructor use it for reading ahead.
  qv::reports::TConsulta q;
  FiltraConsulta(q, f);
  qv::core::EmUmPedido([&] {
    q.pesquisaTitulosReceberTotais(totais, f.numero, f.documento);
    q.pesquisaTitulosReceber(linhas, f.numero, f.documento, kTitulosPorPagina);
  });
}

// One page of the search as last run; the first page also reads the whole search's figures.
void TForm_cadastro_TituloReceber::ConsultaPagina(qv::data::DataSet& linhas, bool seguinte) {
  const Filtros& f = pesquisados_;
  // A following page starts from posicaoPagina_, and the position then advances by the rows
  // received. It uses the filters of the last search even if the user has since changed the panel;
  // mixing the two would append rows of another search.
  if (seguinte) {
    qv::reports::TConsulta q;
    FiltraConsulta(q, f);
    q.pesquisaTitulosReceber(linhas, f.numero, f.documento, kTitulosPorPagina, &posicaoPagina_);
    posicaoPagina_.Avanca(linhas, qv::reports::TConsulta::kOrdemTitulosReceber);
    return;
  }
  // The figures and the first page in one request.
  qv::data::DataSet totais;
  LePrimeiraPagina(f, totais, linhas);
  // Reset before advancing, so that the position left by an earlier search does not leak into this
  // one. The same order constant is used for both kinds of page and must stay so, since the
  // position is expressed in that order.
  posicaoPagina_.Reinicia();
  posicaoPagina_.Avanca(linhas, qv::reports::TConsulta::kOrdemTitulosReceber);
  totaisPesquisa_ = qv::reports::TConsulta::TotaisTitulosReceberDe(totais);
}

std::int64_t TForm_cadastro_TituloReceber::AcrescentaLinhas(qv::data::DataSet& linhas) {
  // Returns the code of the first row added, or 0 when the page came empty, which MaisTitulos uses
  // to place the cursor.
  std::int64_t primeiro = 0;
  // The controls are switched off around the loop because it appends and posts row by row, and are
  // switched on again once the page is complete.
  cdsPesquisa.DisableControls();
  if (linhas.Active())
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
      cdsPesquisa.Append();
      for (int i = 0; i < cdsPesquisa.FieldCount(); ++i) {
        auto& f = cdsPesquisa.Fields(i);
        // Columns are matched by name and not by position. A list column missing from the answer
        // keeps its empty value here, and the display columns are filled just below.
        if (const auto* origem = linhas.FindField(f.FieldName())) f.SetValue(origem->Value());
      }
      const auto status = cdsPesquisa.FieldByName("STATUS").AsString();
      // The display columns are derived after the copy because they read copied fields: STATUS "B"
      // with two slips gives "Baixado", unmarked, and "Sim". The slip column overwrites whatever
      // the query put there, so it depends on NUMEROBOLETOS alone.
      cdsPesquisa.FieldByName("SITUACAO").SetValue(Variant(TextoStatusTitulo(status)));
      cdsPesquisa.FieldByName("MARCADO").SetValue(Variant("N"));
      cdsPesquisa.FieldByName("BOLETOVINCULADO")
          .SetValue(Variant(cdsPesquisa.FieldByName("NUMEROBOLETOS").AsInteger() >= 1 ? "Sim" : "Não"));
      cdsPesquisa.Post();
      if (!primeiro) primeiro = cdsPesquisa.FieldByName("CODIGO").AsInteger();
    }
  cdsPesquisa.EnableControls();
  return primeiro;
}

void TForm_cadastro_TituloReceber::MaisTitulos() {
  // Stops when the list already holds as many rows as the search counted: with 230 titles found
  // and 230 shown, no request is made.
  if (!cdsPesquisa.Active() || cdsPesquisa.RecordCount() >= totaisPesquisa_.quantidade) return;
  qv::data::DataSet linhas;
  {
    const qv::core::gui::EsperaAberta espera("Pesquisando Título(s).");
    ConsultaPagina(linhas, true);
  }
  // The cursor moves to the first title of the new page, and stays where it was if the page
  // brought none. Unlike Pesquisar, this keeps the marks, as the earlier rows are still in the
  // list.
  if (const std::int64_t primeiro = AcrescentaLinhas(linhas)) Posiciona(primeiro);
  AtualizaTotaisPesquisa();
  AtualizaBotoes();
  ExibeValorTitulo();
}

QString TForm_cadastro_TituloReceber::TextoPagina() const { return barraPagina_->Texto(); }

TForm_cadastro_TituloReceber::Filtros TForm_cadastro_TituloReceber::FiltrosDaTela() const {
  Filtros f;
  // An unticked filter yields a blank value whatever its widgets still hold, and FiltraConsulta
  // reads a blank as no condition.
  f.situacao = chkSituacao_->isChecked() ? situacao_ : std::string();
  // A filter ticked with nothing to look for is refused, its box in focus.
  for (auto [caixa, texto, pedido] : {std::tuple{chkNumero_, edNumero_, "Digite o número do título!"},
                                      std::tuple{chkDocumento_, edDocumento_, "Digite o documento!"}})
    if (caixa->isChecked() && texto->text().trimmed().isEmpty()) {
      // The focus moves before the raise, so the box to fill is ready for typing when the message
      // is dismissed. Text made of blanks alone is refused as well, because it is trimmed for the
      // test.
      texto->setFocus();
      throw qv::core::AppError("Atenção", pedido);
    }
  f.numero = chkNumero_->isChecked() ? numero_.toStdString() : std::string();
  f.documento = chkDocumento_->isChecked() ? documento_.toStdString() : std::string();
  f.campoPeriodo = periodo_->Campo();
  f.inicio = periodo_->Inicio();
  f.fim = periodo_->Fim();
  f.legendaPeriodo = periodo_->Legenda();
  if (chkCliente_->isChecked()) {
    // An empty box reads as 0 and is refused like any code below 1. The name kept beside it is for
    // the summary line; the search itself uses the code.
    f.cliente = edCliente_->text().toLongLong();
    if (f.cliente <= 0) {
      edCliente_->setFocus();
      throw qv::core::AppError("Código do Cliente Inválido!");
    }
    f.nomeCliente = lblNomeCliente_->text();
  }
  // Passed on as a bare index, so reordering the combo's items would change what FiltraConsulta
  // asks for.
  f.boleto = cbBoleto_->currentIndex();
  return f;
}

void TForm_cadastro_TituloReceber::SetPeriodo(const std::string& campo, const QDate& inicio, const QDate& fim) {
  periodo_->SetPeriodo(campo, inicio, fim);
}

bool TForm_cadastro_TituloReceber::SetFiltroCliente(std::int64_t codigoExterno) {
  // Ticking comes before the code is written, because the toggle handler clears the box. A code of
  // 0 or less unticks the filter and returns true, as there is nothing to look up.
  chkCliente_->setChecked(codigoExterno > 0);
  if (codigoExterno <= 0) return true;
  edCliente_->setText(QString::number(codigoExterno));
  auto pessoa = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
  // The person must be flagged as a customer, so the code of someone who is not one gives false.
  // The code then stays in the box with a blank name beside it.
  pessoa->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"));
  pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigoExterno));
  const bool achou = pessoa->Read();
  lblNomeCliente_->setText(achou ? QString::fromStdString(pessoa->GetCampo("NOME").AsString()) : QString());
  return achou;
}

void TForm_cadastro_TituloReceber::SetFiltroBoleto(const QString& situacao) {
  cbBoleto_->setCurrentIndex(std::max(0, cbBoleto_->findText(situacao)));
}

QStringList TForm_cadastro_TituloReceber::FiltrosAtivos() const {
  // Splitting an empty string would give a list with one empty item, so a search without filters
  // is answered separately with an empty list.
  return lblFiltros_->text().isEmpty() ? QStringList() : lblFiltros_->text().split(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- actions, footer

// The workbook import runs beside the list, without waiting for it.
void TForm_cadastro_TituloReceber::btnImportaExcelClick() {
  QWidget* janela = nullptr;
  if (qv::core::gui::API::CriaForm(janela, "TForm_Importa_Planilha", this) && janela) janela->show();
}

void TForm_cadastro_TituloReceber::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
  // The base class has already changed the page, so the current widget is the new one. The list's
  // groups make sense beside the list alone and disappear on the data and receipt pages; a group
  // that was not created is skipped by the null test.
  const bool lista = PageControl()->currentWidget() == AbaPesquisa();
  for (const char* nome : {"grpTitulos", "grpCobranca", "grpGerar", "grpValores", "lblFiltrosAtivos"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome))) w->setVisible(lista);
}

bool TForm_cadastro_TituloReceber::Habilitado(const char* botao) const {
  const auto* b = findChild<QToolButton*>(QString::fromLatin1(botao));
  // A button that does not exist is reported as disabled, so callers need not tell the two cases
  // apart.
  return b && b->isEnabled();
}

QString TForm_cadastro_TituloReceber::TotalAReceber() const { return lblTotal_->text(); }
QString TForm_cadastro_TituloReceber::TotalSelecionado() const { return lblSelecionado_->text(); }
QString TForm_cadastro_TituloReceber::ItensSelecionados() const { return lblItens_->text(); }

QString TForm_cadastro_TituloReceber::RodapeTitulo() const {
  // With no row in focus the footer is blank. Otherwise the text is calculated afresh from the
  // row's amount and due date as of today, with the company figures held in juros_.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return {};
  // The label lays out its own margin: the text's leading blanks would only push it off its edge.
  return QString::fromStdString(receber::TextoValorTitulo(juros_, cdsPesquisa.FieldByName("VALOR").AsCurrency(),
                                                          DataTitulo(cdsPesquisa.FieldByName("VENCIMENTO").Value()),
                                                          Date::Hoje()))
      .trimmed();
}

void TForm_cadastro_TituloReceber::ExibeValorTitulo() { lblRodape_->setText(RodapeTitulo()); }

bool TForm_cadastro_TituloReceber::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == Grid() && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    qv::ui::guarded([this] {
      // Space acts on the focused row and moves down, so holding the key marks a run of titles.
      // The test on the row number keeps the cursor on the last title instead of stepping past the
      // end.
      MarcaAtual();
      // The focus goes on to the next title, marked or refused.
      if (cdsPesquisa.RecNo() < cdsPesquisa.RecordCount()) cdsPesquisa.Next();
      ExibeValorTitulo();
    });
    // The key is consumed, so the grid does not apply its own meaning of the space bar as well.
    // Other keys go on to the base class.
    return true;
  }
  return TForm_heranca_cadastro_Ribbon::eventFilter(alvo, e);
}

// ---------------------------------------------------------------- editor

void TForm_cadastro_TituloReceber::Inserindo() {
  // The base runs first because the defaults are written into the record it opens. poe skips a
  // field the dataset does not have.
  TForm_heranca_cadastro_Ribbon::Inserindo();
  auto poe = [&](const char* campo, const Variant& v) {
    if (auto* f = cdsDados.FindField(campo)) f->SetValue(v);
  };
  poe("DATATITULO", Date::Hoje());
  poe("DATACOMPENSACAO", Date::Hoje());
  // A title opened on 15/03 proposes 15/04 as its due date.
  poe("VENCIMENTO", Date::Hoje().AddMeses(1));
  for (QWidget* w : camposRecebido_) formTitulo_->setRowVisible(w, false);
  poe("NUMPARCELAS", 1);
  poe("STATUS", "A");
  poe("CODEMPRESA", qv::core::SessaoAtiva().IDEmpresa());
  MostraCodigoCliente();
  chkValorParcela_->setChecked(false);
  // Comes after NUMPARCELAS is set to 1, since that value decides what is visible: a fresh title
  // shows "Valor Parcela" but not the fixed-day option.
  ExibeParcelaDiaFixo();
}

void TForm_cadastro_TituloReceber::ExibeParcelaDiaFixo() {
  // Instalments are made of a new title only; an edited one is a single title.
  formTitulo_->setRowVisible(chkValorParcela_, Incluindo);
  // A blank number counts as a single title. The fixed-day row needs a new title with two or more
  // instalments: 1 hides it, 2 shows it. Hiding also unticks it, otherwise an invisible option
  // would still reach GeraParcelas.
  const auto n = cdsDados.Active() ? cdsDados.FieldByName("NUMPARCELAS").Value() : Variant::Null();
  const bool varias = Incluindo && !n.IsEmptyOrNull() && n.AsInt64() >= 2;
  formTitulo_->setRowVisible(cbParcelaDiaFixo_, varias);
  if (!varias) cbParcelaDiaFixo_->setChecked(false);
  ExibeDiaFixo();
}

void TForm_cadastro_TituloReceber::ExibeDiaFixo() {
  const bool fixo = cbParcelaDiaFixo_->isChecked();
  formTitulo_->setRowVisible(sedtDiaFixo_, fixo);
  // The minimum changes before the value. Going back to 0 with the minimum still at 1, the spin
  // box would clamp the value to 1 and the meaning of no fixed day would be lost.
  sedtDiaFixo_->setMinimum(fixo ? 1 : 0);
  sedtDiaFixo_->setValue(fixo ? 1 : 0);
}

bool TForm_cadastro_TituloReceber::AntesDeEditar() {
  // Checked first because the tests below read fields of the focused row.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Sem títulos para alteração!", TmAdvertencia);
    return false;
  }
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocTitulosReceber);
  // The link to a point-of-sale document is looked up when the company forbids such edits; when it
  // allows them, the && skips that call.
  if (!cfg.TituloReceber().permiteeditartitulopdv() &&
      TTituloReceber::VerificaVinculoTituloComMervoPdv(cdsPesquisa.FieldByName("CODDOCUMENTO").AsInteger())) {
    API::Mensagem("Título gerado a partir de uma venda no Mervo PDV. Alteração não permitida!", TmAdvertencia);
    return false;
  }
  // Its result is not used, so a refusal has to come as an exception, which keeps the return below
  // from being reached.
  receber::ValidaTitulosComBoletosVinculados({cdsPesquisa.FieldByName("CODIGO").AsInteger()});
  return true;
}

bool TForm_cadastro_TituloReceber::DepoisDeDeEditar() {
  ExibeParcelaDiaFixo();
  // Emptied before any query because two of the lists are read conditionally. Without this, an
  // open title would still show the payment lines of the received title opened before it.
  for (auto* cds : {&cdsFormasPagamento_, &cdsConvertidos_, &cdsRenegociados_})
    if (cds->Active()) cds->EmptyDataSet();
  // Code 0 marks a title not yet saved: nothing can be linked to it, so the queries are skipped
  // and the lists stay hidden.
  const std::int64_t codigo = Incluindo ? 0 : cdsDados.FieldByName("CODIGO").AsInteger();
  const std::string status = cdsDados.FieldByName("STATUS").AsString();
  if (codigo > 0) {
    // Payment lines are asked for when the title was received. The converted titles are those
    // whose CODTITULOCONVERT points at this one, and the renegotiated ones are read when
    // TIPODOCUMENTO is "R".
    if (status == "R") TTituloReceber::consultaPagamento(codigo, cdsFormasPagamento_);
    TTituloReceber convertidos;
    convertidos.SetFiltro("CODTITULOCONVERT", qv::core::tcIgual, Variant(codigo));
    convertidos.BDToClientDataset(cdsConvertidos_);
    if (cdsDados.FieldByName("TIPODOCUMENTO").AsString() == "R") {
      qv::reports::TConsulta q;
      q.PesquisaTitulosRenegociados(cdsRenegociados_, std::to_string(codigo));
    }
  }
  bool algum = false;
  for (int i = 0; i < listasTitulo_->count(); ++i) {
    auto* grade = qobject_cast<QTableView*>(listasTitulo_->widget(i));
    auto* modelo = qobject_cast<qv::core::gui::DataSetTableModel*>(grade->model());
    // The queries filled the datasets behind the models, so each model is reloaded before its rows
    // are counted. A list without rows loses its tab, and with none left the whole tab widget
    // goes: an open title with one converted title shows just "Títulos Convertidos".
    modelo->Recarrega();
    const bool temLinhas = modelo->rowCount() > 0;
    listasTitulo_->setTabVisible(i, temLinhas);
    algum = algum || temLinhas;
  }
  listasTitulo_->setVisible(algum);
  for (QWidget* w : camposRecebido_) formTitulo_->setRowVisible(w, status == "R");
  MostraCodigoCliente();
  return TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
}

// A received, processed or written-off title is shown, not saved.
bool TForm_cadastro_TituloReceber::ValidaStatus() {
  // With no record loaded there is no status to object to, so the check passes.
  if (!cdsDados.Active() || cdsDados.IsEmpty()) return true;
  const std::string status = cdsDados.FieldByName("STATUS").AsString();
  return status != "R" && status != "B" && status != "P";
}

void TForm_cadastro_TituloReceber::PesquisaCliente(bool porBotao) {
  // Writing fields outside an edit or insert is not possible, so a search triggered while the
  // sheet is merely being shown does nothing.
  if (!EmEdicaoDados()) return;
  const auto pessoa = qv::core::gui::TPesquisa::PesquisaPessoaCodigo(
      "CLIENTE", edtCodExCliente_->text().trimmed().toLongLong(), porBotao);
  if (!pessoa) {
    // Key, visible code and name are cleared together. Leaving one behind would show one customer
    // and save another.
    for (const char* f : {"CODCLIENTE", "CODEXCLIENTE", "NOMECLIENTE"}) cdsDados.FieldByName(f).Clear();
    MostraCodigoCliente();
    return;
  }
  // A blocked customer may still be used if the user confirms. On refusal the record is untouched
  // and the box goes back to its code: with customer 12 on the title and 45 typed, the box shows
  // 12 again.
  if (pessoa->GetCampo("BLOQUEADO").AsString() == "S" &&
      !API::Mensagem("Cliente bloqueado! Deseja prosseguir?", TmConfirma)) {
    MostraCodigoCliente();
    return;
  }
  // CODCLIENTE is the key that the overdue check uses; CODEXCLIENTE is the number people type and
  // see. Both come from the same record.
  cdsDados.FieldByName("CODCLIENTE").SetValue(pessoa->GetCampo("CODIGO"));
  cdsDados.FieldByName("CODEXCLIENTE").SetValue(pessoa->GetCampo("CODIGOEXTERNO"));
  cdsDados.FieldByName("NOMECLIENTE").SetValue(pessoa->GetCampo("NOME"));
  MostraCodigoCliente();
  // Runs after the fields are filled, because it reads CODCLIENTE back from the record.
  ClienteEscolhido();
}

bool TForm_cadastro_TituloReceber::EmEdicaoDados() const {
  return cdsDados.Active() &&
         (cdsDados.State() == qv::data::DataSetState::dsEdit || cdsDados.State() == qv::data::DataSetState::dsInsert);
}

void TForm_cadastro_TituloReceber::MostraCodigoCliente() {
  const auto& v = cdsDados.Active() ? cdsDados.FieldByName("CODEXCLIENTE").Value() : Variant();
  // The box has no data binding, so each change of CODEXCLIENTE has to be followed by a call to
  // this method. Zero, negative and empty codes are shown as a blank box.
  edtCodExCliente_->setText(v.IsEmptyOrNull() || v.AsInt64() <= 0 ? QString() : QString::number(v.AsInt64()));
}

void TForm_cadastro_TituloReceber::ClienteEscolhido() {
  if (!cdsDados.Active()) return;
  const auto cliente = cdsDados.FieldByName("CODCLIENTE").AsInteger();
  if (cliente <= 0) return;
  qv::reports::TConsulta q;
  // This is a warning and not a refusal: the chosen customer stays on the title.
  if (q.VerificaPessoaPossuiTituloVencido(cliente))
    API::Mensagem("Cliente apresenta títulos financeiros em atraso!", TmAdvertencia);
}

QStringList TForm_cadastro_TituloReceber::ListasVisiveis() const {
  QStringList r;
  // When no list has rows the whole tab widget is hidden, so the answer is an empty list without
  // asking the tabs.
  if (listasTitulo_->isHidden()) return r;
  for (int i = 0; i < listasTitulo_->count(); ++i)
    if (listasTitulo_->isTabVisible(i)) r << listasTitulo_->tabText(i);
  return r;
}

void TForm_cadastro_TituloReceber::Incluir() {
  // A blank, 0 or 1 takes the ordinary path, where the base saves the record as it is.
  const auto parcelas = cdsDados.FieldByName("NUMPARCELAS").Value();
  if (parcelas.IsEmptyOrNull() || parcelas.AsInt64() <= 1) {
    TForm_heranca_cadastro_Ribbon::Incluir();
    return;
  }
  // More than one instalment: the instalment window writes the titles.
  TTituloReceber titulo;
  // The typed record is handed to the instalment window as an object. From here on cdsDados is
  // just the source of the figures and is not itself saved.
  titulo.ClientDatasetToObjeto(cdsDados);
  TForm_ParcelamentoTituloReceber janela(this);
  janela.GeraParcelas(titulo, chkValorParcela_->isChecked(), cbParcelaDiaFixo_->isChecked(), sedtDiaFixo_->value());
  // Points at a window on this stack frame. The guard sets it back to null on each way out,
  // including the exceptions below, so it never outlives the window.
  ultimoParcelamento_ = &janela;
  const auto fim = qScopeGuard([this] { ultimoParcelamento_ = nullptr; });
  if (aoParcelar_) aoParcelar_(janela);
  // Giving up in the instalment window must not look like a finished save. The exception leaves
  // the typed title open and shows no message from here.
  if (janela.exec() != QDialog::Accepted) throw qv::core::SilentAbort();
  // The instalments are already written, so the record being edited is dropped; saving it too
  // would add one title more. The search then brings the new titles into the list.
  CancelaEdicao();
  Pesquisar();
}

void TForm_cadastro_TituloReceber::Gravar() {
  if (recebendo_) {
    // A receipt that was refused or not confirmed raises, so a caller of Gravar does not carry on
    // as after a successful save. The reason was already shown inside GravaRecebimento.
    if (!GravaRecebimento()) throw qv::core::SilentAbort();
    return;
  }
  TForm_heranca_cadastro_Ribbon::Gravar();
}

void TForm_cadastro_TituloReceber::CancelaEdicao() {
  // CancelaRecebimento may raise when a Pix refund is refused; the receipt is then still open.
  if (recebendo_) {
    CancelaRecebimento();
    return;
  }
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
}

// ---------------------------------------------------------------- receipt

void TForm_cadastro_TituloReceber::MontaRecebimento() {
  // Built once, and not yet placed in a tab. btnReceberClick adds it to the tabs and
  // CancelaRecebimento takes it out with removeTab, which leaves the widget alive for the next
  // receipt.
  paginaRecebimento_ = new QWidget;
  paginaRecebimento_->setObjectName(QStringLiteral("tsRecebimento"));
  auto* layout = new QVBoxLayout(paginaRecebimento_);
  gradeRecebimento_ = new QTableWidget(0, 7);
  gradeRecebimento_->setObjectName(QStringLiteral("cxGridRecebimento"));
  gradeRecebimento_->setHorizontalHeaderLabels({QStringLiteral("Título"), QStringLiteral("Cliente"),
                                                QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                                                QStringLiteral("Desconto"), QStringLiteral("Acréscimo"),
                                                QStringLiteral("Valor Líquido")});
  gradeRecebimento_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  gradeRecebimento_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(gradeRecebimento_, 1);
  auto* formas = new QGroupBox(QStringLiteral("Recebimento de Título"));
  auto* f = new QFormLayout(formas);
  cbConta_ = new QComboBox;
  cbConta_->setObjectName(QStringLiteral("lcbContaRecebimento"));
  edDinheiro_ = new QLineEdit;
  edDinheiro_->setObjectName(QStringLiteral("edtDinheiro"));
  edCredito_ = new QLineEdit;
  edCredito_->setObjectName(QStringLiteral("edtCreditoCliente"));
  edPix_ = new QLineEdit;
  edPix_->setObjectName(QStringLiteral("edtPix"));
  lblCreditoDisponivel_ = new QLabel;
  auto* credito = new QHBoxLayout;
  credito->addWidget(edCredito_);
  credito->addWidget(lblCreditoDisponivel_, 1);
  f->addRow(QStringLiteral("Conta"), cbConta_);
  f->addRow(QStringLiteral("Dinheiro"), edDinheiro_);
  f->addRow(QStringLiteral("Crédito Cliente"), credito);
  btTovanel_ = new QPushButton(QStringLiteral("Receber Com Tovanel"));
  btTovanel_->setObjectName(QStringLiteral("btnIncluirTovanel"));
  connect(btTovanel_, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ReceberComTovanel(); }); });
  auto* alteraPix = new QPushButton(QStringLiteral("Alterar"));
  alteraPix->setObjectName(QStringLiteral("btnAlterarPix"));
  alteraPix->setAccessibleName(QStringLiteral("Alterar Pix"));
  connect(alteraPix, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AlteraPix(); }); });
  auto* pix = new QHBoxLayout;
  pix->addWidget(edPix_);
  pix->addWidget(alteraPix);
  pix->addWidget(btTovanel_);
  f->addRow(QStringLiteral("Pix"), pix);
  lblTotaisRecebimento_ = new QLabel;
  lblTotaisRecebimento_->setObjectName(QStringLiteral("lblTotaisRecebimento"));
  // Cards and cheques of a single title, one line each, entered in their own dialogs.
  grupoCartoesCheques_ = new QWidget;
  auto* linhas = new QHBoxLayout(grupoCartoesCheques_);
  linhas->setContentsMargins(0, 0, 0, 0);
  // Builds one group with its grid and three buttons. grade is a reference to the caller's
  // pointer: it is assigned here and the handlers read it later through the same reference, so the
  // argument must be a member that lasts as long as the buttons.
  auto grupo = [&](const QString& titulo, const char* nome, const QStringList& colunas, QTableWidget*& grade,
                   std::function<void()> incluir, std::function<void(int)> alterar, std::function<void(int)> excluir) {
    auto* g = new QGroupBox(titulo);
    g->setObjectName(QString::fromLatin1(nome));
    auto* v = new QVBoxLayout(g);
    grade = new QTableWidget(0, static_cast<int>(colunas.size()));
    grade->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_grade"));
    grade->setHorizontalHeaderLabels(colunas);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setWordWrap(false);
    grade->setMinimumHeight(66);  // a header and two lines: the receipt fits a 640-pixel window
    v->addWidget(grade, 1);
    auto* botoes = new QHBoxLayout;
    auto* inclui = new QPushButton(QStringLiteral("Incluir"));
    inclui->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_incluir"));
    auto* altera = new QPushButton(QStringLiteral("Alterar"));
    altera->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_alterar"));
    auto* exclui = new QPushButton(QStringLiteral("Excluir"));
    exclui->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_excluir"));
    botoes->addWidget(inclui);
    botoes->addWidget(altera);
    botoes->addWidget(exclui);
    botoes->addStretch(1);
    v->addLayout(botoes);
    connect(inclui, &QPushButton::clicked, this, [incluir] { qv::ui::guarded(incluir); });
    connect(exclui, &QPushButton::clicked, this, [excluir, &grade] {
      qv::ui::guarded([&] {
        // currentRow is -1 while no line is focused, and the button then does nothing.
        if (grade->currentRow() >= 0) excluir(grade->currentRow());
      });
    });
    // The focused line opens in its dialog, as a double click on it does.
    auto abre = [alterar, &grade] {
      qv::ui::guarded([&] {
        if (grade->currentRow() >= 0) alterar(grade->currentRow());
      });
    };
    connect(altera, &QPushButton::clicked, this, abre);
    connect(grade, &QTableWidget::cellDoubleClicked, this, abre);
    linhas->addWidget(g, 1);
  };
  grupo(QStringLiteral("Cheques"), "grpCheques",
        {QStringLiteral("Emissor"), QStringLiteral("Banco"), QStringLiteral("Nº do Cheque"), QStringLiteral("Bom para"),
         QStringLiteral("Valor")},
        gradeCheques_, [this] { DialogoCheque(); }, [this](int l) { DialogoCheque(l); },
        [this](int l) { ExcluiCheque(l); });
  grupo(QStringLiteral("Cartões"), "grpCartoes",
        {QStringLiteral("Administradora"), QStringLiteral("Parcelas"), QStringLiteral("Bom para"), QStringLiteral("Valor")},
        gradeCartoes_, [this] { DialogoCartao(); }, [this](int l) { DialogoCartao(l); },
        [this](int l) { ExcluiCartao(l); });
  f->addRow(grupoCartoesCheques_);
  f->addRow(lblTotaisRecebimento_);
  layout->addWidget(formas);
  // Typing in any of the three amounts recalculates everything at once. The handler returns early
  // while no receipt is open, so clearing the fields beforehand is harmless.
  for (auto* e : {edDinheiro_, edCredito_, edPix_})
    connect(e, &QLineEdit::textChanged, this, [this] { AtualizaTotaisRecebimento(); });
}

void TForm_cadastro_TituloReceber::btnReceberClick() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (!qv::core::gui::VerificaPermissao(kFormTituloReceber, "Receber", true)) return;
  // The marks must share status "A" and pass the two-customer test, as one receipt is saved for
  // one customer. The button may be disabled in those cases, but the rule is also kept here for
  // calls made from code.
  if (selecionados_.empty() || statusSelecao_ != "A" || DoisClientes()) return;
  // The marked titles as the list shows them; the interest and fine the company adds come below.
  std::vector<receber::LinhaRecebimento> linhas;
  std::vector<Currency> acrescimos;
  bool comBoleto = false;
  Currency credito;
  // The loop walks the list's own cursor, so the focused row is noted here and restored after it.
  // Rows are visited in list order, which becomes the order of the receipt's lines.
  const int atual = cdsPesquisa.RecNo();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    if (!selecionados_.count(cdsPesquisa.FieldByName("CODIGO").AsInteger())) continue;
    receber::LinhaRecebimento l;
    l.codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
    l.cliente = cdsPesquisa.FieldByName("CODCLIENTE").AsInteger();
    l.numero = cdsPesquisa.FieldByName("NUMEROTITULO").AsString();
    l.descricao = cdsPesquisa.FieldByName("DESCRICAO").AsString();
    l.nomeCliente = cdsPesquisa.FieldByName("NOMECLIENTE").AsString();
    l.vencimento = DataTitulo(cdsPesquisa.FieldByName("VENCIMENTO").Value());
    l.valor = cdsPesquisa.FieldByName("VALOR").AsCurrency();
    l.desconto = cdsPesquisa.FieldByName("DESCONTO").AsCurrency();
    l.versao = cdsPesquisa.FieldByName("VERSAO").AsString();
    for (int i = 0; i < cdsPesquisa.FieldCount(); ++i) {
      const auto& campo = cdsPesquisa.Fields(i);
      // The list's own display columns are not the title's.
      if (campo.FieldName() == "MARCADO" || campo.FieldName() == "SITUACAO" || campo.FieldName() == "BOLETOVINCULADO")
        continue;
      // Carries each remaining column with its value, so the receipt works from the title as it
      // was listed. The skipped columns hold texts made by AcrescentaLinhas and would overwrite
      // real values, such as a slip count replaced by "Sim".
      l.listado.emplace_back(campo.FieldName(), campo.Value());
    }
    comBoleto = comBoleto || cdsPesquisa.FieldByName("NUMEROBOLETOS").AsInteger() > 0;
    // Overwritten on each marked row, which loses nothing: the credit is used further down for a
    // single title alone, where there is one value.
    credito = cdsPesquisa.FieldByName("CREDITOCLIENTE").AsCurrency();
    // Kept in a parallel list, pushed in the same pass as linhas, so index i means the same title
    // in both.
    acrescimos.push_back(cdsPesquisa.FieldByName("ACRESCIMO").AsCurrency());
    linhas.push_back(std::move(l));
  }
  cdsPesquisa.SetRecNo(atual);
  // Customer credit only for a single title.
  const bool um = linhas.size() == 1;
  // Nothing is read here: the titles, their slips and the customer's credit are as the list showed
  // them, the accounts came with the window, and the receipt's save has the server refuse a title
  // changed since. A title the list shows linked to a slip is refused with the slips named.
  if (comBoleto) receber::ValidaTitulosComBoletosVinculados(Marcados());
  qv::app::TEmpresaConfiguracao cfg;
  // This read decides between two sources for the surcharge: the company's interest and fine or
  // the amount stored on the title.
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocTitulosReceber);
  const bool somaJuros = cfg.TituloReceber().addjurosmultarecebimento() == "S";
  recebimento_ = {};
  recebimento_.data = Date::Hoje();
  const Date hoje = Date::Hoje();
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    auto& l = linhas[i];
    // With the setting on, the surcharge is calculated up to today from amount and due date and
    // the stored ACRESCIMO is ignored; with it off, the stored amount is used. The two are never
    // added together.
    l.acrescimo = somaJuros ? receber::AcrescimoJurosMulta(juros_, l.valor, l.vencimento, hoje) : acrescimos[i];
  }
  // Moving empties linhas, so the count tested in um and the surcharges had to be settled before
  // this line.
  recebimento_.linhas = std::move(linhas);
  cbConta_->clear();
  qv::core::gui::ListaNaCaixa(cbConta_, cdsContas_);
  // Credit and Pix belong to a single title, and so do cards and cheques, whose group is hidden
  // below. Several titles at once leave cash as the one form offered.
  edCredito_->setEnabled(um);
  edPix_->setEnabled(um);
  pixTovanel_.clear();
  edPix_->setReadOnly(false);
  {
    qv::app::TEmpresaConfiguracao tovanel;
    tovanel.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocTODOS);
    // Needs both a single title and a company set up for the integration. The settings are read as
    // tpDocTODOS, unlike the title settings above.
    btTovanel_->setEnabled(um && tovanel.Tovanel().Integrado());
  }
  // 0 for several titles, so that ValidaCredito would refuse any credit amount there.
  creditoDisponivel_ = um ? credito : Currency();
  lblCreditoDisponivel_->setText(QStringLiteral("Disponível:") + MoedaTitulo(creditoDisponivel_));
  edDinheiro_->clear();
  edCredito_->clear();
  edPix_->clear();
  grupoCartoesCheques_->setVisible(um);
  // Called with empty lists, since recebimento_ was reset: it removes the lines of the previous
  // receipt from both grids.
  MostraCartoesCheques();
  gradeRecebimento_->setRowCount(static_cast<int>(recebimento_.linhas.size()));
  for (int i = 0; i < gradeRecebimento_->rowCount(); ++i) {
    const auto& l = recebimento_.linhas[static_cast<std::size_t>(i)];
    const QString textos[] = {QString::fromStdString(l.numero), QString::fromStdString(l.nomeCliente),
                              QString::fromStdString(l.vencimento.ToString()), MoedaTitulo(l.valor), MoedaTitulo(l.desconto),
                              MoedaTitulo(l.acrescimo), MoedaTitulo(l.Liquido())};
    // The seven texts match the seven headers in order. The grid takes ownership of each item and
    // deletes the one it replaces.
    for (int c = 0; c < 7; ++c) gradeRecebimento_->setItem(i, c, new QTableWidgetItem(textos[c]));
  }
  // Set after the fields are cleared and before the totals are refreshed. Until now
  // AtualizaTotaisRecebimento returned at once, so the sums are first worked out below, with the
  // lines in place.
  recebendo_ = true;
  // The page is added when it is not among the tabs, so starting again does not add it twice.
  if (PaginasDados()->indexOf(paginaRecebimento_) < 0)
    PaginasDados()->addTab(paginaRecebimento_, QStringLiteral("Recebimento"));
  PaginasDados()->setCurrentWidget(paginaRecebimento_);
  // The receipt page alone while receiving.
  PaginasDados()->setTabVisible(PaginasDados()->indexOf(PaginaDados()), false);
  PageControl()->setCurrentWidget(AbaDados());
  AtualizaTotaisRecebimento();
  AtualizaBotoes();
}

void TForm_cadastro_TituloReceber::SetFormas(const receber::FormasRecebimento& f) {
  // The fields are the source of the amounts, so each value is written there, a zero as a blank.
  // During a receipt the totals then reread the fields and sum the card and cheque lists, which
  // replaces whatever card and cheque sums came in f.
  edDinheiro_->setText(f.dinheiro > 0 ? QString::fromStdString(f.dinheiro.Formata(2)) : QString());
  edCredito_->setText(f.credito > 0 ? QString::fromStdString(f.credito.Formata(2)) : QString());
  edPix_->setText(f.pix > 0 ? QString::fromStdString(f.pix.Formata(2)) : QString());
  recebimento_.formas = f;
  AtualizaTotaisRecebimento();
}

bool TForm_cadastro_TituloReceber::OutrasFormasCompletas() {
  // Refreshed first so that the comparison sees what is in the fields at this moment.
  AtualizaTotaisRecebimento();
  const auto& f = recebimento_.formas;
  // Cash is left out, as it may exceed the debt and give change. With 100 due, a Pix of 60 and a
  // card of 40 reach it and a new line is refused; a Pix of 60 with 40 in cash counts as 60, so a
  // card can still be entered.
  if (f.cheques + f.cartoes + f.pix + f.credito < Totais().devido) return false;
  API::Mensagem("Valor total já recebido.", TmAdvertencia);
  return true;
}

// Both adding and changing a card pass through here, so they share one set of checks. An empty
// result means the user has already been told why.
std::optional<receber::LinhaCartao> TForm_cadastro_TituloReceber::CartaoDe(std::int64_t codigoAdministradora,
                                                                        int parcelas, Currency valor) {
  qv::core::TClasseBase adm("TAdministradora");
  adm.SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigoAdministradora));
  adm.SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
  // A code below 1 is refused without a query. The administrator must also be active, so an
  // inactive one counts as not found.
  if (codigoAdministradora <= 0 || !adm.Read()) {
    API::Mensagem("Administradora não localizada!", TmAdvertencia);
    return std::nullopt;
  }
  if (valor <= 0) {
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Valor. \r\n", TmAviso);
    return std::nullopt;
  }
  receber::LinhaCartao c;
  c.administradora = adm.GetCampo("CODIGO").AsInt64();
  c.codigoAdministradora = codigoAdministradora;
  c.nomeAdministradora = adm.GetCampo("DESCRICAO").AsString();
  // Only a credit administrator that splits takes more than one instalment.
  const bool parcela = adm.GetCampo("TIPOCARTAO").AsString() == "C" && adm.GetCampo("PARCELADO").AsString() == "S";
  // A request for 3 instalments on a card that does not split becomes 1, without a message. On one
  // that does, 0 is lifted to 1.
  c.parcelas = parcela ? std::max(1, parcelas) : 1;
  c.valor = valor;
  // The card's date is the receipt date plus the administrator's payment days: 05/04 with 30 days
  // gives 05/05. A missing number counts as 0 and keeps the receipt date.
  c.bomPara = recebimento_.data.AddDias(qv::text::Estreito<int>(adm.GetCampo("DIASPAGAMENTO").TryInt64().value_or(0), "DIASPAGAMENTO"));
  return c;
}

bool TForm_cadastro_TituloReceber::IncluiCartao(std::int64_t codigoAdministradora, int parcelas, Currency valor) {
  // The completeness test stands last because it shows a message: outside a receipt, or with
  // several titles, the method returns silently.
  if (!recebendo_ || recebimento_.linhas.size() != 1 || OutrasFormasCompletas()) return false;
  auto c = CartaoDe(codigoAdministradora, parcelas, valor);
  if (!c) return false;
  recebimento_.cartoes.push_back(std::move(*c));
  MostraCartoesCheques();
  return true;
}

bool TForm_cadastro_TituloReceber::AlteraCartao(int linha, std::int64_t codigoAdministradora, int parcelas,
                                                Currency valor) {
  // No completeness test here: the line being changed is already part of the sum, so a fully paid
  // receipt would otherwise refuse the correction of its own cards.
  if (!recebendo_ || linha < 0 || linha >= static_cast<int>(recebimento_.cartoes.size())) return false;
  auto c = CartaoDe(codigoAdministradora, parcelas, valor);
  if (!c) return false;
  // The line is replaced as a whole once the new one has passed its checks; a refused change
  // leaves the old line as it was.
  recebimento_.cartoes[static_cast<std::size_t>(linha)] = std::move(*c);
  MostraCartoesCheques();
  return true;
}

void TForm_cadastro_TituloReceber::AlteraCheque(int linha, receber::LinhaCheque cheque) {
  // An index outside the list is ignored. It comes from the grid's current row, which matches the
  // list position because MostraCartoesCheques writes the rows in list order.
  if (!recebendo_ || linha < 0 || linha >= static_cast<int>(recebimento_.cheques.size())) return;
  // Refused (raises) before the line in the list is touched.
  receber::PreparaCheque(cheque, recebimento_.linhas.front().cliente);
  recebimento_.cheques[static_cast<std::size_t>(linha)] = std::move(cheque);
  MostraCartoesCheques();
}

void TForm_cadastro_TituloReceber::AlteraPix() {
  // The field is disabled with several titles, and there is then nothing to change.
  if (!recebendo_ || !edPix_->isEnabled()) return;
  if (!pixTovanel_.empty()) {
    API::Mensagem("O Pix recebido com o Tovanel não pode ser alterado: o pagamento já foi feito. Para desfazê-lo, "
                  "cancele o recebimento e o pagamento é estornado.",
                  TmAdvertencia);
    return;
  }
  // Changing a typed Pix means typing over it, so the amount is selected; the new text updates the
  // totals through textChanged.
  edPix_->setFocus(Qt::OtherFocusReason);
  edPix_->selectAll();
}

void TForm_cadastro_TituloReceber::IncluiCheque(receber::LinhaCheque cheque) {
  if (!recebendo_ || recebimento_.linhas.size() != 1 || OutrasFormasCompletas()) return;
  // Prepared before it is added, with the customer of the receipt's single title. A refusal
  // raises, so a cheque that was not accepted never enters the list or the sums.
  receber::PreparaCheque(cheque, recebimento_.linhas.front().cliente);
  recebimento_.cheques.push_back(std::move(cheque));
  MostraCartoesCheques();
}

namespace {
// Shared by cards and cheques. The index is checked before the question, so the user is not asked
// about a line that does not exist. True means a line went and the grids must be redrawn.
template <class T>
bool ExcluiLinha(std::vector<T>& linhas, int linha) {
  if (linha < 0 || linha >= static_cast<int>(linhas.size())) return false;
  if (!API::Mensagem("Deseja realmente excluir esse registro?", TmConfirma)) return false;
  linhas.erase(linhas.begin() + linha);
  return true;
}
}  // namespace

void TForm_cadastro_TituloReceber::ExcluiCartao(int linha) {
  if (ExcluiLinha(recebimento_.cartoes, linha)) MostraCartoesCheques();
}

void TForm_cadastro_TituloReceber::ExcluiCheque(int linha) {
  if (ExcluiLinha(recebimento_.cheques, linha)) MostraCartoesCheques();
}

// Redraws both grids from the lists, which are the truth. Row i shows element i, and the dialogs
// rely on that when they pass the current row as an index, so the grids must not be sorted.
void TForm_cadastro_TituloReceber::MostraCartoesCheques() {
  auto poe = [](QTableWidget* g, int linha, const QStringList& textos) {
    for (int c = 0; c < textos.size(); ++c) g->setItem(linha, c, new QTableWidgetItem(textos[c]));
  };
  gradeCartoes_->setRowCount(static_cast<int>(recebimento_.cartoes.size()));
  for (int i = 0; i < gradeCartoes_->rowCount(); ++i) {
    const auto& c = recebimento_.cartoes[static_cast<std::size_t>(i)];
    poe(gradeCartoes_, i, {QString::fromStdString(c.nomeAdministradora), QString::number(c.parcelas),
                           QString::fromStdString(c.bomPara.ToString()), MoedaTitulo(c.valor)});
  }
  gradeCheques_->setRowCount(static_cast<int>(recebimento_.cheques.size()));
  for (int i = 0; i < gradeCheques_->rowCount(); ++i) {
    const auto& c = recebimento_.cheques[static_cast<std::size_t>(i)];
    poe(gradeCheques_, i, {QString::fromStdString(c.emissor), QString::fromStdString(c.nomeBanco),
                           QString::fromStdString(c.numero), QString::fromStdString(c.bomPara.ToString()),
                           MoedaTitulo(c.valor)});
  }
  // Each change of a card or cheque ends in a call to this method, which is how the sums follow
  // the lists without their own call in each place.
  AtualizaTotaisRecebimento();
}

namespace {

// "Salvar" and "Cancelar" under a line dialog, then the dialog shown; "Salvar" closes it once
// `salva` took the line (its refusals are shown and the dialog stays).
void SalvarCancelar(QDialog& d, QFormLayout& f, const std::function<bool()>& salva) {
  // exec blocks until the dialog closes, so salva may capture the caller's locals by reference.
  // "Cancelar" closes without calling it, and the lists stay as they were.
  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  botoes->button(QDialogButtonBox::Save)->setText(QStringLiteral("Salvar"));
  botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  f.addRow(botoes);
  QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  QObject::connect(botoes, &QDialogButtonBox::accepted, &d, [&] {
    qv::ui::guarded([&] {
      if (salva()) d.accept();
    });
  });
  d.exec();
}

}  // namespace

void TForm_cadastro_TituloReceber::DialogoCartao(int linha) {
  // An index outside the list, such as the default used by "Incluir", means a new card. The
  // completeness test applies to new cards, and comes before the dialog so that nobody fills it in
  // for nothing.
  const bool altera = linha >= 0 && linha < static_cast<int>(recebimento_.cartoes.size());
  if (!altera && OutrasFormasCompletas()) return;
  QDialog d(this);
  d.setObjectName(QStringLiteral("DialogoCartao"));
  d.setWindowTitle(QStringLiteral("Cartão"));
  auto* f = new QFormLayout(&d);
  auto* adm = new QLineEdit;
  adm->setObjectName(QStringLiteral("edtbtnCodAdministradora"));
  // Digits alone, because the code goes through toLongLong. An empty box gives 0, which CartaoDe
  // refuses as not found.
  adm->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), adm));
  auto* parcelas = new QSpinBox;
  parcelas->setObjectName(QStringLiteral("edtParcelas"));
  parcelas->setRange(1, 99);
  auto* valor = new QLineEdit;
  valor->setObjectName(QStringLiteral("edtValorCartao"));
  // The ellipsis chooses among the active administrators.
  auto* escolheAdm = new QToolButton;
  escolheAdm->setObjectName(QStringLiteral("btnAdministradora"));
  escolheAdm->setText(QStringLiteral("..."));
  connect(escolheAdm, &QToolButton::clicked, &d, [&] {
    qv::ui::guarded([&] {
      if (auto a = PorCodigoOuPesquisa("TAdministradora", "CODIGOEXTERNO", Variant(), "ATIVO"))
        adm->setText(QString::fromStdString(a->GetCampo("CODIGOEXTERNO").AsString()));
    });
  });
  auto* linhaAdm = new QHBoxLayout;
  linhaAdm->addWidget(adm, 1);
  linhaAdm->addWidget(escolheAdm);
  f->addRow(QStringLiteral("Administradora"), linhaAdm);
  f->addRow(QStringLiteral("Parcelas"), parcelas);
  f->addRow(QStringLiteral("Valor"), valor);
  // The current line is loaded into the fields, and saving builds a new one from them. The
  // administrator is stored under two numbers; the one people type is shown here.
  if (altera) {
    const auto& c = recebimento_.cartoes[static_cast<std::size_t>(linha)];
    adm->setText(QString::number(c.codigoAdministradora));
    parcelas->setValue(c.parcelas);
    valor->setText(QString::fromStdString(c.valor.Formata(2)));
  }
  // IncluiCartao and AlteraCartao answer false after showing a refusal, which keeps the dialog
  // open with what was typed.
  SalvarCancelar(d, *f, [&] {
    return altera ? AlteraCartao(linha, adm->text().toLongLong(), parcelas->value(), ValorDigitado(valor))
                  : IncluiCartao(adm->text().toLongLong(), parcelas->value(), ValorDigitado(valor));
  });
}

void TForm_cadastro_TituloReceber::DialogoCheque(int indice) {
  // Works like the card dialog: an index outside the list means a new cheque, and the completeness
  // test applies to that case.
  const bool altera = indice >= 0 && indice < static_cast<int>(recebimento_.cheques.size());
  if (!altera && OutrasFormasCompletas()) return;
  QDialog d(this);
  d.setObjectName(QStringLiteral("DialogoCheque"));
  d.setMinimumWidth(420);
  d.setWindowTitle(QStringLiteral("Cheque"));
  auto* f = new QFormLayout(&d);
  auto linha = [&](const char* nome, const QString& legenda) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    f->addRow(legenda, e);
    return e;
  };
  auto* banco = new QLineEdit;
  banco->setObjectName(QStringLiteral("edtBanco"));
  banco->setMaximumWidth(80);
  auto* nomeBanco = new QLabel;
  auto* escolheBanco = new QToolButton;
  escolheBanco->setObjectName(QStringLiteral("btnBanco"));
  escolheBanco->setText(QStringLiteral("..."));
  auto* linhaBanco = new QHBoxLayout;
  linhaBanco->addWidget(banco);
  linhaBanco->addWidget(escolheBanco);
  linhaBanco->addWidget(nomeBanco, 1);
  f->addRow(QStringLiteral("Banco"), linhaBanco);
  auto* agencia = linha("edtAgencia", QStringLiteral("Agência"));
  auto* conta = linha("edtConta", QStringLiteral("Nº da Conta"));
  auto* numero = linha("edtNumeroCheque", QStringLiteral("Nº do Cheque"));
  auto* bomPara = new qv::core::gui::DateEdit(QDate::currentDate());
  bomPara->setCalendarPopup(true);
  bomPara->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  f->addRow(QStringLiteral("Bom para"), bomPara);
  auto* valor = linha("edtValorCheque", QStringLiteral("Valor"));
  auto* terceiros = new QCheckBox(QStringLiteral("Cheque de Terceiros"));
  f->addRow(terceiros);
  auto* tipo = new QComboBox;
  tipo->addItem(QStringLiteral("Física"), QStringLiteral("F"));
  tipo->addItem(QStringLiteral("Jurídica"), QStringLiteral("J"));
  f->addRow(QStringLiteral("Tipo de Pessoa"), tipo);
  auto* documento = linha("edtCnpjCpf", QStringLiteral("CPF/CNPJ"));
  auto* emissor = linha("edtEmissor", QStringLiteral("Emissor"));
  // Person kind, CPF/CNPJ and issuer only for a third party's cheque.
  auto terceiro = [&](bool sim) {
    for (QWidget* w : {static_cast<QWidget*>(tipo), static_cast<QWidget*>(documento), static_cast<QWidget*>(emissor)}) {
      w->setVisible(sim);
      // The row's label is a separate widget made by the form layout. Hiding the field alone would
      // leave its caption standing.
      if (auto* rotulo = f->labelForField(w)) rotulo->setVisible(sim);
    }
  };
  connect(terceiros, &QCheckBox::toggled, &d, terceiro);
  // The signal does not fire for the box's initial state, so the third-party fields are hidden by
  // a direct call.
  terceiro(false);
  // The box shows the bank's number, while the cheque stores the bank's key. This local carries
  // the key from the look-up, or from the cheque being changed, to the save.
  std::int64_t codBanco = 0;
  // A typed bank code is read, the look-up opening when no bank has it; the ellipsis opens it.
  auto escolhe = [&](const QString& digitado) {
    qv::ui::guarded([&] {
      auto b = PorCodigoOuPesquisa("TBanco", "NUMERO",
                                   digitado.isEmpty() ? Variant() : Variant(digitado.toStdString()));
      // Key, number and name change together. Leaving the look-up without a choice resets them to
      // 0 and blanks.
      codBanco = b ? b->GetCampo("CODIGO").AsInt64() : 0;
      banco->setText(b ? QString::fromStdString(b->GetCampo("NUMERO").AsString()) : QString());
      nomeBanco->setText(b ? QString::fromStdString(b->GetCampo("NOME").AsString()) : QString());
    });
  };
  qv::core::gui::AoInformarCodigo(banco, [&] {
    // A blank box is left alone; otherwise passing through the empty field would call escolhe with
    // no code and open the look-up.
    if (!banco->text().trimmed().isEmpty()) escolhe(banco->text().trimmed());
  });
  connect(escolheBanco, &QToolButton::clicked, &d, [&] { escolhe(QString()); });
  // The CPF or CNPJ mask of the person kind chosen; a new kind starts the number afresh.
  auto mascara = [&] {
    // Clearing first keeps the digits of a CPF from being fitted into the longer CNPJ mask, or the
    // reverse.
    documento->clear();
    documento->setInputMask(tipo->currentData().toString() == QStringLiteral("J")
                                ? qv::ui::translateEditMask(QString::fromLatin1(qv::text::kMascaraEdicaoCNPJ)).mask
                                : QStringLiteral("999.999.999-99;_"));
  };
  connect(tipo, &QComboBox::currentIndexChanged, &d, mascara);
  // Applies the mask of the kind shown at the start, since no change of index has been signalled
  // yet.
  mascara();
  if (altera) {
    const auto& c = recebimento_.cheques[static_cast<std::size_t>(indice)];
    codBanco = c.banco;
    banco->setText(QString::fromStdString(c.numeroBanco));
    nomeBanco->setText(QString::fromStdString(c.nomeBanco));
    agencia->setText(QString::fromStdString(c.agencia));
    conta->setText(QString::fromStdString(c.conta));
    numero->setText(QString::fromStdString(c.numero));
    // A cheque without a date keeps today's, which the editor was created with.
    if (!c.bomPara.IsZero()) bomPara->setDate(QDate(c.bomPara.Ano(), c.bomPara.Mes(), c.bomPara.Dia()));
    valor->setText(QString::fromStdString(c.valor.Formata(2)));
    // Ticking fires the toggle handler, which brings up the person kind, document and issuer
    // before they are filled.
    terceiros->setChecked(c.terceiros);
    // The kind first: its mask starts the number afresh.
    tipo->setCurrentIndex(std::max(0, tipo->findData(QString::fromStdString(c.tipoPessoa))));
    if (c.terceiros) {
      documento->setText(QString::fromStdString(c.cnpjCpf));
      emissor->setText(QString::fromStdString(c.emissor));
    }
  }
  SalvarCancelar(d, *f, [&] {
    receber::LinhaCheque c;
    c.banco = codBanco;
    c.numeroBanco = banco->text().trimmed().toStdString();
    c.nomeBanco = nomeBanco->text().toStdString();
    c.agencia = agencia->text().trimmed().toStdString();
    c.conta = conta->text().trimmed().toStdString();
    c.numero = numero->text().trimmed().toStdString();
    const QDate q = bomPara->date();
    c.bomPara = Date(q.year(), q.month(), q.day());
    c.valor = ValorDigitado(valor);
    c.terceiros = terceiros->isChecked();
    c.tipoPessoa = tipo->currentData().toString().toStdString();
    c.cnpjCpf = documento->text().trimmed().toStdString();
    // The issuer is stored in capitals whatever way it was typed; the other texts are only
    // trimmed.
    c.emissor = qv::text::Maiusculas(emissor->text().trimmed().toStdString());
    // A cheque that PreparaCheque refuses raises out of this lambda, so the return below is not
    // reached and the dialog stays open with its fields.
    if (altera)
      AlteraCheque(indice, std::move(c));
    else
      IncluiCheque(std::move(c));
    return true;
  });
}

void TForm_cadastro_TituloReceber::SetConta(std::int64_t conta) {
  // An account missing from the list leaves the current choice as it is.
  const int i = cbConta_->findData(QVariant::fromValue<qlonglong>(conta));
  if (i >= 0) cbConta_->setCurrentIndex(i);
}

// Calculates from what recebimento_ holds at the moment and reads no field. Call
// AtualizaTotaisRecebimento first when the fields may have changed.
receber::TotaisRecebimento TForm_cadastro_TituloReceber::Totais() {
  return receber::CalculaTotais(recebimento_.linhas, recebimento_.formas);
}

void TForm_cadastro_TituloReceber::AtualizaTotaisRecebimento() {
  if (!recebendo_) return;
  auto& formas = recebimento_.formas;
  formas.dinheiro = ValorDigitado(edDinheiro_);
  formas.credito = ValorDigitado(edCredito_);
  formas.pix = ValorDigitado(edPix_);
  // The card and cheque sums start from zero each time and are rebuilt from the lists, so repeated
  // calls never count a line twice. A single handler can therefore serve typing, adding, changing
  // and deleting.
  formas.cartoes = Currency();
  for (const auto& c : recebimento_.cartoes) formas.cartoes += c.valor;
  formas.cheques = Currency();
  for (const auto& c : recebimento_.cheques) formas.cheques += c.valor;
  const auto t = Totais();
  lblTotaisRecebimento_->setText(QStringLiteral("Total a Receber") + MoedaTitulo(t.devido) + QStringLiteral("    Total Dinheiro") +
                                 MoedaTitulo(formas.dinheiro) + QStringLiteral("    Total Cheques") +
                                 MoedaTitulo(formas.cheques) + QStringLiteral("    Total Cartões") +
                                 MoedaTitulo(formas.cartoes) + QStringLiteral("    Total Crédito") +
                                 MoedaTitulo(formas.credito) + QStringLiteral("    Total Pix") +
                                 MoedaTitulo(formas.pix) + QStringLiteral("\nTotal Recebido") +
                                 MoedaTitulo(t.recebido) + QStringLiteral("    Total Restante") + MoedaTitulo(t.restante) +
                                 QStringLiteral("    Troco") + MoedaTitulo(t.troco));
}

// The credit line: within the customer's usable credit and what is left to pay.
bool TForm_cadastro_TituloReceber::ValidaCredito() {
  const auto& f = recebimento_.formas;
  // Leaving here without credit also protects the call to front below, as the credit field is
  // enabled for a receipt of one title.
  if (f.credito <= 0) return true;
  // With a net 100, 30 in cash and 50 on a card, 20 is left: a credit of 25 is refused by the
  // second test even when the customer has it. With 15 available, a credit of 20 is refused by the
  // first.
  const Currency falta = recebimento_.linhas.front().Liquido() - (f.dinheiro + f.cheques + f.cartoes + f.pix);
  if (f.credito > creditoDisponivel_) {
    API::Mensagem(" - Valor maior que o total de crédito do cliente. ", TmAviso);
    return false;
  }
  if (f.credito > falta) {
    API::Mensagem(" - Valor do crédito está maior que o valor restante a receber. ", TmAviso);
    return false;
  }
  return true;
}

bool TForm_cadastro_TituloReceber::GravaRecebimento() {
  if (!recebendo_) return false;
  // The amounts are taken from the fields once more, so the checks below and the save see the same
  // figures.
  AtualizaTotaisRecebimento();
  auto& f = recebimento_.formas;
  if (!ValidaCredito()) return false;
  recebimento_.conta = cbConta_->currentData().toLongLong();
  // Cash and Pix need an account to enter. A receipt made of cards, cheques or credit alone may go
  // on without one.
  if ((f.dinheiro > 0 || f.pix > 0) && recebimento_.conta <= 0) {
    API::Mensagem("Informe a conta de recebimento!", TmAviso);
    return false;
  }
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocTitulosReceber);
  recebimento_.permiteCredito = cfg.TituloReceber().permiteinserirestornarcredito() == "S";
  const auto t = Totais();
  // Announces the credit that the change will become: nothing may be left to pay, and the receipt
  // must be of one title with no form that TemOutraForma reports. Paying 120 in cash on a net 100
  // announces 20.
  if (recebimento_.permiteCredito && t.troco > 0 && recebimento_.linhas.size() == 1 && t.restante <= 0 &&
      !f.TemOutraForma())
    API::Mensagem("Valor do Crédito!\rO valor de crédito gerado será de: R$" + t.troco.Formata(2), TmAviso);
  // Set inside two nested callbacks and read after them. It starts as false so that a save which
  // never reached the assignment is not taken for a success.
  bool gravou = false;
  try {
    const qv::core::gui::EsperaAberta espera("Gravando recebimento");
    // The provider's answer travels with the receipt, so the saved receipt is tied to the payment
    // already made; an empty text means none.
    recebimento_.pixTovanel = pixTovanel_;
    // The list shown after the receipt comes in the receipt's request.
    GravaComPesquisa([&] {
      // The save may have to ask something halfway. The callback takes the wait screen down before
      // the question and passes the answer back.
      gravou = receber::GravaRecebimento(recebimento_, [](const char* pergunta) {
        API::TelaEspera(false);
        return API::Mensagem(pergunta, TmConfirma);
      });
    });
  } catch (const qv::core::AppError& e) {
    // The detail is added when it says something the message does not, which avoids printing the
    // same sentence twice.
    API::Mensagem(e.Mensagem() + (e.Detalhe().empty() || e.Mensagem() == e.Detalhe() ? "" : "\n" + e.Detalhe()),
                  TmAviso);
    // The receipt stays open with its lines and any Pix taken, so the user can correct it and save
    // again, or cancel and have the payment refunded.
    return false;
  } catch (const qv::core::SilentAbort&) {
    return false;  // the connection already told the user
  }
  if (!gravou) return false;
  // This must come before CancelaRecebimento. That method refunds whatever pixTovanel_ still
  // holds, so in the other order a payment just recorded as received would be sent back to the
  // payer.
  pixTovanel_.clear();  // received: no longer to be refunded
  // The number of titles is noted here because CancelaRecebimento resets recebimento_, and the
  // final message needs it.
  const std::size_t titulos = recebimento_.linhas.size();
  CancelaRecebimento();
  Repesquisa();
  API::Mensagem(titulos == 1 ? "Recebimento do título gravado com sucesso!"
                             : "Recebimento dos " + std::to_string(titulos) + " títulos gravado com sucesso!",
                TmAviso);
  return true;
}

bool TForm_cadastro_TituloReceber::ReceberComTovanel() {
  if (!recebendo_ || recebimento_.linhas.size() != 1) return false;
  // One integrated payment per receipt: pixTovanel_ holds a single answer, and a second one would
  // overwrite the data needed to refund the first.
  if (!pixTovanel_.empty()) {
    API::Mensagem("Número Máximo (1) de registros em PIX!", TmAviso);
    return false;
  }
  AtualizaTotaisRecebimento();
  const auto& f = recebimento_.formas;
  // A typed amount is charged as it stands; a blank one charges what is left. With a net 200, 50
  // in cash and 30 on a card, the charge is 120.
  Currency valor = ValorDigitado(edPix_);
  if (valor <= 0) valor = recebimento_.linhas.front().Liquido() - (f.dinheiro + f.cheques + f.cartoes + f.credito);
  if (valor <= 0) {
    API::Mensagem("Valor total já recebido.", TmAviso);
    return false;
  }
  // Returns once the payer has paid or the user has given up; an empty text means nothing was
  // paid, and the receipt is unchanged.
  const std::string json = NovaOperacaoTovanelToJson(valor);
  if (json.empty()) return false;
  // Stored before anything else that could raise. From this line on a cancel knows there is a
  // payment to refund, even if the configuration read below fails.
  pixTovanel_ = json;
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocTODOS);
  // The payment went to the provider's receiving account: the receipt is credited there.
  const int i = cbConta_->findData(QVariant::fromValue<qlonglong>(cfg.Tovanel().ContaRecebimento()));
  if (i >= 0) cbConta_->setCurrentIndex(i);
  edPix_->setText(QString::fromStdString(valor.Formata(2)));
  // The amount is locked at what was actually paid, so the receipt cannot be saved with another
  // Pix value.
  edPix_->setReadOnly(true);
  AtualizaTotaisRecebimento();
  return true;
}

// A payment taken but not saved into a receipt goes back to the payer; a refused refund keeps the
// receipt open with the provider's message.
void TForm_cadastro_TituloReceber::EstornaOperacoesPix() {
  // Receipts without an integrated payment, and those just saved, leave here without contacting
  // the provider.
  if (pixTovanel_.empty()) return;
  {
    const qv::core::gui::EsperaAberta espera("Estornando operações Tovanel, Aguarde...");
    CancelaOperacaoTovanel(pixTovanel_);
  }
  // Reached when the refund call returned. If it raised, the answer is still held and cancelling
  // again retries the refund.
  pixTovanel_.clear();
}

void TForm_cadastro_TituloReceber::CancelaRecebimento() {
  // The refund comes first because it may raise. Nothing of the receipt has been dropped at that
  // point, so the page stays usable and recebendo_ still true.
  EstornaOperacoesPix();
  // Lowered before the page goes, so later changes to the fields no longer touch recebimento_,
  // which is reset next.
  recebendo_ = false;
  recebimento_ = {};
  if (const int i = PaginasDados()->indexOf(paginaRecebimento_); i >= 0) PaginasDados()->removeTab(i);
  // Undoes what btnReceberClick did to the tabs: the title's sheet is shown again and the list
  // comes back to the front.
  PaginasDados()->setTabVisible(PaginasDados()->indexOf(PaginaDados()), true);
  PageControl()->setCurrentWidget(AbaPesquisa());
  AtualizaBotoes();
}

// ---------------------------------------------------------------- grouping, write-off, reversal

void TForm_cadastro_TituloReceber::btnAgruparClick() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (!qv::core::gui::VerificaPermissao(kFormTituloReceber, "Agrupar", true)) return;
  // Grouping needs at least two open titles and goes through the same status and customer tests as
  // a receipt.
  if (selecionados_.size() < 2 || statusSelecao_ != "A" || DoisClientes()) return;
  receber::ValidaTitulosComBoletosVinculados(Marcados());
  if (!API::Mensagem("Deseja agrupar os títulos selecionados?", TmConfirma)) return;
  receber::Agrupamento a;
  a.hoje = Date::Hoje();
  // The marks map each title's code to its customer. As the marks share one customer, the first
  // entry stands for them all.
  a.cliente = selecionados_.begin()->second;
  const int atual = cdsPesquisa.RecNo();
  // Collects codes and sums amounts in one pass over the list: titles of 100 and 50 give one of
  // 150. The cursor is moved for this and put back afterwards.
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (selecionados_.count(cdsPesquisa.FieldByName("CODIGO").AsInteger())) {
      a.titulos.push_back(cdsPesquisa.FieldByName("CODIGO").AsInteger());
      a.valor += cdsPesquisa.FieldByName("VALOR").AsCurrency();
    }
  cdsPesquisa.SetRecNo(atual);
  for (;;) {
    // The proposal is 30 days from today, 09/04 when grouping on 10/03, and it is renewed on each
    // turn of the loop.
    QString texto = QString::fromStdString(a.hoje.AddDias(30).ToString());
    if (!qv::ui::service().input(QStringLiteral("Data de vencimento"), QStringLiteral("Vencimento (dd/mm/aaaa):"),
                                 texto))
      return;
    const auto d = Date::Parse(texto.trimmed().toStdString());
    // Today is accepted and yesterday is not. Text that is no date is refused with the same
    // message and asked again; cancelling the question leaves with nothing written.
    if (d && !(*d < a.hoje)) {
      a.vencimento = *d;
      break;
    }
    API::Mensagem("Data Inválida", TmAviso);
  }
  for (QString numero;;) {
    if (!qv::ui::service().input(QStringLiteral("Digite o número do título"), QStringLiteral("Número do Título:"),
                                 numero))
      return;
    numero = numero.trimmed();
    // The limit of 20 matches the length of the title number's own editor. Blanks around the
    // number are removed before it is counted, so a number made of blanks is refused.
    if (!numero.isEmpty() && numero.size() <= 20) {
      a.numero = numero.toStdString();
      break;
    }
    API::Mensagem("Número inválido\r\nNúmero do título deve conter de 1 a 20 caracteres!", TmAviso);
    numero.clear();
  }
  {
    const qv::core::gui::EsperaAberta espera("Gerando Título");
    // The first write of the whole action. All the questions come before it, so a cancel at any of
    // them leaves the titles as they were.
    receber::AgrupaTitulos(a);
  }
  Pesquisar();
  API::Mensagem("Títulos agrupados com sucesso!", TmAviso);
}

void TForm_cadastro_TituloReceber::BaixarClick() {
  if (!qv::core::gui::VerificaPermissao(kFormTituloReceber, "Excluir", true)) return;
  // Works on the focused title alone. While titles are marked it does nothing, so the user cannot
  // take it for a write-off of the marked ones.
  if (!selecionados_.empty()) return;
  const auto baixa = PedeBaixaDoAtual(cdsPesquisa, "Só é permitido Excluir títulos em aberto", RecusaBaixa::Aviso,
                                      QStringLiteral("Baixa título:"),
                                      "É preciso ter no máximo 120 caracteres na mensagem para efetuar a baixa");
  // Empty when the title was refused or the user did not supply a justification; nothing is
  // written then.
  if (!baixa) return;
  // The capitals are made through QString because it handles accented letters, "ção" becoming
  // "ÇÃO"; changing the UTF-8 text byte by byte would not.
  receber::BaixaTitulo(baixa->codigo, QString::fromStdString(baixa->justificativa).toUpper().toStdString());
  Pesquisar();
  API::Mensagem("Registro baixado com Sucesso!", TmAviso);
}

void TForm_cadastro_TituloReceber::btnEstornarClick() {
  if (!qv::core::gui::VerificaPermissao(kFormTituloReceber, "Estornar", true)) return;
  // Like the write-off, it acts on the focused title and does nothing while there are marks.
  if (!selecionados_.empty() || !cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  // Only a received title has something to reverse; others are ignored without a message.
  if (cdsPesquisa.FieldByName("STATUS").AsString() != "R") return;
  const auto codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  // With an integrated Pix the user must first agree to the money going back to the customer, and
  // then confirm the reversal like for any other title. Refusing either question leaves everything
  // as it was.
  if (!TTituloReceber::TituloSemPixIntegrado(codigo) &&
      !API::Mensagem("Título possui como pagamento pix integrado. Deseja realizar estorno para a conta do cliente?",
                     TmConfirma))
    return;
  if (!API::Mensagem("Confirma o estorno do título selecionado?", TmConfirma)) return;
  TTituloReceber::Estorna(codigo);
  // The list is read again because the title's status changed. Under a filter for received titles
  // it may no longer appear, and the cursor then goes to the last row.
  Pesquisar();
}

}  // namespace qv::finance
