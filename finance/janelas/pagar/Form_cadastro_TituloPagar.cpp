/*
 * Runs the payables window: a paged search list whose rows can be marked, a sheet for editing one
 * title, and a payment mode that lives in an extra tab. A search builds one SQL text, reads totals
 * for the whole result and then a first page; later pages reuse that same text. Marks are kept by
 * title code beside the list, together with the status they share, and decide which ribbon actions
 * are enabled. Paying copies the marked rows into linhas_, which the payment tab edits row by row
 * until they are confirmed and written together. Saved payments, write-offs and new instalments
 * search again, because the list is a copy of what was read.
 */
#include "finance/janelas/pagar/Form_cadastro_TituloPagar.h"

#include <algorithm>
#include <tuple>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/EditorDataHora.h"
#include "core/net/Sessao.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "finance/Conta.h"
#include "core/gui/DataSetTableModel.h"
#include "finance/janelas/CoresTitulos.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/Justificativa.h"
#include "finance/janelas/cheques/SeletorCodigo.h"
#include "finance/janelas/PaginaTitulos.h"
#include "finance/janelas/pagar/Form_DataPagamento_Conta_TituloPagar.h"
#include "finance/janelas/pagar/Form_Input_Gerar_Cheque_Pagar.h"
#include "finance/janelas/pagar/Form_Parcelamento_TituloPagar.h"
#include "finance/janelas/pagar/RelacaoTitulosPagar.h"
#include "platform/report/ReportRenderer.h"
#include "finance/pagar/ParcelamentoTituloPagar.h"
#include "finance/pagar/TituloPagar.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;
using qv::data::Currency;
using qv::data::Date;

namespace {

// The zero Date and the invalid QDate both mean "no date". This function and DeQDate map one onto
// the other, so an empty date survives the trip to an editor's type and back.
QDate ParaQDate(Date d) { return d.IsZero() ? QDate() : QDate(d.Ano(), d.Mes(), d.Dia()); }
Date DeQDate(const QDate& d) { return d.isValid() ? Date(d.year(), d.month(), d.day()) : Date(); }
QString Moeda(Currency v) { return QStringLiteral("R$") + QString::fromStdString(v.Formata(2)); }
// Text that cannot be read as money counts as zero instead of raising an error, so an empty
// discount box means no discount.
Currency Dinheiro(const QLineEdit* e) { return Currency::Parse(e->text().toStdString()).value_or(Currency()); }
Date DataDe(const Variant& v) { return v.IsEmptyOrNull() ? Date() : v.AsDate(); }

// The company's payables settings.
struct RegrasTitulos {
  bool permiteRepetido;
  bool validaDataPagamento;
  int diasValidar;
};
// Read afresh at each call, so a changed setting takes effect without reopening the window. The
// two flags are on when the stored text is exactly "S".
RegrasTitulos ConfiguracaoTitulos() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocTitulosPagar);
  const auto& t = cfg.TituloPagar();
  return {t.permiteinserirtitulosrepetido() == "S", t.validadatapagamento() == "S",
          static_cast<int>(t.diasvalidar())};
}

// The blank first entry carries code 0, which the rest of the window reads as "nothing chosen".
// BT_PAGARClick also counts on it: two entries in the box mean exactly one real choice.
void PreencheCombo(QComboBox* combo, qv::data::DataSet& cds, const char* texto) {
  combo->clear();
  combo->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  qv::core::gui::ListaNaCaixa(combo, cds, texto);
}

// The save dialog of the printed list's PDF, in the proposed folder with the proposed name.
std::filesystem::path EscolheArquivoPdf(QWidget* pai, const std::filesystem::path& proposto) {
  // The error_code overload keeps a folder that cannot be created from throwing; the dialog still
  // opens and the user can pick another place.
  std::error_code erro;
  std::filesystem::create_directories(proposto.parent_path(), erro);
  QFileDialog dialogo(pai, QStringLiteral("Salvar"));
  dialogo.setObjectName(QStringLiteral("SalvarPdf"));
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setNameFilter(QStringLiteral("PDF (*.pdf)"));
  dialogo.setDefaultSuffix(QStringLiteral("pdf"));
  dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
  dialogo.setDirectory(QString::fromStdString(proposto.parent_path().string()));
  dialogo.selectFile(QString::fromStdString(proposto.filename().string()));
  // An empty path means the dialog was cancelled, and btnImprimirClick then leaves without saving.
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().constFirst().toStdString();
}

// With no current entry the data is an invalid QVariant, which converts to 0, the same code as the
// blank entry.
std::int64_t Codigo(const QComboBox* c) { return c->currentData().toLongLong(); }
// A code that is not in the list selects the blank entry at index 0, so the box does not keep
// showing the previous row's choice.
void PoeCodigo(QComboBox* c, std::int64_t codigo) {
  const int i = c->findData(QVariant::fromValue<qlonglong>(codigo));
  c->setCurrentIndex(i < 0 ? 0 : i);
}

}  // namespace

