/*
 * Builds the purchase order window and runs it: a search page lists orders through filters, and a
 * data page edits one order's header and items. Opening an order reads and locks it, copies it
 * into the editors and cdsItens, and keeps a second copy of its items in itensOld_ for the save.
 * Items change in cdsItens alone until btnSalvarClick hands header and items to
 * pedidoscompra::Grava. Saving or cancelling must go through LiberaBloqueio, because the lock held
 * in emEdicao_ lasts as long as the edit. Finishing, reopening and deleting work on the row
 * selected in the list and then search again, so the list shows the stored state.
 */
#include "purchases/janelas/Form_Movimento_Pedido_Compra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <functional>

#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/ListasCadastro.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/Masks.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "purchases/ImpressaoNotaEntrada.h"
#include "purchases/ImpressaoPedidoCompra.h"
#include "purchases/PedidoCompra.h"
#include "reports/Consulta.h"
#include "reports/framework/VisualizadorRelatorio.h"

namespace qv::compras {

using qv::core::ftCurrency;
using qv::core::ftDate;
using qv::core::ftFloat;
using qv::core::ftInteger;
using qv::core::ftString;
using qv::core::gui::DeQDate;
using qv::core::gui::ParaQDate;
using qv::data::Variant;

namespace {

// A number kept to its decimals and shown by a display format: the unit price keeps up to ten
// decimals and reads "R$ 10,00" or "R$ 0,3456", not "R$ 10,0000000000".
class CaixaComFormato : public QDoubleSpinBox {
 public:
  // The caller supplies only the number-to-text direction; reading text back goes through
  // parseNumber in valueFromText, so whatever the function writes must be something parseNumber
  // understands.
  CaixaComFormato(QWidget* pai, std::function<QString(double)> texto) : QDoubleSpinBox(pai), texto_(std::move(texto)) {}
  QString textFromValue(double v) const override { return texto_(v); }
  // A text that does not parse counts as 0, the value SalvarItem refuses for both price and
  // quantity.
  double valueFromText(const QString& texto) const override {
    double v = 0;
    return qv::ui::parseNumber(texto, v) ? v : 0;
  }
  // Replaces the base class check, which would judge the text by its own prefix and decimals and
  // not by the display format. An empty box is acceptable so it can be cleared before typing.
  // Anything unparsable is Intermediate, not Invalid, since Invalid would make the box reject the
  // keystroke in the middle of a number.
  QValidator::State validate(QString& texto, int&) const override {
    double v = 0;
    return texto.trimmed().isEmpty() || qv::ui::parseNumber(texto, v) ? QValidator::Acceptable : QValidator::Intermediate;
  }

 private:
  std::function<QString(double)> texto_;
};

// The name under which VerificaPermissao looks up the rights to insert, change and delete; it is
// also the name given to the base window, so both must stay the same text.
constexpr const char* kJanela = "Form_Movimento_Pedido_Compra";

void Erro(const QString& t) { qv::ui::service().message(qv::ui::MessageKind::Error, t); }
void Informa(const QString& t) { qv::ui::service().message(qv::ui::MessageKind::Information, t); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A list of (CODIGO, text) rows into a combo; the key travels as the item's data.
void EncheCombo(QComboBox* c, qv::data::DataSet& ds, const char* texto) {
  c->clear();
  qv::core::gui::ListaNaCaixa(c, ds, texto);
  // Qt selects the first entry when an empty combo is filled. Going back to -1 leaves the choice
  // open, so a term or cost centre the user never picked is not saved with the order.
  c->setCurrentIndex(-1);
}
// Returns 0 when nothing is selected; btnSalvarClick turns that 0 into a null field.
std::int64_t CodigoCombo(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toLongLong(); }
// findData answers -1 for a key that is not in the list, which leaves the combo without a
// selection instead of keeping the previous order's entry.
void SelecionaCombo(QComboBox* c, std::int64_t codigo) { c->setCurrentIndex(c->findData(QVariant::fromValue<qlonglong>(codigo))); }

// A person of the role by external code; the search window over that role when the code is empty.
std::unique_ptr<qv::core::TClasseBase> Pessoa(const char* papel, const QString& codigo, bool janela) {
  // The role is a field name of the person, FORNECEDOR or FUNCIONARIO, that must hold "S". With
  // `janela` the search window gets only that filter, so it offers everyone in the role. Otherwise
  // the external code is added and the person is read directly. The result is null when the window
  // is closed without a choice, when the code is below 1 or when nobody matches.
  auto p = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
  p->SetFiltro(papel, qv::core::tcIgual, Variant("S"));
  if (janela) return qv::core::gui::TPesquisa::PesquisaClasse(std::move(p));
  p->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo.toLongLong()));
  // toLongLong gives 0 for an empty text or one too long for 64 bits, so both end here without a
  // query or a wait message.
  if (codigo.toLongLong() < 1) return nullptr;
  qv::ui::EsperaAberta espera("Pesquisando ...");
  return p->Read() ? std::move(p) : nullptr;
}

}  // namespace

