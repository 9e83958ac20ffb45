// The inbound-invoice window's sale-price updates and range insertion.
#include <QApplication>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <map>

#include "app/sessao/DMAuxiliares.h"
#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Permissao.h"
#include "core/net/Sessao.h"
#include "platform/data/Currency.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "purchases/PrecoVenda.h"
#include "purchases/janelas/CelulaComBotao.h"
#include "purchases/janelas/DialogosCompras.h"
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"
#include "reports/Consulta.h"

namespace qv::compras {

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;

namespace {

// Both sale-price paths check the "Alterar" permission of this window, not of the invoice window,
// because they change the price of a product.
constexpr const char* kJanelaProduto = "Form_Cadastro_Produto";

// True while the current item has unposted changes, whether it is an existing record or a new one.
// Callers use it to post before moving through the items and to avoid calling Edit twice.
bool EmEdicaoItem(const DataSet& ds) {
  return ds.State() == qv::data::DataSetState::dsEdit || ds.State() == qv::data::DataSetState::dsInsert;
}
// A field the dataset lacks is skipped silently, so callers can write a fixed list of fields
// without checking that each one exists.
void PoeItem(DataSet& ds, std::string_view campo, const Variant& v) {
  if (auto* f = ds.FindField(campo)) f->SetValue(v);
}
// A missing field and a value that does not convert to an integer both give 0, which callers
// testing for a product code treat as "no product".
std::int64_t IntItem(const DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  return f ? f->Value().TryInt64().value_or(0) : 0;
}
// Missing and null fields read as 0, so a result of 0 does not tell an empty value from a real
// zero.
double Real(const DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Upper-cased so that it can be compared with the supplier's state, which is upper-cased too.
// Empty when the record of the logged-in company cannot be read.
std::string UFDaEmpresa() {
  qv::core::TClasseBase e{"TEmpresa"};
  return e.Read(std::to_string(qv::core::EmpresaLogada())) ? qv::text::Maiusculas(e.GetCampo("UF").AsString()) : std::string();
}

// The item grid's "Valor Venda" cell of an item with a product: its price beside the ellipsis that
// opens the sale-price update of that item.
class EditorValorVendaGrade : public QStyledItemDelegate {
 public:
  explicit EditorValorVendaGrade(TForm_Cadastro_NotasEntrada* janela) : QStyledItemDelegate(janela), janela_(janela) {}

  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& i) const override {
    auto* modelo = qobject_cast<const qv::core::gui::DataSetTableModel*>(i.model());
    // Returning no editor leaves the cell as plain text, so a row without a product offers no
    // button.
    if (!modelo || modelo->Valor(i.row(), "CODPRODUTO").TryInt64().value_or(0) <= 0) return nullptr;
    auto* valor = new QLabel(i.data(Qt::DisplayRole).toString());
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The button's handler captures the window and the row number rather than the delegate or the
    // index. The row is the one the editor was opened on, and AtualizaPrecoVendaGrid checks it
    // again before use.
    auto* janela = janela_;
    auto* celula = CelulaComBotao(const_cast<EditorValorVendaGrade*>(this), pai, valor, "btnValorVendaItem",
                                  QStringLiteral("..."),
                                  [janela, linha = i.row()] { janela->AtualizaPrecoVendaGrid(linha); });
    celula->setObjectName(QStringLiteral("pnValorVendaItem"));
    return celula;
  }
  // The label is already filled in createEditor, so there is nothing to load here.
  void setEditorData(QWidget*, const QModelIndex&) const override {}
  // Deliberately writes nothing: the price reaches the item only through AtualizaPrecoVenda. The
  // inherited version would try to copy a property of the editor widget into the model when the
  // cell closes.
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

 private:
  TForm_Cadastro_NotasEntrada* janela_;
};

}  // namespace

void TForm_Cadastro_NotasEntrada::MontaValorVendaGrade() {
  const int coluna = modeloItens_->ColunaDoCampo("VALORVENDAATUAL");
  if (coluna < 0) return;
  // A view does not take ownership of its delegate, so the window is passed as parent and destroys
  // it.
  gridItens_->setItemDelegateForColumn(coluna, new EditorValorVendaGrade(this));
}

// Does nothing while an item is being edited, since moving to another record would disturb that
// pending edit.
void TForm_Cadastro_NotasEntrada::AtualizaPrecoVendaGrid(int linha) {
  if (!cdsItens.Active() || linha < 0 || linha >= cdsItens.RecordCount() || EmEdicaoItem(cdsItens)) return;
  // Grid rows count from 0 and records from 1: row 0 is record 1, and the last valid row is
  // RecordCount() - 1.
  cdsItens.SetRecNo(linha + 1);
  AtualizaPrecoVenda();
  // From the grid the item was not being edited: the new price is kept in the item list at once.
  if (EmEdicaoItem(cdsItens)) cdsItens.Post();
}

// Works on the current item and leaves it in edit state when the price changed. Posting is up to
// the caller, so an item already being edited keeps its other pending changes open. Every early
// return leaves the item as it was.
void TForm_Cadastro_NotasEntrada::AtualizaPrecoVenda() {
  if (!qv::core::gui::VerificaPermissao(kJanelaProduto, "Alterar", true)) return;
  if (!cdsItens.Active() || cdsItens.IsEmpty() || IntItem(cdsItens, "CODPRODUTO") <= 0) return;
  const double custo = Real(cdsItens, "CUSTOITEM");
  const double atual = Real(cdsItens, "VALORVENDAATUAL");
  TForm_Atualiza_ValoresVenda_EntradaNotas d(qv::core::API::Arredonda(Real(cdsItens, "MARKUPCALCULADO")), custo, atual,
                                             this);
  d.exec();
  // A zero or negative value from the dialog counts as no new price. With a current price of 10,
  // results of 0, -5 and 10 all end the method without an update.
  const double novo = d.vValorVenda > 0 ? d.vValorVenda : 0;
  if (novo == 0 || novo == atual) return;
  qv::ui::EsperaAberta espera("Atualizando valor de venda");
  // The product's price is updated first; the invoice item follows only if that succeeds, so the
  // two do not diverge.
  if (!precovenda::AtualizaPrecoVenda(IntItem(cdsItens, "CODPRODUTO"), novo, custo, atual)) return;
  if (!EmEdicaoItem(cdsItens)) cdsItens.Edit();
  PoeItem(cdsItens, "VALORVENDAATUAL", Variant(Currency::FromDouble(novo)));
  CalculaCustoMarkup();
}

void TForm_Cadastro_NotasEntrada::btnAtualizaValorVendaVariosClick() {
  if (!cdsItens.Active() || cdsItens.IsEmpty()) {
    qv::ui::service().message(qv::ui::MessageKind::Warning,
                              QStringLiteral("Nota de entrada sem itens para atualização do valor de venda"));
    return;
  }
  if (!qv::core::gui::VerificaPermissao(kJanelaProduto, "Alterar", true)) return;
  // The dialog's list is filled from the items, so a pending edit is posted first to be part of
  // it.
  if (EmEdicaoItem(cdsItens)) cdsItens.Post();
  TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens d(this);
  d.AbasteceDataSetDados(cdsItens);
  d.exec();
  if (!d.AtualizaValorVenda) return;
  qv::ui::EsperaAberta espera("Atualizando Itens");
  std::vector<precovenda::LinhaPreco> linhas;
  for (d.cdsDados.First(); !d.cdsDados.Eof(); d.cdsDados.Next())
    linhas.push_back({d.cdsDados.FieldByName("CONTROLEITEM").AsInteger(), d.cdsDados.FieldByName("CODPRODUTO").AsInteger(),
                      Real(d.cdsDados, "VALORVENDAATUAL"), Real(d.cdsDados, "CUSTOITEM"),
                      Real(d.cdsDados, "VALORVENDAANTERIORAJUSTE")});
  // A failure rolls the batch back and is shown; the invoice's items keep their prices.
  precovenda::AtualizaVariosPrecos(linhas);
  std::map<std::int64_t, double> precos;
  // Keyed by item number rather than product code, so two items of the same product each receive
  // their own price.
  for (const auto& l : linhas) precos[l.CONTROLEITEM] = l.VALORVENDAATUAL;
  // Detaches the views during the loop, which visits and posts record by record; EnableControls
  // below must match it.
  cdsItens.DisableControls();
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    const auto p = precos.find(IntItem(cdsItens, "CONTROLEITEM"));
    if (p == precos.end()) continue;
    cdsItens.Edit();
    PoeItem(cdsItens, "VALORVENDAATUAL", Variant(Currency::FromDouble(p->second)));
    // Runs after the price is set and before Post, while the item is still open for editing.
    CalculaCustoMarkup();
    cdsItens.Post();
  }
  cdsItens.EnableControls();
  cdsItens.First();
}

