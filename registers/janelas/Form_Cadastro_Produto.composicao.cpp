// The product window's tab "Composição": the inputs a product is made of (other products and their
// quantities per unit), whose costs add up to the product's suggested cost, saved with the product.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/base/API.h"
#include "core/data/Filtro.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/Produto.h"
#include "registers/ProdutoRegras.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::Variant;
namespace gui = qv::core::gui;

namespace {

// "Custo Insumo" of the current row: the quantity at the input's cost, rounded.
void CalculaCustoInsumo(qv::data::DataSet& ds) {
  // Neither input updates this column by itself: it changes only when this runs, from
  // AdicionaInsumo and CarregaInsumos, with the row in edit. For example, 0.25 at a cost of 10.00
  // gives 2.50.
  ds.FieldByName("CUSTOINSUMO")
      .SetValue(Variant(qv::core::API::Arredonda(ds.FieldByName("QUANTIDADE").AsFloat() *
                                                 ds.FieldByName("CUSTO").AsFloat())));
}

}  // namespace

// Decided from the field, not from the check box, so it works both at creation and after a click.
// The Active and IsEmpty tests come first so that the field is read only when there is a row
// behind it.
void TForm_Cadastro_Produto::ExibeDadosFracao() {
  gbDadosFracaoProduto->setVisible(cdsDados.Active() && !cdsDados.IsEmpty() &&
                                   cdsDados.FieldByName("VENDAFRACIONADO").AsString() == "S");
}