TForm_cadastro_TituloPagar::TForm_cadastro_TituloPagar(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_TituloPagar"));
  setWindowTitle(QStringLiteral("Cadastro de Títulos a Pagar"));
  // Qt deletes the window when it closes, so it has to be created with new, and pointers to it
  // must not be used after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TTituloPagar";
  SetExibePesquisa(true);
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
      {"VENCIMENTO", ftDate, 0, "Vencimento"},
      {"NUMEROTITULO", ftString, 20, "Título"},
      {"NOMEFORNECEDOR", ftString, 60, "Fornecedor"},
      {"VALOR", ftCurrency, 0, "Valor"},
      {"PAGAMENTO", ftDate, 0, "Pagamento"},
      {"VALORPAGO", ftCurrency, 0, "Valor Pago"},
      {"SITUACAO", ftString, 10, "Status"},
      {"DESCRICAO", ftString, 60, "Descrição"},
      {"STATUS", ftString, 1, "STATUS", false},
      {"CODFORNECEDOR", ftInteger, 0, "CODFORNECEDOR", false},
      {"CODCENTROCUSTO", ftInteger, 0, "CODCENTROCUSTO", false},
      {"CODPLANOCONTA", ftInteger, 0, "CODPLANOCONTA", false},
      {"CODIGOPLANO", ftString, 10, "CODIGOPLANO", false},
      {"NOMEPLANOCONTA", ftString, 60, "NOMEPLANOCONTA", false}});

  // Filters of the search panel.
  auto* filtros = new QHBoxLayout;
  filtros->addWidget(new QLabel(QStringLiteral("Status")));
  // The order of these entries matters: AntesDePesquisar turns the index into a status letter
  // through a table in the same order.
  cbStatus_ = new QComboBox;
  cbStatus_->setObjectName(QStringLiteral("cbStatus"));
  cbStatus_->addItems({QStringLiteral("Todos"), QStringLiteral("Em Aberto"), QStringLiteral("Pagas"),
                       QStringLiteral("Baixadas")});
  // The window starts on open titles, the ones that can be paid, written off or given a cheque.
  cbStatus_->setCurrentIndex(1);
  filtros->addWidget(cbStatus_);
  // The supplier by its code: Enter reads it, the ellipsis opens the supplier look-up.
  fornecedorFiltro_ = std::make_unique<SeletorFiltro>("CODEXFORNECEDOR", QStringLiteral("Filtra por Fornecedor"),
                                                      "CODEXFORNECEDOR_VALOR", FornecedorPorCodigo, "CODIGOEXTERNO",
                                                      "NOME");
  filtros->addLayout(fornecedorFiltro_->Linha(), 1);
  // The first text of each entry is the database field name that Campo later hands to SetFiltro,
  // and SetPeriodo chooses between the same two names. Renaming one here means renaming it there.
  periodo_ = new TFiltroPeriodoTitulos(
      {{"VENCIMENTO", QStringLiteral("Filtra por Data de Vencimento"), QStringLiteral("Vencimento")},
       {"DATATITULO", QStringLiteral("Filtra por Data de Movimento"), QStringLiteral("Movimento")}});
  auto* datas = new QHBoxLayout;
  datas->addWidget(periodo_);
  // The issuing bank by its code; Enter or leaving the code reads its name.
  chkBanco_ = new QCheckBox(QStringLiteral("Filtrar Banco Emissor"));
  chkBanco_->setObjectName(QStringLiteral("CODBANCOEMISSOR"));
  edBanco_ = CaixaCodigoFiltro(QStringLiteral("CODBANCOEMISSOR_VALOR"));
  lblNomeBanco_ = new QLabel;
  lblNomeBanco_->setObjectName(QStringLiteral("lblNomeBancoFiltro"));
  qv::core::gui::AoInformarCodigo(edBanco_, [this] { SetFiltroBanco(edBanco_->text().toLongLong()); });
  datas->addWidget(chkBanco_);
  datas->addWidget(edBanco_);
  datas->addWidget(lblNomeBanco_);
  datas->addStretch(1);
  if (auto* painel = PainelPesquisa(); painel && painel->layout()) {
    if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout())) {
      caixa->addLayout(filtros);
      caixa->addLayout(datas);
    }
  }

  // The window's own ribbon groups beside the base's.
  if (auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"))) {
    auto* linha = qobject_cast<QHBoxLayout*>(faixa->layout());
    // This block depends on finding the base's ribbon by its object name. The buttons made in it
    // stay null otherwise, which is why AtualizaBotoes tests them before use.
    auto* acoes = new qv::ui::RibbonGroup(QStringLiteral("Títulos"), faixa);
    grupoTitulos_ = acoes;
    acoes->setObjectName(QStringLiteral("grpTitulos"));
    btPagar_ = acoes->addButton(QStringLiteral("BT_PAGAR"), QStringLiteral("Pagar"));
    btCheque_ = acoes->addButton(QStringLiteral("blbGerarChequePagar"), QStringLiteral("Gerar Cheque a Pagar"));
    btImprimir_ = acoes->addButton(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btRecibo_ = acoes->addButton(QStringLiteral("btnImprimirRecibo"), QStringLiteral("Imprimir Recibo"));
    grupoValores_ = new QGroupBox(QStringLiteral("Valores"), faixa);
    grupoValores_->setObjectName(QStringLiteral("grpValores"));
    auto* valores = new QVBoxLayout(grupoValores_);
    lblTotalPagar_ = new QLabel;
    lblTotalVencido_ = new QLabel;
    lblTotalSelecionado_ = new QLabel;
    for (auto* l : {lblTotalPagar_, lblTotalVencido_, lblTotalSelecionado_}) {
      // Wide enough for the largest amounts: the totals change after the strip is laid out.
      l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Total Selecionado: R$999.999.999,99")));
      valores->addWidget(l);
    }
    // The filters of the last search, each shown while it is in use, in a line over the list: in the
    // strip they would push it past a 1024-pixel-wide screen.
    auto* filtrosAtivos = new QWidget;
    filtrosAtivos->setObjectName(QStringLiteral("pnlFiltrosAtivos"));
    auto* listaFiltros = new QHBoxLayout(filtrosAtivos);
    listaFiltros->setContentsMargins(0, 0, 0, 0);
    listaFiltros->setSpacing(24);
    lblFiltroSituacao_ = new QLabel;
    lblFiltroSituacao_->setObjectName(QStringLiteral("lblFiltroSituacao"));
    lblFiltroPeriodo_ = new QLabel;
    lblFiltroPeriodo_->setObjectName(QStringLiteral("lblFiltroPeriodo"));
    lblFiltroFornecedor_ = new QLabel;
    lblFiltroFornecedor_->setObjectName(QStringLiteral("lblFiltroFornecedor"));
    // The labels start hidden and MostraFiltrosAtivos shows them after a search. FiltrosAtivos
    // reads that same hidden flag to tell which filters are in use.
    for (auto* l : {lblFiltroSituacao_, lblFiltroPeriodo_, lblFiltroFornecedor_}) {
      l->hide();
      listaFiltros->addWidget(l);
    }
    listaFiltros->addStretch(1);
    if (linha) {
      linha->insertWidget(1, acoes);
      // The count is taken after the actions group has gone in, so the totals land just before the
      // row's last item, whatever the number of groups the base made.
      linha->insertWidget(linha->count() - 1, grupoValores_);
    }
    // The strip goes on top of the list when the tab has a box layout. Otherwise the ribbon
    // becomes its parent, so that it still has an owner that deletes it.
    if (auto* caixa = AbaPesquisa() ? qobject_cast<QBoxLayout*>(AbaPesquisa()->layout()) : nullptr)
      caixa->insertWidget(0, filtrosAtivos);
    else
      filtrosAtivos->setParent(faixa);
    connect(btPagar_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { BT_PAGARClick(); }); });
    connect(btCheque_, &QToolButton::clicked, this,
            [this] { qv::ui::guarded([this] { blbGerarChequePagarClick(); }); });
    connect(btImprimir_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { btnImprimirClick(); }); });
    connect(btRecibo_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ImprimeRecibo(); }); });
  }
  // The base's delete button writes a title off.
  if (auto* excluir = findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"))) {
    excluir->setText(QStringLiteral("Baixar"));
    // Only the base's own press is let go: every connection of the button would take with it the one
    // that tells the accessibility cache the button is gone, and a screen reader would then meet the
    // dead button in place of the next widget the program builds at its address.
    disconnect(excluir, &QToolButton::clicked, this, nullptr);
    connect(excluir, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { BaixarClick(); }); });
  }

  // The title sheet.
  auto* form = new QFormLayout(PaginaDados());
  using qv::core::gui::EditorLigado;
  // Builds an editor bound to a field of cdsDados under the given object name. A size of 0 leaves
  // the length unlimited; the size of 20 for the title number matches the width of that column in
  // the grid.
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
  auto* codigo = editor("edtCodigo", "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  form->addRow(QStringLiteral("Código"), codigo);
  // The lists of the sheet: active cost centres, expense entries of the chart, origins.
  ComboGrid("TCentroCusto", cdsCentrosTitulo_, Variant("S"), "ATIVO");
  // cdsPlanos_ serves the payment tab too: LinhaParaEditores looks up the code and name of a row's
  // chart entry in it.
  ComboGrid("TPlanoConta", cdsPlanos_, Variant("S"), "TIPO");
  cdsOrigens_.AddFieldDef("CODIGO", ftInteger, 0);
  cdsOrigens_.AddFieldDef("DESCRICAO", ftString, 30);
  cdsOrigens_.CreateDataSet();
  // The code of an origin is its position in the list, and that number is what goes into
  // ORIGEMDOCUMENTO. Inserting or reordering entries would therefore change the meaning of titles
  // already saved; new ones belong at the end.
  for (std::size_t i = 0; i < OrigensDocumentoTituloPagar().size(); ++i) {
    cdsOrigens_.Append();
    cdsOrigens_.FieldByName("CODIGO").SetValue(Variant(static_cast<std::int64_t>(i)));
    cdsOrigens_.FieldByName("DESCRICAO").SetValue(Variant(OrigensDocumentoTituloPagar()[i]));
    cdsOrigens_.Post();
  }
  auto lista = [&](const char* nome, const char* campo, qv::data::DataSet& cds, const char* texto) {
    auto* c = new qv::core::gui::DbLookupCombo;
    c->setObjectName(QString::fromLatin1(nome));
    c->SetLookup(&cds, "CODIGO", texto);
    c->SetDataBinding(&cdsDados, campo);
    return c;
  };
  // The supplier by its code: Enter reads it, the ellipsis opens the supplier look-up; its name beside.
  auto* fornecedor = new QHBoxLayout;
  auto* codFornecedor = editor("edtCodFornecedor", "CODEXFORNECEDOR");
  codFornecedor->setObjectName(QStringLiteral("edtCodFornecedor"));
  codFornecedor->setMaximumWidth(90);
  // The pattern also accepts an empty text, so the user can clear the code; letters and signs are
  // refused while typing.
  codFornecedor->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codFornecedor));
  auto* pesquisaFornecedor = new QToolButton;
  pesquisaFornecedor->setObjectName(QStringLiteral("btnPesquisaFornecedor"));
  pesquisaFornecedor->setText(QStringLiteral("..."));
  auto* nomeFornecedor = editor("edtNomeFornecedor", "NOMEFORNECEDOR");
  nomeFornecedor->setReadOnly(true);
  nomeFornecedor->setFocusPolicy(Qt::NoFocus);
  fornecedor->addWidget(codFornecedor);
  fornecedor->addWidget(pesquisaFornecedor);
  fornecedor->addWidget(nomeFornecedor, 1);
  qv::core::gui::AoInformarCodigo(codFornecedor, [this, codFornecedor] { FiltrarFornecedorDados(codFornecedor->text()); });
  // The ellipsis uses the same method as a typed code but passes an empty text, so the supplier
  // fields are filled by one path in both cases.
  connect(pesquisaFornecedor, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { FiltrarFornecedorDados(QString()); }); });
  form->addRow(QStringLiteral("Fornecedor"), fornecedor);
  form->addRow(QStringLiteral("Nº do Título"), editor("edtNumeroTitulo", "NUMEROTITULO", 20));
  form->addRow(QStringLiteral("Descrição"), editor("edtDescricao", "DESCRICAO", 60));
  form->addRow(QStringLiteral("Data do Título"), data("edtDataTitulo", "DATATITULO"));
  form->addRow(QStringLiteral("Data de Vencimento"), data("edtVencimento", "VENCIMENTO"));
  form->addRow(QStringLiteral("Valor Por Parcela"), numero("edtValor", "VALOR"));
  auto* numParcelas = numero("edtNumParcelas", "NUMPARCELAS");
  form->addRow(QStringLiteral("Número Parcelas"), numParcelas);
  // The cost centre by the code users know (Enter), or through its look-up (the ellipsis, or a code
  // nobody has), beside the list of active centres.
  auto* centro = new QHBoxLayout;
  edtCodCentroCusto_ = new QLineEdit;
  edtCodCentroCusto_->setObjectName(QStringLiteral("edtCodCentroCusto"));
  edtCodCentroCusto_->setMaximumWidth(90);
  edtCodCentroCusto_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodCentroCusto_));
  auto* pesquisaCentro = new QToolButton;
  pesquisaCentro->setObjectName(QStringLiteral("btnPesquisaCentroCusto"));
  pesquisaCentro->setText(QStringLiteral("..."));
  auto* listaCentro = lista("lcbCentroCusto", "CODCENTROCUSTO", cdsCentrosTitulo_, "DESCRICAO");
  centro->addWidget(edtCodCentroCusto_);
  centro->addWidget(pesquisaCentro);
  centro->addWidget(listaCentro, 1);
  qv::core::gui::AoInformarCodigo(edtCodCentroCusto_, [this] { PesquisaCentroCusto(edtCodCentroCusto_->text()); });
  connect(pesquisaCentro, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaCentroCusto({}); }); });
  // Keeps the code box in step whichever way the centre changes: picked in the list, found by
  // code, or brought in by another record.
  connect(listaCentro, &QComboBox::currentIndexChanged, this, [this] { MostraCodigoCentroCusto(); });
  form->addRow(QStringLiteral("Centro de Custo"), centro);
  // The chart entry: its dotted code and name, chosen in the chart search.
  auto* planoTitulo = new QHBoxLayout;
  // The last number is the stretch factor: the dotted code keeps its natural width and the name
  // takes the remaining space. Both are read-only, because DefinePlanoTitulo sets them together
  // with the key.
  for (auto [nome, campo, largura] : {std::tuple{"edtCodigoPlanoTitulo", "CODIGOPLANO", 0}, std::tuple{"edtNomePlanoTitulo", "NOMEPLANOCONTA", 1}}) {
    auto* e = editor(nome, campo);
    e->setReadOnly(true);
    planoTitulo->addWidget(e, largura);
  }
  auto* pesquisaPlano = new QToolButton;
  pesquisaPlano->setObjectName(QStringLiteral("btnPesquisaPlanoConta"));
  pesquisaPlano->setText(QStringLiteral("..."));
  connect(pesquisaPlano, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      TForm_Pesquisa_PlanoConta::ShowForm("S", [this](const TPesquisaPlanoContas& p) { DefinePlanoTitulo(p); });
    });
  });
  planoTitulo->addWidget(pesquisaPlano);
  form->addRow(QStringLiteral("Plano de Contas"), planoTitulo);
  // The issuing bank by its code: Enter reads it (a code nobody has opens the look-up), the ellipsis
  // opens the look-up; its name beside, read-only.
  auto* banco = new QHBoxLayout;
  auto* codBanco = editor("edtCodBancoEmissor", "CODBANCOEMISSOR");
  codBanco->setMaximumWidth(90);
  codBanco->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codBanco));
  auto* pesquisaBanco = new QToolButton;
  pesquisaBanco->setObjectName(QStringLiteral("btnPesquisaBancoEmissor"));
  pesquisaBanco->setText(QStringLiteral("..."));
  pesquisaBanco->setToolTip(QStringLiteral("Pesquisar Banco Emissor"));
  auto* nomeBanco = editor("edtNomeBancoEmissor", "NOMEBANCO");
  qv::core::gui::SoLeitura(nomeBanco, QStringLiteral("Preenchido ao escolher o banco"));
  banco->addWidget(codBanco);
  banco->addWidget(pesquisaBanco);
  banco->addWidget(nomeBanco, 1);
  // The flag tells a typed code from a press of the ellipsis. Without it an empty text would be
  // ambiguous: typed, it clears the bank; from the button, it opens the look-up.
  qv::core::gui::AoInformarCodigo(codBanco, [this, codBanco] { PesquisaBanco(codBanco->text(), false); });
  connect(pesquisaBanco, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaBanco({}, true); }); });
  form->addRow(QStringLiteral("Banco Emissor"), banco);
  form->addRow(QStringLiteral("Origem Documento"), lista("lcbOrigem", "ORIGEMDOCUMENTO", cdsOrigens_, "DESCRICAO"));
  form->addRow(QStringLiteral("Data de Compensação"), data("edtCompensacao", "DATACOMPENSACAO"));
  // A fixed day only means something for a bill in two or more instalments: shown from two on, and
  // unticked below; the day itself shows while the box is ticked (from 1), hidden otherwise.
  auto* linhaDiaFixo = new QWidget;
  linhaDiaFixo->setObjectName(QStringLiteral("pnlDiaFixo"));
  auto* fixo = new QHBoxLayout(linhaDiaFixo);
  fixo->setContentsMargins(0, 0, 0, 0);
  chkDiaFixo_ = new QCheckBox(QStringLiteral("Parcelar com vencimento em dia fixo"));
  chkDiaFixo_->setObjectName(QStringLiteral("chkDiaFixo"));
  spDiaFixo_ = new QSpinBox;
  spDiaFixo_->setObjectName(QStringLiteral("spDiaFixo"));
  spDiaFixo_->setRange(1, 30);
  auto* legendaDia = new QLabel(QStringLiteral("Dia fixo para parcelas"));
  // Each toggle puts the day back to 1, so an earlier choice does not survive unticking: pick 15,
  // untick, tick again, and the box shows 1.
  const auto exibeDia = [this, legendaDia](bool marcado) {
    spDiaFixo_->setValue(1);
    spDiaFixo_->setVisible(marcado);
    spDiaFixo_->setEnabled(marcado);
    legendaDia->setVisible(marcado);
  };
  connect(chkDiaFixo_, &QCheckBox::toggled, this, exibeDia);
  // Called once by hand because a box that starts unticked sends no toggled signal, and the day
  // would otherwise be visible from the start.
  exibeDia(false);
  fixo->addWidget(chkDiaFixo_);
  fixo->addWidget(legendaDia);
  fixo->addWidget(spDiaFixo_);
  fixo->addStretch(1);
  form->addRow(QString(), linhaDiaFixo);
  // The count is read in the user's number format first and in the plain format second; text that
  // fits neither counts as 0. "3" shows the fixed-day line, while "1" or an empty box hides it.
  // Hiding also unticks the box, so a fixed day chosen earlier is not passed on by Incluir.
  connect(numParcelas, &QLineEdit::textChanged, this, [this, linhaDiaFixo](const QString& texto) {
    bool lido = false;
    double n = QLocale().toDouble(texto.trimmed(), &lido);
    if (!lido) n = texto.trimmed().toDouble();
    const bool parcelado = n >= 2;
    if (!parcelado) chkDiaFixo_->setChecked(false);
    linhaDiaFixo->setVisible(parcelado);
  });
  linhaDiaFixo->setVisible(false);

  MontaPagamento();
  // Under the list, the current title's description.
  auto* descricao = new QGroupBox(QStringLiteral("Descrição Título"));
  descricao->setObjectName(QStringLiteral("grpDescricaoTitulo"));
  auto* linhaDescricao = new QHBoxLayout(descricao);
  edDescricaoTitulo_ = new QLineEdit;
  edDescricaoTitulo_->setObjectName(QStringLiteral("edtDescricaoTitulo"));
  edDescricaoTitulo_->setReadOnly(true);
  linhaDescricao->addWidget(edDescricaoTitulo_);
  if (auto* aba = AbaPesquisa(); aba && aba->layout()) aba->layout()->addWidget(descricao);
  // The bar has to exist before CalculaTotais runs below, which writes the number of rows read and
  // the total count into it.
  barraPagina_ = new TBarraPaginaTitulos(AbaPesquisa(), [this] { MaisTitulos(); });
  // Status red for a paid title; the due date red while an open title is due.
  Grid()->setItemDelegate(new TCoresTitulos(
      Grid(), [](const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) -> QColor {
        // Values are taken from the model by row number, since painting covers many rows while the
        // dataset has a single current one.
        const std::string status = modelo.Valor(linha, "STATUS").AsString();
        if (campo == "SITUACAO" && status == "P") return Qt::red;
        if (campo == "VENCIMENTO" && status == "A") {
          // The comparison includes today, so a title due today is already red. A title without a
          // due date is left uncoloured.
          const Date vencimento = DataDe(modelo.Valor(linha, "VENCIMENTO"));
          if (!vencimento.IsZero() && vencimento <= Date::Hoje()) return Qt::red;
        }
        return {};
      }));
  // The connection belongs to the selection model the grid has at this moment. Giving the grid
  // another model later would replace it, and the description would stop following the current
  // row.
  if (auto* sel = Grid()->selectionModel())
    connect(sel, &QItemSelectionModel::currentRowChanged, this, [this] { edDescricaoTitulo_->setText(DescricaoTitulo()); });
  // Lets eventFilter see the space key before the grid does, which is how rows are marked from the
  // keyboard.
  Grid()->installEventFilter(this);
  CalculaTotais();
  AtualizaBotoes();
}

