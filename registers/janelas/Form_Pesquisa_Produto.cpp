#include "registers/janelas/Form_Pesquisa_Produto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/forms/BarraPagina.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/QtConversao.h"
#include "core/gui/TokenEdit.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/Produto.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::API;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using namespace qv::core;


TForm_Pesquisa_Produto::TForm_Pesquisa_Produto(QWidget* parent) : QDialog(parent) {
  qv::core::gui::AcompanhaTeclas();
  setObjectName(QStringLiteral("Form_Pesquisa_Produto"));
  setWindowTitle(QStringLiteral("Pesquisa Produto"));
  setModal(true);
  resize(900, 560);

  janelas::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código interno", false},
                                     {"CODIGOEXTERNO", ftInteger, 0, "Código"},
                                     {"DESCRICAO", ftString, 120, "Descrição"},
                                     {"UNIDADESAIDA", ftString, 2, "Un."},
                                     {"GRUPO", ftString, 60, "Grupo"},
                                     {"TAGS", ftString, 30, "Tags", false},
                                     {"REFERENCIA", ftString, 60, "Referência"},
                                     {"CODBARRAS", ftString, 15, "Cód. Barras"},
                                     {"PRECO", ftFloat, 0, "Preço"},
                                     {"QUANTIDADEATUAL", ftFloat, 0, "Estoque Atual"}});
  cdsPesquisa.FieldByName("PRECO").DisplayFormat = "#,##0.00";
  cdsPesquisa.FieldByName("QUANTIDADEATUAL").DisplayFormat = "#,##0.00";

  auto* titulo = new QLabel(QStringLiteral("Pesquisar Produto"), this);
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  titulo->setFont(f);

  cmbFiltros = new QComboBox(this);
  cmbFiltros->setObjectName(QStringLiteral("cmbFiltros"));
  cmbFiltros->addItems({QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("REFERÊNCIA"),
                        QStringLiteral("CÓD. BARRAS"), QStringLiteral("UN")});
  cmbFiltros->setCurrentIndex(1);
  edtDescricao = new QLineEdit(this);
  edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
  btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
  btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  btnPesquisar->setAutoDefault(false);

  cbFiltraTag = new QCheckBox(QStringLiteral("Filtrar Tag"), this);
  cbFiltraTag->setObjectName(QStringLiteral("cbFiltraTag"));
  tedtPesquisaTags = new qv::core::gui::TTokenEdit(this);
  tedtPesquisaTags->setObjectName(QStringLiteral("tedtPesquisaTags"));
  tedtPesquisaTags->setReadOnly(true);
  tedtPesquisaTags->setStyleSheet(QStringLiteral("background-color: rgb(0,190,190);"));

  cbFiltraGrupo = new QCheckBox(QStringLiteral("Filtrar Grupo"), this);
  cbFiltraGrupo->setObjectName(QStringLiteral("cbFiltraGrupo"));
  edtbtnCodExGrupo = new QLineEdit(this);
  edtbtnCodExGrupo->setObjectName(QStringLiteral("edtbtnCodExGrupo"));
  edtbtnCodExGrupo->setReadOnly(true);
  edtbtnCodExGrupo->setMaximumWidth(90);
  edtbtnCodExGrupo->installEventFilter(this);
  btnGrupo = new QToolButton(this);
  btnGrupo->setObjectName(QStringLiteral("btnGrupo"));
  btnGrupo->setText(QStringLiteral("..."));
  btnGrupo->setEnabled(false);
  edtDescricaoGrupo = new QLineEdit(this);
  edtDescricaoGrupo->setObjectName(QStringLiteral("edtDescricaoGrupo"));
  edtDescricaoGrupo->setReadOnly(true);

  cxGrid = new QTableView(this);
  cxGrid->setObjectName(QStringLiteral("cxGrid"));
  cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsPesquisa);
  qv::core::gui::LigaGrid(cxGrid, modelo_.get());
  modelo_->SetColunas({"CODIGOEXTERNO", "DESCRICAO", "UNIDADESAIDA", "GRUPO", "REFERENCIA", "CODBARRAS", "PRECO",
                       "QUANTIDADEATUAL"});

  btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
  btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  btnConfirmar->setAutoDefault(false);
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  btnCancelar->setAutoDefault(false);

  auto* linhaFiltro = new QHBoxLayout;
  linhaFiltro->addWidget(new QLabel(QStringLiteral("Filtro"), this));
  linhaFiltro->addWidget(cmbFiltros);
  linhaFiltro->addWidget(edtDescricao, 1);
  linhaFiltro->addWidget(btnPesquisar);
  auto* linhaTag = new QHBoxLayout;
  linhaTag->addWidget(cbFiltraTag);
  linhaTag->addWidget(tedtPesquisaTags, 1);
  linhaTag->addSpacing(12);
  linhaTag->addWidget(cbFiltraGrupo);
  linhaTag->addWidget(edtbtnCodExGrupo);
  linhaTag->addWidget(btnGrupo);
  linhaTag->addWidget(edtDescricaoGrupo, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  auto* coluna = new QVBoxLayout(this);
  coluna->addWidget(titulo);
  coluna->addLayout(linhaFiltro);
  coluna->addLayout(linhaTag);
  coluna->addWidget(cxGrid, 1);
  barraPagina_ = new qv::core::forms::TBarraPagina(
      nullptr, {QStringLiteral("produto"), QStringLiteral("produtos"), QStringLiteral("Produtos")},
      [this] { MaisProdutos(); });
  coluna->addWidget(barraPagina_);
  coluna->addLayout(botoes);

  connect(btnPesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { BuscarDados(); }); });
  connect(edtDescricao, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([this] { BuscarDados(); }); });
  connect(btnConfirmar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Confirmar(); }); });
  connect(cxGrid, &QTableView::doubleClicked, this, [this] { qv::ui::guarded([this] { Confirmar(); }); });
  connect(btnCancelar, &QPushButton::clicked, this, &TForm_Pesquisa_Produto::btnCancelarClick);
  connect(cmbFiltros, &QComboBox::currentIndexChanged, edtDescricao, &QLineEdit::clear);
  connect(cbFiltraTag, &QCheckBox::toggled, this, &TForm_Pesquisa_Produto::cbFiltraTagClick);
  connect(cbFiltraGrupo, &QCheckBox::toggled, this, &TForm_Pesquisa_Produto::cbFiltraGrupoClick);
  connect(btnGrupo, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaGrupo(edtbtnCodExGrupo->text(), true); }); });

  // Every tag of the network, for the token box; a failed read leaves the box without choices.
  qv::ui::guarded([this] {
    auto tags = TRegistroClasses::CriaOuGenerica("TTags");
    tags->CriaCamposCDS(cdsTags, true);
    tags->BDToClientDataset(cdsTags);
  });
}

