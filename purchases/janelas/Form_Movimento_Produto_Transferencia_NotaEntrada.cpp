/*
 * Lists the transfers of products taken from entry notes, and lets the user create new ones,
 * delete them, or gather the marked ones into a transfer NF-e. On the list page,
 * PesquisaTransferencia fills cdsPesquisa from the filters, and the marking, deletion and NF-e
 * methods all work on those rows. On the data page, PesquisaDocumento loads one note's items into
 * cdsItem, the grid or SetQuantidadeTransf sets the quantity to transfer, and btnSalvarClick hands
 * the rows to transferencias::Incluir before the list is searched again. A CODNFE of 0 marks a
 * transfer as still free: rows with an NF-e can be neither marked nor deleted. The ajustando_ flag
 * separates the code's own writes to cdsItem from the user's edits.
 */
#include "purchases/janelas/Form_Movimento_Produto_Transferencia_NotaEntrada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "app/sessao/DMAuxiliares.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "purchases/ProdutoTransferenciaNotaEntrada.h"
#include "reports/Consulta.h"
#include "stock/movimentos/janelas/NFeDeMovimento.h"

namespace qv::compras {

using qv::core::ftBoolean;
using qv::core::ftDate;
using qv::core::ftFloat;
using qv::core::ftInteger;
using qv::core::ftString;
using qv::core::gui::DeQDate;
using qv::data::Variant;

namespace {

// Serves both as the name given to the base window and as the key of the permission checks, so
// changing it also changes which permissions are consulted.
constexpr const char* kJanela = "Form_Movimento_Produto_Transferencia_NotaEntrada";
QString Q(const std::string& s) { return QString::fromStdString(s); }

// "Quant. Transf." takes a comma and up to three decimals, or whole numbers for a unit that is not
// fractional.
class DelegadoQuantidade : public QStyledItemDelegate {
 public:
  // The window is the delegate's QObject parent, so it owns the delegate and the raw pointer kept
  // here needs no release.
  explicit DelegadoQuantidade(TForm_Movimento_Produto_Transferencia_NotaEntrada* janela)
      : QStyledItemDelegate(janela), janela_(janela) {}
  // Built anew for each cell edit, so the pattern follows the unit of the row being edited. With a
  // fractional unit "12,345" can be typed but "12,3456" cannot; with a whole unit even "12,5" is
  // refused. The validator restricts typing only; the limits against the note are checked later in
  // SetQuantidadeTransf.
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const override {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("edtQuantTransf"));
    const auto padrao = janela_->UnidadeFracionada(indice.row()) ? QStringLiteral("([0-9]*)(,[0-9]{1,3})?")
                                                                 : QStringLiteral("[0-9]*");
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), e));
    return e;
  }

 private:
  TForm_Movimento_Produto_Transferencia_NotaEntrada* janela_;
};

}  // namespace