// The editors are child widgets, deleted by the QWidget destructor after the datasets held as
// members are gone. They have to be detached while those datasets still exist.
TForm_cadastro_TituloPagar::~TForm_cadastro_TituloPagar() { qv::core::gui::DesligaEditores(this); }

// ---------------------------------------------------------------- search, marking and totals

bool TForm_cadastro_TituloPagar::AntesDePesquisar() {
  auto& o = *ObjetoPesquisa;
  static const char* const status[] = {"", "A", "P", "B"};
  if (const int i = cbStatus_->currentIndex(); i > 0) o.SetFiltro("STATUS", qv::core::tcIgual, status[i]);
  // A filter needs both its tick and a positive code. A ticked box with no supplier leaves the
  // search open instead of looking for code 0.
  if (fornecedorFiltro_->Marca()->isChecked() && fornecedorFiltro_->Chave() > 0)
    o.SetFiltro("CODFORNECEDOR", qv::core::tcIgual, Variant(fornecedorFiltro_->Chave()));
  if (chkBanco_->isChecked() && edBanco_->text().toLongLong() > 0)
    o.SetFiltro("CODBANCOEMISSOR", qv::core::tcIgual, Variant(edBanco_->text().toLongLong()));
  // The period control answers an empty field name when no date filter is in use; otherwise the
  // name is the column to compare.
  if (const auto campo = periodo_->Campo(); !campo.empty())
    o.SetFiltro(campo, qv::core::tcBetween, DeQDate(periodo_->Inicio()), DeQDate(periodo_->Fim()));
  return true;
}

void TForm_cadastro_TituloPagar::SetPeriodo(bool porVencimento, const QDate& inicio, const QDate& fim) {
  periodo_->SetPeriodo(porVencimento ? "VENCIMENTO" : "DATATITULO", inicio, fim);
}