TForm_Pesquisa_Produto::~TForm_Pesquisa_Produto() {
  if (modelo_) modelo_->Desliga();
}

QString TForm_Pesquisa_Produto::TextoPagina() const { return barraPagina_->Texto(); }

void TForm_Pesquisa_Produto::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  edtDescricao->setFocus();
}

void TForm_Pesquisa_Produto::keyPressEvent(QKeyEvent* e) {
  if (cxGrid->hasFocus() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    qv::ui::guarded([this] { Confirmar(); });
    return;
  }
  // Enter and Esc walk the controls, as in every data window; the token box keeps its Enter.
  const bool tokens = focusWidget() == tedtPesquisaTags;
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !tokens) {
    if (!qv::core::gui::TeclaMoveuOFoco(e)) focusNextPrevChild(true);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    focusNextPrevChild(false);
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TForm_Pesquisa_Produto::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == edtbtnCodExGrupo && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (edtbtnCodExGrupo->isReadOnly()) return false;
      const QString codigo = edtbtnCodExGrupo->text().trimmed();
      qv::ui::guarded([this, codigo] {
        if (codigo.isEmpty()) PesquisaGrupo({}, false);
        else PesquisaGrupo(codigo, false);
      });
      return true;
    }
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left ||
        k->key() == Qt::Key_Right || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
      return false;
    // Only digits reach the code box.
    const QString t = k->text();
    if (!t.isEmpty() && !(t.size() == 1 && t[0].isDigit())) return true;
  }
  return QDialog::eventFilter(alvo, e);
}