TForm_Movimento_Pedido_Compra::TForm_Movimento_Pedido_Compra(QWidget* parent)
    : JanelaMovimento(QString::fromLatin1(kJanela), QStringLiteral("Pedido de Compra"), parent) {
  btnInserir_ = Botao(QStringLiteral("BT_INSERIR"), QStringLiteral("&Inserir"), [this] { BT_INSERIRClick(); });
  btnAlterar_ = Botao(QStringLiteral("BT_EDITAR"), QStringLiteral("&Alterar"), [this] { BT_EDITARClick(); });
  btnExcluir_ = Botao(QStringLiteral("BT_EXCLUIR"), QStringLiteral("&Excluir"), [this] { BT_EXCLUIRClick(); });
  btnPesquisar_ = Botao(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"), [this] {
    // The filters belong to the search page, so the button does nothing while an order is open.
    // Otherwise it shows or hides the panel and, either way, puts the date filter back to its
    // default period.
    if (NaPaginaDados()) return;
    filtros_->setVisible(!filtros_->isVisible());
    FiltraData(true);
  });
  btnOpcoes_ = Botao(QStringLiteral("btnOpcoes"), QStringLiteral("Opções"), [] {});
  auto* menu = new QMenu(btnOpcoes_);
  // Menu actions are connected straight to Qt and not through Botao. Finalizar and Reabrir let a
  // refusal from the server out as an exception, and Qt does not support exceptions leaving a
  // slot, so each action runs inside guarded.
  auto guardada = [](std::function<void()> f) { return [f = std::move(f)] { qv::ui::guarded(f); }; };
  menu->addAction(QStringLiteral("Imprimir"), this, guardada([this] { Imprimir(); }));
  menu->addAction(QStringLiteral("Finalizar Pedido Compra"), this, guardada([this] { Finalizar(); }));
  menu->addAction(QStringLiteral("Reabrir Pedido Compra"), this, guardada([this] { Reabrir(); }));
  menu->addAction(QStringLiteral("Enviar E-mail"), this, guardada([this] { EnviarEmail(); }));
  btnOpcoes_->setMenu(menu);
  btnOpcoes_->setPopupMode(QToolButton::InstantPopup);
  btnSalvar_ = Botao(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"), [this] { btnSalvarClick(); });
  btnCancelar_ = Botao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), [this] { Cancelar(); });

  // CODIGO is the key the other methods read through CodigoSelecionado, while NUMEROPEDIDOCOMPRA
  // is the number the user sees. STATUS holds the letter the code tests; STATUSTEXTO holds the
  // word PesquisaPedidoCompra writes from it for the grid.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                           {"NUMEROPEDIDOCOMPRA", ftInteger, 0, "Número"},
                                           {"NOMERESPONSAVEL", ftString, 60, "Responsável", false},
                                           {"NOMEFORNECEDOR", ftString, 60, "Fornecedor"},
                                           {"RAZAOEMPRESAPEDIDOCOMPRA", ftString, 80, "Empresa", false},
                                           {"FANTASIAEMPRESAPEDIDOCOMPRA", ftString, 80, "Fantasia", false},
                                           {"DATAEMISSAO", ftDate, 0, "Emissão"},
                                           {"DATAVENCIMENTO", ftDate, 0, "Vencimento"},
                                           {"DATAENTREGA", ftDate, 0, "Entrega"},
                                           {"DATACONSUMOINICIO", ftDate, 0, "Início Consumo", false},
                                           {"DATACONSUMOFIM", ftDate, 0, "Fim Consumo", false},
                                           {"STATUS", ftString, 1, "Status", false},
                                           {"VALORTOTAL", ftCurrency, 0, "Valor"},
                                           {"EMAIL", ftString, 60, "E-mail", false},
                                           {"STATUSTEXTO", ftString, 10, "Status"}});
  // These field names are shared by AlterarItem, SalvarItem and ExcluirItem, and the rows go to
  // Grava as they stand. ORDEMITEM runs 1, 2, 3 without gaps, and CODPRODUTO is the product's key,
  // as opposed to the CODIGOEXTERNOPRODUTO the user types.
  qv::core::gui::DefineGrade(cdsItens, {{"CODIGO", ftInteger, 0, "Código", false},
                                        {"CODIGOPEDIDOCOMPRA", ftInteger, 0, "Pedido", false},
                                        {"ORDEMITEM", ftInteger, 0, "Ordem"},
                                        {"CODPRODUTO", ftInteger, 0, "Produto", false},
                                        {"CODIGOEXTERNOPRODUTO", ftInteger, 0, "Código"},
                                        {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                        {"VALORUNITARIO", ftFloat, 0, "Vl. Unitário"},
                                        {"QUANTIDADE", ftFloat, 0, "Quantidade"},
                                        {"VALORTOTAL", ftFloat, 0, "Valor Total"}});
  // Two decimals always show and two more only when they are needed: 10 reads R$ 10,00 and 0.3456
  // reads R$ 0,3456. The item's total has two decimals fixed.
  cdsItens.FieldByName("VALORUNITARIO").DisplayFormat = "R$ #,##0.00##";
  cdsItens.FieldByName("QUANTIDADE").DisplayFormat = "0.00##";
  cdsItens.FieldByName("VALORTOTAL").DisplayFormat = "R$ #,##0.00";

  // ---- search page ----
  auto* lp = new QVBoxLayout(PaginaPesquisa());
  filtros_ = new QGroupBox(PaginaPesquisa());
  filtros_->setObjectName(QStringLiteral("pnlFiltro"));
  auto* lf = new QGridLayout(filtros_);
  status_ = new QComboBox(filtros_);
  status_->setObjectName(QStringLiteral("cmbStatus"));
  // PesquisaPedidoCompra and FiltraStatus go by position: 0 sets no status filter, 1 means "A" and
  // 2 means "F". A new entry in the middle would shift those meanings.
  status_->addItems({QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Finalizado")});
  cbNumero_ = new QCheckBox(QStringLiteral("Filtrar Número Pedido Compra"), filtros_);
  cbNumero_->setObjectName(QStringLiteral("cbFiltrarNumero"));
  numeroFiltro_ = new QLineEdit(filtros_);
  numeroFiltro_->setObjectName(QStringLiteral("edtNumeroFiltro"));
  numeroFiltro_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numeroFiltro_));
  periodo_ = FiltroPeriodo(filtros_, QStringLiteral("Data Emissão"), QStringLiteral("Filtrar Data Emissão"));
  cbFornecedor_ = new QCheckBox(QStringLiteral("Filtrar Fornecedor"), filtros_);
  cbFornecedor_->setObjectName(QStringLiteral("cbFiltrarFornecedor"));
  fornecedorFiltroCodigo_ = new QLineEdit(filtros_);
  fornecedorFiltroCodigo_->setObjectName(QStringLiteral("edtFornecedorFiltro"));
  fornecedorFiltroNome_ = new QLabel(filtros_);
  cbCentro_ = new QCheckBox(QStringLiteral("Filtrar Centro de Custo"), filtros_);
  cbCentro_->setObjectName(QStringLiteral("cbFiltrarCentroCusto"));
  centroFiltro_ = new QComboBox(filtros_);
  centroFiltro_->setObjectName(QStringLiteral("cmbCentroCustoFiltro"));
  lf->addWidget(new QLabel(QStringLiteral("Status"), filtros_), 0, 0);
  lf->addWidget(status_, 0, 1);
  lf->addWidget(cbNumero_, 0, 2);
  lf->addWidget(numeroFiltro_, 0, 3);
  lf->addWidget(periodo_.grupo, 1, 0, 1, 4);
  lf->addWidget(cbFornecedor_, 2, 0);
  lf->addWidget(fornecedorFiltroCodigo_, 2, 1);
  lf->addWidget(fornecedorFiltroNome_, 2, 2, 1, 2);
  lf->addWidget(cbCentro_, 3, 0);
  lf->addWidget(centroFiltro_, 3, 1, 1, 3);
  auto* bf = new QVBoxLayout;
  bf->addWidget(BotaoSimples(filtros_, QStringLiteral("btnPesquisarFiltro"), QStringLiteral("Pesquisar"),
                             [this] { PesquisaPedidoCompra(); }));
  bf->addWidget(BotaoSimples(filtros_, QStringLiteral("btnFecharFiltro"), QStringLiteral("X"), [this] {
    filtros_->hide();
    FiltraData(true);
  }));
  lf->addLayout(bf, 0, 4, 4, 1);
  lf->setColumnStretch(2, 1);
  lp->addWidget(filtros_);
  gradePesquisa_ = Grade(PaginaPesquisa(), QStringLiteral("cxGridPesquisa"), cdsPesquisa,
                         {"NUMEROPEDIDOCOMPRA", "NOMEFORNECEDOR", "DATAEMISSAO", "DATAVENCIMENTO", "DATAENTREGA",
                          "VALORTOTAL", "STATUSTEXTO"});
  lp->addWidget(gradePesquisa_, 1);
  // Ticking the box by hand keeps the number already typed; unticking it empties the field.
  connect(cbNumero_, &QCheckBox::toggled, this, [this](bool v) { FiltraNumero(v, numeroFiltro_->text()); });
  // Uses clicked, not toggled: FiltraData itself calls setChecked on this box, and toggled would
  // make it call itself again. A click also resets the dates, since no dates are passed here.
  connect(periodo_.marca, &QCheckBox::clicked, this, [this](bool v) { FiltraData(v); });
  // Supplier and order number exclude each other. Switching this on turns the number filter off;
  // FiltraNumero(true) in turn unticks this box, which lands in the clearing part below. That part
  // does not call FiltraNumero, so the two cannot chase each other.
  connect(cbFornecedor_, &QCheckBox::toggled, this, [this](bool v) {
    fornecedorFiltroCodigo_->setReadOnly(!v);
    if (v) return FiltraNumero(false);
    fornecedorFiltro_ = 0;
    fornecedorFiltroCodigo_->clear();
    fornecedorFiltroNome_->clear();
  });
  connect(cbCentro_, &QCheckBox::toggled, this, [this](bool v) {
    centroFiltro_->setEnabled(v);
    // Switching on picks the first cost centre so the search has a key at once. Switching off, or
    // an empty list, leaves -1, which CodigoCombo reads as 0.
    centroFiltro_->setCurrentIndex(v && centroFiltro_->count() ? 0 : -1);
    if (v) FiltraNumero(false);
  });
  qv::core::gui::AoInformarCodigo(fornecedorFiltroCodigo_, [this] {
    auto p = Pessoa("FORNECEDOR", fornecedorFiltroCodigo_->text(), fornecedorFiltroCodigo_->text().isEmpty());
    if (!p) p = Pessoa("FORNECEDOR", {}, true);
    if (!p) return;
    // The search filters by the person's key, so CODIGO is kept in fornecedorFiltro_ while the box
    // shows the external code. Changing the box's text from code therefore does not change the
    // filter.
    fornecedorFiltro_ = p->GetCampo("CODIGO").AsInt64();
    fornecedorFiltroCodigo_->setText(Q(p->GetCampo("CODIGOEXTERNO").AsString()));
    fornecedorFiltroNome_->setText(Q(p->GetCampo("NOME").AsString()));
  });

  // ---- data page ----
  auto* ld = new QVBoxLayout(PaginaDados());
  paginas_ = new QTabWidget(PaginaDados());
  paginas_->setObjectName(QStringLiteral("pcDados"));
  ld->addWidget(paginas_, 1);
  cabecalho_ = new QWidget;
  cabecalho_->setObjectName(QStringLiteral("tsDadosPedidoCompra"));
  auto* g = new QGridLayout(cabecalho_);
  auto data = [this](const char* nome) {
    auto* d = new qv::core::gui::DateEdit(cabecalho_);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
  };
  auto texto = [this](const char* nome, bool leitura) {
    auto* e = new QLineEdit(cabecalho_);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    return e;
  };
  numero_ed_ = texto("edtNumeroPedidoCompra", true);
  emissao_ = data("edtDataEmissao");
  entrega_ = data("edtDataEntrega");
  vencimento_ = data("edtDataVencimento");
  responsavelCodigo_ = texto("edtCodResponsavel", false);
  responsavelNome_ = texto("edtNomeResponsavel", true);
  fornecedorCodigo_ = texto("edtCodFornecedor", false);
  fornecedorNome_ = texto("edtNomeFornecedor", true);
  // Only digits can be typed, so the conversions in InformaFornecedor and InformaResponsavel need
  // to deal with nothing but an empty or overlong text.
  for (auto* e : {responsavelCodigo_, fornecedorCodigo_})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  // The style's own information picture: a character for it is missing from the usual fonts.
  imagemFornecedor_ = new QLabel(cabecalho_);
  imagemFornecedor_->setPixmap(imagemFornecedor_->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  imagemFornecedor_->setObjectName(QStringLiteral("imgDadosFornecedor"));
  total_ = texto("edtTotalPedidoCompra", true);
  // The total is derived from the items by AtualizaTotal and is never typed or read back for the
  // save.
  total_->setEnabled(false);
  qv::core::gui::MostraComoDinheiro(total_);
  observacao_ = new QPlainTextEdit(cabecalho_);
  observacao_->setObjectName(QStringLiteral("memObservacao"));
  observacao_->setMaximumHeight(70);
  consumoInicio_ = data("edtConsumoInicio");
  consumoFim_ = data("edtConsumoFim");
  formaPagamento_ = texto("edtFormaPagamento", false);
  formaPagamento_->setMaxLength(100);
  prazo_ = new QComboBox(cabecalho_);
  prazo_->setObjectName(QStringLiteral("lcbPrazoPagamento"));
  empresa_ = new QComboBox(cabecalho_);
  empresa_->setObjectName(QStringLiteral("lcbEmpresaPedidoCompra"));
  centro_ = new QComboBox(cabecalho_);
  centro_->setObjectName(QStringLiteral("lcbCentroCusto"));
  // Lays out code, search button and name in one line, with an optional picture at the end. The
  // button's action passes the chosen external code to the same Informa method as a typed code, so
  // both ways fill the key, the name and the dependent fields alike.
  auto comBusca = [this](QLineEdit* codigo, QLineEdit* nome, const char* botao, std::function<void()> acao,
                         QWidget* extra = nullptr) {
    auto* l = new QHBoxLayout;
    codigo->setMaximumWidth(90);
    l->addWidget(codigo);
    l->addWidget(BotaoSimples(cabecalho_, QString::fromLatin1(botao), QStringLiteral("..."), std::move(acao)));
    l->addWidget(nome, 1);
    if (extra) l->addWidget(extra);
    return l;
  };
  // `r` is the current grid row; the last widget of each row moves it on with r++. Seven rows are
  // filled, 0 to 6, so r is 7 at the end and setRowStretch gives the spare height to the empty row
  // below them. A new field must keep the r++ on the last call of its row.
  int r = 0;
  Rotulo(g, r, 0, QStringLiteral("Número Pedido Compra"), numero_ed_);
  Rotulo(g, r, 2, QStringLiteral("Data Emissão"), emissao_);
  Rotulo(g, r++, 4, QStringLiteral("Data Entrega"), entrega_);
  Rotulo(g, r, 0, QStringLiteral("Data Vencimento"), vencimento_);
  // The captions of rows whose editor shares its cell stand beside the editor they name (Alt+letter,
  // screen readers).
  auto rotulo = [this, g](const QString& texto, QWidget* editor, int linha, int coluna) {
    auto* l = new QLabel(texto, cabecalho_);
    l->setBuddy(editor);
    g->addWidget(l, linha, coluna);
  };
  rotulo(QStringLiteral("Período Consumo"), consumoInicio_, r, 2);
  auto* pc = new QHBoxLayout;
  pc->addWidget(consumoInicio_);
  auto* ate = new QLabel(QStringLiteral("a"), cabecalho_);
  ate->setBuddy(consumoFim_);
  pc->addWidget(ate);
  pc->addWidget(consumoFim_);
  g->addLayout(pc, r++, 3, 1, 3);
  rotulo(QStringLiteral("Responsável"), responsavelCodigo_, r, 0);
  g->addLayout(comBusca(responsavelCodigo_, responsavelNome_, "btnPesquisaResponsavel", [this] {
                 if (auto p = Pessoa("FUNCIONARIO", {}, true)) InformaResponsavel(Q(p->GetCampo("CODIGOEXTERNO").AsString()));
               }),
               r++, 1, 1, 5);
  rotulo(QStringLiteral("Fornecedor"), fornecedorCodigo_, r, 0);
  g->addLayout(comBusca(fornecedorCodigo_, fornecedorNome_, "btnPesquisaFornecedor",
                        [this] {
                          auto p = Pessoa("FORNECEDOR", {}, true);
                          if (p) InformaFornecedor(Q(p->GetCampo("CODIGOEXTERNO").AsString()));
                          else fornecedorCodigo_->clear();
                        },
                        imagemFornecedor_),
               r++, 1, 1, 5);
  Rotulo(g, r, 0, QStringLiteral("Empresa Pedido Compra"), empresa_);
  Rotulo(g, r++, 2, QStringLiteral("Centro de Custo"), centro_);
  Rotulo(g, r, 0, QStringLiteral("Forma Pagamento"), formaPagamento_);
  Rotulo(g, r++, 2, QStringLiteral("Prazo Pagamento"), prazo_);
  Rotulo(g, r, 0, QStringLiteral("Observação"), observacao_);
  Rotulo(g, r++, 2, QStringLiteral("Total Pedido Compra"), total_);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setRowStretch(r, 1);
  paginas_->addTab(cabecalho_, QStringLiteral("Dados Pedido Compra"));

  auto* itens = new QWidget;
  itens->setObjectName(QStringLiteral("tsDadosItensPedidoCompra"));
  auto* li = new QVBoxLayout(itens);
  painelItem_ = new QGroupBox(QStringLiteral("Dados Item Pedido Compra"), itens);
  painelItem_->setObjectName(QStringLiteral("gbDadosItem"));
  auto* gi = new QGridLayout(painelItem_);
  produtoCodigo_ = new QLineEdit(painelItem_);
  produtoCodigo_->setObjectName(QStringLiteral("edtCodProduto"));
  produtoCodigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), produtoCodigo_));
  produtoNome_ = new QLineEdit(painelItem_);
  produtoNome_->setObjectName(QStringLiteral("edtDescricaoProduto"));
  produtoNome_->setReadOnly(true);
  // The box holds ten decimals but shows at most four, as the grid does. Decimals are set before
  // any value arrives, because QDoubleSpinBox rounds values to the decimals in force.
  valor_ = new CaixaComFormato(painelItem_, [](double v) { return qv::ui::formatCurrency(v, 4); });
  valor_->setObjectName(QStringLiteral("edtValorItem"));
  valor_->setDecimals(10);
  quantidade_ = new CaixaComFormato(painelItem_, [](double v) { return qv::ui::formatNumber(v, QStringLiteral("0.00##")); });
  quantidade_->setObjectName(QStringLiteral("edtQuantidadeItem"));
  quantidade_->setDecimals(4);
  for (auto* s : {valor_, quantidade_}) {
    // A QDoubleSpinBox stops at 99.99 by default, so without a wider range larger prices and
    // quantities would be cut silently. The lower bound 0 also keeps negatives out; 0 itself can
    // be entered and is refused by SalvarItem.
    s->setRange(0, 1e12);
    s->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // editingFinished comes on Enter or when focus leaves, not on setValue. Code that sets these
    // boxes must therefore call RecalculaItem itself, as AlterarItem, InformaProduto and
    // SetValorItem do.
    connect(s, &QDoubleSpinBox::editingFinished, this, [this] { RecalculaItem(); });
  }
  totalItem_ = new QLineEdit(painelItem_);
  totalItem_->setObjectName(QStringLiteral("edtValorTotalItem"));
  totalItem_->setReadOnly(true);
  auto* lc = new QHBoxLayout;
  lc->addWidget(produtoCodigo_);
  lc->addWidget(BotaoSimples(painelItem_, QStringLiteral("btnPesquisaProduto"), QStringLiteral("..."), [this] {
    auto p = qv::core::gui::TPesquisa::PesquisaClasseProduto(qv::core::TRegistroClasses::CriaOuGenerica("TProduto"));
    // The chosen product is looked up again by its external code, so the window and the keyboard
    // share one path for price, quantity and total.
    if (p) InformaProduto(Q(p->GetCampo("CODIGOEXTERNO").AsString()));
  }));
  gi->addWidget(new QLabel(QStringLiteral("Cód. Produto"), painelItem_), 0, 0);
  gi->addLayout(lc, 0, 1);
  Rotulo(gi, 0, 2, QStringLiteral("Descrição"), produtoNome_);
  Rotulo(gi, 1, 0, QStringLiteral("Valor"), valor_);
  Rotulo(gi, 1, 2, QStringLiteral("Quantidade"), quantidade_);
  Rotulo(gi, 2, 0, QStringLiteral("Valor Total"), totalItem_);
  gi->setColumnStretch(3, 1);
  li->addWidget(painelItem_);
  auto* operacoes = new QHBoxLayout;
  // Two groups of buttons share this line: one works on the list, the other on the item being
  // typed. They go to DefinePainelItem together with the panel and the grid, so PainelItem is the
  // place to switch between the two states.
  botoesLista_ = new QWidget(itens);
  auto* lbl = new QHBoxLayout(botoesLista_);
  lbl->setContentsMargins(0, 0, 0, 0);
  lbl->addWidget(BotaoSimples(botoesLista_, QStringLiteral("btnIncluirItem"), QStringLiteral("I&ncluir Item"),
                              [this] { IncluirItem(); }));
  lbl->addWidget(BotaoSimples(botoesLista_, QStringLiteral("btnAlterarItem"), QStringLiteral("A&lterar Item"),
                              [this] { AlterarItem(); }));
  lbl->addWidget(BotaoSimples(botoesLista_, QStringLiteral("btnExcluirItem"), QStringLiteral("E&xcluir Item"),
                              [this] { ExcluirItem(); }));
  botoesItem_ = new QWidget(itens);
  auto* lbi = new QHBoxLayout(botoesItem_);
  lbi->setContentsMargins(0, 0, 0, 0);
  lbi->addWidget(BotaoSimples(botoesItem_, QStringLiteral("btnSalvarItem"), QStringLiteral("Salvar"), [this] { SalvarItem(); }));
  lbi->addWidget(BotaoSimples(botoesItem_, QStringLiteral("btnCancelarItem"), QStringLiteral("Cancelar"),
                              [this] { CancelarItem(); }));
  operacoes->addWidget(botoesLista_);
  operacoes->addWidget(botoesItem_);
  operacoes->addStretch(1);
  li->addLayout(operacoes);
  gradeItens_ = Grade(itens, QStringLiteral("cxGridItens"), cdsItens,
                      {"ORDEMITEM", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "VALORUNITARIO", "QUANTIDADE", "VALORTOTAL"});
  li->addWidget(gradeItens_, 1);
  rodapeItens_ = new QLabel(itens);
  rodapeItens_->setObjectName(QStringLiteral("lblTotalItens"));
  rodapeItens_->setAlignment(Qt::AlignRight);
  li->addWidget(rodapeItens_);
  paginas_->addTab(itens, QStringLiteral("Dados Itens Pedido Compra"));

  // The same three methods serve typed codes and the search buttons. They return whether a record
  // was found; the connections here ignore that answer.
  qv::core::gui::AoInformarCodigo(fornecedorCodigo_, [this] { InformaFornecedor(fornecedorCodigo_->text()); });
  qv::core::gui::AoInformarCodigo(responsavelCodigo_, [this] { InformaResponsavel(responsavelCodigo_->text()); });
  qv::core::gui::AoInformarCodigo(produtoCodigo_, [this] { InformaProduto(produtoCodigo_->text()); });

  // ---- lists ----
  {
    qv::core::TClasseBase empresa{"TEmpresa"};
    // The companies offered depend on the logged-in one: the first ten characters of its CNPJ and
    // its REDE select them. When it cannot be read the combo stays empty, and an order is then
    // saved with no company.
    if (empresa.Read(std::to_string(qv::core::EmpresaLogada()))) {
      qv::reports::TConsulta().PesquisaEmpresaPedidoCompra(cdsEmpresas, empresa.GetCampo("CNPJ").AsString().substr(0, 10),
                                                           empresa.GetCampo("REDE").AsInt64());
      EncheCombo(empresa_, cdsEmpresas, "FANTASIA");
    }
    qv::core::TClasseBase centros{"TCentroCusto"};
    centros.BDToList(cdsCentroCusto);
    EncheCombo(centro_, cdsCentroCusto, "DESCRICAO");
    // One list of cost centres fills both the header's combo and the filter's, so the two hold the
    // same keys.
    EncheCombo(centroFiltro_, cdsCentroCusto, "DESCRICAO");
    qv::core::TClasseBase prazos{"TPrazo"};
    prazos.BDToList(cdsPrazo);
    EncheCombo(prazo_, cdsPrazo, "DESCRICAO");
  }

  filtros_->hide();
  // The window starts with the last fifteen days by issue date, which bounds the first search.
  FiltraData(true);
  // The buttons, the item panel and the search to run on showing are registered with the base
  // window first; ModoEdicao(false) then sets the starting state. The search waits until the
  // window is shown, so building the window does not yet query the orders.
  DefineModos({btnInserir_, btnAlterar_, btnExcluir_, btnPesquisar_, btnOpcoes_}, {btnSalvar_, btnCancelar_});
  DefinePainelItem(painelItem_, botoesItem_, botoesLista_, gradeItens_);
  PesquisaAoMostrar([this] { PesquisaPedidoCompra(); });
  ModoEdicao(false);
  AtualizaTotal();
}