// Builds both pages in code. The datasets get their fields before the grids that show them are
// created, and the default filters are set only once their controls exist.
TForm_Movimento_Produto_Transferencia_NotaEntrada::TForm_Movimento_Produto_Transferencia_NotaEntrada(QWidget* parent)
    : JanelaMovimento(QString::fromLatin1(kJanela), QStringLiteral("Transferência Produto Por Nota Entrada"), parent) {
  btnInserir_ = Botao(QStringLiteral("BT_INSERIR"), QStringLiteral("&Inserir"), [this] { BT_INSERIRClick(); });
  btnExcluir_ = Botao(QStringLiteral("BT_EXCLUIR"), QStringLiteral("&Excluir"), [this] { BT_EXCLUIRClick(); });
  btnMarcar_ = Botao(QStringLiteral("btnMarcarTodos"), QStringLiteral("Marcar Todos"), [this] { MarcarTodos(); });
  btnDesmarcar_ = Botao(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"), [this] { DesmarcarTodos(); });
  // The button toggles the filter panel and does not search; the search itself starts from the
  // panel's own button. On the data page the click does nothing.
  btnPesquisar_ = Botao(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"), [this] {
    if (!NaPaginaDados()) filtros_->setVisible(!filtros_->isVisible());
  });
  // The click handler is empty because InstantPopup opens the attached menu as soon as the button
  // is pressed.
  btnOpcoes_ = Botao(QStringLiteral("btnOpcoesTransferencia"), QStringLiteral("Opções de transferência"), [] {});
  auto* menu = new QMenu(btnOpcoes_);
  // GerarNFe rethrows whatever goes wrong, and an exception must not travel through Qt's event
  // dispatch, so the action runs inside guarded.
  menu->addAction(QStringLiteral("Gerar NF-e de transferência"), this, [this] { qv::ui::guarded([this] { GerarNFe(); }); })
      ->setObjectName(QStringLiteral("blbOperacaoModulo"));
  btnOpcoes_->setMenu(menu);
  btnOpcoes_->setPopupMode(QToolButton::InstantPopup);
  btnSalvar_ = Botao(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"), [this] { btnSalvarClick(); });
  btnCancelar_ = Botao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), [this] { Cancelar(); });

  // CODIGO and CODNFE are not among the grid's columns, but deletion, marking and the NF-e depend
  // on them. MARCADO, GEROUNFETEXTO and NUMERONFETEXTO are written row by row after each search.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                           {"DATAEMISSAO", ftDate, 0, "Emissão Transf."},
                                           {"CODPRODUTO", ftInteger, 0, "Produto", false},
                                           {"CODEXPRODUTO", ftInteger, 0, "Código"},
                                           {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                           {"QUANTIDADE", ftFloat, 0, "Quantidade"},
                                           {"CODNFE", ftInteger, 0, "NF-e", false},
                                           {"NUMERONFE", ftInteger, 0, "Nº NF-e", false},
                                           {"MARCADO", ftBoolean, 0, "Sel."},
                                           {"GEROUNFETEXTO", ftString, 3, "Gerou NF-e"},
                                           {"NUMERONFETEXTO", ftString, 12, "Nº NF-e"}});
  // CODIGODOCUMENTO and CONTROLEDOCITEM tie a row to its item in the entry note; they are not
  // shown but are sent along when saving. UNIDADE is the text looked up from the code in
  // UNIDADEMEDIDA.
  qv::core::gui::DefineGrade(cdsItem, {{"NUMERONOTA", ftInteger, 0, "Nº Nota"},
                                       {"CODPRODUTO", ftInteger, 0, "Produto", false},
                                       {"CODIGOEXTERNO", ftInteger, 0, "Código"},
                                       {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                       {"QUANTIDADENOTA", ftFloat, 0, "Quant. Nota"},
                                       {"QUANTIDADETRANSF", ftFloat, 0, "Quant. Transf."},
                                       {"CODIGODOCUMENTO", ftInteger, 0, "Nota", false},
                                       {"CONTROLEDOCITEM", ftInteger, 0, "Item", false},
                                       {"VALORUNITARIO", ftFloat, 0, "Vl. Unitário", false},
                                       {"TOTALITEM", ftFloat, 0, "Vl. Tot. Item"},
                                       {"UNIDADEMEDIDA", ftInteger, 0, "Unidade", false},
                                       {"UNIDADE", ftString, 6, "Unid."}});
  cdsPesquisa.FieldByName("QUANTIDADE").DisplayFormat = "#,##0.###";
  for (const char* c : {"QUANTIDADENOTA", "QUANTIDADETRANSF"}) cdsItem.FieldByName(c).DisplayFormat = "#,##0.###";
  cdsItem.FieldByName("TOTALITEM").DisplayFormat = "R$ #,##0.00";
  // This unit table supplies the unit's text for the items and the FRACIONADA flag that decides
  // whether decimals are accepted.
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsComboUnidadeMedida, "UNIDADE");

  // ---- list tab ----
  auto* lp = new QVBoxLayout(PaginaPesquisa());
  filtros_ = new QGroupBox(PaginaPesquisa());
  filtros_->setObjectName(QStringLiteral("pnlFiltro"));
  auto* lf = new QGridLayout(filtros_);
  auto* gNfe = new QGroupBox(QStringLiteral("Gerou NF-e"), filtros_);
  auto* ln = new QHBoxLayout(gNfe);
  gerouNFe_ = new QComboBox(gNfe);
  gerouNFe_->setObjectName(QStringLiteral("cmbGerouNFe"));
  gerouNFe_->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
  ln->addWidget(gerouNFe_);
  periodo_ = FiltroPeriodo(filtros_, QStringLiteral("Emissão"), QStringLiteral("Filtrar Dt Emissão Transf."));
  lf->addWidget(gNfe, 0, 0);
  lf->addWidget(periodo_.grupo, 0, 1, 1, 3);
  int i = 0;
  // The order of these four pairs is a contract: PesquisaTransferencia reads filtrosProduto_ by
  // index, 0 for name, 1 for code, 2 for barcode and 3 for reference, and its messages follow the
  // same order.
  for (const auto& [rotulo, nome] : {std::pair{"Nome Produto", "Nome"}, std::pair{"Código Produto", "Codigo"},
                                     std::pair{"Código Barras Produto", "CodigoBarras"},
                                     std::pair{"Referência Produto", "Referencia"}}) {
    auto* cb = new QCheckBox(QString::fromUtf8(rotulo), filtros_);
    cb->setObjectName(QStringLiteral("cbFiltrar") + QString::fromLatin1(nome));
    auto* e = new QLineEdit(filtros_);
    e->setObjectName(QStringLiteral("edt") + QString::fromLatin1(nome));
    e->setReadOnly(true);
    // A filter's text can be typed only while its box is checked, and unchecking erases it, so an
    // old value does not come back when the box is checked again.
    connect(cb, &QCheckBox::toggled, e, [e](bool v) {
      e->setReadOnly(!v);
      if (!v) e->clear();
    });
    // Two filters fit on each row, below the NF-e and date groups in row 0. For i = 3 the box goes
    // to row 2, column 2, and its edit to row 2, column 3.
    lf->addWidget(cb, 1 + i / 2, (i % 2) * 2);
    lf->addWidget(e, 1 + i / 2, (i % 2) * 2 + 1);
    filtrosProduto_.push_back({cb, e});
    ++i;
  }
  auto* bf = new QVBoxLayout;
  bf->addWidget(BotaoSimples(filtros_, QStringLiteral("btnPesquisarFiltro"), QStringLiteral("Pesquisar"),
                             [this] { PesquisaTransferencia(); }));
  bf->addWidget(BotaoSimples(filtros_, QStringLiteral("btnFecharFiltro"), QStringLiteral("X"), [this] { filtros_->hide(); }));
  lf->addLayout(bf, 0, 4, 3, 1);
  lf->setColumnStretch(1, 1);
  lf->setColumnStretch(3, 1);
  lp->addWidget(filtros_);
  gradePesquisa_ = Grade(PaginaPesquisa(), QStringLiteral("cxGridPesquisa"), cdsPesquisa,
                         {"DATAEMISSAO", "CODEXPRODUTO", "NOMEPRODUTO", "QUANTIDADE", "GEROUNFETEXTO", "NUMERONFETEXTO",
                          "MARCADO"});
  // The space key and AlternaMarca work together: after marking, the cursor moves down, so
  // pressing space repeatedly marks consecutive rows.
  MarcaComEspaco(gradePesquisa_, [this] { AlternaMarca(); });
  lp->addWidget(gradePesquisa_, 1);

  // ---- data tab ----
  auto* ld = new QVBoxLayout(PaginaDados());
  auto* dados = new QGroupBox(QStringLiteral("Dados Pesquisa"), PaginaDados());
  dados->setObjectName(QStringLiteral("gbDadosPesquisa"));
  auto* lg = new QHBoxLayout(dados);
  numeroNota_ = new QLineEdit(dados);
  numeroNota_->setObjectName(QStringLiteral("edtNumeroNota"));
  numeroNota_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numeroNota_));
  fornecedorCodigo_ = new QLineEdit(dados);
  fornecedorCodigo_->setObjectName(QStringLiteral("edtFornecedor"));
  fornecedorCodigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), fornecedorCodigo_));
  fornecedorCodigo_->setMaximumWidth(90);
  fornecedorNome_ = new QLabel(dados);
  fornecedorNome_->setObjectName(QStringLiteral("lblNomeFornecedor"));
  lg->addWidget(new QLabel(QStringLiteral("Número Nota"), dados));
  lg->addWidget(numeroNota_);
  lg->addWidget(new QLabel(QStringLiteral("Fornecedor"), dados));
  lg->addWidget(fornecedorCodigo_);
  // The picker offers only people flagged as suppliers. The choice is passed on by its external
  // code, so it takes the same path as a typed code and sets id, code and name together.
  lg->addWidget(BotaoSimples(dados, QStringLiteral("btnPesquisaFornecedor"), QStringLiteral("..."), [this] {
    auto p = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
    p->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"));
    if (auto achado = qv::core::gui::TPesquisa::PesquisaClasse(std::move(p)))
      InformaFornecedor(Q(achado->GetCampo("CODIGOEXTERNO").AsString()));
  }));
  lg->addWidget(fornecedorNome_, 1);
  lg->addWidget(BotaoSimples(dados, QStringLiteral("btnPesquisaDocumento"), QStringLiteral("Pesquisar"),
                             [this] { PesquisaDocumento(); }));
  lg->addWidget(BotaoSimples(dados, QStringLiteral("btnLimparCampos"), QStringLiteral("Limpar Campos"), [this] {
    numeroNota_->clear();
    InformaFornecedor({});
  }));
  ld->addWidget(dados);
  gradeItens_ = qv::core::gui::GradeLeitura("cxGridItens", cdsItem, modeloItens_,
                                            {"NUMERONOTA", "CODIGOEXTERNO", "NOMEPRODUTO", "UNIDADE", "QUANTIDADENOTA",
                                             "QUANTIDADETRANSF", "TOTALITEM"});
  gradeItens_->setParent(PaginaDados());
  // Only the quantity to transfer accepts typing; what came from the note stays read-only.
  modeloItens_->SetCamposEditaveis({"QUANTIDADETRANSF"});
  gradeItens_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
  gradeItens_->setItemDelegateForColumn(modeloItens_->ColunaDoCampo("QUANTIDADETRANSF"), new DelegadoQuantidade(this));
  gradeItens_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  gradeItens_->horizontalHeader()->setSectionResizeMode(modeloItens_->ColunaDoCampo("NOMEPRODUTO"), QHeaderView::Stretch);
  gradeItens_->horizontalHeader()->setStretchLastSection(false);
  // Catches the quantity typed in the grid after the model has stored it and sends it through the
  // same check as a call from code. Changes made while ajustando_ is set are skipped; otherwise
  // the write inside SetQuantidadeTransf would call it again.
  connect(modeloItens_.get(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a) {
    if (ajustando_ || a.column() != modeloItens_->ColunaDoCampo("QUANTIDADETRANSF")) return;
    SetQuantidadeTransf(a.row(), modeloItens_->Valor(a.row(), "QUANTIDADETRANSF").AsDouble());
  });
  ld->addWidget(gradeItens_, 1);
  qv::core::gui::AoInformarCodigo(fornecedorCodigo_, [this] { InformaFornecedor(fornecedorCodigo_->text()); });

  filtros_->hide();
  // The window starts with the recent transfers that have no NF-e yet, since index 2 of the combo
  // is "Não".
  FiltraData(true);
  FiltraGerouNFe(2);
  // The first group holds the buttons of the list and the second those of data entry. The groups
  // are defined before ModoEdicao is first called below.
  DefineModos({btnInserir_, btnExcluir_, btnMarcar_, btnDesmarcar_, btnPesquisar_, btnOpcoes_}, {btnSalvar_, btnCancelar_});
  PesquisaAoMostrar([this] { PesquisaTransferencia(); });
  ModoEdicao(false);
}

