// The product window's page "Formação de Preço": the cost items of the product's last purchase in
// the company, the sale-side percentages and the profits they leave, and "At&ualizar", which
// writes the cost, the sale price and the markup into the product. The page works on a local
// one-row dataset; nothing else is stored.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "registers/Produto.h"
#include "registers/ProdutoRegras.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;

namespace {

// Works out a product's price in memory: cost items add up to a cost price, percentages of the
// sale price come off the sale price, and the profits follow. GerarDadosIniciaisFormacaoPreco
// opens the single row of cdsFormacaoPreco and fills it. The Calcula methods read and write that
// row through FP and SetFP and do nothing unless FormandoPreco finds it open. Their order matters
// because results feed later ones; SaiPrecoVenda runs the whole sale-side chain.
// AtualizaFormacaoPreco copies the results to the product, and FechaFormacaoPreco discards the
// row.
double R(double v) { return qv::core::API::Arredonda(v); }

// The cost items: caption, flag, amount and value fields.
struct ItemCusto {
  const char* legenda;
  // "S" makes the amount field a percentage of the supplier price; any other text makes it a sum
  // of money. The value field holds the resulting money in both cases.
  const char* flag;
  const char* quantia;
  const char* valor;
};
// This table drives the dataset fields, the rows of the page and the zeroing of a new calculation.
// CalculaValorPrecoCusto names its fields one by one, so a new item must be added there too, with
// its sign.
constexpr ItemCusto kItensCusto[] = {
    {"Ipi", "PERCENTIPICUSTO", "IPICUSTO", "VALORIPICUSTO"},
    {"Desconto", "PERCENTDESCCUSTO", "DESCCUSTO", "VALORDESCCUSTO"},
    {"Acréscimo", "PERCENTACRESCCUSTO", "ACRESCCUSTO", "VALORACRESCCUSTO"},
    {"Icms St", "PERCENTICMSSTCUSTO", "ICMSSTCUSTO", "VALORICMSSTCUSTO"},
    {"Frete", "PERCENTFRETECUSTO", "FRETECUSTO", "VALORFRETECUSTO"},
    {"Seguro", "PERCENTSEGUROCUSTO", "SEGUROCUSTO", "VALORSEGUROCUSTO"},
    {"Despesas", "PERCENTDESPCUSTO", "DESPCUSTO", "VALORDESPCUSTO"},
    {"ICMS Crédito", "PERCENTICMSCREDCUSTO", "ICMSCREDCUSTO", "VALORICMSCREDCUSTO"},
};

// The sale-side percentages: caption, percentage and value fields, and whether the user types it.
struct ItemVenda {
  const char* legenda;
  const char* percentual;
  const char* valor;
  // False for Pis, Cofins and Icms Débito, whose percentages are filled in by
  // GerarDadosIniciaisFormacaoPreco and shown read-only.
  bool editavel;
};
// Everything in this table is a percentage of the sale price and is taken off before the
// contribution margin. CalculaMargemContribuicao lists the value fields by name, so table and
// formula must be kept in step.
constexpr ItemVenda kItensVenda[] = {
    {"Comissão", "COMISVENDA", "VALORCOMISVENDA", true},
    {"Despesas", "DESPVENDA", "VALORDESPVENDA", true},
    {"Pis", "PISVENDA", "VALORPISVENDA", false},
    {"Cofins", "COFINSVENDA", "VALORCOFINSVENDA", false},
    {"Super Simples", "SSVENDA", "VALORSSVENDA", true},
    {"Icms Débito", "ICMSDEBVENDA", "VALORICMSDEBVENDA", false},
};
// Kept out of kItensVenda because it is subtracted after the contribution margin, on the way to
// the operating profit.
constexpr ItemVenda kCustoFixo{"Custo Fixo", "CUSTFIXOVENDA", "VALORCUSTFIXOVENDA", true};
// IR and CSLL are percentages of the operating profit, not of the sale price, so CalculaValorVenda
// is not used for them.
constexpr ItemVenda kIR{"IR", "IRVENDA", "VALORIRVENDA", true};
constexpr ItemVenda kCSLL{"CSLL", "CSLLVENDA", "VALORCSLLVENDA", true};

}  // namespace