TForm_Movimento_Pedido_Compra::~TForm_Movimento_Pedido_Compra() = default;

// ---------------------------------------------------------------- search

void TForm_Movimento_Pedido_Compra::FiltraNumero(bool ligado, const QString& numero) {
  // Sets the number filter as a whole: box, field and the other filters. The blocker is needed
  // because setChecked would emit toggled and call this method again without the caller's number.
  // A number identifies the order by itself, so switching it on turns off date, supplier and cost
  // centre; switching it off only empties the field and leaves the others alone.
  const QSignalBlocker b(cbNumero_);
  cbNumero_->setChecked(ligado);
  numeroFiltro_->setReadOnly(!ligado);
  numeroFiltro_->setText(ligado ? numero : QString());
  if (!ligado) return;
  // FiltraData(false) cannot come back here, since it calls FiltraNumero only when the date filter
  // is being switched on.
  FiltraData(false);
  cbFornecedor_->setChecked(false);
  cbCentro_->setChecked(false);
}

void TForm_Movimento_Pedido_Compra::FiltraStatus(int indice) { status_->setCurrentIndex(indice); }

// Each call sets both dates, not only the box: a date that is missing or invalid becomes today, or
// fifteen days before today for the start. Called on the 20th without dates, it gives the 5th to
// the 20th. Switching the date filter on switches the number filter off.
void TForm_Movimento_Pedido_Compra::FiltraData(bool ligado, const QDate& inicio, const QDate& fim) {
  periodo_.marca->setChecked(ligado);
  periodo_.inicio->setDate(inicio.isValid() ? inicio : QDate::currentDate().addDays(-15));
  periodo_.fim->setDate(fim.isValid() ? fim : QDate::currentDate());
  if (ligado && cbNumero_->isChecked()) FiltraNumero(false);
}