// The destructor's body runs before the members are destroyed, so the model is disconnected while
// cdsItem still exists.
TForm_Movimento_Produto_Transferencia_NotaEntrada::~TForm_Movimento_Produto_Transferencia_NotaEntrada() {
  if (modeloItens_) modeloItens_->Desliga();
}

// Takes the position in the combo: 0 for all, 1 for transfers with an NF-e, 2 for those without.
void TForm_Movimento_Produto_Transferencia_NotaEntrada::FiltraGerouNFe(int indice) { gerouNFe_->setCurrentIndex(indice); }

// The dates go back to the default period even when the filter is turned off; only the check box
// decides whether the search uses them. On the 10th the period runs from the 8th to the 10th.
void TForm_Movimento_Produto_Transferencia_NotaEntrada::FiltraData(bool ligado) {
  periodo_.marca->setChecked(ligado);
  periodo_.inicio->setDate(QDate::currentDate().addDays(-2));
  periodo_.fim->setDate(QDate::currentDate());
}

// Rebuilds the list from the filters currently on the screen. Every new search clears the marks,
// so a selection does not survive it.
void TForm_Movimento_Produto_Transferencia_NotaEntrada::PesquisaTransferencia() {
  static const char* const kPedidos[] = {"Digite o nome do produto!", "Digite o código do produto!",
                                         "Digite o código de barras(EAN) do produto!", "Digite a referência do produto!"};
  // Checked filters without text are refused before the wait screen opens and before the list is
  // emptied, so the previous result stays on screen. The focus goes to the first empty field.
  for (std::size_t k = 0; k < filtrosProduto_.size(); ++k)
    if (filtrosProduto_[k].first->isChecked() && filtrosProduto_[k].second->text().trimmed().isEmpty()) {
      filtrosProduto_[k].second->setFocus();
      qv::core::API::raiseException("Atenção", kPedidos[k]);
    }
  qv::ui::EsperaAberta espera("Pesquisando Produto(s) para NF-e de Transferência.");
  MostraPesquisa();
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, qv::core::EmpresaLogada());
  // The end is extended to 23:59:59 because DATAEMISSAO is compared with its time; with midnight
  // as the limit, transfers made during the last day would be left out.
  if (periodo_.marca->isChecked())
    c.SetFiltroView("DATAEMISSAO", qv::core::ftDateTime, qv::core::tcBetween,
                    qv::data::DateTime(DeQDate(periodo_.inicio->date()), qv::data::Time(0, 0, 0)),
                    qv::data::DateTime(DeQDate(periodo_.fim->date()), qv::data::Time(23, 59, 59)));
  if (gerouNFe_->currentIndex() == 1) c.SetFiltroView("CODNFE", ftInteger, qv::core::tcMaiorQue, 0);
  if (gerouNFe_->currentIndex() == 2) c.SetFiltroView("CODNFE", ftInteger, qv::core::tcIgual, 0);
  const auto texto = [this](std::size_t k) { return filtrosProduto_[k].second->text().trimmed().toStdString(); };
  if (filtrosProduto_[0].first->isChecked()) c.SetFiltroView("NOMEPRODUTO", ftString, qv::core::tcLike, texto(0));
  // Text that does not convert to an integer searches for code -1 instead of dropping the filter,
  // which would list every product.
  if (filtrosProduto_[1].first->isChecked())
    c.SetFiltroView("CODEXPRODUTO", ftInteger, qv::core::tcIgual, Variant(texto(1)).TryInt64().value_or(-1));
  if (filtrosProduto_[2].first->isChecked()) c.SetFiltroView("CODBARRAS", ftString, qv::core::tcIgual, texto(2));
  if (filtrosProduto_[3].first->isChecked()) c.SetFiltroView("REFERENCIA", ftString, qv::core::tcIgual, texto(3));
  cdsPesquisa.EmptyDataSet();
  c.PesquisaProdutoTransferenciaNotaEntrada(cdsPesquisa);
  cdsPesquisa.DisableControls();
  // Fills the fields meant for display. A row with CODNFE 0 shows "Não", and an empty number shows
  // " - ". The controls are disabled so that the grid does not follow each Post.
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    const bool gerou = cdsPesquisa.FieldByName("CODNFE").AsInteger() != 0;
    const auto numero = cdsPesquisa.FieldByName("NUMERONFE").AsString();
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(false);
    cdsPesquisa.FieldByName("GEROUNFETEXTO").SetValue(std::string(gerou ? "Sim" : "Não"));
    cdsPesquisa.FieldByName("NUMERONFETEXTO").SetValue(numero.empty() ? std::string(" - ") : numero);
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  // Leaves the cursor on the last row, which is then the current one for marking and deletion.
  cdsPesquisa.Last();
}