void TForm_Pesquisa_Produto::cbFiltraTagClick() {
  const bool marcado = cbFiltraTag->isChecked();
  tedtPesquisaTags->setReadOnly(!marcado);
  if (marcado) {
    tedtPesquisaTags->setStyleSheet(QStringLiteral("background-color: white;"));
    AbasteceTokensComTags();
  } else {
    tedtPesquisaTags->setStyleSheet(QStringLiteral("background-color: rgb(0,190,190);"));
    tedtPesquisaTags->clear();
  }
}

void TForm_Pesquisa_Produto::AbasteceTokensComTags() {
  QStringList nomes;
  if (cdsTags.Active() && cdsTags.FindField("NOME")) {
    cdsTags.First();
    while (!cdsTags.Eof()) {
      nomes << QStr(cdsTags.FieldByName("NOME").AsString());
      cdsTags.Next();
    }
  }
  tedtPesquisaTags->SetLista(nomes);
}

void TForm_Pesquisa_Produto::cbFiltraGrupoClick() {
  const bool marcado = cbFiltraGrupo->isChecked();
  edtbtnCodExGrupo->setReadOnly(!marcado);
  btnGrupo->setEnabled(marcado);
  if (!marcado) {
    CodigoGrupo = 0;
    edtbtnCodExGrupo->clear();
    edtDescricaoGrupo->clear();
  }
}

void TForm_Pesquisa_Produto::PesquisaGrupo(const QString& codigo, bool abreJanela) {
  std::unique_ptr<TClasseBase> grupo = TRegistroClasses::CriaOuGenerica("TGrupo");
  if (abreJanela) {
    grupo = qv::core::gui::TPesquisa::PesquisaClasse(std::move(grupo));
  } else if (!codigo.trimmed().isEmpty()) {
    const auto n = qv::data::ParseInteiro(StdStr(codigo.trimmed()));
    if (n) {
      grupo->SetFiltro("CODIGOEXTERNO", tcIgual, Variant(*n));
      grupo->Read();
    }
    if (grupo->GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
      grupo->LimpaFiltro();
      grupo = qv::core::gui::TPesquisa::PesquisaClasse(std::move(grupo));
    }
  } else {
    grupo.reset();
  }
  if (grupo && grupo->GetCampo("CODIGO").TryInt64().value_or(0) > 0) {
    CodigoGrupo = grupo->GetCampo("CODIGO").TryInt64().value_or(0);
    edtDescricaoGrupo->setText(QStr(grupo->GetCampo("DESCRICAO").AsString()));
    edtbtnCodExGrupo->setText(QStr(grupo->GetCampo("CODIGOEXTERNO").AsString()));
  } else {
    CodigoGrupo = 0;
    edtbtnCodExGrupo->clear();
    edtDescricaoGrupo->clear();
  }
}