void TForm_Movimento_Pedido_Compra::PesquisaPedidoCompra() {
  // Checked before the page changes or the list is emptied, so the user keeps the former result.
  // raiseException leaves the method here.
  if (cbNumero_->isChecked() && numeroFiltro_->text().trimmed().isEmpty()) {
    numeroFiltro_->setFocus();
    qv::core::API::raiseException("Atenção", "Digite o número do pedido de compra!");
  }
  qv::ui::EsperaAberta espera("Pesquisando Pedido(s) de Compra(s).");
  MostraPesquisa();
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, qv::core::EmpresaLogada());
  // With a number given, status, period, supplier and cost centre are left out of the query, so an
  // old or finished order is found whatever the other editors hold. The company filter above
  // applies in both cases.
  if (cbNumero_->isChecked()) {
    c.SetFiltroView("NUMEROPEDIDOCOMPRA", ftInteger, qv::core::tcIgual, numeroFiltro_->text().toLongLong());
  } else {
    if (status_->currentIndex() == 1) c.SetFiltroView("STATUS", ftString, qv::core::tcIgual, "A");
    if (status_->currentIndex() == 2) c.SetFiltroView("STATUS", ftString, qv::core::tcIgual, "F");
    // The period runs from 00:00:00 of the first day to 23:59:59 of the last, so orders issued
    // during the last day are included. With both dates on the 5th, the whole of the 5th is
    // searched.
    if (periodo_.marca->isChecked())
      c.SetFiltroView("DATAEMISSAO", qv::core::ftDateTime, qv::core::tcBetween,
                      qv::data::DateTime(DeQDate(periodo_.inicio->date()), qv::data::Time(0, 0, 0)),
                      qv::data::DateTime(DeQDate(periodo_.fim->date()), qv::data::Time(23, 59, 59)));
    if (cbFornecedor_->isChecked()) c.SetFiltroView("CODFORNECEDOR", ftInteger, qv::core::tcIgual, fornecedorFiltro_);
    if (cbCentro_->isChecked())
      c.SetFiltroView("CODCENTROCUSTO", ftInteger, qv::core::tcIgual, CodigoCombo(centroFiltro_));
  }
  cdsPesquisa.EmptyDataSet();
  c.PesquisaPedidoCompra(cdsPesquisa);
  // The loop edits every row to add the status word. With the controls disabled the grid does not
  // follow the cursor or repaint for each one.
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    const std::string s = cdsPesquisa.FieldByName("STATUS").AsString();
    cdsPesquisa.Edit();
    // "A" becomes Aberto and "F" Finalizado; an empty or other letter reads " - ". The tests
    // elsewhere use the letter in STATUS, not this text.
    cdsPesquisa.FieldByName("STATUSTEXTO").SetValue(std::string(s == "A" ? "Aberto" : s == "F" ? "Finalizado" : " - "));
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  // The loop ends past the last row, so the cursor has to be put on one again. Callers that want a
  // given order call SelecionaCodigo after this search, never before it.
  cdsPesquisa.Last();
}