// Starts an entry from a blank state: number, supplier and items left from an earlier one are
// cleared before the data page opens. Nothing changes when the permission is denied.
void TForm_Movimento_Produto_Transferencia_NotaEntrada::BT_INSERIRClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", true)) return;
  numeroNota_->clear();
  InformaFornecedor({});
  cdsItem.EmptyDataSet();
  Incluindo = true;
  ModoEdicao(true);
  numeroNota_->setFocus();
}

void TForm_Movimento_Produto_Transferencia_NotaEntrada::SetNumeroNota(const QString& numero) { numeroNota_->setText(numero); }

// Looks for the supplier by external code and, if nobody has it, opens the picker. Returns true
// only when a supplier was set; an empty code clears the field and returns false.
bool TForm_Movimento_Produto_Transferencia_NotaEntrada::InformaFornecedor(const QString& codigo) {
  // The id is reset before the lookup, so a failed or cancelled search cannot leave the previous
  // supplier filtering the note. Zero means no supplier filter in PesquisaDocumento.
  fornecedor_ = 0;
  fornecedorNome_->clear();
  if (codigo.trimmed().isEmpty()) {
    fornecedorCodigo_->clear();
    return false;
  }
  // Two objects are needed: p carries only the supplier filter and is kept for the picker, while
  // busca also filters by the code. Reusing busca in the picker would limit it to the code that
  // was just not found.
  auto p = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
  p->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"));
  auto busca = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
  busca->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"));
  busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo.toLongLong()));
  if (!busca->Read()) {
    busca = qv::core::gui::TPesquisa::PesquisaClasse(std::move(p));
    if (!busca) return false;
  }
  // The internal CODIGO is what filters the notes; the external code is only what the user sees
  // and types.
  fornecedor_ = busca->GetCampo("CODIGO").AsInt64();
  fornecedorCodigo_->setText(Q(busca->GetCampo("CODIGOEXTERNO").AsString()));
  fornecedorNome_->setText(Q(busca->GetCampo("NOME").AsString()));
  return true;
}