void TForm_Cadastro_Produto::CriaFormacaoPreco() {
  auto& ds = cdsFormacaoPreco;
  ds.AddFieldDef("PRECOFORNECEDOR", qv::core::ftFloat);
  for (const auto& i : kItensCusto) {
    ds.AddFieldDef(i.flag, qv::core::ftString, 1);
    ds.AddFieldDef(i.quantia, qv::core::ftFloat);
    ds.AddFieldDef(i.valor, qv::core::ftFloat);
  }
  ds.AddFieldDef("VALORPRECOCUSTO", qv::core::ftFloat);
  // The six table entries are listed by hand. An entry added to kItensVenda but not here would
  // have no fields in the dataset, although the page and SaiPrecoVenda loop over the whole table
  // and would ask for them.
  for (const auto* i : {&kItensVenda[0], &kItensVenda[1], &kItensVenda[2], &kItensVenda[3], &kItensVenda[4],
                        &kItensVenda[5], &kCustoFixo, &kIR, &kCSLL}) {
    ds.AddFieldDef(i->percentual, qv::core::ftFloat);
    ds.AddFieldDef(i->valor, qv::core::ftFloat);
  }
  // Results without an entry in the tables, plus the sale price, which is the one the user types.
  for (const char* c : {"VALORMARCONTVENDA", "VALORLUCOPEVENDA", "LUCLIQVENDA", "VALORLUCLIQVENDA", "VALORPRECOVENDA"})
    ds.AddFieldDef(c, qv::core::ftFloat);
  // All fields have to be defined by this point; the row itself is added later, each time the page
  // is opened.
  ds.CreateDataSet();
  for (int i = 0; i < ds.FieldCount(); ++i)
    if (ds.Fields(i).DataType() == qv::core::ftFloat) ds.Fields(i).DisplayFormat = "###,##0.00";

  // The page has no tab: the window switches to it by code.
  tsFormacaoPreco = new QWidget;
  tsFormacaoPreco->setObjectName(QStringLiteral("tsFormacaoPreco"));
  const int indice = PageControl()->addTab(tsFormacaoPreco, QStringLiteral("Formação de Preço"));
  PageControl()->setTabVisible(indice, false);
  auto* linha = new QHBoxLayout(tsFormacaoPreco);
  // The editor is named "edt" plus the field name. The signal connections and the initial focus
  // find editors by that name, so a renamed field needs its new name in those places as well.
  auto numero = [this](const char* campo, bool editavel) {
    auto* e = gui::EditorLigado<gui::DbNumberEdit>((std::string("edt") + campo).c_str(), cdsFormacaoPreco, campo);
    e->setReadOnly(!editavel);
    return e;
  };

  auto* produto = new QGroupBox(QStringLiteral("Dados Produto"), tsFormacaoPreco);
  auto* gp = new QGridLayout(produto);
  lblProdutoFormacao = new QLabel(produto);
  lblProdutoFormacao->setObjectName(QStringLiteral("lblProdutoFormacao"));
  lblProdutoFormacao->setWordWrap(true);
  gp->addWidget(lblProdutoFormacao, 0, 0);
  gp->setRowStretch(1, 1);

  auto* custo = new QGroupBox(QStringLiteral("Dados Custo"), tsFormacaoPreco);
  auto* gc = new QGridLayout(custo);
  gc->addWidget(new QLabel(QStringLiteral("Preço Fornecedor")), 0, 0);
  gc->addWidget(numero("PRECOFORNECEDOR", false), 0, 3);
  int l = 1;
  for (const auto& i : kItensCusto) {
    // Only the ICMS credit can be changed by the user; the other cost items come from the purchase
    // and are read-only.
    const bool credito = std::string_view(i.flag) == "PERCENTICMSCREDCUSTO";
    gc->addWidget(new QLabel(QString::fromUtf8(i.legenda)), l, 0);
    auto* flag = gui::EditorLigado<gui::DbCheckBox>((std::string("cb") + i.flag).c_str(), cdsFormacaoPreco, i.flag);
    flag->setText(QStringLiteral("%"));
    flag->setEnabled(credito);
    gc->addWidget(flag, l, 1);
    gc->addWidget(numero(i.quantia, credito), l, 2);
    gc->addWidget(numero(i.valor, false), l, 3);
    if (credito) {
      // Qt emits clicked when the user acts on the box, not when code sets its state, so filling
      // the row does not start this calculation.
      connect(flag, &QCheckBox::clicked, this, [this] { qv::ui::guarded([this] { SaiCreditoIcms(); }); });
      // findChild works here because the editor was put into the grid layout a few lines above,
      // which made it a descendant of the window.
      connect(findChild<QLineEdit*>(QStringLiteral("edtICMSCREDCUSTO")), &QLineEdit::editingFinished, this,
              [this] { qv::ui::guarded([this] { SaiCreditoIcms(); }); });
    }
    ++l;
  }
  gc->addWidget(new QLabel(QStringLiteral("Preço Custo")), l, 0);
  gc->addWidget(numero("VALORPRECOCUSTO", false), l, 3);
  gc->setRowStretch(l + 1, 1);

  auto* venda = new QGroupBox(QStringLiteral("Dados Venda"), tsFormacaoPreco);
  auto* gv = new QGridLayout(venda);
  l = 0;
  // Both helpers write at row l and move it on, so the order of the calls below is the order on
  // the page.
  auto linhaVenda = [&](const ItemVenda& i) {
    gv->addWidget(new QLabel(QString::fromUtf8(i.legenda)), l, 0);
    gv->addWidget(new QLabel(QStringLiteral("%")), l, 1);
    gv->addWidget(numero(i.percentual, i.editavel), l, 2);
    gv->addWidget(numero(i.valor, false), l, 3);
    ++l;
  };
  auto linhaValor = [&](const char* legenda, const char* campo, bool editavel) {
    gv->addWidget(new QLabel(QString::fromUtf8(legenda)), l, 0);
    gv->addWidget(numero(campo, editavel), l, 3);
    ++l;
  };
  // A second editor on the field already shown in the cost box; both are read-only and bound to
  // the same value.
  linhaValor("Preço Custo", "VALORPRECOCUSTO", false);
  for (const auto& i : kItensVenda) linhaVenda(i);
  linhaValor("Margem Contribuição", "VALORMARCONTVENDA", false);
  linhaVenda(kCustoFixo);
  linhaValor("Lucro Operacional", "VALORLUCOPEVENDA", false);
  linhaVenda(kIR);
  linhaVenda(kCSLL);
  linhaVenda({"Lucro Líquido", "LUCLIQVENDA", "VALORLUCLIQVENDA", false});
  linhaValor("Preço Venda", "VALORPRECOVENDA", true);
  gv->setRowStretch(l, 1);

  linha->addWidget(produto, 1);
  linha->addWidget(custo, 2);
  linha->addWidget(venda, 2);

  // Ties leaving an editor to an action. If no editor has the name, nothing is connected and no
  // error appears, so the field names passed below must match exactly.
  auto sai = [this](const char* campo, std::function<void()> acao) {
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("edt") + QString::fromLatin1(campo)))
      connect(e, &QLineEdit::editingFinished, this, [acao] { qv::ui::guarded(acao); });
  };
  sai("VALORPRECOVENDA", [this] { SaiPrecoVenda(); });
  sai("COMISVENDA", [this] {
    CalculaValorVenda("COMISVENDA", "VALORCOMISVENDA");
    CalculaMargemContribuicao();
    CalculaLucroOperacional();
  });
  sai("DESPVENDA", [this] {
    CalculaValorVenda("DESPVENDA", "VALORDESPVENDA");
    CalculaMargemContribuicao();
    CalculaLucroOperacional();
  });
  sai("SSVENDA", [this] {
    CalculaValorVenda("SSVENDA", "VALORSSVENDA");
    CalculaMargemContribuicao();
    CalculaLucroOperacional();
  });
  // Fixed cost does not enter the contribution margin, so that step is left out here.
  sai("CUSTFIXOVENDA", [this] {
    CalculaValorVenda("CUSTFIXOVENDA", "VALORCUSTFIXOVENDA");
    CalculaLucroOperacional();
  });
  sai("IRVENDA", [this] { CalculaIRVenda(); });
  sai("CSLLVENDA", [this] { CalculaCSLLVenda(); });

  // The bar of the page, shown only while it is open.
  auto* faixa = Barra(1)->parentWidget();
  barraFormacao = new qv::ui::RibbonGroup(QStringLiteral("Formação Preço"), faixa);
  barraFormacao->setObjectName(QStringLiteral("dxBarManager1BarFormacaoPreco"));
  auto* atualizar = barraFormacao->addButton(QStringLiteral("btnAtualizarFormacaoPreco"), QStringLiteral("At&ualizar"));
  auto* cancelar = barraFormacao->addButton(QStringLiteral("btnCancelarFormacaoPreco"), QStringLiteral("&Cancelar"));
  // Placed before the last item of the bar's layout. If the layout is not a box layout the group
  // is still a child of the bar, only without a layout position.
  if (auto* box = qobject_cast<QBoxLayout*>(faixa->layout())) box->insertWidget(box->count() - 1, barraFormacao);
  barraFormacao->setVisible(false);
  connect(atualizar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { AtualizaFormacaoPreco(); }); });
  connect(cancelar, &QToolButton::clicked, this, [this] { FechaFormacaoPreco(); });
}

