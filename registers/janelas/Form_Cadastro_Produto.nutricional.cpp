// The product window's tab "Outras Informações", group "Informações Nutricionais": the lines of the
// product's nutrition facts, edited in the window and saved with the product.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

namespace gui = qv::core::gui;

// Builds the tab for nutrition facts and stock lots and runs a small include, save, cancel and
// delete cycle on cdsProdutoTabelaNutricional. The editors are bound to that dataset, so "Incluir"
// appends a row first and the typing goes into it until "Salvar" posts it or "Cancelar" drops it.
// ExibeEdicaoNutricional switches the buttons and the editing box between the two states but
// leaves the dataset to its callers. The lot buttons work apart from this cycle: they open a
// search filtered by the product's code.
void TForm_Cadastro_Produto::CriaNutricional() {
  auto& ds = cdsProdutoTabelaNutricional;
  qv::core::TRegistroClasses::CriaOuGenerica("TProdutoTabelaNutricional")->CriaCamposCDS(ds, true);
  if (!ds.Active()) ds.CreateDataSet();
  // The class brings more fields than the grid should show, so visibility is set by name and a
  // field added to the class later stays hidden.
  for (int i = 0; i < ds.FieldCount(); ++i) {
    const std::string& n = ds.Fields(i).FieldName();
    ds.Fields(i).Visible = n == "DESCRICAO" || n == "VALORNUTRICIONAL" || n == "VALORPERCENTNUTRICIONAL";
  }
  ds.FieldByName("DESCRICAO").DisplayLabel = "Descrição";
  ds.FieldByName("VALORNUTRICIONAL").DisplayLabel = "Valor Nutricional";
  ds.FieldByName("VALORPERCENTNUTRICIONAL").DisplayLabel = "%";
  ds.FieldByName("VALORPERCENTNUTRICIONAL").DisplayFormat = "##,###,#0.00";

  tsOutrasInformacoes = new QWidget;
  tsOutrasInformacoes->setObjectName(QStringLiteral("tsOutrasInformacoes"));
  pcDadosProduto->addTab(tsOutrasInformacoes, QStringLiteral("Outras Informações"));
  auto* v = new QVBoxLayout(tsOutrasInformacoes);
  auto* grupo = new QGroupBox(QStringLiteral("Informações Nutricionais"), tsOutrasInformacoes);
  v->addWidget(grupo, 1);
  auto* g = new QVBoxLayout(grupo);

  auto* operacoes = new QGroupBox(QStringLiteral("Operações"), grupo);
  auto* botoes = new QHBoxLayout(operacoes);
  auto* incluir = janelas::Botao(operacoes, botoes, "btnIncluirProdutoTabelaNutricional", "Incluir");
  auto* excluir = janelas::Botao(operacoes, botoes, "btnExcluirProdutoTabelaNutricional", "Excluir");
  auto* salvar = janelas::Botao(operacoes, botoes, "btnSalvarProdutoTabelaNutricional", "Salvar");
  auto* cancelar = janelas::Botao(operacoes, botoes, "btnCancelarProdutoTabelaNutricional", "Cancelar");
  botoes->addStretch(1);
  g->addWidget(operacoes);

  gbDadosInformacaoNutricional = new QGroupBox(QStringLiteral("Dados"), grupo);
  gbDadosInformacaoNutricional->setObjectName(QStringLiteral("gbDadosInformacaoNutricional"));
  auto* h = new QHBoxLayout(gbDadosInformacaoNutricional);
  // One entry gives both the bound field and the caption, and the field name also ends the
  // editor's object name. DESCRICAO yields "edtNutricionalDESCRICAO", which the "Incluir" handler
  // looks up, so the two must change together.
  const std::pair<const char*, const char*> campos[] = {
      {"DESCRICAO", "Descrição"},
      {"VALORNUTRICIONAL", "Valor Nutricional (Ex: 70 kcal)"},
      {"VALORPERCENTNUTRICIONAL", "Valor Nutricional em percentual (%)"}};
  for (const auto& [campo, rotulo] : campos) {
    auto* coluna = new QVBoxLayout;
    coluna->addWidget(new QLabel(QString::fromUtf8(rotulo), gbDadosInformacaoNutricional));
    const std::string nome = std::string("edtNutricional") + campo;
    QLineEdit* e = nullptr;
    // string_view compares the characters; comparing the two const char pointers would test
    // addresses instead. The percentage gets a numeric editor, while the nutritional value is free
    // text because it carries its unit.
    if (std::string_view(campo) == "VALORPERCENTNUTRICIONAL") {
      e = gui::EditorLigado<gui::DbNumberEdit>(nome.c_str(), ds, campo);
    } else {
      e = gui::EditorLigado<gui::DbEdit>(nome.c_str(), ds, campo);
      gui::Maiusculas(e);
    }
    // The editor is made without a parent; this places it in the box, which then also owns and
    // destroys it.
    e->setParent(gbDadosInformacaoNutricional);
    coluna->addWidget(e);
    h->addLayout(coluna, std::string_view(campo) == "DESCRICAO" ? 2 : 1);
  }
  g->addWidget(gbDadosInformacaoNutricional);

  auto* lista = new QTableView(grupo);
  lista->setObjectName(QStringLiteral("grProdutoTabelaNutricional"));
  // A view does not own its model, so the window keeps it in a member for as long as the grid uses
  // it.
  modeloNutricional_ = std::make_unique<gui::DataSetTableModel>(ds);
  lista->setModel(modeloNutricional_.get());
  lista->setSelectionBehavior(QAbstractItemView::SelectRows);
  lista->horizontalHeader()->setStretchLastSection(true);
  g->addWidget(lista, 1);
  // Has to follow the creation of the buttons and of the editing box, which it finds by name or
  // uses through its pointer.
  ExibeEdicaoNutricional(false);

  // The product's stock lots, looked up in the search window.
  auto* medicamentos = new QGroupBox(QStringLiteral("Medicamentos"), tsOutrasInformacoes);
  medicamentos->setObjectName(QStringLiteral("gbMedicamentos"));
  auto* linhaLotes = new QHBoxLayout(medicamentos);
  auto* lotes = janelas::Botao(medicamentos, linhaLotes, "btnVerificarLotes", "Verificar Lotes");
  auto* lotesAtivos = janelas::Botao(medicamentos, linhaLotes, "btnVerificarLotesAtivos", "Verificar Lotes Ativos");
  linhaLotes->addStretch(1);
  v->addWidget(medicamentos);
  connect(lotes, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { VerificaLotes(false); }); });
  connect(lotesAtivos, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { VerificaLotes(true); }); });

  connect(incluir, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      ExibeEdicaoNutricional(true);
      cdsProdutoTabelaNutricional.Append();
      // Focus is set after the box has been made visible, since a hidden widget cannot take it.
      if (auto* e = findChild<QWidget*>(QStringLiteral("edtNutricionalDESCRICAO"))) e->setFocus();
    });
  });
  connect(salvar, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      ExibeEdicaoNutricional(false);
      // Posting changes the dataset in memory. The test avoids a Post when no row is being edited.
      if (janelas::EmEdicao(cdsProdutoTabelaNutricional)) cdsProdutoTabelaNutricional.Post();
    });
  });
  connect(cancelar, &QPushButton::clicked, this, [this] {
    ExibeEdicaoNutricional(false);
    // Cancelling drops the row that "Incluir" appended, so no blank line stays in the grid.
    if (janelas::EmEdicao(cdsProdutoTabelaNutricional)) cdsProdutoTabelaNutricional.Cancel();
  });
  connect(excluir, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // The empty test comes first, so the question is not asked when there is nothing to delete;
      // the row removed is the dataset's current one.
      if (!cdsProdutoTabelaNutricional.IsEmpty() &&
          gui::API::Mensagem("Deseja excluir o item selecionado?", qv::core::TmConfirma))
        cdsProdutoTabelaNutricional.Delete();
    });
  });
}