// Replaces the items with those of the note whose number was typed, optionally narrowed to one
// supplier. Quantities typed before for another note are discarded.
void TForm_Movimento_Produto_Transferencia_NotaEntrada::PesquisaDocumento() {
  if (numeroNota_->text().trimmed().isEmpty()) {
    numeroNota_->setFocus();
    qv::core::API::raiseException("Atenção", "Digite o número da nota de entrada!");
  }
  {
    // The inner block ends the wait screen before the message or the focus change that follows it.
    qv::ui::EsperaAberta espera("Pesquisando ...");
    qv::reports::TConsulta c;
    c.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, qv::core::EmpresaLogada());
    // Items whose QUANTIDADENOTA is not above zero are left out, so a note with nothing left to
    // transfer gives the same empty result as a number that does not exist. The message below
    // covers both cases.
    c.SetFiltroView("QUANTIDADENOTA", ftFloat, qv::core::tcMaiorQue, 0);
    c.SetFiltroView("NUMERODOCUMENTO", ftInteger, qv::core::tcIgual, numeroNota_->text().toLongLong());
    if (fornecedor_ > 0) c.SetFiltroView("CODFORNECEDOR", ftInteger, qv::core::tcIgual, fornecedor_);
    qv::data::DataSet ds;
    c.PesquisaNotaProdutoTransferencia(ds);
    // Held during the whole load so that filling QUANTIDADETRANSF is not taken for typing and
    // validated row by row.
    ajustando_ = true;
    cdsItem.DisableControls();
    cdsItem.EmptyDataSet();
    for (ds.First(); !ds.Eof(); ds.Next()) {
      cdsItem.Append();
      for (const char* campo : {"CODPRODUTO", "CODIGOEXTERNO", "NOMEPRODUTO", "QUANTIDADENOTA", "CODIGODOCUMENTO",
                                "CONTROLEDOCITEM", "VALORUNITARIO", "TOTALITEM", "UNIDADEMEDIDA"})
        cdsItem.FieldByName(campo).SetValue(ds.FieldByName(campo).Value());
      cdsItem.FieldByName("NUMERONOTA").SetValue(ds.FieldByName("NUMERODOCUMENTO").Value());
      // Each item starts at zero, so the user states explicitly what is to be transferred.
      cdsItem.FieldByName("QUANTIDADETRANSF").SetValue(0.0);
      // An item whose unit is not in the table is still loaded, only without the unit's text.
      if (cdsComboUnidadeMedida.Active() &&
          cdsComboUnidadeMedida.Locate("CODIGO", {ds.FieldByName("UNIDADEMEDIDA").Value()}))
        cdsItem.FieldByName("UNIDADE").SetValue(cdsComboUnidadeMedida.FieldByName("UNIDADE").Value());
      cdsItem.Post();
    }
    cdsItem.EnableControls();
    cdsItem.First();
    ajustando_ = false;
  }
  // The comma followed by void() discards the result of message, so it can stand in the return of
  // a void method.
  if (cdsItem.IsEmpty())
    return qv::ui::service().message(
        qv::ui::MessageKind::Information,
        QStringLiteral("Nota de entrada não localizada ou todos os seus produtos já foram transferidos.")),
           void();
  gradeItens_->setFocus();
}