void TForm_Cadastro_NotasEntrada::blbInsereProdutoPorFaixaClick() {
  TForm_Insere_Produtos_Faixa_NotasEntrada d(this);
  d.UFFornecedor = cdsDados.Active() ? cdsDados.FieldByName("UFFORNECEDOR").AsString() : std::string();
  d.FiltraCfop(UFDaEmpresa());
  d.exec();
  if (!d.InsereProdutosFaixa) return;
  InsereProdutosFaixa(d.CodigoInicial, d.CodigoFim, d.CodigoOrigemCst, d.CodigoCst, d.AliquotaIcms, d.Cfop,
                      d.CodigoUsuarioCadastroFaixa);
}

// Appends one invoice item per active product in the code range and returns how many were found.
// With none it returns 0 before touching the items, so even a pending edit stays open.
int TForm_Cadastro_NotasEntrada::InsereProdutosFaixa(std::int64_t inicio, std::int64_t fim, std::int64_t origem,
                                                     std::int64_t cst, double aliquota, const std::string& cfop,
                                                     std::int64_t usuario) {
  qv::ui::EsperaAberta espera("Inserindo Dados.");
  qv::core::TClasseBase leitor{"TProduto"};
  leitor.SetCarregaSubClasses(false);
  leitor.SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
  leitor.SetFiltro("CODIGOEXTERNO", qv::core::tcBetween, Variant(inicio), Variant(fim));
  // A user code of 0 or less means no restriction by user.
  if (usuario > 0) leitor.SetFiltro("CODUSUARIO", qv::core::tcIgual, Variant(usuario));
  auto produtos = leitor.BDToList();
  // The order here decides the order and numbering of the new items; products with equal external
  // codes keep the order in which they were read.
  std::stable_sort(produtos.begin(), produtos.end(), [](const auto& a, const auto& b) {
    return a->GetCampo("CODIGOEXTERNO").AsInt64() < b->GetCampo("CODIGOEXTERNO").AsInt64();
  });
  if (produtos.empty()) return 0;
  if (EmEdicaoItem(cdsItens)) cdsItens.Post();
  std::int64_t controle = 0;
  // New numbers continue from the highest in use, not from the item count, so gaps cause no
  // duplicates: items 1, 2 and 5 are followed by 6. An empty invoice starts at 1.
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) controle = std::max(controle, IntItem(cdsItens, "CONTROLEITEM"));
  std::vector<std::int64_t> codigos;
  for (const auto& p : produtos) codigos.push_back(p->GetCampo("CODIGO").AsInt64());
  // Quantities for all the products are requested in one call before the loop, not once per item.
  const auto quantidades = qv::reports::TConsulta().PegaQuantidadeAtualProduto(codigos);
  // "2." for a supplier of another state (abroad included), "1." for one of the company's.
  const std::string ufFornecedor = qv::text::Maiusculas(cdsDados.FieldByName("UFFORNECEDOR").AsString());
  const std::string prefixo = !ufFornecedor.empty() && ufFornecedor != UFDaEmpresa() ? "2." : "1.";
  // Keeps the three characters after the two-character prefix and swaps the prefix: "1.102" with a
  // supplier from another state becomes "2.102". A code shorter than five characters leaves only
  // the prefix.
  const std::string textoCfop = prefixo + (cfop.size() >= 5 ? cfop.substr(2, 3) : std::string());
  const bool temCfop = cdsCfopItens.Active() && cdsCfopItens.Locate("CFOP", {Variant(textoCfop)});
  // When the code is not located, this and the two stock settings stay null and the items are
  // still inserted.
  const Variant codCfop = temCfop ? cdsCfopItens.FieldByName("CODIGO").Value() : Variant::Null();
  const Variant movimenta = temCfop ? cdsCfopItens.FieldByName("MOVIMENTAESTOQUE").Value() : Variant::Null();
  const Variant altera = temCfop ? cdsCfopItens.FieldByName("ALTERAESTOQUE").Value() : Variant::Null();
  int n = 0;
  const int total = static_cast<int>(produtos.size());
  for (const auto& p : produtos) {
    ++n;
    qv::ui::service().showWait(QStringLiteral("Inserindo Dados.\nItem: %1 De %2").arg(n).arg(total), false);
    // A field the product lacks yields null instead of an error; the conversions below then turn
    // it into a default.
    auto campo = [&p](const char* c) { return p->CampoExiste(c) ? p->GetCampo(c) : Variant::Null(); };
    cdsItens.Append();
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"CODIGO", Variant(0)}, {"CONTROLEITEM", Variant(++controle)}, {"CODPRODUTO", campo("CODIGO")},
             {"CODIGOEXTERNOPRODUTO", campo("CODIGOEXTERNO")}, {"NOMEPRODUTO", campo("DESCRICAO")},
             {"CODCFOP", codCfop}, {"MOVIMENTAESTOQUE", movimenta}, {"ALTERAESTOQUE", altera},
             {"LOCALESTOQUE", cdsDados.FieldByName("LOCALESTOQUE").Value()}, {"CODUNIDADE", campo("CODUNIDADEENTRADA")},
             {"CODCSTORIGEM", Variant(origem)}, {"CODCST", Variant(cst)}, {"ALIQUOTAICMS", Variant(aliquota)},
             {"DESCONTOPERCENTUAL", Variant("N")}, {"IPIPERCENTUAL", Variant("N")}, {"INDICADORTOTAL", Variant(1)},
             {"LOCALIZADOVINCULO", Variant("N")}, {"INSEREVINCULOPRODUTO", Variant("N")}})
      PoeItem(cdsItens, c, v);
    const auto cstPis = campo("CODCSTPISENTRADA").TryInt64().value_or(0);
    const auto cstCofins = campo("CODCSTCOFINSENTRADA").TryInt64().value_or(0);
    PoeItem(cdsItens, "CODCSTPIS", Variant(cstPis > 0 ? cstPis : 11));
    PoeItem(cdsItens, "CODCSTCOFINS", Variant(cstCofins > 0 ? cstCofins : 11));
    // Set before the calculations below, which would otherwise start from a quantity of zero.
    if (Real(cdsItens, "QUANTIDADE") == 0) PoeItem(cdsItens, "QUANTIDADE", Variant(1.0));
    const double fator = campo("FATOR").TryDouble().value_or(0);
    // A missing or zero factor becomes 1 and a missing operation becomes "M".
    PoeItem(cdsItens, "FATOR", Variant(Currency::FromDouble(fator == 0 ? 1 : fator)));
    const std::string multdiv = campo("FATORMULTDIV").AsString();
    PoeItem(cdsItens, "FATORMULTDIV", Variant(multdiv.empty() ? std::string("M") : multdiv));
    PoeItem(cdsItens, "TIPO", campo("TIPO"));
    PoeItem(cdsItens, "GERAPRODUCAOAUTOMATICA", campo("GERAPRODUCAOAUTOMATICA"));
    PoeItem(cdsItens, "PRODUTOGRADE", campo("GRADE"));
    PoeItem(cdsItens, "CONTROLAESTOQUEUSOCONSUMO", campo("CONTROLAESTOQUEUSOCONSUMO"));
    PoeItem(cdsItens, "CODIGOBARRAS", campo("CODIGOBARRAS"));
    if (!campo("REFERENCIA").AsString().empty()) PoeItem(cdsItens, "REFERENCIA", campo("REFERENCIA"));
    // The product's own GRADE went to PRODUTOGRADE above; the item's field of the same name is a
    // separate value and starts empty.
    PoeItem(cdsItens, "GRADE", Variant::Null());
    PoeItem(cdsItens, "GRADEDESCRICAO", Variant::Null());
    const Variant custo(Currency::FromDouble(campo("CUSTO").TryDouble().value_or(0)));
    for (const char* c : {"CUSTOATUAL", "CUSTOITEM", "VALORUNITARIO"}) PoeItem(cdsItens, c, custo);
    // Only for these four codes does the ICMS base start at the product's cost; for the others the
    // field is left as Append set it.
    if (cst == 1 || cst == 2 || cst == 3 || cst == 10) PoeItem(cdsItens, "VALORBCICMS", custo);
    PoeItem(cdsItens, "VALORVENDAATUAL", Variant(Currency::FromDouble(campo("PRECO").TryDouble().value_or(0))));
    const auto q = quantidades.find(campo("CODIGO").AsInt64());
    // A product absent from the result is shown with a quantity of 0.
    PoeItem(cdsItens, "QUANTIDADEATUAL", Variant(q == quantidades.end() ? 0.0 : q->second));
    // The calculations come after all the fields are filled and before Post: quantity first, then
    // the item total, the taxes, and finally cost and markup.
    CalculaQuantidadeEntrada();
    CalculaValorTotalItem();
    CalculaIcmsItem();
    CalculaPisCofinsItem();
    CalculaCustoMarkup();
    cdsItens.Post();
  }
  AbreDados("Dados do item");
  return total;
}

}  // namespace qv::compras