// Called with the filtered search object. The SQL text is stored first, because both the totals
// and the page are built from it, and MaisTitulos uses it again. Later pages thus follow the
// filters of this search even if the panel has changed since. An object of another class makes the
// reference cast throw.
void TForm_cadastro_TituloPagar::CarregaPesquisa(qv::core::TClasseBase& objeto) {
  auto& titulos = dynamic_cast<TTituloPagar&>(objeto);
  sqlPesquisa_ = titulos.SqlPesquisa(cdsPesquisa);
  // The totals come from a query of their own, since the list holds just the pages read so far and
  // a sum over its rows would be too low.
  totaisPesquisa_ = TTituloPagar::Totais(sqlPesquisa_, cdsPesquisa, Date::Hoje());
  qv::core::GatewaySQL().Consulta(TTituloPagar::SqlPaginaPesquisa(sqlPesquisa_, cdsPesquisa, kTitulosPorPagina, {}),
                                  qv::core::DestinoSQL(cdsPesquisa), "TTituloPagar");
}

// Appends the next page to the list. It does nothing before the first search or once all titles
// are in: with 450 found it goes on at 200 rows read and stops at 450.
void TForm_cadastro_TituloPagar::MaisTitulos() {
  if (sqlPesquisa_.empty() || !cdsPesquisa.Active()) return;
  const int lidos = cdsPesquisa.RecordCount();
  if (lidos >= totaisPesquisa_.quantidade) return;
  // The page is read into a dataset of its own, so the rows already shown keep their marks and a
  // failing query leaves the list as it was.
  qv::data::DataSet pagina;
  pagina.CopyFrom(cdsPesquisa, false);
  {
    const qv::core::gui::EsperaAberta espera("Pesquisando Título(s).");
    qv::core::GatewaySQL().Consulta(
        TTituloPagar::SqlPaginaPesquisa(sqlPesquisa_, cdsPesquisa, kTitulosPorPagina, posicaoPagina_),
        qv::core::DestinoSQL(pagina), "TTituloPagar");
  }
  // The position is moved on from the page just read, before its rows are mixed into the list and
  // sorted. It tells the next query where to continue.
  posicaoPagina_.Avanca(pagina, TTituloPagar::OrdemPesquisa(cdsPesquisa));
  if (!qv::core::forms::AcrescentaPagina(cdsPesquisa, pagina)) return;
  // PreparaLinhasPesquisa sorts the list and goes to its first row. The code of the row that is
  // current after the append is kept, so that the user is brought back to it and not thrown to the
  // top.
  const std::int64_t primeiro = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  PreparaLinhasPesquisa();
  cdsPesquisa.Locate("CODIGO", {Variant(primeiro)});
  CalculaTotais();
}

QString TForm_cadastro_TituloPagar::TextoPagina() const { return barraPagina_->Texto(); }

// Status texts of the rows read; marks stay on the rows already shown.
void TForm_cadastro_TituloPagar::PreparaLinhasPesquisa() {
  // Controls are detached during the walk so that the grid does not follow the cursor and repaint
  // at each row.
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    // A filled SITUACAO shows that the row was prepared with an earlier page. Skipping it is what
    // keeps its "X" in MARCADO when more titles are added.
    if (!cdsPesquisa.FieldByName("SITUACAO").AsString().empty()) continue;
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("SITUACAO").SetValue(TextoStatusTituloPagar(cdsPesquisa.FieldByName("STATUS").AsString()));
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(""));
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  // Sorted by due date, with the code deciding between titles due on the same day, so the order is
  // the same each time.
  cdsPesquisa.SetIndexFieldNames("VENCIMENTO;CODIGO");
  cdsPesquisa.First();
}

// Runs after a search has replaced the list. The marks go first, because their codes may no longer
// be among the rows, and the payment and receipt loops find titles by walking the rows.
void TForm_cadastro_TituloPagar::AposPesquisar() {
  marcados_.clear();
  fornecedorMarcado_.clear();
  statusMarcados_.clear();
  posicaoPagina_.Reinicia();
  if (cdsPesquisa.Active()) {
    // Has to come before PreparaLinhasPesquisa, which changes the sort order: the position of the
    // next page is taken while the rows are still as the query gave them.
    posicaoPagina_.Avanca(cdsPesquisa, TTituloPagar::OrdemPesquisa(cdsPesquisa));
    PreparaLinhasPesquisa();
  }
  MostraFiltrosAtivos();
  CalculaTotais();
  AtualizaBotoes();
  edDescricaoTitulo_->setText(DescricaoTitulo());
}

// Called after a search and not when a filter is touched, so the labels describe the list on
// screen and not the panel's present state.
void TForm_cadastro_TituloPagar::MostraFiltrosAtivos() {
  auto mostra = [](QLabel* l, const QString& texto) {
    l->setText(texto);
    l->setVisible(!texto.isEmpty());
  };
  mostra(lblFiltroSituacao_, cbStatus_->currentIndex() > 0 ? QStringLiteral("Situação: ") + cbStatus_->currentText()
                                                           : QString());
  mostra(lblFiltroPeriodo_, periodo_->Legenda());
  // The same two conditions as in AntesDePesquisar, so the supplier is named exactly when the
  // search was limited to it.
  const QString fornecedor = fornecedorFiltro_->Chave() > 0 && fornecedorFiltro_->Marca()->isChecked()
                                ? fornecedorFiltro_->Nome()->text()
                                : QString();
  mostra(lblFiltroFornecedor_, fornecedor.isEmpty() ? QString() : QStringLiteral("Fornecedor: ") + fornecedor);
}

// Fills the supplier of the title being edited from a typed code or, with an empty text, through
// the look-up. It returns false, changing nothing, when the record is not being edited or the
// look-up is closed.
bool TForm_cadastro_TituloPagar::FiltrarFornecedorDados(const QString& digitado) {
  if (!cdsDados.Active() || cdsDados.State() == qv::data::DataSetState::dsBrowse) return false;
  // Fields the dataset does not have are passed over silently, so this works with a record that
  // lacks some of the joined columns.
  auto poe = [this](const char* campo, const Variant& v) {
    if (auto* f = cdsDados.FindField(campo)) f->SetValue(v);
  };
  std::unique_ptr<qv::core::TClasseBase> pessoa;
  // When the code is refused, the name is blanked so that the former supplier's name does not
  // stand beside it, and the cursor returns to the code. The exception then goes on to the caller,
  // which has the message to show.
  try {
    pessoa = FornecedorPorCodigo(digitado);
  } catch (...) {
    poe("NOMEFORNECEDOR", Variant::Null());
    if (auto* codigo = findChild<QLineEdit*>(QStringLiteral("edtCodFornecedor"))) codigo->setFocus();
    throw;
  }
  if (!pessoa) return false;  // the look-up was closed: nothing changes
  // Two codes are in play: CODIGO is the key stored in CODFORNECEDOR, and CODIGOEXTERNO is the one
  // users type and see. Both are written, so the box shows the right code even when the supplier
  // came from the look-up.
  const std::int64_t codigo = pessoa->GetCampo("CODIGO").AsInt64();
  poe("CODFORNECEDOR", Variant(codigo));
  poe("CODEXFORNECEDOR", Variant(pessoa->GetCampo("CODIGOEXTERNO").AsInt64()));
  poe("NOMEFORNECEDOR", Variant(pessoa->GetCampo("NOME").AsString()));
  // The supplier's default chart entry comes with it.
  auto cadastro = qv::core::TRegistroClasses::CriaOuGenerica("TFornecedor");
  cadastro->SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(codigo));
  // A supplier without a default chart entry leaves the title's own entry untouched. When there is
  // one, key, dotted code and name are replaced together.
  if (cadastro->Read() && cadastro->GetCampo("CODPLANOCONTA").TryInt64().value_or(0) > 0) {
    poe("CODPLANOCONTA", cadastro->GetCampo("CODPLANOCONTA"));
    poe("CODIGOPLANO", cadastro->GetCampo("CODIGOPLANO"));
    poe("NOMEPLANOCONTA", cadastro->GetCampo("NOMEPLANOCONTA"));
  }
  return true;
}

// Sets the issuing bank of the title being edited. Typing 10 reads bank 10 directly; a code not
// found opens the look-up; an emptied box clears code and name. With pesquisa true the look-up
// opens whatever the text.
void TForm_cadastro_TituloPagar::PesquisaBanco(const QString& digitado, bool pesquisa) {
  if (!cdsDados.Active() || cdsDados.State() == qv::data::DataSetState::dsBrowse) return;
  const std::int64_t codigo = digitado.trimmed().toLongLong();
  auto& campoCodigo = cdsDados.FieldByName("CODBANCOEMISSOR");
  auto& campoNome = cdsDados.FieldByName("NOMEBANCO");
  if (!pesquisa && digitado.trimmed().isEmpty()) {
    campoCodigo.Clear();
    campoNome.Clear();
    return;
  }
  auto banco = qv::core::TRegistroClasses::CriaOuGenerica("TBanco");
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  // The object that was read is moved out and used as the answer, while the look-up gets a fresh
  // one, untouched by the failed read.
  if (!pesquisa && codigo > 0 && banco->Read(std::to_string(codigo))) escolhido = std::move(banco);
  else escolhido = qv::core::gui::TPesquisa::PesquisaClasse(qv::core::TRegistroClasses::CriaOuGenerica("TBanco"));
  // The look-up was closed without a choice, so the bank already on the record stays.
  if (!escolhido) return;
  campoCodigo.SetValue(escolhido->GetCampo("CODIGO"));
  campoNome.SetValue(escolhido->GetCampo("NOME"));
}

// Sets the bank filter from code, filling the box, ticking the filter and showing the name. It
// returns whether the bank exists. An unknown code stays in the box with no name and still
// filters, because AntesDePesquisar goes by the number in the box.
bool TForm_cadastro_TituloPagar::SetFiltroBanco(std::int64_t codigo) {
  if (codigo <= 0) {
    // An empty code clears the bank.
    edBanco_->clear();
    lblNomeBanco_->clear();
    return false;
  }
  edBanco_->setText(QString::number(codigo));
  chkBanco_->setChecked(true);
  auto banco = qv::core::TRegistroClasses::CriaOuGenerica("TBanco");
  const bool achou = banco->Read(std::to_string(codigo));
  lblNomeBanco_->setText(achou ? QString::fromStdString(banco->GetCampo("NOME").AsString()) : QString());
  return achou;
}