bool TForm_Cadastro_Produto::FormandoPreco() const {
  // The row is appended and never posted, so being in edit state is what marks a calculation as
  // under way. After Cancel the Calcula methods simply return.
  return cdsFormacaoPreco.Active() && janelas::EmEdicao(cdsFormacaoPreco);
}

double TForm_Cadastro_Produto::FP(const char* campo) const {
  const auto& f = cdsFormacaoPreco.FieldByName(campo);
  // A null field counts as 0, so the sums below need no null checks of their own.
  return f.IsNull() ? 0.0 : f.AsFloat();
}

void TForm_Cadastro_Produto::SetFP(const char* campo, double valor) {
  cdsFormacaoPreco.FieldByName(campo).SetValue(Variant(valor));
}

void TForm_Cadastro_Produto::GerarDadosIniciaisFormacaoPreco() {
  // The product is the current row of the search grid; without one the page does not open.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  janelas::Espera espera("Armazenando dados.");
  produtoFormacao_ = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  // A calculation left open is dropped first, so the dataset holds one row, the new one, whenever
  // the page is in use.
  if (janelas::EmEdicao(cdsFormacaoPreco)) cdsFormacaoPreco.Cancel();
  cdsFormacaoPreco.EmptyDataSet();
  qv::data::DataSet compra;
  qv::reports::TConsulta().PegaDadosUltimoLancamentoProduto(compra, qv::core::SessaoAtiva().IDEmpresa(),
                                                            produtoFormacao_);
  const bool temCompra = compra.Active() && !compra.IsEmpty();
  // Returns 0 without asking for the field when there is no purchase, because the dataset may then
  // have no such field at all.
  auto c = [&compra, temCompra](const char* campo) {
    if (!temCompra) return 0.0;
    const auto& f = compra.FieldByName(campo);
    return f.IsNull() ? 0.0 : f.AsFloat();
  };
  // The row must be open before the first SetFP and before CalculaValorPrecoCusto, which would
  // otherwise return without calculating.
  cdsFormacaoPreco.Append();
  for (const auto& i : kItensCusto) {
    cdsFormacaoPreco.FieldByName(i.flag).SetAsString("N");
    SetFP(i.quantia, 0);
    SetFP(i.valor, 0);
  }
  // Runs after the flags got their "N": a flag still null here would be given the number 0 instead
  // of a letter.
  for (int i = 0; i < cdsFormacaoPreco.FieldCount(); ++i)
    if (cdsFormacaoPreco.Fields(i).IsNull()) cdsFormacaoPreco.Fields(i).SetValue(Variant(0.0));
  TProduto produto;
  produto.SetCarregaSubClasses(false);
  const bool lido = produto.Read(std::to_string(produtoFormacao_));
  if (temCompra) {
    SetFP("PRECOFORNECEDOR", c("VALORUNITARIO"));
    // IPI is the one item that may arrive as a percentage. Its value is copied from the purchase
    // as well, not recalculated.
    cdsFormacaoPreco.FieldByName("PERCENTIPICUSTO").SetAsString(compra.FieldByName("IPIPERCENTUAL").AsString() == "S" ? "S" : "N");
    SetFP("IPICUSTO", c("IPI"));
    SetFP("VALORIPICUSTO", c("VALORIPI"));
    const std::pair<const char*, const char*> pares[] = {{"DESC", "VALORDESCONTO"}, {"ICMSST", "VALORICMSST"},
                                                         {"FRETE", "VALORFRETE"},   {"SEGURO", "VALORSEGURO"},
                                                         {"DESP", "VALOROUTRASDESPESAS"}};
    // These items arrive as money and keep the flag "N", so amount and value are the same number.
    // Acréscimo and ICMS Crédito are not in the list and start at 0.
    for (const auto& [item, origem] : pares) {
      SetFP((std::string(item) + "CUSTO").c_str(), c(origem));
      SetFP((std::string("VALOR") + item + "CUSTO").c_str(), c(origem));
    }
  } else if (lido) {
    // Without a purchase the product's stored cost is the starting point, so "At&ualizar" never
    // replaces a real cost by a made-up one.
    const auto custo = produto.GetCampo("CUSTO");
    SetFP("PRECOFORNECEDOR", custo.TryDouble().value_or(0.0));
  }
  // Needs the supplier price and the item values set above, and must come before the next line,
  // which uses its result as the first sale price.
  CalculaValorPrecoCusto();
  SetFP("VALORPRECOVENDA", FP("VALORPRECOCUSTO"));
  SetFP("ICMSDEBVENDA", c("ALIQUOTAICMS"));
  const auto* sistema = qv::app::TSistema::Instancia();
  // Under Simples Nacional, or when there is no system object, Pis and Cofins are 0; otherwise the
  // system's rates apply.
  const bool simples = RegimeTributario == produto_regras::kSimplesNacional;
  SetFP("PISVENDA", simples || !sistema ? 0.0 : sistema->AliquotaPis());
  SetFP("COFINSVENDA", simples || !sistema ? 0.0 : sistema->AliquotaCofins());
  SetFP("SSVENDA", 0);
  SetFP("IRVENDA", c("PERIRPRODUTO"));
  SetFP("CSLLVENDA", c("PERCSLLPRODUTO"));
  lblProdutoFormacao->setText(QString::fromStdString(cdsPesquisa.FieldByName("CODIGOEXTERNO").AsString() + " - " +
                                                     cdsPesquisa.FieldByName("DESCRICAO").AsString()));
  PageControl()->setCurrentWidget(tsFormacaoPreco);
  // Called after every percentage is in place. As the price starts equal to the cost, the first
  // margin is minus the deductions: with a cost of 100 and only 18% of ICMS it is -18.
  SaiPrecoVenda();
  // The three usual bars and the options bar, which may not exist, make way for the bar of this
  // page.
  for (int i = 0; i < 3; ++i) Barra(i + 1)->setVisible(false);
  if (barraOpcoes) barraOpcoes->setVisible(false);
  barraFormacao->setVisible(true);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtCOMISVENDA"))) e->setFocus();
}