void TForm_Pesquisa_Produto::BuscarDados() {
  janelas::Espera espera("Pesquisando Produto(s).");
  if (cdsPesquisa.Active()) cdsPesquisa.EmptyDataSet();
  consulta_.reset();
  totalPesquisa_ = 0;
  totalParcial_ = false;
  barraPagina_->Mostra(0, 0);
  auto consulta = std::make_unique<qv::reports::TConsulta>();
  auto& q = *consulta;
  q.SetFiltroView("ATIVO", ftString, tcIgual, "S");
  const std::string texto = StdStr(edtDescricao->text().trimmed());
  auto exige = [this, &texto](const char* mensagem) {
    if (!texto.empty()) return;
    edtDescricao->setFocus();
    throw AppError("Atenção", mensagem);
  };
  switch (cmbFiltros->currentIndex()) {
    case 0: {
      exige("Digite o código do produto!");
      const auto codigo = qv::data::ParseInteiro(texto);
      if (!codigo) {
        edtDescricao->setFocus();
        throw AppError("Atenção", "O código do produto deve ser um número!");
      }
      q.SetFiltroView("CODIGOEXTERNO", ftInteger, tcIgual, Variant(*codigo));
      break;
    }
    case 1:
      if (!texto.empty()) q.SetFiltroContem("CODIGO", "PRODUTOS_CONTENDO", "DESCRICAO", texto);
      break;
    case 2:
      exige("Digite a referência do produto!");
      q.SetFiltroView("REFERENCIA", ftString, tcIgual, texto);
      break;
    case 3:
      exige("Digite o código de barras do produto!");
      q.SetFiltroContem("CODIGO", "PRODUTOS_CONTENDO", "CODBARRAS", texto);
      break;
    case 4:
      exige("Digite a UN do produto!");
      q.SetFiltroView("UNIDADESAIDA", ftString, tcIgual, texto);
      break;
    default: break;
  }
  if (cbFiltraTag->isChecked()) {
    const std::string tags = StdStr(tedtPesquisaTags->Tokens().join(u','));
    if (tags.empty()) throw AppError("Atenção", "Digite o nome das tags!");
    q.SetFiltroView("string_to_array(Tags, ',')", ftString, tcinArray, janelas::ArrayDeTags(tags));
  }
  if (cbFiltraGrupo->isChecked()) {
    if (CodigoGrupo <= 0) {
      edtbtnCodExGrupo->setFocus();
      throw AppError("Atenção", "Digite um Grupo!");
    }
    q.SetFiltroView("GRUPO", ftString, tcIgual, StdStr(edtDescricaoGrupo->text()));
  }
  posicaoPagina_.Reinicia();
  const auto total = q.PaginaProdutoNfe(cdsPesquisa, kProdutosPorPagina, posicaoPagina_);
  totalPesquisa_ = total.quantidade;
  totalParcial_ = total.parcial;
  consulta_ = std::move(consulta);
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) cdsPesquisa.First();
}

void TForm_Pesquisa_Produto::MaisProdutos() {
  if (!consulta_ || !cdsPesquisa.Active() || (cdsPesquisa.RecordCount() >= totalPesquisa_ && !totalParcial_))
    return;
  qv::data::DataSet pagina;
  pagina.CopyFrom(cdsPesquisa, false);
  {
    janelas::Espera espera("Pesquisando Produto(s).");
    const auto total = consulta_->PaginaProdutoNfe(pagina, kProdutosPorPagina, posicaoPagina_);
    totalPesquisa_ = total.quantidade;
    totalParcial_ = total.parcial;
  }
  qv::core::forms::AcrescentaPagina(cdsPesquisa, pagina);
  barraPagina_->Mostra(cdsPesquisa.RecordCount(), totalPesquisa_, totalParcial_);
}

void TForm_Pesquisa_Produto::Confirmar() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) return;
  const std::string codigo = cdsPesquisa.FieldByName("CODIGO").AsString();
  if (ObjetoPesquisaClasse) {
    ObjetoPesquisaClasse->LimpaFiltro();
    if (!ObjetoPesquisaClasse->Read(codigo)) throw AppError("Atenção", "Produto não encontrado");
  }
  ObjetoRetorno = ObjetoPesquisaClasse;
  FResposta = rfConfirma;
  accept();
}

void TForm_Pesquisa_Produto::btnCancelarClick() {
  FResposta = rfCancelar;
  ObjetoRetorno = nullptr;
  reject();
}

// ---------------------------------------------------------------- variant picker