void TForm_cadastro_TituloPagar::PesquisaCentroCusto(const QString& digitado) {
  // The centre is changed just while the record is being edited or inserted; outside those states
  // the dataset does not accept a new value.
  if (!cdsDados.Active() || (cdsDados.State() != qv::data::DataSetState::dsEdit &&
                             cdsDados.State() != qv::data::DataSetState::dsInsert))
    return;
  const QString codigo = digitado.trimmed();
  // An empty text is sent as an empty Variant and not as 0, which asks for the look-up instead of
  // searching for a centre numbered 0.
  const auto centro = PorCodigoOuPesquisa("TCentroCusto", "CODIGOEXTERNO",
                                          codigo.isEmpty() ? Variant() : Variant(codigo.toLongLong()), "ATIVO");
  if (centro) cdsDados.FieldByName("CODCENTROCUSTO").SetValue(centro->GetCampo("CODIGO"));
  // Runs even when nothing was chosen: it replaces the text typed with the code of the centre the
  // record really has.
  MostraCodigoCentroCusto();
}

// Translates the key on the record into the code users know. With key 7 on the record and
// CODIGOEXTERNO 102 on that centre, the box shows 102. It stays blank when the centre is not in
// the list, which holds active ones.
void TForm_cadastro_TituloPagar::MostraCodigoCentroCusto() {
  if (!edtCodCentroCusto_) return;
  const std::int64_t chave = cdsDados.Active() ? cdsDados.FieldByName("CODCENTROCUSTO").AsInteger() : 0;
  const auto* externo = cdsCentrosTitulo_.Active() ? cdsCentrosTitulo_.FindField("CODIGOEXTERNO") : nullptr;
  // Locate moves the list to the centre's row, and externo then reads from that row. Reading the
  // field before this would give the code of whichever centre was current.
  const bool achou = chave > 0 && externo && cdsCentrosTitulo_.Locate("CODIGO", {Variant(chave)});
  edtCodCentroCusto_->setText(achou ? QString::fromStdString(externo->AsString()) : QString());
}

// Receives the answer of the chart search. A code below 1 means no entry was chosen, and then the
// three fields are cleared together, so that a name cannot remain without its key.
void TForm_cadastro_TituloPagar::DefinePlanoTitulo(const TPesquisaPlanoContas& plano) {
  if (!cdsDados.Active()) return;
  const bool escolhido = plano.CodigoPlanoConta >= 1;
  auto poe = [&](const char* campo, const Variant& v) {
    if (auto* f = cdsDados.FindField(campo)) f->SetValue(escolhido ? v : Variant::Null());
  };
  poe("CODPLANOCONTA", Variant(plano.CodigoPlanoConta));
  poe("CODIGOPLANO", Variant(plano.DsCodigoPlanoConta));
  poe("NOMEPLANOCONTA", Variant(plano.DescricaoPlanoConta));
}

QStringList TForm_cadastro_TituloPagar::FiltrosAtivos() const {
  QStringList r;
  for (const auto* l : {lblFiltroSituacao_, lblFiltroPeriodo_, lblFiltroFornecedor_})
    if (!l->isHidden()) r << l->text();
  return r;
}

QString TForm_cadastro_TituloPagar::DescricaoTitulo() const {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return {};
  return QString::fromStdString(cdsPesquisa.FieldByName("DESCRICAO").AsString());
}

// Marks or unmarks the current row and returns whether anything changed. marcados_,
// fornecedorMarcado_ and statusMarcados_ have to change together: the set is the real record of
// the marks, and the "X" in the grid merely displays it.
bool TForm_cadastro_TituloPagar::MarcaAtual() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return false;
  const auto codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  const std::string status = cdsPesquisa.FieldByName("STATUS").AsString();
  const bool marcado = marcados_.count(codigo) > 0;
  if (!marcado) {
    // Asked when marking, not when unmarking, so a mark can always be taken back. The refusal
    // comes as text for the user, and the marks stay as they were.
    if (const auto recusa = RecusaSelecaoTituloPagar(statusMarcados_, status)) {
      API::Mensagem(*recusa, TmAviso);
      return false;
    }
    marcados_.insert(codigo);
    fornecedorMarcado_[codigo] = cdsPesquisa.FieldByName("CODFORNECEDOR").AsInteger();
    statusMarcados_ = status;
  } else {
    marcados_.erase(codigo);
    fornecedorMarcado_.erase(codigo);
    // With the last mark gone the shared status is forgotten, and the next marking may start with
    // a title of another status.
    if (marcados_.empty()) statusMarcados_.clear();
  }
  cdsPesquisa.Edit();
  cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(marcado ? "" : "X"));
  cdsPesquisa.Post();
  CalculaTotais();
  AtualizaBotoes();
  return true;
}

void TForm_cadastro_TituloPagar::CalculaTotais() {
  // Total and overdue count the whole search; the marked titles are among the rows read.
  Currency selecionado;
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() && !marcados_.empty()) {
    // The walk moves the cursor, and the current row is what the write-off, the cheque and the
    // description work on, so it is put back afterwards. With nothing marked the walk is skipped.
    const int atual = cdsPesquisa.RecNo();
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
      if (marcados_.count(cdsPesquisa.FieldByName("CODIGO").AsInteger()))
        selecionado += cdsPesquisa.FieldByName("VALOR").AsCurrency();
    cdsPesquisa.SetRecNo(atual);
  }
  lblTotalPagar_->setText(QStringLiteral("Total a Pagar: ") + Moeda(totaisPesquisa_.total));
  lblTotalVencido_->setText(QStringLiteral("Total Vencido: ") + Moeda(totaisPesquisa_.vencido));
  lblTotalSelecionado_->setText(QStringLiteral("Total Selecionado: ") + Moeda(selecionado));
  if (barraPagina_)
    barraPagina_->Mostra(cdsPesquisa.Active() ? cdsPesquisa.RecordCount() : 0, totaisPesquisa_.quantidade);
}

QString TForm_cadastro_TituloPagar::TotalAPagar() const { return lblTotalPagar_->text(); }
QString TForm_cadastro_TituloPagar::TotalVencido() const { return lblTotalVencido_->text(); }
QString TForm_cadastro_TituloPagar::TotalSelecionado() const { return lblTotalSelecionado_->text(); }

// Has to be called after each change to the marks. Paying needs marked open titles and the receipt
// marked paid ones, while the cheque needs no marks, because it works on the current row.
void TForm_cadastro_TituloPagar::AtualizaBotoes() {
  if (btPagar_) btPagar_->setEnabled(!marcados_.empty() && statusMarcados_ == "A");
  // A receipt names one supplier.
  const bool umFornecedor =
      std::all_of(fornecedorMarcado_.begin(), fornecedorMarcado_.end(),
                  [&](const auto& par) { return par.second == fornecedorMarcado_.begin()->second; });
  if (btRecibo_) btRecibo_->setEnabled(!marcados_.empty() && statusMarcados_ == "P" && umFornecedor);
  if (btImprimir_) btImprimir_->setEnabled(!marcados_.empty());
  if (btCheque_) btCheque_->setEnabled(marcados_.empty());
}

bool TForm_cadastro_TituloPagar::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == Grid() && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    qv::ui::guarded([this] { MarcaAtual(); });
    // Reported as handled, so that the grid does not also react to the space key with its own
    // selection.
    return true;
  }
  return TForm_heranca_cadastro_Ribbon::eventFilter(alvo, e);
}

// ---------------------------------------------------------------- entry

void TForm_cadastro_TituloPagar::Inserindo() {
  // The base comes first, because it opens the new record that the defaults below are written
  // into.
  TForm_heranca_cadastro_Ribbon::Inserindo();
  auto poe = [&](const char* campo, const Variant& v) {
    if (auto* f = cdsDados.FindField(campo)) f->SetValue(v);
  };
  poe("DATATITULO", Date::Hoje());
  // One instalment is what makes Incluir save the title directly; it also keeps the fixed-day line
  // hidden.
  poe("NUMPARCELAS", 1);
  poe("TIPODOCUMENTO", 0);
  poe("ORIGEMDOCUMENTO", 0);
  chkDiaFixo_->setChecked(false);
}

void TForm_cadastro_TituloPagar::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
  // The title actions and the totals belong to the list.
  const bool lista = PageControl()->currentWidget() == AbaPesquisa();
  if (grupoTitulos_) grupoTitulos_->setVisible(lista);
  // During a payment the totals stay hidden even on the list tab; CancelaPagamento brings them
  // back.
  if (grupoValores_) grupoValores_->setVisible(lista && !modoPagamento_);
}

bool TForm_cadastro_TituloPagar::AntesDeEditar() {
  // The check looks at the current row of the list. With an empty list there is no row to judge,
  // and the edit is allowed.
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() && cdsPesquisa.FieldByName("STATUS").AsString() != "A") {
    API::Mensagem("Não é possível alterar um título liquidado ou baixado", TmAdvertencia);
    return false;
  }
  return true;
}