// Returns 0 for a list not yet opened or without rows, which callers take as "no order selected".
std::int64_t TForm_Movimento_Pedido_Compra::CodigoSelecionado() const {
  return cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").AsInteger() : 0;
}

void TForm_Movimento_Pedido_Compra::SelecionaCodigo(std::int64_t codigo) {
  // An order that the current filters leave out is not in the list and so cannot be selected, for
  // instance a new one whose issue date lies outside the period.
  cdsPesquisa.Locate("CODIGO", {Variant(codigo)});
}

// ---------------------------------------------------------------- order

void TForm_Movimento_Pedido_Compra::LimpaCabecalho() {
  // Returns the data page to an empty order. The keys are cleared together with the texts, because
  // the save uses codigo_, fornecedor_ and responsavel_ and not what the boxes show. The dates are
  // not touched: inserting sets them to today and editing takes them from the order.
  codigo_ = numero_ = fornecedor_ = responsavel_ = 0;
  vDadosFornecedor = {};
  for (auto* e : {numero_ed_, responsavelCodigo_, responsavelNome_, fornecedorCodigo_, fornecedorNome_, formaPagamento_})
    e->clear();
  observacao_->clear();
  for (auto* c : {prazo_, centro_}) c->setCurrentIndex(-1);
  // Proposes the logged-in company; when an existing order is opened, its own company replaces
  // this afterwards.
  SelecionaCombo(empresa_, qv::core::EmpresaLogada());
  cdsItens.EmptyDataSet();
  // Drops the item copy of the order edited before. BT_EDITARClick creates its fields and rows
  // anew, and an order being inserted has none.
  itensOld_.Close();
  imagemFornecedor_->setToolTip({});
}

void TForm_Movimento_Pedido_Compra::BT_INSERIRClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", true)) return;
  LimpaCabecalho();
  for (auto* d : {emissao_, entrega_, vencimento_, consumoInicio_, consumoFim_}) d->setDate(QDate::currentDate());
  Alterando = Incluindo = true;
  ModoEdicao(true);
  paginas_->setCurrentIndex(0);
  AtualizaTotal();
  emissao_->setFocus();
}

void TForm_Movimento_Pedido_Compra::BT_EDITARClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Alterar", true)) return;
  if (CodigoSelecionado() == 0) return Aviso(QStringLiteral("Informe um pedido de compra para continuar!"));
  // Kept on the heap because the object that took the lock must outlive this method: it moves to
  // emEdicao_ and stays there until LiberaBloqueio.
  auto bloqueio = std::make_unique<TPedidoCompra>();
  auto& p = *bloqueio;
  {
    qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
    if (!p.Read(std::to_string(CodigoSelecionado())))
      return Aviso(QStringLiteral("Informe um pedido de compra para continuar!"));
    // An order being edited on another workstation is refused here ("Operação não permitida").
    p.SetBloqueado(true);
  }
  // The new order is locked before this point, so a refusal leaves the method with the editors and
  // any lock held so far as they were. Only after that is an earlier lock released and the page
  // cleared.
  LiberaBloqueio();
  LimpaCabecalho();
  codigo_ = p.GetCampo("CODIGO").AsInt64();
  numero_ = p.GetCampo("NUMEROPEDIDOCOMPRA").AsInt64();
  numero_ed_->setText(QString::number(numero_));
  emissao_->setDate(ParaQDate(p.GetCampo("DATAEMISSAO").AsDate()));
  entrega_->setDate(ParaQDate(p.GetCampo("DATAENTREGA").AsDate()));
  vencimento_->setDate(ParaQDate(p.GetCampo("DATAVENCIMENTO").AsDate()));
  consumoInicio_->setDate(ParaQDate(p.GetCampo("DATACONSUMOINICIO").AsDate()));
  consumoFim_->setDate(ParaQDate(p.GetCampo("DATACONSUMOFIM").AsDate()));
  responsavel_ = p.GetCampo("CODRESPONSAVEL").AsInt64();
  responsavelCodigo_->setText(Q(p.GetCampo("CODRESPONSAVELEXTERNO").AsString()));
  responsavelNome_->setText(Q(p.GetCampo("NOMERESPONSAVEL").AsString()));
  fornecedor_ = p.GetCampo("CODFORNECEDOR").AsInt64();
  fornecedorCodigo_->setText(Q(p.GetCampo("CODFORNECEDOREXTERNO").AsString()));
  fornecedorNome_->setText(Q(p.GetCampo("NOMEFORNECEDOR").AsString()));
  formaPagamento_->setText(Q(p.GetCampo("FORMAPAGAMENTO").AsString()));
  observacao_->setPlainText(Q(p.GetCampo("OBSERVACAO").AsString()));
  SelecionaCombo(prazo_, p.GetCampo("PRAZOPAGAMENTO").AsInt64());
  SelecionaCombo(empresa_, p.GetCampo("CODEMPRESAPEDIDOCOMPRA").AsInt64());
  SelecionaCombo(centro_, p.GetCampo("CODCENTROCUSTO").AsInt64());
  // cdsItens is what the user edits. itensOld_ gets the same rows and is not changed during the
  // edit, so the save can hand over the items as they were when the order was opened.
  qv::core::TClasseBase::ListToClientDataSet(p.ListItem, cdsItens);
  qv::core::TClasseBase(std::string_view("TPedidoCompraItem")).CriaCamposCDS(itensOld_, true);
  itensOld_.CreateDataSet();
  qv::core::TClasseBase::ListToClientDataSet(p.ListItem, itensOld_);
  {
    // The supplier is read by key just for the tooltip. InformaFornecedor would not do here: it
    // replaces the order's payment term with the one from the supplier's register and moves the
    // focus.
    auto f = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
    f->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"));
    f->SetFiltro("CODIGO", qv::core::tcIgual, Variant(fornecedor_));
    if (f->Read()) PreencheDadosFornecedor(*f);
  }
  // Only the pointer moves; the order itself stays at the same address, so the reference `p` is
  // still good for the status test below.
  emEdicao_ = std::move(bloqueio);
  Alterando = true;
  Incluindo = false;
  ModoEdicao(true);
  paginas_->setCurrentIndex(0);
  AtualizaTotal();
  // A finished order can be opened for reading. Saving, the item grid and the list buttons are
  // disabled after ModoEdicao(true), so that the change of mode cannot enable them again. Testing
  // by STATUS here means the order as just read, not the row in the list, which may be older.
  const bool finalizado = p.GetCampo("STATUS").AsString() == "F";
  btnSalvar_->setEnabled(!finalizado);
  gradeItens_->setEnabled(!finalizado);
  botoesLista_->setEnabled(!finalizado);
  if (finalizado) Aviso(QStringLiteral("Pedido de Compra já Finalizado.\r\nAlteração não permitida."));
}

bool TForm_Movimento_Pedido_Compra::SalvarHabilitado() const { return btnSalvar_->isEnabled(); }