void TForm_Cadastro_Produto::CalculaValorItemCusto(const char* flag, const char* quantia, const char* valor) {
  if (!FormandoPreco()) return;
  const double q = FP(quantia);
  // With a supplier price of 50 and an amount of 10, the flag "S" gives 5 and "N" gives 10.
  SetFP(valor, cdsFormacaoPreco.FieldByName(flag).AsString() == "S" ? R(q * FP("PRECOFORNECEDOR") / 100) : R(q));
}

// The cost price as the page shows it; 0 stays 0 (the markup guards its own division).
void TForm_Cadastro_Produto::CalculaValorPrecoCusto() {
  if (!FormandoPreco()) return;
  // Discount and ICMS credit lower the cost, all other items raise it: 100 + 5 IPI - 2 discount +
  // 3 freight - 12 credit = 94.
  SetFP("VALORPRECOCUSTO", FP("PRECOFORNECEDOR") + FP("VALORIPICUSTO") - FP("VALORDESCCUSTO") +
                               FP("VALORACRESCCUSTO") + FP("VALORICMSSTCUSTO") + FP("VALORFRETECUSTO") +
                               FP("VALORSEGUROCUSTO") + FP("VALORDESPCUSTO") - FP("VALORICMSCREDCUSTO"));
}

void TForm_Cadastro_Produto::SaiCreditoIcms() {
  // The item's value has to be brought up to date first, since the cost price adds up values, not
  // amounts.
  CalculaValorItemCusto("PERCENTICMSCREDCUSTO", "ICMSCREDCUSTO", "VALORICMSCREDCUSTO");
  CalculaValorPrecoCusto();
}