// Returns true, with the warning already shown, when the title must not be saved. The setting is
// looked at first, so a company that allows repeated titles is spared the query.
bool TForm_cadastro_TituloPagar::TituloRepetido() {
  if (ConfiguracaoTitulos().permiteRepetido) return false;
  const auto numero = cdsDados.FieldByName("NUMEROTITULO").AsString();
  const auto fornecedor = cdsDados.FieldByName("CODFORNECEDOR").AsInteger();
  const auto codigo = cdsDados.FieldByName("CODIGO").Value();
  // The title's own code goes along, so that a title being edited can be told from the others; a
  // new one has none yet and passes 0.
  if (!TituloPagarRepetido(numero, fornecedor, codigo.IsEmptyOrNull() ? 0 : codigo.AsInt64())) return false;
  API::Mensagem("Já existe um título para o fornecedor lançado anteriormente!", TmAdvertencia);
  return true;
}

// Saves a new title. An empty count or a count of 1 takes the base's normal insertion; from 2 on
// the instalment dialog takes over and writes the titles itself.
void TForm_cadastro_TituloPagar::Incluir() {
  if (TituloRepetido()) throw qv::core::SilentAbort();
  const auto parcelas = cdsDados.FieldByName("NUMPARCELAS").Value();
  if (parcelas.IsEmptyOrNull() || parcelas.AsInt64() <= 1) {
    TForm_heranca_cadastro_Ribbon::Incluir();
    return;
  }
  TTituloPagar titulo;
  titulo.ClientDatasetToObjeto(cdsDados);
  TForm_Parcelamento_TituloPagar janela(this);
  // The fixed day has to be set before GeraParcelas, which uses it for the due dates. The box is
  // unticked below two instalments, so a day left over from earlier is not used.
  janela.SetParcelaDiaVencimentoFixo(chkDiaFixo_->isChecked(), spDiaFixo_->value());
  janela.GeraParcelas(titulo);
  // The wait notice is taken down before the dialog, which needs the user's input.
  API::TelaEspera(false);
  // Leaving through an exception keeps the caller from going on as if the title had been saved;
  // the record remains open for editing.
  if (janela.exec() != QDialog::Accepted) throw qv::core::SilentAbort();
  // The instalments are the saved titles: the window's own insertion ends here.
  CancelaEdicao();
  Pesquisar();
}

void TForm_cadastro_TituloPagar::Gravar() {
  // The window's save command also serves the payment tab. A payment that was not saved is turned
  // into an abort, because this method has no result through which to report it.
  if (modoPagamento_) {
    if (!SalvaPagamento()) throw qv::core::SilentAbort();
    return;
  }
  if (TituloRepetido()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

// ---------------------------------------------------------------- payment mode

void TForm_cadastro_TituloPagar::MontaPagamento() {
  // The window owns the sheet, hidden, while no payment shows it as a tab: it goes with the window
  // even when nothing was paid.
  paginaPagamento_ = new QWidget(this);
  // Hidden until BT_PAGARClick adds it as a tab; a visible child without a layout would be drawn
  // over the window's corner.
  paginaPagamento_->hide();
  paginaPagamento_->setObjectName(QStringLiteral("tsPagamento"));
  auto* layout = new QVBoxLayout(paginaPagamento_);
  auto* folha = new QGridLayout;
  dtPagamento_ = new qv::core::gui::DateEdit;
  dtPagamento_->setObjectName(QStringLiteral("dedtDataPagamento"));
  dtPagamento_->setCalendarPopup(true);
  dtPagamento_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  cbConta_ = new QComboBox;
  cbConta_->setObjectName(QStringLiteral("lcbContaPagamento"));
  lblSaldo_ = new QLabel;
  lblSaldo_->setObjectName(QStringLiteral("lblSaldo"));
  cbCentro_ = new QComboBox;
  cbCentro_->setObjectName(QStringLiteral("lcbCentroCusto"));
  edPlano_ = new QLineEdit;
  edPlano_->setObjectName(QStringLiteral("edtPlanoContas"));
  edPlano_->setReadOnly(true);
  auto* btPlano = new QPushButton(QStringLiteral("..."));
  btPlano->setObjectName(QStringLiteral("btnPesquisaPlanoContasPagamento"));
  btPlano->setFixedWidth(32);
  edDesconto_ = new QLineEdit;
  edDesconto_->setObjectName(QStringLiteral("edtDesconto"));
  edAcrescimo_ = new QLineEdit;
  edAcrescimo_->setObjectName(QStringLiteral("edtAcrescimo"));
  chkParcial_ = new QCheckBox(QStringLiteral("Pagto. Parcelado"));
  chkParcial_->setObjectName(QStringLiteral("cbPagParcialTitulo"));
  edValorPago_ = new QLineEdit;
  edValorPago_->setObjectName(QStringLiteral("edtValorPago"));
  // Appears when the partial payment box is ticked; for a full payment the amount paid is not
  // typed here.
  edValorPago_->setVisible(false);
  auto* btConfirmar = new QPushButton(QStringLiteral("Confirmar"));
  btConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  folha->addWidget(new QLabel(QStringLiteral("Dt. Pagto")), 0, 0);
  folha->addWidget(dtPagamento_, 0, 1);
  folha->addWidget(new QLabel(QStringLiteral("Conta do Pagto.")), 0, 2);
  folha->addWidget(cbConta_, 0, 3);
  folha->addWidget(lblSaldo_, 0, 4);
  folha->addWidget(new QLabel(QStringLiteral("Centro de Custo")), 1, 0);
  folha->addWidget(cbCentro_, 1, 1);
  folha->addWidget(new QLabel(QStringLiteral("Plano de Contas")), 1, 2);
  auto* plano = new QHBoxLayout;
  plano->addWidget(edPlano_, 1);
  plano->addWidget(btPlano);
  folha->addLayout(plano, 1, 3, 1, 2);
  folha->addWidget(new QLabel(QStringLiteral("Descontos (-)")), 2, 0);
  folha->addWidget(edDesconto_, 2, 1);
  folha->addWidget(new QLabel(QStringLiteral("Acréscimos (+)")), 2, 2);
  folha->addWidget(edAcrescimo_, 2, 3);
  folha->addWidget(chkParcial_, 3, 0);
  folha->addWidget(edValorPago_, 3, 1);
  folha->addWidget(btConfirmar, 3, 3);
  folha->setColumnStretch(1, 1);
  folha->setColumnStretch(3, 1);
  layout->addLayout(folha);
  gradePagamento_ = new QTableWidget(0, 6);
  // The column order is repeated in MostraLinhasPagamento, which fills the cells by position and
  // treats column 5 as the confirmation mark.
  gradePagamento_->setObjectName(QStringLiteral("cxGridPagamento"));
  gradePagamento_->setHorizontalHeaderLabels({QStringLiteral("Vencimento"), QStringLiteral("Título"),
                                              QStringLiteral("Fornecedor"), QStringLiteral("Valor Orig."),
                                              QStringLiteral("Valor Pago"), QStringLiteral("OK")});
  gradePagamento_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  gradePagamento_->verticalHeader()->hide();
  // The grid is a picture of linhas_. Changes go through the editors above it and
  // btnConfirmarClick, so typing in a cell would not reach the data.
  gradePagamento_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gradePagamento_->setSelectionBehavior(QAbstractItemView::SelectRows);
  gradePagamento_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(gradePagamento_, 1);
  auto* rodape = new QHBoxLayout;
  lblTotaisPagamento_ = new QLabel;
  lblTotaisPagamento_->setObjectName(QStringLiteral("lblTotaisPagamento"));
  rodape->addWidget(lblTotaisPagamento_, 1);
  auto* btSalvar = new QPushButton(QStringLiteral("&Salvar"));
  btSalvar->setObjectName(QStringLiteral("btnSalvarPagamento"));
  auto* btCancelar = new QPushButton(QStringLiteral("&Cancelar"));
  btCancelar->setObjectName(QStringLiteral("btnCancelarPagamento"));
  rodape->addWidget(btSalvar);
  rodape->addWidget(btCancelar);
  layout->addLayout(rodape);

  // The signal sends four numbers and the lambda takes the first, the new row. It is -1 when no
  // cell is current, which SelecionaLinhaPagamento ignores.
  connect(gradePagamento_, &QTableWidget::currentCellChanged, this,
          [this](int linha) { qv::ui::guarded([this, linha] { SelecionaLinhaPagamento(linha); }); });
  connect(btConfirmar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnConfirmarClick(); }); });
  connect(btSalvar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { SalvaPagamento(); }); });
  connect(btCancelar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { CancelaPagamento(); }); });
  // Setting the date from code sends this signal as well, so moving to a row whose date differs
  // from the one shown runs the check too.
  connect(dtPagamento_, &QDateEdit::dateChanged, this, [this] { VerificaDataPagamento(); });
  connect(cbConta_, &QComboBox::currentIndexChanged, this, [this] {
    const auto conta = Codigo(cbConta_);
    lblSaldo_->setVisible(conta > 0);
    if (conta <= 0) return;
    qv::ui::guarded([this, conta] {
      // The balance is asked for whenever another account is selected. Above zero it is blue; zero
      // and negative balances are both red.
      const Currency saldo = TConta::GetSaldoConta(conta);
      lblSaldo_->setText(QStringLiteral("Saldo: R$ ") + QString::fromStdString(saldo.Formata(2)));
      lblSaldo_->setStyleSheet(saldo > 0 ? QStringLiteral("color: #3E6DB5") : QStringLiteral("color: red"));
    });
  });
  connect(btPlano, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      TForm_Pesquisa_PlanoConta::ShowForm("S", [this](const TPesquisaPlanoContas& p) {
        // The choice is kept in planoAtual_ and reaches the row when it is confirmed. A code of 0
        // empties the text.
        planoAtual_ = p.CodigoPlanoConta;
        edPlano_->setText(p.CodigoPlanoConta ? QString::fromStdString(p.DsCodigoPlanoConta + " - " +
                                                                      p.DescricaoPlanoConta)
                                             : QString());
      });
    });
  });
  // A partial payment excludes discount and surcharge: both are set to zero and locked while the
  // box is ticked.
  connect(chkParcial_, &QCheckBox::toggled, this, [this](bool parcial) {
    edValorPago_->setVisible(parcial);
    edDesconto_->setReadOnly(parcial);
    edAcrescimo_->setReadOnly(parcial);
    if (parcial) {
      edDesconto_->setText(QStringLiteral("0,00"));
      edAcrescimo_->setText(QStringLiteral("0,00"));
    }
  });
}