// Decides whether the row's quantity may have decimals. Only the value "N" in FRACIONADA forbids
// them; when the unit table is not open or lacks the unit, decimals are allowed.
bool TForm_Movimento_Produto_Transferencia_NotaEntrada::UnidadeFracionada(int linha) const {
  // Locate moves the table's cursor and is not const, hence the cast in this const method. Callers
  // must not count on the position of cdsComboUnidadeMedida afterwards.
  auto& unidades = const_cast<qv::data::DataSet&>(cdsComboUnidadeMedida);
  const auto unidade = modeloItens_->Valor(linha, "UNIDADEMEDIDA");
  if (!unidades.Active() || !unidades.Locate("CODIGO", {unidade})) return true;
  return unidades.FieldByName("FRACIONADA").AsString() != "N";
}

// Validates and stores a row's quantity; linha counts from 0. A refused quantity is replaced by 0,
// with a notice and a false result. For example, 2.5 in a unit that does not take fractions is
// stored as 0. A row outside the dataset returns false without a notice.
bool TForm_Movimento_Produto_Transferencia_NotaEntrada::SetQuantidadeTransf(int linha, double quantidade) {
  if (linha < 0 || linha >= cdsItem.RecordCount()) return false;
  // Record numbers start at 1 while grid rows start at 0. This also makes the row current, which
  // the Edit below requires.
  cdsItem.SetRecNo(linha + 1);
  ItemTransferencia i;
  i.QUANTIDADENOTA = cdsItem.FieldByName("QUANTIDADENOTA").AsFloat();
  i.QUANTIDADETRANSF = quantidade;
  const bool inteira = !UnidadeFracionada(linha);
  // ValidaQuantidade gives an empty result when it accepts the quantity. For whole units the value
  // must also equal its own integer part: 3.0 passes, while 2.5 is cut to 2 and differs.
  const bool valida = transferencias::ValidaQuantidade(i).empty() && !(inteira && quantidade != static_cast<std::int64_t>(quantidade));
  // Edit and Post make the model report a change in this same column; without the flag the handler
  // would enter this method again.
  ajustando_ = true;
  cdsItem.Edit();
  cdsItem.FieldByName("QUANTIDADETRANSF").SetValue(valida ? quantidade : 0.0);
  cdsItem.Post();
  ajustando_ = false;
  if (!valida) Aviso(QStringLiteral("Quantidade inválida!"));
  return valida;
}