void TForm_Cadastro_Produto::CalculaValorVenda(const char* percentual, const char* valor) {
  if (!FormandoPreco()) return;
  // A 5% commission on a sale price of 200 gives 10.
  SetFP(valor, R(FP(percentual) * FP("VALORPRECOVENDA") / 100));
}

void TForm_Cadastro_Produto::CalculaMargemContribuicao() {
  if (!FormandoPreco()) return;
  // Uses the money values, not the percentages, so CalculaValorVenda must have run for whichever
  // percentage or price changed.
  SetFP("VALORMARCONTVENDA", FP("VALORPRECOVENDA") - FP("VALORPRECOCUSTO") - FP("VALORCOMISVENDA") -
                                 FP("VALORDESPVENDA") - FP("VALORICMSDEBVENDA") - FP("VALORPISVENDA") -
                                 FP("VALORCOFINSVENDA") - FP("VALORSSVENDA"));
}

void TForm_Cadastro_Produto::CalculaLucroOperacional() {
  if (!FormandoPreco()) return;
  SetFP("VALORLUCOPEVENDA", FP("VALORMARCONTVENDA") - FP("VALORCUSTFIXOVENDA"));
}

void TForm_Cadastro_Produto::CalculaIRVenda() {
  if (!FormandoPreco()) return;
  SetFP("VALORIRVENDA", R(FP("IRVENDA") * FP("VALORLUCOPEVENDA") / 100));
}