// Starts payment mode with a copy of the marked rows. The conditions behind the button's enabled
// state are tested again here, so a direct call cannot start a payment with no marks or with
// titles that are not open.
void TForm_cadastro_TituloPagar::BT_PAGARClick() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Pagar", true)) return;
  if (marcados_.empty() || statusMarcados_ != "A") return;
  ComboGrid("TConta", cdsContas_, Variant("S"), "ATIVO");
  ComboGrid("TCentroCusto", cdsCentros_, Variant("S"), "ATIVO");
  PreencheCombo(cbConta_, cdsContas_, "DESCRICAO");
  PreencheCombo(cbCentro_, cdsCentros_, "DESCRICAO");
  // Two entries mean the blank one and a single account, which is then proposed on each row. With
  // three or more the result is 0 and the user has to choose.
  const std::int64_t contaUnica = cbConta_->count() == 2 ? cbConta_->itemData(1).toLongLong() : 0;
  const std::int64_t centroUnico = cbCentro_->count() == 2 ? cbCentro_->itemData(1).toLongLong() : 0;
  linhas_.clear();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    const auto codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
    // The list is walked instead of the set of marks, so the rows come in the order the user sees,
    // by due date.
    if (!marcados_.count(codigo)) continue;
    LinhaPagamento l;
    l.codigo = codigo;
    l.numeroTitulo = cdsPesquisa.FieldByName("NUMEROTITULO").AsString();
    l.nomeFornecedor = cdsPesquisa.FieldByName("NOMEFORNECEDOR").AsString();
    l.descricao = cdsPesquisa.FieldByName("DESCRICAO").AsString();
    l.vencimento = DataDe(cdsPesquisa.FieldByName("VENCIMENTO").Value());
    l.valor = cdsPesquisa.FieldByName("VALOR").AsCurrency();
    l.pagamento = Date::Hoje();
    l.centroCusto = cdsPesquisa.FieldByName("CODCENTROCUSTO").AsInteger();
    // The title's own cost centre wins; the sole active one fills in when the title has none.
    if (l.centroCusto <= 0) l.centroCusto = centroUnico;
    l.planoConta = cdsPesquisa.FieldByName("CODPLANOCONTA").AsInteger();
    l.conta = contaUnica;
    linhas_.push_back(l);
  }
  // With a single title the question is not asked, as the editors already serve that one row.
  if (linhas_.size() > 1 &&
      API::Mensagem("Deseja aplicar data de pagamento e conta de pagamento em todos os títulos selecionados?",
                    TmConfirma)) {
    TForm_DataPagamento_Conta_TituloPagar dialogo(cdsContas_, this);
    // Date and account are applied together or not at all: a cancelled dialog or a missing value
    // leaves the proposals made above.
    if (dialogo.exec() == QDialog::Accepted && !dialogo.Data().IsZero() && dialogo.Conta() > 0)
      for (auto& l : linhas_) {
        l.pagamento = dialogo.Data();
        l.conta = dialogo.Conta();
      }
  }
  // Set before the tabs change, because cxPageControl1Change and CancelaEdicao look at this flag
  // to tell a payment from an ordinary edit.
  modoPagamento_ = true;
  // The page is built once and reused. The test keeps it from being added again when the tab is
  // already there.
  if (PaginasDados()->indexOf(paginaPagamento_) < 0) PaginasDados()->addTab(paginaPagamento_, QStringLiteral("Pagamento"));
  PaginasDados()->setCurrentWidget(paginaPagamento_);
  PageControl()->setCurrentWidget(AbaDados());
  grupoValores_->setVisible(false);
  // The grid needs its rows before one of them can be selected.
  MostraLinhasPagamento();
  SelecionaLinhaPagamento(0);
}

void TForm_cadastro_TituloPagar::MostraLinhasPagamento() {
  // Signals are blocked while the grid is rebuilt; otherwise a change of current cell would load
  // the editors in the middle of it.
  gradePagamento_->blockSignals(true);
  gradePagamento_->setRowCount(static_cast<int>(linhas_.size()));
  Currency desconto, acrescimo, bruto, liquido;
  for (int i = 0; i < static_cast<int>(linhas_.size()); ++i) {
    const auto& l = linhas_[static_cast<std::size_t>(i)];
    // Sub-rows repeat the discount or surcharge of their title, so the totals take title rows
    // alone. A title of 100,00 with a discount of 10,00 adds 10,00 to the discounts once, not
    // twice.
    desconto += l.subLinha ? Currency() : l.desconto;
    acrescimo += l.subLinha ? Currency() : l.acrescimo;
    bruto += l.subLinha ? Currency() : l.valor;
    liquido += l.subLinha ? Currency() : l.valorPago;
    // On a sub-row the original value is blank, and the paid column shows its discount or, when
    // that is zero, its surcharge.
    const QStringList textos = {QString::fromStdString(l.vencimento.ToString()),
                                QString::fromStdString(l.numeroTitulo),
                                QString::fromStdString(l.nomeFornecedor),
                                l.subLinha ? QString() : QString::fromStdString(l.valor.Formata(2)),
                                QString::fromStdString((l.subLinha ? (l.desconto > 0 ? l.desconto : l.acrescimo)
                                                                   : l.valorPago)
                                                           .Formata(2)),
                                LinhaPagamentoConfirmada(l) ? QStringLiteral("OK") : QStringLiteral("X")};
    for (int c = 0; c < textos.size(); ++c) {
      auto* item = new QTableWidgetItem(textos[c]);
      if (c == 5) {
        item->setTextAlignment(Qt::AlignCenter);
        item->setForeground(LinhaPagamentoConfirmada(l) ? QColor(0, 128, 0) : QColor(200, 0, 0));
      }
      if (l.subLinha) item->setBackground(QColor(240, 240, 240));
      // The grid takes ownership of the new item and deletes the one it replaces, so rebuilding
      // does not pile up old items.
      gradePagamento_->setItem(i, c, item);
    }
  }
  gradePagamento_->blockSignals(false);
  lblTotaisPagamento_->setText(
      QStringLiteral("Total Bruto: R$ %1    Total Descontos: R$ %2    Total Acréscimo: R$ %3    Total Líquido: R$ %4")
          .arg(QString::fromStdString(bruto.Formata(2)), QString::fromStdString(desconto.Formata(2)),
               QString::fromStdString(acrescimo.Formata(2)), QString::fromStdString(liquido.Formata(2))));
  // One discount or surcharge in the list disables partial payment for all rows, matching the rule
  // that the two do not go together.
  chkParcial_->setEnabled(desconto == 0 && acrescimo == 0);
}

// Makes a row current and loads it into the editors. Numbers outside the list are ignored, which
// covers the -1 of a cleared grid as well as row 0 of an empty list.
void TForm_cadastro_TituloPagar::SelecionaLinhaPagamento(int linha) {
  if (linha < 0 || linha >= static_cast<int>(linhas_.size())) return;
  linhaAtual_ = linha;
  // selectRow changes the current cell, and its signal would call this method again.
  gradePagamento_->blockSignals(true);
  gradePagamento_->selectRow(linha);
  gradePagamento_->blockSignals(false);
  LinhaParaEditores();
}

void TForm_cadastro_TituloPagar::LinhaParaEditores() {
  // Relies on linhaAtual_ being a valid index, which SelecionaLinhaPagamento has checked just
  // before.
  const auto& l = linhas_[static_cast<std::size_t>(linhaAtual_)];
  dtPagamento_->setDate(ParaQDate(l.pagamento));
  PoeCodigo(cbConta_, l.conta);
  PoeCodigo(cbCentro_, l.centroCusto);
  planoAtual_ = l.planoConta;
  edPlano_->clear();
  // The text is looked up by key in the expense entries already loaded. An entry that is not among
  // them shows its bare number, so the user can still see that one is set.
  if (l.planoConta > 0 && cdsPlanos_.Active() && cdsPlanos_.Locate("CODIGO", {Variant(l.planoConta)}))
    edPlano_->setText(QString::fromStdString(cdsPlanos_.FieldByName("CODIGOPLANO").AsString() + " - " +
                                             cdsPlanos_.FieldByName("DESCRICAO").AsString()));
  else if (l.planoConta > 0)
    edPlano_->setText(QString::number(l.planoConta));
  // The toggled handler would set discount and surcharge to zero; restoring a row's state must not
  // count as the user ticking the box.
  chkParcial_->blockSignals(true);
  chkParcial_->setChecked(l.parcial);
  chkParcial_->blockSignals(false);
  edValorPago_->setVisible(l.parcial);
  edDesconto_->setText(QString::fromStdString(l.desconto.Formata(2)));
  edAcrescimo_->setText(QString::fromStdString(l.acrescimo.Formata(2)));
  edValorPago_->setText(QString::fromStdString(l.valorPago.Formata(2)));
  // Discount and surcharge are typed on a title row that is not a partial payment.
  edDesconto_->setReadOnly(l.subLinha || l.parcial);
  edAcrescimo_->setReadOnly(l.subLinha || l.parcial);
}