// Sends all the items, including those with quantity 0, in one call. On success the window returns
// to the refreshed list.
void TForm_Movimento_Produto_Transferencia_NotaEntrada::btnSalvarClick() {
  std::vector<ItemTransferencia> itens;
  // The values are given by position, so their order must match the fields of ItemTransferencia.
  for (cdsItem.First(); !cdsItem.Eof(); cdsItem.Next())
    itens.push_back({cdsItem.FieldByName("CODPRODUTO").AsInteger(), cdsItem.FieldByName("QUANTIDADENOTA").AsFloat(),
                     cdsItem.FieldByName("QUANTIDADETRANSF").AsFloat(), cdsItem.FieldByName("VALORUNITARIO").AsFloat(),
                     cdsItem.FieldByName("CODIGODOCUMENTO").AsInteger(), cdsItem.FieldByName("CONTROLEDOCITEM").AsInteger()});
  // The wait screen lives inside the try, so it is already closed when the error message appears.
  // After an AppError the items and the edit mode remain, and the user can correct and save again.
  try {
    qv::ui::EsperaAberta espera("Gravando, aguarde...");
    if (Incluindo) transferencias::Incluir(itens);
  } catch (const qv::core::AppError& e) {
    qv::ui::service().message(qv::ui::MessageKind::Error,
                              Q(e.Mensagem() + (e.Detalhe().empty() ? "" : "\r\n" + e.Detalhe())));
    return;
  }
  cdsItem.EmptyDataSet();
  Incluindo = false;
  ModoEdicao(false);
  PesquisaTransferencia();
}

// Asks for confirmation only on the data page, where there may be typed quantities to lose.
// Declining leaves everything as it was.
void TForm_Movimento_Produto_Transferencia_NotaEntrada::Cancelar() {
  if (NaPaginaDados() && !ConfirmaCancelamento()) return;
  cdsItem.EmptyDataSet();
  Incluindo = false;
  ModoEdicao(false);
}