void TForm_Movimento_Pedido_Compra::PreencheDadosFornecedor(const qv::core::TClasseBase& p) {
  auto s = [&p](const char* c) { return p.GetCampo(c).AsString(); };
  vDadosFornecedor = {};
  // A CNPJ marks a company and selects the company's state registration; without one the CPF and
  // the individual's registration are used. Exactly one of the two documents is filled, which
  // DicaFornecedor relies on to choose its label.
  if (!s("CNPJ").empty()) {
    vDadosFornecedor.Cnpj = s("CNPJ");
    vDadosFornecedor.IE = s("IEJURIDICA");
  } else {
    vDadosFornecedor.Cpf = s("CPF");
    vDadosFornecedor.IE = s("IEFISICA");
  }
  vDadosFornecedor.Fone = s("TELEFONE1");
  vDadosFornecedor.CEP = s("CEP");
  vDadosFornecedor.Logradouro = s("LOGRADOURO");
  vDadosFornecedor.NumeroLogradouro = s("NUMERO");
  vDadosFornecedor.Bairro = s("BAIRRO");
  vDadosFornecedor.Municipio = s("MUNICIPIO");
  vDadosFornecedor.UF = s("UF");
  // These four fields are not taken for granted in the person's class. Each is looked for first,
  // and one that does not exist leaves its text empty.
  for (auto [campo, destino] : {std::pair{"COMPLEMENTOENDERECO", &vDadosFornecedor.Complemento},
                                std::pair{"CODMUNICIPIO", &vDadosFornecedor.CodigoMunicipio},
                                std::pair{"CODPAIS", &vDadosFornecedor.CodigoPais},
                                std::pair{"NOMEPAIS", &vDadosFornecedor.Pais}})
    if (p.CampoExiste(campo)) *destino = s(campo);
  // Comes last because the tooltip is built from the fields filled above. It also needs
  // fornecedor_ set beforehand, since DicaFornecedor returns an empty text while that is 0.
  imagemFornecedor_->setToolTip(DicaFornecedor());
}

QString TForm_Movimento_Pedido_Compra::DicaFornecedor() const {
  if (fornecedor_ == 0) return {};
  const auto& d = vDadosFornecedor;
  std::string t = " Dados do Fornecedor:\n";
  // The document is chosen by whether Cnpj is empty. The other labels appear even without a value,
  // so a supplier with no phone still shows the line " - Fone: ".
  t += d.Cnpj.empty() ? " - CPF: " + d.Cpf : " - CNPJ: " + d.Cnpj;
  for (const auto& [rotulo, valor] :
       {std::pair{" - IE: ", d.IE}, {" - Fone: ", d.Fone}, {" - CEP: ", d.CEP}, {" - Logradouro: ", d.Logradouro},
        {" - Complemento: ", d.Complemento}, {" - Número: ", d.NumeroLogradouro}, {" - Bairro: ", d.Bairro},
        {" - Código Município: ", d.CodigoMunicipio}, {" - Município: ", d.Municipio}, {" - UF: ", d.UF},
        {" - Código País: ", d.CodigoPais}, {" - País: ", d.Pais}})
    t += "\n" + std::string(rotulo) + valor;
  return Q(t);
}

bool TForm_Movimento_Pedido_Compra::InformaFornecedor(const QString& codigo) {
  // An empty code means the supplier is being removed: key, texts, details and tooltip go
  // together, without a message. False tells the caller that no supplier is set.
  if (codigo.trimmed().isEmpty() || codigo.toLongLong() < 1) {
    fornecedor_ = 0;
    fornecedorCodigo_->clear();
    fornecedorNome_->clear();
    vDadosFornecedor = {};
    imagemFornecedor_->setToolTip({});
    return false;
  }
  auto p = Pessoa("FORNECEDOR", codigo, false);
  if (!p) {
    fornecedorNome_->clear();
    fornecedorCodigo_->setFocus();
    Aviso(QStringLiteral("Fornecedor não encontrado"));
    return false;
  }
  fornecedor_ = p->GetCampo("CODIGO").AsInt64();
  fornecedorCodigo_->setText(Q(p->GetCampo("CODIGOEXTERNO").AsString()));
  fornecedorNome_->setText(Q(p->GetCampo("NOME").AsString()));
  // The term the supplier's register names for purchase orders, kept with its supplier row.
  {
    // A term in the supplier's register replaces whatever the combo held, including a choice made
    // by hand. A null or zero CODPRAZO, or a supplier without such a row, leaves the combo alone.
    qv::core::TClasseBase dados("TFornecedor");
    dados.SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(fornecedor_));
    if (dados.Read())
      if (const auto prazo = dados.GetCampo("CODPRAZO").TryInt64().value_or(0); prazo > 0) SelecionaCombo(prazo_, prazo);
  }
  PreencheDadosFornecedor(*p);
  empresa_->setFocus();
  return true;
}

bool TForm_Movimento_Pedido_Compra::InformaResponsavel(const QString& codigo) {
  // Used both for an emptied code and for one not found, so the saved key never belongs to a
  // person other than the one on screen.
  auto limpa = [this] {
    responsavel_ = 0;
    responsavelCodigo_->clear();
    responsavelNome_->clear();
  };
  if (codigo.trimmed().isEmpty() || codigo.toLongLong() < 1) {
    limpa();
    return false;
  }
  auto p = Pessoa("FUNCIONARIO", codigo, false);
  if (!p) {
    limpa();
    Aviso(QStringLiteral("Responsável não encontrado"));
    return false;
  }
  responsavel_ = p->GetCampo("CODIGO").AsInt64();
  responsavelCodigo_->setText(Q(p->GetCampo("CODIGOEXTERNO").AsString()));
  responsavelNome_->setText(Q(p->GetCampo("NOME").AsString()));
  fornecedorCodigo_->setFocus();
  return true;
}

// ---------------------------------------------------------------- items

void TForm_Movimento_Pedido_Compra::IncluirItem() {
  // With AlterandoItem false, SalvarItem appends a row instead of changing the current one.
  // Nothing is added to cdsItens yet, so cancelling has nothing to remove.
  AlterandoItem = false;
  produto_ = 0;
  produtoCodigo_->clear();
  produtoNome_->clear();
  valor_->setValue(0);
  quantidade_->setValue(0);
  totalItem_->clear();
  paginas_->setCurrentIndex(1);
  PainelItem(true);
  // The header is disabled while an item is open; CancelarItem enables it again, and it runs after
  // a successful save of the item too.
  cabecalho_->setEnabled(false);
  produtoCodigo_->setFocus();
}

void TForm_Movimento_Pedido_Compra::AlterarItem() {
  // The item is loaded from the current row of cdsItens, and SalvarItem writes back to whichever
  // row is current then. Nothing may move the cursor between the two.
  if (cdsItens.IsEmpty()) return;
  AlterandoItem = true;
  produto_ = cdsItens.FieldByName("CODPRODUTO").AsInteger();
  produtoCodigo_->setText(Q(cdsItens.FieldByName("CODIGOEXTERNOPRODUTO").AsString()));
  produtoNome_->setText(Q(cdsItens.FieldByName("NOMEPRODUTO").AsString()));
  valor_->setValue(cdsItens.FieldByName("VALORUNITARIO").AsFloat());
  quantidade_->setValue(cdsItens.FieldByName("QUANTIDADE").AsFloat());
  RecalculaItem();
  paginas_->setCurrentIndex(1);
  PainelItem(true);
  cabecalho_->setEnabled(false);
  valor_->setFocus();
}

bool TForm_Movimento_Pedido_Compra::InformaProduto(const QString& codigo) {
  // An emptied code resets the whole item, price and quantity included, so values of the former
  // product do not pass to the next one.
  if (codigo.trimmed().isEmpty()) {
    produto_ = 0;
    produtoNome_->clear();
    valor_->setValue(0);
    quantidade_->setValue(0);
    totalItem_->clear();
    return false;
  }
  qv::data::DataSet ds;
  {
    qv::ui::EsperaAberta espera("Pesquisando, aguarde...");
    qv::core::TClasseBase empresa{"TEmpresa"};
    // The search is limited to active products of the logged-in company's REDE. If the company
    // cannot be read, the filter uses 0.
    const std::int64_t rede = empresa.Read(std::to_string(qv::core::EmpresaLogada())) ? empresa.GetCampo("REDE").AsInt64() : 0;
    qv::reports::TConsulta c;
    c.SetFiltroView("CODREDE", ftInteger, qv::core::tcIgual, rede);
    c.SetFiltroView("ATIVO", ftString, qv::core::tcIgual, "S");
    c.SetFiltroView("CODIGOEXTERNO", ftInteger, qv::core::tcIgual, codigo.toLongLong());
    c.PesquisaProdutoSimplificado(ds);
  }
  // Only a single match with a real key is accepted. Zero or several rows return the focus to the
  // code and leave the item as it was.
  if (ds.RecordCount() != 1 || ds.FieldByName("CODIGO").AsInteger() < 1) {
    produtoCodigo_->setFocus();
    return false;
  }
  produto_ = ds.FieldByName("CODIGO").AsInteger();
  produtoCodigo_->setText(Q(ds.FieldByName("CODIGOEXTERNO").AsString()));
  produtoNome_->setText(Q(ds.FieldByName("DESCRICAO").AsString()));
  // The product's cost is proposed as the unit price. It is selected below, so typing replaces it
  // and leaving the box accepts it.
  valor_->setValue(ds.FieldByName("VALORCUSTO").AsFloat());
  // The quantity typed before the product stays the item's; none typed, 1.
  if (quantidade_->value() <= 0) quantidade_->setValue(1);
  RecalculaItem();
  valor_->setFocus();
  valor_->selectAll();
  return true;
}