// Builds the tab from the bottom up: dataset columns first, then the editors and grid bound to
// them, then the button handlers. pcDadosProduto must already exist. The other composition methods
// depend on the widgets and columns made here, so this has to run before them.
void TForm_Cadastro_Produto::CriaComposicao() {
  auto& ds = cdsInsumos;
  qv::core::TRegistroClasses::CriaOuGenerica("TProdutoInsumo")->CriaCamposCDS(ds, true);
  ds.Close();
  // Two columns added by hand before the dataset is created: PesquisaInsumo fills the stock,
  // CalculaCustoInsumo the cost of the row.
  ds.AddFieldDef("QUANTIDADEATUAL", qv::core::ftFloat);
  ds.AddFieldDef("CUSTOINSUMO", qv::core::ftFloat);
  ds.CreateDataSet();
  const std::pair<const char*, const char*> rotulos[] = {
      {"CODIGOEXTERNOPRODUTO", "Código"}, {"NOMEPRODUTO", "Descrição"}, {"UNIDADE", "Un"},
      {"PRECO", "Preço"},                 {"TIPO", "Tipo"},             {"QUANTIDADE", "Quantidade"},
      {"PERMITEALTERAR", "Permite Alterar"}, {"CUSTOINSUMO", "Custo Insumo"}, {"QUANTIDADEATUAL", "Estoque Atual"},
      {"CUSTO", "Valor Custo"}};
  for (const auto& [campo, texto] : rotulos) ds.FieldByName(campo).DisplayLabel = texto;
  // Quantities can be small fractions of a unit, so four places are shown: 0.125 appears with a
  // trailing zero.
  ds.FieldByName("QUANTIDADE").DisplayFormat = "#0.0000";
  ds.FieldByName("PRECO").Currency = true;
  ds.FieldByName("CUSTOINSUMO").Currency = true;

  tsComposicao = new QWidget;
  tsComposicao->setObjectName(QStringLiteral("tsComposicao"));
  pcDadosProduto->addTab(tsComposicao, QStringLiteral("Composição"));
  auto* v = new QVBoxLayout(tsComposicao);
  auto* botoes = new QHBoxLayout;
  auto* incluir = janelas::Botao(tsComposicao, botoes, "btnIncluirInsumo", "Incluir");
  auto* alterar = janelas::Botao(tsComposicao, botoes, "btnAlterarInsumo", "Alterar");
  auto* excluir = janelas::Botao(tsComposicao, botoes, "btnExcluirInsumo", "Excluir");
  auto* adicionar = janelas::Botao(tsComposicao, botoes, "btnSalvarInsumo", "Adicionar");
  auto* cancelar = janelas::Botao(tsComposicao, botoes, "btnCancelarInsumo", "Cancelar");
  botoes->addStretch(1);
  v->addLayout(botoes);

  grpCadastroInsumos = new QGroupBox(tsComposicao);
  grpCadastroInsumos->setObjectName(QStringLiteral("grpCadastroInsumos"));
  auto* h = new QHBoxLayout(grpCadastroInsumos);
  // peso is the column's stretch in the row: the description takes three shares of the spare width
  // where the others take one.
  auto coluna = [this, h](const char* rotulo, QWidget* editor, int peso = 1) {
    auto* c = new QVBoxLayout;
    c->addWidget(new QLabel(QString::fromUtf8(rotulo), grpCadastroInsumos));
    c->addWidget(editor);
    h->addLayout(c, peso);
  };
  edtbtnCodProdutoInsumo = new QLineEdit(grpCadastroInsumos);
  edtbtnCodProdutoInsumo->setObjectName(QStringLiteral("edtbtnCodProdutoInsumo"));
  // Digits only, since PesquisaInsumo parses the text as an integer. The pattern also accepts an
  // empty text, which the handler below filters out.
  edtbtnCodProdutoInsumo->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtbtnCodProdutoInsumo));
  auto* codigo = new QWidget(grpCadastroInsumos);
  auto* hc = new QHBoxLayout(codigo);
  hc->setContentsMargins(0, 0, 0, 0);
  hc->addWidget(edtbtnCodProdutoInsumo);
  auto* lupa = new QPushButton(QStringLiteral("..."), codigo);
  lupa->setObjectName(QStringLiteral("btnPesquisaInsumo"));
  lupa->setFixedWidth(28);
  hc->addWidget(lupa);
  coluna("Cód. Produto", codigo);
  // These editors only show what PesquisaInsumo and CalculaCustoInsumo put in the row; the user
  // types just the code, the quantity and the permission.
  auto leitura = [&ds](const char* nome, const char* campo) {
    auto* e = gui::EditorLigado<gui::DbEdit>(nome, ds, campo);
    e->setReadOnly(true);
    return e;
  };
  coluna("Descrição", leitura("edtDescricaoInsumo", "NOMEPRODUTO"), 3);
  coluna("UN", leitura("edtUnidadeInsumo", "UNIDADE"));
  coluna("Valor Custo", leitura("edtCustoInsumo", "CUSTO"));
  coluna("Estoque Atual", leitura("edtEstoqueAtualInsumo", "QUANTIDADEATUAL"));
  coluna("Custo Total", leitura("edtCustoTotalInsumo", "CUSTOINSUMO"));
  coluna("Quantidade", gui::EditorLigado<gui::DbNumberEdit>("edtQuantidade", ds, "QUANTIDADE"));
  auto* permite = gui::EditorLigado<gui::DbCheckBox>("cbPermiteAlterarQuantidade", ds, "PERMITEALTERAR");
  permite->setText(QStringLiteral("Permite Alterar Quantidade"));
  h->addWidget(permite);
  v->addWidget(grpCadastroInsumos);

  auto* grade = new QTableView(tsComposicao);
  grade->setObjectName(QStringLiteral("grDadosInsumo"));
  // A Qt view does not own its model, so the form keeps it in a member that outlives this method.
  modeloInsumos_ = std::make_unique<gui::DataSetTableModel>(ds);
  modeloInsumos_->SetColunas(
      {"CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "UNIDADE", "PRECO", "TIPO", "QUANTIDADE", "PERMITEALTERAR", "CUSTOINSUMO"});
  grade->setModel(modeloInsumos_.get());
  gui::LigaGrid(grade, modeloInsumos_.get());
  grade->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(grade, 1);
  lblPrecoSugerido = new QLabel(tsComposicao);
  lblPrecoSugerido->setObjectName(QStringLiteral("lblPrecoSugerido"));
  lblPrecoSugerido->setAlignment(Qt::AlignRight);
  v->addWidget(lblPrecoSugerido);
  // Must come after the buttons, the group and the grid exist, because it looks the grid up by
  // object name and uses the result directly.
  ExibeEdicaoInsumo(false);
  CalculaCustoTotalComposicao();

  // A product sold in fractions: the fraction limits and how a mix of fractions is charged.
  auto* fracionada = gui::EditorLigado<gui::DbCheckBox>("cbVendaFracionada", cdsDados, "VENDAFRACIONADO");
  fracionada->setText(QStringLiteral("Venda Fracionada"));
  fracionada->setParent(tsComposicao);
  v->addWidget(fracionada);
  gbDadosFracaoProduto = new QGroupBox(QStringLiteral("Dados de Fração do Produto"), tsComposicao);
  gbDadosFracaoProduto->setObjectName(QStringLiteral("gbDadosFracaoProduto"));
  // The codes stored in FRACAOTIPOCOBRANCA, with their texts; the combo below looks them up here.
  janelas::Lista(cdsTipoCobrancaFracao, {{0, "Proporcional"}, {1, "Menor Valor"}, {2, "Maior Valor"}});
  auto* hf = new QHBoxLayout(gbDadosFracaoProduto);
  const std::pair<const char*, QWidget*> fracao[] = {
      {"Fração Mínima", gui::EditorLigado<gui::DbNumberEdit>("edtFracaoMinima", cdsDados, "FRACAOMINIMA")},
      {"Fração Máxima", gui::EditorLigado<gui::DbNumberEdit>("edtFracaoMaxima", cdsDados, "FRACAOMAXIMA")},
      {"Tipo Cobrança", [this] {
         // Built in a lambda called on the spot, because the combo needs its lookup set before it
         // joins the array as a plain widget.
         auto* c = gui::EditorLigado<gui::DbLookupCombo>("lcbFracaoTipoCobranca", cdsDados, "FRACAOTIPOCOBRANCA");
         c->SetLookup(&cdsTipoCobrancaFracao, "CODIGO", "DESCRICAO");
         return static_cast<QWidget*>(c);
       }()}};
  for (const auto& [rotulo, editor] : fracao) {
    hf->addWidget(new QLabel(QString::fromUtf8(rotulo), gbDadosFracaoProduto));
    editor->setParent(gbDadosFracaoProduto);
    hf->addWidget(editor);
  }
  auto* dica = new QLabel(QStringLiteral("(?)"), gbDadosFracaoProduto);
  dica->setObjectName(QStringLiteral("imgDicaFracao"));
  dica->setToolTip(QStringLiteral("Tipo de Cobrança default para fração:\r\n- Proporcional: Cobrado proporcionalmente as "
                                  "frações selecionadas.\r\n- Menor Valor: Cobrado o valor das frações selecionadas "
                                  "com o menor preço.\r\n- Maior Valor: Cobrado o valor das frações selecionadas com "
                                  "o maior preço."));
  hf->addWidget(dica);
  hf->addStretch(1);
  v->addWidget(gbDadosFracaoProduto);
  // Qt emits clicked for user action only, not for setChecked, so code that changes the field
  // itself has to call ExibeDadosFracao.
  connect(fracionada, &QCheckBox::clicked, this, [this] { ExibeDadosFracao(); });
  ExibeDadosFracao();

  connect(incluir, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      ExibeEdicaoInsumo(true);
      // A row already in insert or edit is kept; appending again would start a second one.
      if (!janelas::EmEdicao(cdsInsumos)) NovoInsumo();
      edtbtnCodProdutoInsumo->clear();
      edtbtnCodProdutoInsumo->setFocus();
    });
  });
  connect(alterar, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (cdsInsumos.IsEmpty()) return;
      ExibeEdicaoInsumo(true);
      cdsInsumos.Edit();
      // The code box is not bound to the dataset, so the row's code is copied into it by hand.
      edtbtnCodProdutoInsumo->setText(QString::fromStdString(cdsInsumos.FieldByName("CODIGOEXTERNOPRODUTO").AsString()));
      edtbtnCodProdutoInsumo->setFocus();
    });
  });
  connect(excluir, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (cdsInsumos.IsEmpty()) return;
      cdsInsumos.Delete();
      // The deleted row may have been the last input of TIPO 1, or the last input altogether,
      // which changes the product types on offer.
      FiltraTipoProdutoComposicao();
      CalculaCustoTotalComposicao();
    });
  });
  connect(adicionar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AdicionaInsumo(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] {
    // This also discards the blank row that AdicionaInsumo leaves open after each addition.
    if (janelas::EmEdicao(cdsInsumos)) cdsInsumos.Cancel();
    ExibeEdicaoInsumo(false);
  });
  qv::core::gui::AoInformarCodigo(edtbtnCodProdutoInsumo, [this] {
    const std::string codigo = edtbtnCodProdutoInsumo->text().trimmed().toStdString();
    if (!codigo.empty()) qv::ui::guarded([this, codigo] { PesquisaInsumo(codigo, false); });
  });
  // With the dialog requested, the text argument is not read, so it goes empty.
  connect(lupa, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaInsumo({}, true); }); });
}