void TForm_Cadastro_Produto::VerificaLotes(bool soAtivos) {
  // Lots are searched by the product's code, which a product still being included does not have;
  // searching for 0 would say nothing about it.
  if (Int("CODIGO") <= 0) {
    gui::API::Mensagem("Produto em inclusão", qv::core::TmAviso);
    return;
  }
  auto lote = qv::core::TRegistroClasses::CriaOuGenerica("TEstoqueLote");
  lote->SetFiltro("CODPRODUTO", qv::core::tcIgual, qv::core::Variant(Int("CODIGO")), {}, true);
  // Active means a quantity strictly above zero: a lot with 0.5 left is listed and one with 0 is
  // not.
  if (soAtivos) lote->SetFiltro("QUANTIDADE", qv::core::tcMaiorQue, qv::core::Variant(0.0), {}, true);
  // The search takes over the filtered object, so lote must not be used after this call.
  gui::TPesquisa::PesquisaClasse(std::move(lote), nullptr, "Controle de Lote", true);
}

// The two pairs of buttons exclude each other: while editing, "Salvar" and "Cancelar" replace
// "Incluir" and "Excluir". This keeps a second row from being started, or the list from being cut,
// during an edit.
void TForm_Cadastro_Produto::ExibeEdicaoNutricional(bool editando) {
  janelas::MostraBotoes(this, {"btnIncluirProdutoTabelaNutricional", "btnExcluirProdutoTabelaNutricional"}, !editando);
  janelas::MostraBotoes(this, {"btnSalvarProdutoTabelaNutricional", "btnCancelarProdutoTabelaNutricional"}, editando);
  gbDadosInformacaoNutricional->setVisible(editando);
}

}  // namespace qv::registers