// Sets both numbers from code. The call to RecalculaItem is needed because setValue does not emit
// the signal that normally refreshes the total.
void TForm_Movimento_Pedido_Compra::SetValorItem(double valor, double quantidade) {
  valor_->setValue(valor);
  quantidade_->setValue(quantidade);
  RecalculaItem();
}

void TForm_Movimento_Pedido_Compra::RecalculaItem() {
  // The same product and rounding as in SalvarItem, so the total on screen is the one stored. With
  // a quantity of 3 at 0.3456 the product is 1.0368 and the box shows 1,04.
  const double total = qv::core::API::Arredonda(quantidade_->value() * valor_->value());
  totalItem_->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2));
}

bool TForm_Movimento_Pedido_Compra::SalvarItem() {
  // The checks run in the order product, price, quantity; the first that fails puts the focus on
  // its field and leaves panel and list unchanged. They test the key produto_, not the text of the
  // code box.
  if (produto_ == 0) {
    produtoCodigo_->setFocus();
    produtoCodigo_->selectAll();
    Erro(QStringLiteral("Produto não encontrado!"));
    return false;
  }
  if (valor_->value() <= 0) {
    valor_->setFocus();
    Informa(QStringLiteral("Valor do Item deve ser maior que zero!"));
    return false;
  }
  if (quantidade_->value() <= 0) {
    quantidade_->setFocus();
    Aviso(QStringLiteral("Quantidade inválida!"));
    return false;
  }
  if (AlterandoItem && !cdsItens.IsEmpty()) {
    cdsItens.Edit();
  } else {
    // The rows are counted before Append so that the new row is not included: with three items,
    // the new one gets ORDEMITEM 4. This works because ExcluirItem closes the gaps.
    const int n = cdsItens.RecordCount();
    cdsItens.Append();
    cdsItens.FieldByName("ORDEMITEM").SetValue(n + 1);
  }
  // Written for new and changed rows alike; a changed row keeps its ORDEMITEM. The price is stored
  // as the box holds it, not as the four decimals shown.
  cdsItens.FieldByName("CODPRODUTO").SetValue(produto_);
  cdsItens.FieldByName("CODIGOEXTERNOPRODUTO").SetValue(produtoCodigo_->text().toLongLong());
  cdsItens.FieldByName("NOMEPRODUTO").SetValue(produtoNome_->text().toStdString());
  cdsItens.FieldByName("VALORUNITARIO").SetValue(valor_->value());
  cdsItens.FieldByName("QUANTIDADE").SetValue(quantidade_->value());
  cdsItens.FieldByName("VALORTOTAL").SetValue(qv::core::API::Arredonda(quantidade_->value() * valor_->value()));
  cdsItens.Post();
  AtualizaTotal();
  // Closes the panel and resets AlterandoItem. It does not undo the row, which has already been
  // posted.
  CancelarItem();
  return true;
}

void TForm_Movimento_Pedido_Compra::CancelarItem() {
  // Serves cancelling an item, finishing one and leaving the whole order. It only restores the
  // panel, the header and the flag: SalvarItem is what writes the typed values to cdsItens, so
  // there is nothing to roll back.
  PainelItem(false);
  cabecalho_->setEnabled(true);
  AlterandoItem = false;
  if (auto* b = findChild<QToolButton*>(QStringLiteral("btnIncluirItem"))) b->setFocus();
}

void TForm_Movimento_Pedido_Compra::ExcluirItem() {
  if (cdsItens.IsEmpty() || !Pergunta(QStringLiteral("Deseja excluir o item selecionado?"))) return;
  // Remembered before the delete, to find the item that moves up into this place. With items 1, 2,
  // 3 and the second deleted, the third is renumbered 2 and Locate(2) selects it. After deleting
  // the last one, no item has the old number.
  const int ordem = qv::text::Estreito<int>(cdsItens.FieldByName("ORDEMITEM").AsInteger(), "ORDEMITEM");
  cdsItens.Delete();
  int n = 0;
  cdsItens.DisableControls();
  // Renumbers from 1 in the present order, so the numbers stay continuous and the next item's
  // count plus one does not repeat a number.
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    cdsItens.FieldByName("ORDEMITEM").SetValue(++n);
    cdsItens.Post();
  }
  cdsItens.EnableControls();
  cdsItens.Locate("ORDEMITEM", {Variant(ordem)});
  AtualizaTotal();
}

double TForm_Movimento_Pedido_Compra::TotalPedido() const {
  // Total takes a dataset it may change, hence the cast in a const method. The cursor can be
  // elsewhere afterwards; AtualizaTotal, which needs the row, saves and restores it.
  return pedidoscompra::Total(const_cast<qv::data::DataSet&>(cdsItens));
}

void TForm_Movimento_Pedido_Compra::AtualizaTotal() {
  // The position is taken before TotalPedido goes through the items and is set back after it.
  // Without that, an edited or located item would lose its selection each time the total is
  // refreshed. An empty list has no position to restore.
  const int atual = cdsItens.RecNo();
  const QString t = QLocale(QLocale::Portuguese, QLocale::Brazil).toCurrencyString(TotalPedido(), QStringLiteral("R$"));
  if (atual > 0) cdsItens.SetRecNo(atual);
  total_->setText(t);
  rodapeItens_->setText(QStringLiteral("Valor Total: ") + t);
}

// ---------------------------------------------------------------- save, cancel, delete

void TForm_Movimento_Pedido_Compra::btnSalvarClick() {
  if (cdsItens.IsEmpty()) return Aviso(QStringLiteral("Pedido de Compra sem itens!"));
  paginas_->setCurrentIndex(0);
  if (painelItem_->isVisible())
    return Aviso(QStringLiteral("Existe um item em edição confirme ou cancele para continuar!"));
  TPedidoCompra p;
  // An existing order is read again by codigo_, so fields this window does not set keep their
  // stored values. A new one starts from an empty object in status "A".
  if (!Incluindo) {
    if (!p.Read(std::to_string(codigo_))) return Aviso(QStringLiteral("Informe um pedido de compra para continuar!"));
    // The former items are replaced by the copy taken when the order was opened, so Grava compares
    // the edited list with what the user started from.
    p.ItensOldPedidoCompra.clear();
    p.preencheItensOld("TPedidoCompraItem", itensOld_);
    p.SetCampo("USUARIO", qv::core::UsuarioLogado());
  } else {
    p.SetCampo("STATUS", std::string("A"));
  }
  // A field without a valid date or without a key above 0 is saved as null: a combo with no
  // selection gives 0 through CodigoCombo, and 0 is no existing record.
  auto data = [](QDateEdit* d) { return d->date().isValid() ? Variant(DeQDate(d->date())) : Variant::Null(); };
  auto codigo = [](std::int64_t v) { return v > 0 ? Variant(v) : Variant::Null(); };
  p.SetCampo("CODRESPONSAVEL", codigo(responsavel_));
  p.SetCampo("CODFORNECEDOR", codigo(fornecedor_));
  p.SetCampo("CODEMPRESAPEDIDOCOMPRA", codigo(CodigoCombo(empresa_)));
  p.SetCampo("CODCENTROCUSTO", codigo(CodigoCombo(centro_)));
  p.SetCampo("PRAZOPAGAMENTO", codigo(CodigoCombo(prazo_)));
  p.SetCampo("DATAEMISSAO", data(emissao_));
  p.SetCampo("DATAENTREGA", data(entrega_));
  p.SetCampo("DATAVENCIMENTO", data(vencimento_));
  p.SetCampo("DATACONSUMOINICIO", data(consumoInicio_));
  p.SetCampo("DATACONSUMOFIM", data(consumoFim_));
  p.SetCampo("FORMAPAGAMENTO", formaPagamento_->text().toStdString());
  p.SetCampo("OBSERVACAO", observacao_->toPlainText().toStdString());
  std::int64_t salvo = 0;
  // The wait window lives inside the try, so it is closed before the message appears. After an
  // AppError the method returns with editors, items and lock untouched, and the user can correct
  // the order and save again.
  try {
    qv::ui::EsperaAberta espera("Gravando, aguarde...");
    salvo = pedidoscompra::Grava(p, cdsItens, Incluindo);
  } catch (const qv::core::AppError& e) {
    Erro(Q(e.Mensagem() + (e.Detalhe().empty() ? "" : "\r\n" + e.Detalhe())));
    return;
  }
  // Reached only after a successful save. The lock goes before the window returns to search mode;
  // the new search comes next and the selection last, because the search ends on the last row.
  // `salvo` is used instead of codigo_, which is 0 for a new order.
  cdsItens.EmptyDataSet();
  LiberaBloqueio();
  Alterando = Incluindo = false;
  ModoEdicao(false);
  PesquisaPedidoCompra();
  SelecionaCodigo(salvo);
}