// Switches between browsing and typing one input. The grid is disabled while typing so that the
// user cannot move to another row from it in the middle of an edit.
void TForm_Cadastro_Produto::ExibeEdicaoInsumo(bool exibe) {
  janelas::MostraBotoes(this, {"btnIncluirInsumo", "btnAlterarInsumo", "btnExcluirInsumo"}, !exibe);
  janelas::MostraBotoes(this, {"btnSalvarInsumo", "btnCancelarInsumo"}, exibe);
  grpCadastroInsumos->setVisible(exibe);
  findChild<QTableView*>(QStringLiteral("grDadosInsumo"))->setEnabled(!exibe);
}

void TForm_Cadastro_Produto::NovoInsumo() {
  cdsInsumos.Append();
  // Only the starting value: PesquisaInsumo turns it to "S" once a product is chosen.
  cdsInsumos.FieldByName("PERMITEALTERAR").SetAsString("N");
}

// Finds a product and copies it into the row being typed. A typed code is tried first by direct
// read; if it is not an integer or nothing matches, the search dialog opens, as it does at once
// when abreDialogo is true.
void TForm_Cadastro_Produto::PesquisaInsumo(const std::string& valor, bool abreDialogo) {
  auto produto = std::make_unique<TProduto>();
  produto->SetCarregaSubClasses(false);
  // The fixed filters: an active product, never the product itself, nor one of the kinds that
  // cannot be an input.
  auto fixos = [this](TProduto& p) {
    p.SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
    // A combo additionally refuses inputs of TIPO 1. FiltraTipoProdutoComposicao keeps the same
    // rule from the other side, by withdrawing the combo type from a TIPO 4 product that has such
    // an input.
    if (Int("TIPO") == produto_regras::kTipoCombo) p.SetFiltro("TIPO", qv::core::tcDiferente, Variant("1"), {}, true);
    p.SetFiltroLista("TIPO", qv::core::tcNotIn, qv::core::TListaIn::Verificada("( 7 , 8 , 100 )"), true);
    // A product not saved yet has no positive code, so there is nothing of its own to exclude.
    if (Int("CODIGO") > 0) p.SetFiltro("CODIGO", qv::core::tcDiferente, Variant(Int("CODIGO")), {}, true);
  };
  fixos(*produto);
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  {
    janelas::Espera espera("Pesquisando, aguarde...");
    if (!abreDialogo) {
      if (const auto n = qv::data::ParseInteiro(valor)) {
        produto->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(*n));
        if (produto->Read()) escolhido = std::move(produto);
      }
      if (!escolhido) {
        // The failed read left the typed code among the filters. A fresh object with only the
        // fixed ones lets the dialog list every eligible product.
        produto = std::make_unique<TProduto>();
        produto->SetCarregaSubClasses(false);
        fixos(*produto);
      }
    }
    if (!escolhido) escolhido = gui::TPesquisa::PesquisaClasseProduto(std::move(produto));
  }
  // Covers a dialog closed without a choice. Nothing has touched the row so far, so the typing
  // goes on as it was.
  if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  const Variant insumo = escolhido->GetCampo("CODIGO");
  // The row being typed is set aside while the list is searched for the same input.
  const bool editava = janelas::EmEdicao(cdsInsumos);
  // State and position are taken before Cancel, which ends the insert or edit and would lose both.
  const bool nova = cdsInsumos.State() == qv::data::DataSetState::dsInsert;
  const int linha = cdsInsumos.RecNo();
  // Cancel also drops a quantity typed earlier in this row, so the code is entered first and the
  // quantity after it.
  if (editava) cdsInsumos.Cancel();
  const bool repetido = cdsInsumos.Locate("CODPRODUTOINSUMO", {insumo});
  auto retoma = [&] {
    // Locate may have moved the cursor: when row 2 is being altered and the match is row 3, this
    // returns to row 2 and edits it again. A new row vanished with Cancel, so it is appended
    // afresh.
    if (!nova && linha > 0 && !cdsInsumos.IsEmpty()) {
      cdsInsumos.SetRecNo(linha);
      cdsInsumos.Edit();
    } else {
      NovoInsumo();
    }
  };
  if (repetido) {
    gui::API::Mensagem("Insumo já adicionado", qv::core::TmAviso);
    // Back into edit even on refusal, since AdicionaInsumo ignores the button when no row is being
    // typed.
    retoma();
    edtbtnCodProdutoInsumo->setFocus();
    return;
  }
  retoma();
  auto& ds = cdsInsumos;
  // The row takes the price, cost and unit the product has at this moment. CUSTOINSUMO is left for
  // AdicionaInsumo, because the quantity is still to come.
  ds.FieldByName("CODPRODUTOINSUMO").SetValue(insumo);
  ds.FieldByName("CODIGOEXTERNOPRODUTO").SetValue(escolhido->GetCampo("CODIGOEXTERNO"));
  ds.FieldByName("NOMEPRODUTO").SetValue(escolhido->GetCampo("DESCRICAO"));
  ds.FieldByName("PRECO").SetValue(escolhido->GetCampo("PRECO"));
  ds.FieldByName("CUSTO").SetValue(escolhido->GetCampo("CUSTO"));
  ds.FieldByName("UNIDADE").SetValue(escolhido->GetCampo("CODUNIDADESAIDA"));
  ds.FieldByName("TIPO").SetValue(escolhido->GetCampo("TIPO"));
  // Stock is that of the company of the active session.
  ds.FieldByName("QUANTIDADEATUAL")
      .SetValue(Variant(qv::reports::TConsulta().PegaTotalEstoqueInsumo(insumo.TryInt64().value_or(0),
                                                                        qv::core::SessaoAtiva().IDEmpresa())));
  ds.FieldByName("PERMITEALTERAR").SetAsString("S");
  edtbtnCodProdutoInsumo->setText(QString::fromStdString(escolhido->GetCampo("CODIGOEXTERNO").AsString()));
  if (auto* q = findChild<QWidget*>(QStringLiteral("edtQuantidade"))) q->setFocus();
}