void TForm_Cadastro_Produto::CalculaCSLLVenda() {
  if (!FormandoPreco()) return;
  SetFP("VALORCSLLVENDA", R(FP("CSLLVENDA") * FP("VALORLUCOPEVENDA") / 100));
}

// The net-profit percentage of a sale price of 0 is 0, not a division by zero.
void TForm_Cadastro_Produto::CalculaLucroLiquidoVenda() {
  if (!FormandoPreco()) return;
  // With a sale price of 200 and an operating profit of 50, IR of 15% is 7.50 and CSLL of 9% is
  // 4.50. That leaves 38, which is 19% of the price.
  SetFP("VALORLUCLIQVENDA", FP("VALORLUCOPEVENDA") - FP("VALORIRVENDA") - FP("VALORCSLLVENDA"));
  const double preco = FP("VALORPRECOVENDA");
  SetFP("LUCLIQVENDA", preco == 0 ? 0.0 : R(FP("VALORLUCLIQVENDA") / preco * 100));
}

void TForm_Cadastro_Produto::SaiPrecoVenda() {
  // A new sale price changes every deduction, so the chain runs from the top: deductions, margin,
  // fixed cost, operating profit, the two taxes on it, net profit. Moving a step up would make it
  // use values of the previous price.
  for (const auto& i : kItensVenda) CalculaValorVenda(i.percentual, i.valor);
  CalculaMargemContribuicao();
  CalculaValorVenda(kCustoFixo.percentual, kCustoFixo.valor);
  CalculaLucroOperacional();
  CalculaIRVenda();
  CalculaCSLLVenda();
  CalculaLucroLiquidoVenda();
}

void TForm_Cadastro_Produto::AtualizaFormacaoPreco() {
  if (!gui::API::Mensagem("Deseja realmente executar a operação?", qv::core::TmConfirma)) return;
  {
    janelas::Espera espera("Atualizando Valores de Custo e Venda.");
    // Price and cost are read while the row is open; FechaFormacaoPreco discards it further down.
    const double venda = FP("VALORPRECOVENDA");
    const double custo = FP("VALORPRECOCUSTO");
    TProduto produto;
    produto.SetCarregaSubClasses(false);
    // Reads the product by the code remembered when the page was opened, not by the current row of
    // the search grid.
    produto.SetFiltro("CODIGO", qv::core::tcIgual, Variant(produtoFormacao_), {}, true);
    if (!produto.Read()) throw qv::core::AppError("Produto não localizado!");
    produto.SetCampo("CUSTO", Variant(custo));
    produto.SetCampo("PRECO", Variant(venda));
    // When no markup can be worked out from the two prices, 0 is stored.
    produto.SetCampo("MARKUP", Variant(produto_regras::MarkupPorPreco(custo, venda).value_or(0.0)));
    produto.Atualiza();
    // An error reported by the update is thrown, so the page is not closed and the calculation
    // stays on screen.
    if (!produto.Ferro().empty()) throw qv::core::AppError("Erro ao Alterar", produto.Ferro().front());
  }
  FechaFormacaoPreco();
  // The product's code is set for the length of this search only and goes back to 0 right after
  // it.
  ValorCampoChaveMasterEmEdicao = produtoFormacao_;
  Pesquisar();
  ValorCampoChaveMasterEmEdicao = 0;
}

void TForm_Cadastro_Produto::FechaFormacaoPreco() {
  if (janelas::EmEdicao(cdsFormacaoPreco)) cdsFormacaoPreco.Cancel();
  barraFormacao->setVisible(false);
  // The hidden page is left by code, and the window's own tab-change method is then called
  // explicitly; this method itself shows none of the bars hidden on opening.
  PageControl()->setCurrentWidget(AbaPesquisa());
  cxPageControl1Change();
}

}  // namespace qv::registers