TForm_input_ProdutoGrade::TForm_input_ProdutoGrade(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_input_ProdutoGrade"));
  setWindowTitle(QStringLiteral("Selecione a Grade"));
  setModal(true);
  resize(640, 400);
  auto* acoes = new QHBoxLayout;
  acoes->addWidget(new QLabel(QStringLiteral("Ações"), this));
  btnSelecionar_ = new QPushButton(QStringLiteral("&Selecionar"), this);
  btnSelecionar_->setObjectName(QStringLiteral("btnSelecionar"));
  btnSelecionar_->setAutoDefault(false);
  auto* btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  btnCancelar->setAutoDefault(false);
  acoes->addWidget(btnSelecionar_);
  acoes->addWidget(btnCancelar);
  acoes->addStretch(1);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("cxGrid1"));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  auto* coluna = new QVBoxLayout(this);
  coluna->addLayout(acoes);
  coluna->addWidget(grid_, 1);
  connect(btnSelecionar_, &QPushButton::clicked, this, &TForm_input_ProdutoGrade::Selecionar);
  connect(grid_, &QTableView::doubleClicked, this, &TForm_input_ProdutoGrade::Selecionar);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TForm_input_ProdutoGrade::~TForm_input_ProdutoGrade() {
  if (modelo_) modelo_->Desliga();
}

void TForm_input_ProdutoGrade::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Opened by name, it takes the product from its owner and answers in its own "GRADE".
  if (CODPRODUTO == 0 && parentWidget())
    CODPRODUTO = parentWidget()->property("CODPRODUTOGRADE").toLongLong();
  qv::ui::guarded([this] { Carrega(); });
  grid_->setFocus();
}

void TForm_input_ProdutoGrade::Carrega() {
  if (modelo_) modelo_->Desliga();
  modelo_.reset();
  auto grade = TRegistroClasses::CriaOuGenerica("TProdutoGrade");
  grade->SetFiltro("ATIVO", tcIgual, Variant("S"));
  grade->SetFiltro("CODPRODUTO", tcIgual, Variant(CODPRODUTO));
  cdsProduto_Grade.Close();
  cdsProduto_Grade.ClearFieldDefs();
  grade->CriaCamposCDS(cdsProduto_Grade, true);
  grade->BDToClientDataset(cdsProduto_Grade);
  static const std::pair<const char*, const char*> kLegendas[] = {
      {"DESCRICAO", "Sigla"}, {"DESCRICAOGRADE", "Descrição"}, {"PRECO", "Preço"},
      {"REFERENCIA", "Referência"}, {"QUANTIDADE", "Estoque"}};
  std::vector<std::string> colunas;
  for (const auto& [campo, legenda] : kLegendas)
    if (auto* f = cdsProduto_Grade.FindField(campo)) {
      f->DisplayLabel = legenda;
      colunas.emplace_back(campo);
    }
  if (auto* f = cdsProduto_Grade.FindField("PRECO")) f->DisplayFormat = "#,##0.00";
  // A variant without a stock row shows 0.
  if (auto* f = cdsProduto_Grade.FindField("QUANTIDADE")) {
    f->DisplayFormat = "0.##";
    for (cdsProduto_Grade.First(); !cdsProduto_Grade.Eof(); cdsProduto_Grade.Next())
      if (f->IsNull()) {
        cdsProduto_Grade.Edit();
        f->SetValue(Variant(0.0));
        cdsProduto_Grade.Post();
      }
  }
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsProduto_Grade);
  qv::core::gui::LigaGrid(grid_, modelo_.get());
  modelo_->SetColunas(colunas);
  btnSelecionar_->setEnabled(!cdsProduto_Grade.IsEmpty());
  if (!cdsProduto_Grade.IsEmpty()) cdsProduto_Grade.First();
}

void TForm_input_ProdutoGrade::Selecionar() {
  // With no variant there is nothing to hand back.
  if (!cdsProduto_Grade.Active() || cdsProduto_Grade.IsEmpty()) return;
  setProperty("GRADE", QVariant::fromValue<qlonglong>(cdsProduto_Grade.FieldByName("CODIGO").AsInteger()));
  accept();
}

void TForm_input_ProdutoGrade::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    Selecionar();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace qv::registers