bool TForm_Cadastro_Produto::ValidaInsumo() {
  std::string erros;
  const auto& ds = cdsInsumos;
  // The least quantity accepted is 0.001; 0.0005 is refused, as are zero and negatives. Both
  // checks run before the message, so the user sees every problem at once.
  if (ds.FieldByName("QUANTIDADE").AsFloat() < 0.001) erros += "Quantidade inválida!\r\n";
  if (ds.FieldByName("CODPRODUTOINSUMO").IsNull()) erros += "Código de Insumo inválido!\r\n";
  if (erros.empty()) return true;
  gui::API::Mensagem(erros, qv::core::TmAviso);
  return false;
}

void TForm_Cadastro_Produto::AdicionaInsumo() {
  if (!janelas::EmEdicao(cdsInsumos)) return;
  if (!ValidaInsumo()) return;
  // The cost is written while the row is still in edit. The filter and the total come after Post
  // because both walk the whole dataset and move its cursor.
  CalculaCustoInsumo(cdsInsumos);
  cdsInsumos.Post();
  FiltraTipoProdutoComposicao();
  CalculaCustoTotalComposicao();
  // The editor stays open for the next input.
  NovoInsumo();
  edtbtnCodProdutoInsumo->clear();
  edtbtnCodProdutoInsumo->setFocus();
}