// Counterpart of LinhaParaEditores: copies the editors back into the current row. Edits reach
// linhas_ here and nowhere else, so moving to another row without confirming drops them.
void TForm_cadastro_TituloPagar::EditoresParaLinha() {
  auto& l = linhas_[static_cast<std::size_t>(linhaAtual_)];
  l.pagamento = DeQDate(dtPagamento_->date());
  l.conta = Codigo(cbConta_);
  l.centroCusto = Codigo(cbCentro_);
  l.planoConta = planoAtual_;
  // On a sub-row the date, account, cost centre and chart entry can change; the amounts belong to
  // its title row.
  if (l.subLinha) return;
  l.parcial = chkParcial_->isChecked();
  // Set to zero for a partial payment whatever the boxes hold, so a row cannot carry both a
  // partial amount and a discount.
  l.desconto = l.parcial ? Currency() : Dinheiro(edDesconto_);
  l.acrescimo = l.parcial ? Currency() : Dinheiro(edAcrescimo_);
  if (l.parcial) l.valorPago = Dinheiro(edValorPago_);
}

void TForm_cadastro_TituloPagar::btnConfirmarClick() {
  if (linhaAtual_ < 0 || linhaAtual_ >= static_cast<int>(linhas_.size())) return;
  EditoresParaLinha();
  // The row is remembered by its title code and kind, because the confirmation may add or remove
  // sub-rows and shift the positions.
  const auto codigo = linhas_[static_cast<std::size_t>(linhaAtual_)].codigo;
  const bool sub = linhas_[static_cast<std::size_t>(linhaAtual_)].subLinha;
  ConfirmaLinhaPagamento(linhas_, static_cast<std::size_t>(linhaAtual_));
  // Back on the confirmed row (sub-rows may have moved it), then on to the next one.
  int atual = 0;
  for (int i = 0; i < static_cast<int>(linhas_.size()); ++i)
    if (linhas_[static_cast<std::size_t>(i)].codigo == codigo && linhas_[static_cast<std::size_t>(i)].subLinha == sub)
      atual = i;
  MostraLinhasPagamento();
  // Goes on to the following row and stays put on the last one: with three rows, confirming index
  // 2 gives the smaller of 3 and 2, so index 2 remains selected.
  SelecionaLinhaPagamento(std::min(atual + 1, static_cast<int>(linhas_.size()) - 1));
}

// Warns about a payment date that is too old but leaves it in the box. With diasValidar 5 and
// today the 20th the limit is the 15th: the 15th passes, the 14th brings the warning. Outside
// payment mode the editor may change without a check.
void TForm_cadastro_TituloPagar::VerificaDataPagamento() {
  const Date escolhida = DeQDate(dtPagamento_->date());
  if (!modoPagamento_ || escolhida.IsZero()) return;
  const auto regras = ConfiguracaoTitulos();
  if (!regras.validaDataPagamento) return;
  const Date limite = Date::Hoje().AddDias(-regras.diasValidar);
  if (!(escolhida < limite)) return;
  API::Mensagem("Data de pagamento não pode ser inferior a: " + limite.ToString(), TmAdvertencia);
}

void TForm_cadastro_TituloPagar::CancelaEdicao() {
  // Cancelling during a payment leaves payment mode and does not touch the title sheet, which was
  // not being edited.
  if (modoPagamento_) {
    CancelaPagamento();
    return;
  }
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
}

// Writes the payments. An unconfirmed row stops everything with an exception before the first
// write. It returns false when there is no payment under way or the user declines the question
// about partial payments, and the rows then stay as they are.
bool TForm_cadastro_TituloPagar::SalvaPagamento() {
  if (!modoPagamento_) return false;
  for (const auto& l : linhas_)
    if (!LinhaPagamentoConfirmada(l)) throw AppError(kTitulosNaoConfirmados, "Erro de validação");
  for (const auto& l : linhas_)
    if (PagamentoParcial(l)) {
      if (!API::Mensagem(kPerguntaParcial, TmConfirma)) return false;
      break;
    }
  {
    // The inner block ends the wait notice when the writing is done, before the tabs change and
    // the search starts.
    const qv::core::gui::EsperaAberta espera("Gravando operações");
    GravaPagamentoTitulos(linhas_);
  }
  CancelaPagamento();
  Pesquisar();
  return true;
}

void TForm_cadastro_TituloPagar::CancelaPagamento() {
  // Cleared before the tabs change, so that cxPageControl1Change already sees the ordinary mode
  // and shows the totals with the list.
  modoPagamento_ = false;
  linhas_.clear();
  linhaAtual_ = -1;
  // removeTab takes the page out without deleting it, so the next payment can add the same page
  // again.
  if (const int i = PaginasDados()->indexOf(paginaPagamento_); i >= 0) PaginasDados()->removeTab(i);
  grupoValores_->setVisible(true);
  PageControl()->setCurrentWidget(AbaPesquisa());
}

// ---------------------------------------------------------------- write-off and receipt

void TForm_cadastro_TituloPagar::BaixarClick() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Excluir", true)) return;
  // The write-off works on the current row. Marks would leave it unclear which titles are meant,
  // so the user is asked to clear them first.
  if (!marcados_.empty()) {
    API::Mensagem("Para baixar o título desmarque os títulos selecionados e clique no título que deseja baixar, após "
                  "basta clicar no botão Baixar!",
                  TmAviso);
    return;
  }
  const auto baixa = PedeBaixaDoAtual(cdsPesquisa, "Só é permitido baixar títulos em aberto", RecusaBaixa::Aviso,
                                      QStringLiteral("Baixa título:"),
                                      "É preciso ter o máximo de 120 caracteres na mensagem para efetuar a baixa");
  // Empty when the title may not be written off or no justification was given; nothing is changed
  // then.
  if (!baixa) return;
  BaixaTituloPagar(baixa->codigo, baixa->justificativa);
  Pesquisar();
  API::Mensagem("Registro baixado com Sucesso!", TmAviso);
}

void TForm_cadastro_TituloPagar::blbGerarChequePagarClick() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Gerar Cheque", true)) return;
  // Repeats the button's rule, no marks, and makes sure there is a current row to read.
  if (!marcados_.empty() || !cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (cdsPesquisa.FieldByName("STATUS").AsString() != "A") {
    API::Mensagem("Somente títulos em aberto podem gerar cheques!", TmAdvertencia);
    return;
  }
  TForm_Input_Gerar_Cheque_Pagar dialogo(this);
  {
    const qv::core::gui::EsperaAberta espera("Obtendo dados.");
    dialogo.CarregaTitulo(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  }
  dialogo.exec();
  // The saved flag decides and not the way the dialog was closed; a cheque marks its title as
  // paid, so the list has to be read again.
  if (dialogo.ChequeSalvo()) Pesquisar();
}

void TForm_cadastro_TituloPagar::ImprimeRecibo() {
  if (marcados_.empty()) {
    API::Mensagem("Seleciona um Título a pagar", TmAviso);
    return;
  }
  std::vector<TituloPagoRecibo> pagos;
  // Marked titles are among the rows read, so walking the list finds them all. The button is
  // enabled when they are paid and belong to one supplier, as the receipt names a single payee.
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (marcados_.count(cdsPesquisa.FieldByName("CODIGO").AsInteger()))
      pagos.push_back({cdsPesquisa.FieldByName("NUMEROTITULO").AsString(),
                       DataDe(cdsPesquisa.FieldByName("PAGAMENTO").Value()),
                       cdsPesquisa.FieldByName("VALORPAGO").AsCurrency(),
                       cdsPesquisa.FieldByName("NOMEFORNECEDOR").AsString(),
                       cdsPesquisa.FieldByName("CODIGOEXTERNO").AsInteger()});
  // show returns at once, so the window cannot be a local variable: it is created with new and
  // deletes itself on closing. The receipt is set before it appears.
  auto* recibo = new TForm_EmiteRecibo;
  recibo->setAttribute(Qt::WA_DeleteOnClose);
  recibo->setWindowModality(Qt::ApplicationModal);
  recibo->SetRecibo(ReciboTitulosPagos(pagos));
  recibo->show();
}

// Prints the marked titles and then offers a PDF of the same report. The result is an empty path
// when permission is refused, there is nothing to print, or the PDF is declined or cancelled.
std::filesystem::path TForm_cadastro_TituloPagar::btnImprimirClick() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Imprimir", true)) return {};
  if (marcados_.empty()) {
    API::Mensagem("Selecione os títulos para a impressão", TmAdvertencia);
    return {};
  }
  qv::data::DataSet titulos;
  {
    // The wait notice covers the query alone and is gone before the print dialog opens.
    const qv::core::gui::EsperaAberta espera("Imprimindo títulos");
    TTituloPagar::ImpressaoTituloPagar(Marcados(), titulos);
  }
  if (!titulos.Active() || titulos.IsEmpty()) {
    API::Mensagem("Dados insuficiente!", TmAdvertencia);
    return {};
  }
  // Built once and used for both paper and PDF, so the two show the same data even if titles
  // change in between.
  const report::Report relacao = MontaRelacaoTitulosPagar(titulos);
  report::PrintOptions opcoes;
  opcoes.showDialog = true;
  opcoes.jobTitle = "Relação de Títulos a Pagar";
  report::Print({&relacao}, opcoes);
  if (!API::Mensagem("Deseja salvar em PDF?", TmConfirma)) return {};
  const auto proposto = ArquivoPdfRelacaoTitulosPagar();
  // When a chooser function has been set it replaces the save dialog, and the file can then be
  // picked without a window.
  const auto arquivo = escolheArquivoPdf_ ? escolheArquivoPdf_(proposto) : EscolheArquivoPdf(this, proposto);
  if (arquivo.empty()) return {};
  return SalvaRelacaoTitulosPagarPdf(relacao, arquivo);
}

}  // namespace qv::finance