// Toggles the mark of the current row and moves to the next one. Rows that already have an NF-e
// are refused, which keeps them out of the selection GerarNFe collects.
void TForm_Movimento_Produto_Transferencia_NotaEntrada::AlternaMarca() {
  if (cdsPesquisa.IsEmpty()) return;
  if (cdsPesquisa.FieldByName("CODNFE").AsInteger() >= 1)
    return Aviso(QStringLiteral("Registro já foi utilizado na NF-e.Não é possível selecionar!"));
  cdsPesquisa.Edit();
  cdsPesquisa.FieldByName("MARCADO").SetValue(!cdsPesquisa.FieldByName("MARCADO").AsBoolean());
  cdsPesquisa.Post();
  cdsPesquisa.Next();
}

// Looks first for at least one row without an NF-e, stopping at the first found, so that the user
// gets a notice instead of a pass that marks nothing. The cursor does not return to where it was.
void TForm_Movimento_Produto_Transferencia_NotaEntrada::MarcarTodos() {
  bool algum = false;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof() && !algum; cdsPesquisa.Next())
    algum = cdsPesquisa.FieldByName("CODNFE").AsInteger() == 0;
  if (!algum) return Aviso(QStringLiteral("Nenhum registro sem nfe encontrado!"));
  qv::ui::EsperaAberta espera("Marcando registros.");
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    if (cdsPesquisa.FieldByName("CODNFE").AsInteger() != 0) continue;
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(true);
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  gradePesquisa_->setFocus();
}

void TForm_Movimento_Produto_Transferencia_NotaEntrada::DesmarcarTodos() {
  qv::ui::EsperaAberta espera("Desmarcando registros.");
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    // Rows with an NF-e cannot have been marked, so they need no change.
    if (cdsPesquisa.FieldByName("CODNFE").AsInteger() != 0) continue;
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(false);
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  gradePesquisa_->setFocus();
}

// Deletes the current row only, never the marked ones. To avoid any doubt about which is meant, it
// refuses to go on while some row is marked.
void TForm_Movimento_Produto_Transferencia_NotaEntrada::BT_EXCLUIRClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Excluir", true)) return;
  if (cdsPesquisa.IsEmpty()) return Aviso(QStringLiteral("Informe um registro de transferência para continuar!"));
  if (cdsPesquisa.FieldByName("CODNFE").AsInteger() >= 1)
    return Aviso(QStringLiteral("Registro para transferência já gerou NF-e.Exclusão não permitida."));
  // The scan for marks moves the cursor, so the position is saved and restored; otherwise the
  // deletion below would read the CODIGO of another row.
  const int atual = cdsPesquisa.RecNo();
  bool marcado = false;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof() && !marcado; cdsPesquisa.Next())
    marcado = cdsPesquisa.FieldByName("MARCADO").AsBoolean();
  cdsPesquisa.SetRecNo(atual);
  if (marcado) {
    gradePesquisa_->setFocus();
    return Aviso(QStringLiteral("Desmarque os registros e posicione no que deseja excluir!"));
  }
  {
    qv::ui::EsperaAberta espera("Excluindo transferência...");
    if (!Pergunta(QStringLiteral("Confirma Exclusão?"))) return;
    transferencias::Exclui(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  }
  // Reached only after a confirmed deletion; the new search removes the deleted row from the list.
  PesquisaTransferencia();
}

// Collects the codes of the marked transfers and assembles one NF-e from them. With nothing marked
// it only warns and stays open; after that point every outcome removes the marks and closes this
// window.
void TForm_Movimento_Produto_Transferencia_NotaEntrada::GerarNFe() {
  std::vector<std::int64_t> marcados;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (cdsPesquisa.FieldByName("MARCADO").AsBoolean()) marcados.push_back(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  if (marcados.empty()) return Aviso(QStringLiteral("Informe um registro de transferência para continuar!"));
  auto limpa = [this] {
    DesmarcarTodos();
    close();
  };
  try {
    // Built with no window; the NF-e window opens on the note once the wait screen is gone.
    auto nfe = std::make_unique<qv::nfe::TNFeEmMontagem>();
    // A false result means there is no note to open, so the method cleans up and ends without
    // opening the NF-e window.
    if (!MontaNFeTransferenciaNotaEntrada(marcados, *nfe)) return limpa();
    // Ownership of the assembled note passes to the NF-e window here; nfe must not be used after
    // this call.
    qv::nfe::AbreNaJanelaNFe(std::move(nfe));
  } catch (...) {
    // The cleanup also runs on failure, and the exception is then rethrown so that the caller can
    // report it.
    limpa();
    throw;
  }
  limpa();
}

}  // namespace qv::compras