// Replaces what the tab shows with a product's inputs. It needs CriaComposicao to have run, for
// the columns and the widgets alike.
void TForm_Cadastro_Produto::CarregaInsumos(const qv::core::TListaObjetos& lista) {
  qv::core::TClasseBase::ListToClientDataSet(lista, cdsInsumos);
  // The row costs are worked out again from quantity and cost, so the total below does not depend
  // on the list bringing them.
  for (cdsInsumos.First(); !cdsInsumos.Eof(); cdsInsumos.Next()) {
    cdsInsumos.Edit();
    CalculaCustoInsumo(cdsInsumos);
    cdsInsumos.Post();
  }
  ExibeEdicaoInsumo(false);
  FiltraTipoProdutoComposicao();
  CalculaCustoTotalComposicao();
}

// Narrows the product types on offer to those that fit the inputs. Without inputs all types are
// offered; with inputs, only 4 and the combo; and for a TIPO 4 product with an input of TIPO 1,
// only 4. It has to run again whenever the inputs change.
void TForm_Cadastro_Produto::FiltraTipoProdutoComposicao() {
  if (!cdsProdutoTipo.Active()) return;
  if (cdsInsumos.IsEmpty()) {
    cdsProdutoTipo.SetFiltered(false);
    return;
  }
  bool insumoTipo1 = false;
  // The loop below ends past the last row, so the position is kept and restored for the caller.
  const int linha = cdsInsumos.RecNo();
  for (cdsInsumos.First(); !cdsInsumos.Eof(); cdsInsumos.Next())
    insumoTipo1 = insumoTipo1 || cdsInsumos.FieldByName("TIPO").AsInteger() == 1;
  if (linha > 0) cdsInsumos.SetRecNo(linha);
  // Example: a TIPO 4 product with inputs of types 1 and 3 gives true and leaves only 4; with
  // types 2 and 3 it gives false and the combo stays too.
  const bool soQuatro = Int("TIPO") == 4 && insumoTipo1;
  cdsProdutoTipo.SetFiltered(false);
  // soQuatro is captured by value because the filter goes on being used after this method returns.
  cdsProdutoTipo.SetFilter([soQuatro](const qv::data::Registro& r) {
    const auto t = r["CODIGO"].TryInt64().value_or(-1);
    return t == 4 || (!soQuatro && t == produto_regras::kTipoCombo);
  });
  cdsProdutoTipo.SetFiltered(true);
}

// Adds the already rounded row costs, so the total agrees with the grid: two rows of 1.67 give
// 3.34. Unlike FiltraTipoProdutoComposicao, it does not restore the position but leaves the cursor
// on the first row.
double TForm_Cadastro_Produto::CalculaCustoTotalComposicao() {
  double total = 0;
  for (cdsInsumos.First(); !cdsInsumos.Eof(); cdsInsumos.Next()) total += cdsInsumos.FieldByName("CUSTOINSUMO").AsFloat();
  if (!cdsInsumos.IsEmpty()) cdsInsumos.First();
  // The total is returned even when there is no label to show it. Brazilian format writes 1234.5
  // as 1.234,50.
  if (lblPrecoSugerido)
    lblPrecoSugerido->setText(QStringLiteral("Preço Sugerido: R$ ") +
                              QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2));
  return total;
}

}  // namespace qv::registers