void TForm_Movimento_Pedido_Compra::Cancelar() {
  // The user is asked only when the data page is open; a refusal leaves the edit and its lock as
  // they are.
  if (NaPaginaDados() && !ConfirmaCancelamento()) return;
  // Closes an item that may still be open, so that the next order does not start with the panel
  // showing and the header disabled.
  CancelarItem();
  cdsItens.EmptyDataSet();
  LiberaBloqueio();
  Alterando = Incluindo = false;
  ModoEdicao(false);
}

void TForm_Movimento_Pedido_Compra::LiberaBloqueio() {
  // May be called at any time: without a lock it does nothing. The pointer is moved out first, so
  // emEdicao_ is already empty if SetBloqueado raises, and a later call does not try the same
  // order again.
  if (!emEdicao_) return;
  auto pedido = std::move(emEdicao_);
  pedido->SetBloqueado(false);
}

void TForm_Movimento_Pedido_Compra::BT_EXCLUIRClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Excluir", true)) return;
  const auto codigo = CodigoSelecionado();
  if (codigo == 0) return Aviso(QStringLiteral("Informe pedido de compra para continuar!"));
  // Tests the status as listed, which spares the question and the call for an order known to be
  // finished.
  if (cdsPesquisa.FieldByName("STATUS").AsString() == "F")
    return Aviso(QStringLiteral("Pedido de compra já finalizado. Exclusão não permitida."));
  {
    qv::ui::EsperaAberta espera("Excluindo pedido de compra...");
    if (!Pergunta(QStringLiteral("Confirma Exclusão?"))) return;
  }
  PesquisaDepois(codigo, "Excluindo pedido de compra...", [codigo] { pedidoscompra::Exclui(codigo); });
}

void TForm_Movimento_Pedido_Compra::PesquisaDepois(std::int64_t codigo, const char* espera,
                                                   const std::function<void()>& acao) {
  // Another workstation may have finished, reopened or deleted the order since the list was read:
  // the server's refusal comes with the list as the order now stands.
  try {
    // The wait covers only the action and is closed before the search, which opens its own. On
    // failure the list is refreshed first and then the same exception goes on to the caller, so it
    // is still reported. After a delete, the selection simply finds no such row.
    qv::ui::EsperaAberta aberta(espera);
    acao();
  } catch (...) {
    PesquisaPedidoCompra();
    SelecionaCodigo(codigo);
    throw;
  }
  PesquisaPedidoCompra();
  SelecionaCodigo(codigo);
}

void TForm_Movimento_Pedido_Compra::Finalizar() {
  const auto codigo = CodigoSelecionado();
  if (codigo == 0) return Aviso(QStringLiteral("Informe um pedido de compra para continuar!"));
  // Finalizar and Reabrir mirror each other: each refuses the state the order is already in,
  // judged by the row in the list, and leaves the change itself to pedidoscompra.
  if (cdsPesquisa.FieldByName("STATUS").AsString() == "F") return Aviso(QStringLiteral("Pedido de compra já finalizado."));
  PesquisaDepois(codigo, "Finalizando pedido de compra, aguarde...", [codigo] { pedidoscompra::Finaliza(codigo); });
}

void TForm_Movimento_Pedido_Compra::Reabrir() {
  const auto codigo = CodigoSelecionado();
  if (codigo == 0) return Aviso(QStringLiteral("Informe um pedido de compra para continuar!"));
  if (cdsPesquisa.FieldByName("STATUS").AsString() == "A")
    return Aviso(QStringLiteral("Pedido de compra já está em aberto."));
  PesquisaDepois(codigo, "Reabrindo pedido de compra, aguarde...", [codigo] { pedidoscompra::Reabre(codigo); });
}

// ---------------------------------------------------------------- print and mail

void TForm_Movimento_Pedido_Compra::Imprimir() {
  // Declared outside the block so that the report outlasts the wait window, which must be gone
  // before a message or the viewer appears.
  std::unique_ptr<qv::reports::TRelatorio> r;
  {
    qv::ui::EsperaAberta espera("Imprimindo Pedido de Compra.");
    r = std::make_unique<qv::reports::TRelatorio>(RelatorioPedidoCompra(CodigoSelecionado()));
  }
  if (r->Vazio()) return Informa(QStringLiteral("Dados Insuficientes!"));
  auto* visualizador = new qv::reports::TVisualizadorRelatorio(*r, this);
  visualizador->setObjectName(QStringLiteral("ppRelatorioPedidoCompra"));
  visualizador->setWindowFlag(Qt::Window, true);
  visualizador->setAttribute(Qt::WA_DeleteOnClose);
  visualizador->setWindowTitle(QStringLiteral("Pedido de Compra"));
  visualizador->resize(900, 640);
  visualizador->show();
  visualizador->Gera();
  if (!Pergunta(QStringLiteral("Deseja salvar em PDF?"))) return;
  // Row 0 can be read because an empty report has already returned above. Number and supplier name
  // form the proposed file name.
  const auto numero = static_cast<std::int64_t>(r->linhas->At(0, "NUMEROPEDIDOCOMPRA").number);
  const std::string nome = pedidoscompra::NomeArquivoPdf(numero, r->linhas->At(0, "RAZAOFORNECEDOR").text);
  const auto pasta = qv::os::InstallRoot::Arquivos() / "Orçamento" / "PDF";
  // With an error code, create_directories does not throw when the folder cannot be made; the user
  // can still choose another place in the dialog.
  std::error_code erro;
  std::filesystem::create_directories(pasta, erro);
  const QString proposto = QString::fromStdString((pasta / nome).string());
  // EscolheArquivoPdf, when set, answers in place of the file dialog and receives the same
  // proposed path. An empty answer from either means no PDF is written.
  const QString escolhido = EscolheArquivoPdf ? EscolheArquivoPdf(proposto)
                                              : QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"), proposto,
                                                                             QStringLiteral("PDF (*.pdf)"));
  if (escolhido.isEmpty()) return;
  SalvaPdf(*r, escolhido.toStdString());
}

void TForm_Movimento_Pedido_Compra::EnviarEmail() {
  const auto codigo = CodigoSelecionado();
  {
    qv::ui::EsperaAberta espera("Montando Pedido de Compra.");
    // This report is built only to see whether the order has data, before the user is asked for an
    // address. The sending below receives the order's code, not this report.
    if (RelatorioPedidoCompra(codigo).Vazio()) return Informa(QStringLiteral("Dados Insuficientes!"));
  }
  // The address in the list is only a proposal. What the user types is used for this message and
  // is not written back here.
  QString destino = Q(cdsPesquisa.FieldByName("EMAIL").AsString());
  if (!qv::ui::service().input(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), destino)) return;
  // Declared outside so that the result is shown after the wait window has closed.
  bool enviado = false;
  {
    qv::ui::EsperaAberta espera("Enviando Pedido de compra, Aguarde...");
    // PastaEmail lets the caller choose the working folder; empty means the process's current
    // directory.
    const std::string pasta = PastaEmail.empty() ? QDir::currentPath().toStdString() : PastaEmail;
    enviado = EnviaPedidoCompraPorEmail(codigo, destino.trimmed().toStdString(), pasta);
  }
  if (enviado) Informa(QStringLiteral("Email enviado com sucesso"));
  else Erro(QStringLiteral("Erro ao enviar Email"));
}

}  // namespace qv::compras
